#include "flow/keeping.h"

#include <ctime>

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

}  // namespace

int SeatsOf(const MatchRecord& record) {
  if (record.whiteIsComputer) return SEAT_HUMAN_BLACK;
  if (record.blackIsComputer) return SEAT_HUMAN_WHITE;
  return SEAT_HUMANS;
}

void StartKeepingMatch(int seats, int sceneSet) {
  Kept.on = true;
  MatchToReview.reset();
  Kept.record = MatchRecord();
  Kept.record.blackIsComputer = seats == SEAT_HUMAN_WHITE;
  Kept.record.whiteIsComputer = seats == SEAT_HUMAN_BLACK;
  Kept.record.level = GameSettings.level;
  Kept.record.sceneSet = sceneSet;
  Kept.record.date = DateText(std::time(nullptr));
}

void KeepAfterPly(const Match& match) {
  if (!Kept.on) return;
  Kept.record.plies = match.Plies();
  if (!match.Ended()) {
    KeepMatchInProgress(Kept.record);
    return;
  }
  std::time_t now = std::time(nullptr);
  Kept.record.date = DateText(now);
  StoreFinishedMatch(Kept.record, now);
  MatchToReview = Kept.record;
  ForgetMatchInProgress();
  Kept.on = false;
}

void AbandonKeptMatch() {
  if (!Kept.on) return;
  ForgetMatchInProgress();
  Kept.on = false;
}

void LookForMatchToResume() {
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
