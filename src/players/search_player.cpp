// The searching computer levels. The search runs on a worker thread; the game
// thread waits for it a frame at a time, handling window messages between the
// waits, so the window stays responsive and closing it (or holding Z) breaks
// the search off at once. Nothing is drawn meanwhile: the screen keeps the
// frame of the turn's scan.
#include "players/search_player.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "board/board.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/animation.h"

namespace {

// The game thread's look at the window while the search runs: a frame at 60 Hz.
enum { POLL_MS = 16 };
// The range of the one draw a misjudging level's decision takes (0 to this).
enum { DECISION_DRAWS = 0x3FFFFFFF };

// One searcher for the whole run, made at the first searched move; its tables
// carry over from move to move.
engine::Searcher& SharedSearcher() {
  static std::unique_ptr<engine::Searcher> searcher;
  if (!searcher) searcher = std::make_unique<engine::Searcher>(SEARCH_TABLE_BITS);
  return *searcher;
}

}  // namespace

engine::SearchLimits LimitsForLevel(ComputerLevel level) {
  engine::SearchLimits limits;
  switch (level) {
    case ComputerLevel::Master:
      // As deep as a second allows. The solve is tried from 22 empty cells: it
      // finishes within the second from about 20; cut short, it still names a
      // move that holds its win, draw or the best score it proved.
      limits.timeMs = 1000;
      limits.exactEmpties = 22;
      return limits;
    case ComputerLevel::Strong:
      // Five moves ahead and exact over the last fourteen cells: well clear of
      // the levels below, well short of Master, and within its 0.3 s.
      limits.maxDepth = 5;
      limits.exactEmpties = 14;
      return limits;
    // The levels between Classic and Strong see fewer moves ahead and misjudge
    // what they see (by up to ten stones, seven for Sharp; small errors are
    // the common ones), and count the end exactly only over the last few
    // cells. Each wins about four matches in five against the one below
    // (tools/engine/README.md), and each decision takes a few milliseconds.
    case ComputerLevel::Sharp:
      limits.maxDepth = 4;
      limits.noise = 700;
      limits.exactEmpties = 8;
      return limits;
    case ComputerLevel::Steady:
      limits.maxDepth = 3;
      limits.noise = 1000;
      limits.exactEmpties = 6;
      return limits;
    case ComputerLevel::Casual:
    case ComputerLevel::Classic:  // not searched: the game's own player
      limits.maxDepth = 2;
      limits.noise = 1000;
      limits.exactEmpties = 2;
      return limits;
  }
  return limits;
}

engine::Position PositionOnBoard(int player) {
  engine::Position position;
  for (int row = 0; row < BOARD_SIZE; ++row) {
    for (int column = 0; column < RowLength(row); ++column) {
      if (row == TURN_ROW && column == TURN_COLUMN) continue;
      engine::Bits bit = engine::Bit(engine::BitIndex(row, column));
      if (Cell(row, column) == player) position.mover |= bit;
      if (Cell(row, column) == Opponent(player)) position.opponent |= bit;
    }
  }
  return position;
}

bool CellOfEngineMove(int move, int* row, int* column) {
  return move != engine::NO_MOVE && engine::CellOfBit(move, row, column);
}

int PlaySearchedMove(int player, engine::SearchLimits limits) {
  // A level that misjudges takes its misjudgement from the game's draws.
  if (limits.noise) limits.seed = static_cast<std::uint64_t>(RandomUpTo(DECISION_DRAWS));
  engine::Position position = PositionOnBoard(player);
  engine::Searcher& searcher = SharedSearcher();
  std::atomic<bool> cancel{false};
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  engine::SearchResult result;

  std::thread worker([&] {
    engine::SearchResult found = searcher.Think(position, limits, &cancel);
    std::lock_guard<std::mutex> lock(mutex);
    result = found;
    done = true;
    finished.notify_one();
  });

  bool brokenOff = false;
  for (;;) {
    if (!LoopMayGoOn() || IsKeyDown(KEY_Z) == 1) {
      cancel = true;
      brokenOff = true;
      break;
    }
    std::unique_lock<std::mutex> lock(mutex);
    if (finished.wait_for(lock, std::chrono::milliseconds(POLL_MS), [&] { return done; })) break;
  }
  worker.join();
  if (brokenOff) return 0;

  int row = 0, column = 0;
  // The engine only names cells the scan marked; anything else would be a fault
  // in one of the two rule books, and playing it would break the Board.
  if (!CellOfEngineMove(result.move, &row, &column) || Cell(row, column) != CELL_LEGAL) return 0;
  PlayMove(row, column, player);
  return 1;
}
