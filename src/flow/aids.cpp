// The aids: marks and a notice that the scene draws over the board. They
// change nothing in the match: a hint is searched and shown, never played.
#include "flow/aids.h"

#include "platform/platform.h"
#include "players/human_input.h"
#include "players/search_levels.h"
#include "players/search_player.h"
#include "settings/settings.h"
#include "view/scene.h"

namespace {

// How long the hint and the pass notice stay on the board.
enum { HINT_MS = 2000, PASS_NOTICE_MS = 1500 };
// The saving notice is read, not glanced at: it stays longer.
enum { SAVING_NOTICE_MS = 4000 };

std::optional<CellPlace> LastStone(const Match& match) {
  const std::vector<Ply>& plies = match.Plies();
  for (auto ply = plies.rbegin(); ply != plies.rend(); ++ply)
    if (!ply->IsPass()) return CellPlace{ply->row, ply->column};
  return std::nullopt;
}

}  // namespace

void MarkLegalMoves(const Match& match) {
  if (GameSettings.aids.legalMoves) SceneAids.legalMoves = match.LegalMoves();
}

void ClearLegalMoves() {
  SceneAids.legalMoves.clear();
}

void ShowMatchWithAids(const Match& match) {
  ShowMatch(match);
  if (GameSettings.aids.lastMove) SceneAids.lastMove = LastStone(match);
}

void ClearLastMove() {
  SceneAids.lastMove.reset();
}

void NoticePass(int player) {
  if (!GameSettings.aids.passNotice) return;
  SceneAids.passedPlayer = player;
  SceneAids.noticeEndMs = GetNowMilliseconds() + PASS_NOTICE_MS;
}

void NoticeSaving(SavingNotice notice) {
  SceneAids.saving = notice;
  SceneAids.savingEndMs = GetNowMilliseconds() + SAVING_NOTICE_MS;
}

void DropTimedAids() {
  SceneAids.hint.reset();
  SceneAids.passedPlayer = 0;
}

Decision ShowHint(const Match& match) {
  if (!GameSettings.aids.hint) return Decision{};
  Decision best =
      DecideSearchedMove(match, LimitsForLevel(ComputerLevel::Strong), WatchKeysWhileThinking);
  if (best.kind != Decision::Kind::Move) return best;
  SceneAids.hint = CellPlace{best.row, best.column};
  SceneAids.hintEndMs = GetNowMilliseconds() + HINT_MS;
  ShowBoardFrame();
  return Decision{};
}
