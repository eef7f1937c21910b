// The computer's decision in the game: Classic draws with the platform's
// random generator; the searching levels think on a worker thread.
#include "players/computer_player.h"

#include "loop/loop.h"
#include "platform/platform.h"
#include "players/classic_player.h"
#include "players/human_input.h"
#include "players/search_levels.h"
#include "players/search_player.h"
#include "settings/settings.h"

Decision DecideComputerMove(const Match& match) {
  if (GameSettings.level == ComputerLevel::Classic) return DecideClassicMove(match);
  return DecideSearchedMove(match, LimitsForLevel(GameSettings.level), WatchKeysWhileThinking);
}

Decision DecideClassicMove(const Match& match) {
  std::optional<CellPlace> cell = ChooseClassicCell(match.LegalMoves(), RandomUpTo, LoopMayGoOn);
  if (!cell) return Decision::Of(Decision::Kind::BrokenOff);
  return Decision::Move(cell->row, cell->column);
}
