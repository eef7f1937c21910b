// The search: iterative-deepening negamax with alpha-beta and a principal
// variation window, a transposition table and move ordering (the table's
// move, killer moves, history, and the opponent's mobility), and an exact
// endgame solver (win, loss or draw first, then the stone difference).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/bitboard.h"

namespace engine {

enum { NO_MOVE = -1 };

struct Move {
  int cell;
  Bits flips;
  int key;
};

// The empty cells of a position near the end, in the order they are tried:
// corners first, the cells beside a corner last.
struct EmptyCells {
  enum { CAPACITY = 8 };
  int count = 0;
  std::int8_t cell[CAPACITY];

  static EmptyCells Of(Bits empty);
};

struct SearchLimits {
  int timeMs = 300;       // the whole decision, wall clock
  int maxDepth = 60;      // cap on the midgame iterations
  int exactEmpties = 14;  // the exact solver is tried from this many empty cells down
  // A misjudgement, in hundredths of a stone: each position the midgame
  // search evaluates is seen up to this much better or worse than it is, the
  // error drawn from the position and `seed` (so the same in every line of one
  // decision, and the decision the same for the same seed). 0 sees truly.
  int noise = 0;
  std::uint64_t seed = 0;
};

struct SearchResult {
  int move = NO_MOVE;  // bit index of the move; NO_MOVE when the mover must pass
  int score = 0;       // exact: the final stone difference; otherwise hundredths of a stone
  int depth = 0;       // deepest midgame iteration completed
  bool exact = false;  // the move and score come from a complete solve
  std::uint64_t nodes = 0;
};

class Searcher {
 public:
  using Clock = std::chrono::steady_clock;
  // What the time limits are read from: the steady clock, or in a test one
  // that moves as the test decides.
  using ClockReading = std::function<Clock::time_point()>;

  // The transposition tables hold 2^tableBits entries each.
  explicit Searcher(int tableBits = 20, ClockReading clock = Clock::now);

  // The best move found within the limits. `cancel`, when given, is read now
  // and then; once it holds true the search ends at once with what it has.
  SearchResult Think(const Position& position, const SearchLimits& limits,
                     const std::atomic<bool>* cancel = nullptr);
  // The exact final stone difference with best play and a move that reaches it.
  // `cancel`, when given, is read now and then; once it holds true the solve
  // ends at once, and the result is not exact.
  SearchResult Solve(const Position& position, const std::atomic<bool>* cancel = nullptr);
  // The midgame search's verdict `depth` plies deep, with no clock: the best
  // move (NO_MOVE when the mover must pass) and the mover's score in
  // hundredths of a stone, a finished match counted as its stone difference
  // (exact set then). `cancel` as for Solve; a cancelled look is no verdict.
  SearchResult Look(const Position& position, int depth, const std::atomic<bool>* cancel = nullptr);

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::int16_t score = 0;
    std::int8_t depth = -1;
    std::uint8_t bound = 0;
    std::int8_t move = NO_MOVE;
  };

  // What the solver knows of a position: bounds on its exact score, both
  // kept so that searches in different windows add to each other.
  struct SolvedEntry {
    std::uint64_t key = 0;
    std::int8_t lower = -PLAYABLE_COUNT;
    std::int8_t upper = PLAYABLE_COUNT;
    std::int8_t move = NO_MOVE;
    std::int8_t empties = -1;  // how much work the bounds stand for
  };

  bool Stopped();
  void Start(Clock::time_point deadline, const std::atomic<bool>* cancel);
  void SetNoise(const SearchLimits& limits);
  int EvaluateLeaf(const Position& position, std::uint64_t key) const;
  // Midgame.
  bool SearchToDepth(const Position& position, int depth, SearchResult* result);
  int Search(const Position& position, int depth, int alpha, int beta, int ply);
  // Endgame.
  bool SolveRoot(const Position& position, int alpha, int beta, SearchResult* result);
  int Estimate(const Position& position);
  bool SolveExactly(const Position& position, int estimate, SearchResult* result);
  int SolveNode(const Position& position, int alpha, int beta);
  const SolvedEntry* FindSolved(std::uint64_t key) const;
  void StoreSolved(std::uint64_t key, int empties, int score, int alpha, int beta, int move);
  int SolveChild(const Position& child, bool first, int alpha, int beta);
  int SolveShallow(const Position& position, int diff, const EmptyCells& cells, unsigned left,
                   unsigned oddSectors, int alpha, int beta, bool passed);
  int SolveLastTwo(const Position& position, int diff, int first, int second, int alpha, int beta,
                   bool passed);
  void ThinkMidgame(const Position& position, const SearchLimits& limits,
                    Clock::time_point softStop, SearchResult* result);

  std::vector<Entry> midgameTable_;
  std::vector<SolvedEntry> endgameTable_;  // two-way buckets
  std::uint64_t tableMask_;
  int killers_[64][2];
  int history_[BIT_ROOM];
  std::uint64_t nodes_ = 0;
  int noise_ = 0;
  // Mixed into the midgame table's keys: a decision with its own noise never
  // takes another's scores.
  std::uint64_t noiseSalt_ = 0;
  bool aborted_ = false;
  ClockReading clock_;
  Clock::time_point deadline_;
  const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace engine
