// The searching computer levels in the game. The search runs on a worker thread; the game
// thread waits for it a frame at a time, handling window messages between the
// waits, so the window stays responsive and closing it (or holding Z) breaks
// the search off at once. Nothing is drawn meanwhile: the screen keeps the
// frame of the turn's scan.
#include "players/search_player.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "loop/loop.h"
#include "platform/platform.h"
#include "players/search_levels.h"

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

Decision DecideSearchedMove(const Match& match, engine::SearchLimits limits, SearchWatch watch) {
  // A level that misjudges takes its misjudgement from the game's draws.
  if (limits.noise) limits.seed = static_cast<std::uint64_t>(RandomUpTo(DECISION_DRAWS));
  engine::Position position = PositionOf(match.Position(), match.ToMove());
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

  std::optional<Decision> brokenOff;
  for (;;) {
    if (!LoopMayGoOn() || IsKeyDown(KEY_Z) == 1)
      brokenOff = Decision::Of(Decision::Kind::BrokenOff);
    if (Decision watched = watch ? watch() : Decision{}; watched.kind != Decision::Kind::Waiting)
      brokenOff = watched;
    if (brokenOff) {
      cancel = true;
      break;
    }
    std::unique_lock<std::mutex> lock(mutex);
    if (finished.wait_for(lock, std::chrono::milliseconds(POLL_MS), [&] { return done; })) break;
  }
  worker.join();
  if (brokenOff) return *brokenOff;

  int row = 0, column = 0;
  // The engine only names legal cells; anything else would be a fault in one
  // of the two rule books, and the match would refuse it.
  if (!CellOfEngineMove(result.move, &row, &column) || !match.IsLegal(row, column))
    return Decision::Of(Decision::Kind::BrokenOff);
  return Decision::Move(row, column);
}
