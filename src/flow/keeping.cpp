#include "flow/keeping.h"

#include <ctime>

#include "flow/aids.h"
#include "flow/screens.h"
#include "match/match.h"
#include "record/storage.h"
#include "settings/settings.h"

std::optional<MatchRecord> MatchToResume;
MatchRecord RecordToReplay;
std::optional<MatchRecord> MatchToReview;

namespace {

// The match being kept: its record without the plies; keeping is off
// between matches and for matches started by nothing but the tests.
struct KeptMatch {
  bool on = false;
  MatchRecord record;
};
KeptMatch Kept;

// A change in whether the match could be saved, told on the board.
void ShowSavingNews() {
  switch (TakeSavingNews()) {
    case SavingNews::Failing:
      NoticeSaving(SavingNotice::Failing);
      break;
    case SavingNews::WorksAgain:
      NoticeSaving(SavingNotice::WorksAgain);
      break;
    case SavingNews::None:
      break;
  }
}

}  // namespace

int SeatsOf(const MatchRecord& record) {
  if (record.whiteIsComputer) return SEAT_HUMAN_BLACK;
  if (record.blackIsComputer) return SEAT_HUMAN_WHITE;
  return SEAT_HUMANS;
}

void StartKeepingMatch(int seats, int sceneSet, const std::string& id) {
  Kept.on = true;
  MatchToReview.reset();
  Kept.record = MatchRecord();
  Kept.record.blackIsComputer = seats == SEAT_HUMAN_WHITE;
  Kept.record.whiteIsComputer = seats == SEAT_HUMAN_BLACK;
  Kept.record.level = GameSettings.level;
  Kept.record.sceneSet = sceneSet;
  const std::time_t now = std::time(nullptr);
  Kept.record.date = DateText(now);
  Kept.record.id = IsMatchId(id) ? id : NewMatchId(now);
}

void KeepAfterPly(const Match& match) {
  if (!Kept.on) return;
  Kept.record.plies = match.Plies();
  if (!match.Ended()) {
    KeepMatchInProgress(Kept.record);
    ShowSavingNews();
    return;
  }
  Kept.record.date = DateText(std::time(nullptr));
  FinishMatch(Kept.record);
  StartPruningRecords();
  ShowSavingNews();
  MatchToReview = Kept.record;
  Kept.on = false;
}

void AbandonKeptMatch() {
  if (!Kept.on) return;
  ForgetMatchInProgress();
  Kept.on = false;
}

void LookForMatchToResume() {
  RemoveLeftoverTemporaries();
  FinishEarlierMatches();
  TakeSavingNews();  // told on stderr: the screen shows news of this run's matches
  MatchRecord record;
  if (LoadMatchInProgress(&record))
    MatchToResume = record;
  else
    MatchToResume.reset();
}

void ResetMatchKeeping() {
  Kept = KeptMatch();
  MatchToResume.reset();
  RecordToReplay = MatchRecord();
  MatchToReview.reset();
}
