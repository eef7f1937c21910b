// Midgame search, endgame solver and the time control around them.
#include "engine/search.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/evaluation.h"

namespace engine {

namespace {

enum { BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3 };
enum { INFINITE_SCORE = 30000, MAX_MOVES = 64, MAX_PLY = 64 };
// Below this many empty cells the solver drops the table and the costly ordering.
enum { SHALLOW_EMPTIES = 6 };
// Above this many empty cells the solver looks up every reply before searching.
enum { ETC_FROM_EMPTIES = 8 };
// From this alpha up the solver looks for a cut by the opponent's stable stones.
enum { STABILITY_CUTOFF_FROM = 8 };
// Depth of the midgame search that gives a solve its first guess.
enum { ESTIMATE_DEPTH = 8 };
// Nodes between two looks at the clock and the cancel flag.
enum { CHECK_INTERVAL = 1023 };

// Static preference of each cell for ordering: corners first, the cells that
// hand a corner over last.
struct CellPriority {
  int value[BIT_ROOM] = {};
};

constexpr CellPriority CELL_PRIORITY = [] {
  CellPriority priority;
  constexpr int corners[6][2] = {{0, 0}, {0, 4}, {4, 0}, {4, 8}, {8, 0}, {8, 4}};
  constexpr int steps[6] = {-1, 1, -10, 10, -9, 9};
  for (const auto& corner : corners) {
    int index = BitIndex(corner[0], corner[1]);
    priority.value[index] = 8;
    for (int step : steps) {
      int next = index + step;
      if (next >= 0 && next < BIT_ROOM && (HEXAGON & Bit(next))) priority.value[next] = -4;
    }
  }
  constexpr int midpoints[6][2] = {{0, 2}, {2, 0}, {2, 6}, {6, 0}, {6, 6}, {8, 2}};
  for (const auto& midpoint : midpoints) priority.value[BitIndex(midpoint[0], midpoint[1])] = 2;
  return priority;
}();

constexpr Bits CORNER_CELLS = [] {
  Bits cells = 0;
  for (int index = 0; index < BIT_ROOM; ++index)
    if (CELL_PRIORITY.value[index] == 8) cells |= Bit(index);
  return cells;
}();

struct CellTable {
  Bits of[BIT_ROOM] = {};
};
struct SectorTable {
  std::int8_t of[BIT_ROOM] = {};
};

// The cells around each cell.
constexpr CellTable NEIGHBOURS = [] {
  CellTable table;
  for (int index : CELL_BIT) table.of[index] = Neighbours(Bit(index));
  return table;
}();

// The board around the centre cut into six triangles of ten cells, each from
// one corner direction towards the next (cube coordinates x = q - 4, z = row - 4):
// the regions whose parity orders the last moves.
constexpr SectorTable SECTOR = [] {
  SectorTable table;
  constexpr int corner[6][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};  // (x, z)
  for (int k = 0; k < 6; ++k)
    for (int a = 1; a <= 4; ++a)
      for (int b = 0; a + b <= 4; ++b) {
        int x = a * corner[k][0] + b * corner[(k + 1) % 6][0];
        int z = a * corner[k][1] + b * corner[(k + 1) % 6][1];
        table.of[(z + 4) * BIT_STRIDE + x + 4] = static_cast<std::int8_t>(k);
      }
  return table;
}();

// One bit per sector holding an odd number of the cells.
unsigned OddSectors(Bits cells) {
  unsigned odd = 0;
  while (cells) {
    odd ^= 1u << SECTOR.of[LowestBit(cells)];
    cells &= cells - 1;
  }
  return odd;
}

// The final stone difference for the mover when one cell is left: the mover
// plays it if it turns anything, else the opponent does if it can.
int LastCellScore(const Position& position, int cell, int diff) {
  int turned = PopCount(Flips(position, cell));
  if (turned) return diff + 2 * turned + 1;
  turned = PopCount(Flips(Pass(position), cell));
  if (turned) return diff - 2 * turned - 1;
  return diff;
}

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 31;
  x *= 0x7FB5D329728EA185ULL;
  x ^= x >> 27;
  x *= 0x81DADEF4BC2DD44DULL;
  x ^= x >> 33;
  return x;
}

std::uint64_t Hash(const Position& position) {
  auto moverLow = static_cast<std::uint64_t>(position.mover);
  auto moverHigh = static_cast<std::uint64_t>(position.mover >> 64);
  auto opponentLow = static_cast<std::uint64_t>(position.opponent);
  auto opponentHigh = static_cast<std::uint64_t>(position.opponent >> 64);
  return Mix(moverLow ^ Mix(moverHigh ^ Mix(opponentLow ^ Mix(opponentHigh + 1))));
}

// The score of a finished match for the mover.
int FinalScore(const Position& position) {
  int difference = position.StoneDifference();
  if (difference > 0) return WIN_SCORE + STONE_SCORE * difference;
  if (difference < 0) return -WIN_SCORE + STONE_SCORE * difference;
  return 0;
}

// A midgame score in stones: the inverse of FinalScore for a finished match,
// the estimate's hundredths of a stone otherwise.
int StonesOfScore(int score) {
  if (score >= WIN_SCORE) return (score - WIN_SCORE) / STONE_SCORE;
  if (score <= -WIN_SCORE) return (score + WIN_SCORE) / STONE_SCORE;
  return score / STONE_SCORE;
}

// Moves with their flips, unordered.
int ListMoves(const Position& position, Bits moves, Move* list) {
  int count = 0;
  while (moves) {
    int cell = LowestBit(moves);
    moves &= moves - 1;
    list[count++] = Move{cell, Flips(position, cell), 0};
  }
  return count;
}

// Highest key first, ties in list order (an insertion sort: the lists are short).
void SortByKey(Move* list, int count) {
  for (int i = 1; i < count; ++i) {
    Move move = list[i];
    int j = i;
    for (; j > 0 && list[j - 1].key < move.key; --j) list[j] = list[j - 1];
    list[j] = move;
  }
}

// Puts `cell`'s move first, the others kept in order; false when it is not in the list.
bool MoveToFront(Move* list, int count, int cell) {
  for (int i = 0; i < count; ++i) {
    if (list[i].cell != cell) continue;
    Move move = list[i];
    for (int j = i; j > 0; --j) list[j] = list[j - 1];
    list[0] = move;
    return true;
  }
  return false;
}

// Fewest replies first: the opponent's mobility after the move, then the cell's standing.
void OrderByReplies(const Position& position, Move* list, int count, int firstMove) {
  for (int i = 0; i < count; ++i) {
    Position child = PlayMove(position, list[i].cell, list[i].flips);
    list[i].key = -16 * PopCount(LegalMoves(child)) + 2 * CELL_PRIORITY.value[list[i].cell];
    if (list[i].cell == firstMove) list[i].key = INFINITE_SCORE;
  }
  SortByKey(list, count);
}

// Fastest first for the solver: fewest replies (a corner counting twice),
// then fewest empty cells beside the mover's stones (the replies to come),
// then the cell's standing.
void OrderForSolve(const Position& position, Move* list, int count) {
  for (int i = 0; i < count; ++i) {
    Position child = PlayMove(position, list[i].cell, list[i].flips);
    Bits replies = LegalMoves(child);
    Bits besideMover = child.Empty() & Neighbours(child.opponent);
    list[i].key = -16 * (PopCount(replies) + PopCount(replies & CORNER_CELLS)) -
                  4 * PopCount(besideMover) + 2 * CELL_PRIORITY.value[list[i].cell];
  }
  SortByKey(list, count);
}

}  // namespace

EmptyCells EmptyCells::Of(Bits empty) {
  EmptyCells list;
  for (int priority : {8, 2, 0, -4})
    for (Bits cells = empty; cells; cells &= cells - 1) {
      int cell = LowestBit(cells);
      if (CELL_PRIORITY.value[cell] == priority && list.count < CAPACITY)
        list.cell[list.count++] = static_cast<std::int8_t>(cell);
    }
  return list;
}

Searcher::Searcher(int tableBits, ClockReading clock)
    : midgameTable_(std::size_t{1} << tableBits),
      endgameTable_(std::size_t{1} << tableBits),
      tableMask_((std::uint64_t{1} << tableBits) - 1),
      clock_(std::move(clock)) {
  std::memset(killers_, -1, sizeof killers_);
  std::memset(history_, 0, sizeof history_);
}

void Searcher::Start(Clock::time_point deadline, const std::atomic<bool>* cancel) {
  deadline_ = deadline;
  cancel_ = cancel;
  aborted_ = false;
  nodes_ = 0;
  std::memset(killers_, -1, sizeof killers_);
  for (int& score : history_) score /= 4;
}

void Searcher::SetNoise(const SearchLimits& limits) {
  noise_ = limits.noise;
  noiseSalt_ = limits.noise ? Mix(limits.seed + 0x9E3779B97F4A7C15ULL) | 1 : 0;
}

// The evaluation, misjudged by the decision's noise: the sum of two even
// draws, so small errors are common and the largest rare.
int Searcher::EvaluateLeaf(const Position& position, std::uint64_t key) const {
  int score = Evaluate(position);
  if (!noise_) return score;
  std::uint64_t draw = Mix(key ^ noiseSalt_);
  int span = 2 * noise_ + 1;
  int error = static_cast<int>((draw & 0xFFFF) * span >> 16) +
              static_cast<int>((draw >> 16 & 0xFFFF) * span >> 16) - 2 * noise_;
  return std::max<int>(-EVAL_LIMIT, std::min<int>(EVAL_LIMIT, score + error / 2));
}

bool Searcher::Stopped() {
  if (aborted_) return true;
  if ((++nodes_ & CHECK_INTERVAL) == 0) {
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) aborted_ = true;
    if (clock_() >= deadline_) aborted_ = true;
  }
  return aborted_;
}

// --- midgame ------------------------------------------------------------------

int Searcher::Search(const Position& position, int depth, int alpha, int beta, int ply) {
  if (Stopped()) return 0;
  if (depth <= 0) return EvaluateLeaf(position, noise_ ? Hash(position) : 0);
  Bits moves = LegalMoves(position);
  if (!moves) {
    Position passed = Pass(position);
    if (!LegalMoves(passed)) return FinalScore(position);
    return -Search(passed, depth, -beta, -alpha, ply + 1);
  }

  std::uint64_t key = Hash(position) ^ noiseSalt_;
  Entry& entry = midgameTable_[key & tableMask_];
  int tableMove = NO_MOVE;
  if (entry.key == key) {
    tableMove = entry.move;
    if (entry.depth >= depth) {
      int score = entry.score;
      if (entry.bound == BOUND_EXACT) return score;
      if (entry.bound == BOUND_LOWER && score >= beta) return score;
      if (entry.bound == BOUND_UPPER && score <= alpha) return score;
    }
  }

  Move list[MAX_MOVES];
  int count = ListMoves(position, moves, list);
  int slot = std::min(ply, MAX_PLY - 1);
  if (depth >= 3) {
    OrderByReplies(position, list, count, tableMove);
  } else {
    for (int i = 0; i < count; ++i) {
      int cell = list[i].cell;
      list[i].key = 64 * CELL_PRIORITY.value[cell] + history_[cell] / 64;
      if (cell == killers_[slot][0] || cell == killers_[slot][1]) list[i].key += 10000;
      if (cell == tableMove) list[i].key = INFINITE_SCORE;
    }
    SortByKey(list, count);
  }

  int originalAlpha = alpha;
  int best = -INFINITE_SCORE;
  int bestMove = NO_MOVE;
  for (int i = 0; i < count; ++i) {
    Position child = PlayMove(position, list[i].cell, list[i].flips);
    int score;
    if (i == 0) {
      score = -Search(child, depth - 1, -beta, -alpha, ply + 1);
    } else {
      score = -Search(child, depth - 1, -alpha - 1, -alpha, ply + 1);
      if (score > alpha && score < beta) score = -Search(child, depth - 1, -beta, -alpha, ply + 1);
    }
    if (aborted_) return 0;
    if (score > best) {
      best = score;
      bestMove = list[i].cell;
      if (score > alpha) alpha = score;
      if (alpha >= beta) {
        if (killers_[slot][0] != bestMove) {
          killers_[slot][1] = killers_[slot][0];
          killers_[slot][0] = bestMove;
        }
        history_[bestMove] += depth * depth;
        break;
      }
    }
  }

  if (entry.key != key || depth >= entry.depth) {
    entry.key = key;
    entry.score = static_cast<std::int16_t>(best);
    entry.depth = static_cast<std::int8_t>(depth);
    entry.bound = best <= originalAlpha ? BOUND_UPPER : (best >= beta ? BOUND_LOWER : BOUND_EXACT);
    entry.move = static_cast<std::int8_t>(bestMove);
  }
  return best;
}

// One iteration at the root. False when the clock ran out before even the first
// move was searched; a better move found before that still replaces the old one.
bool Searcher::SearchToDepth(const Position& position, int depth, SearchResult* result) {
  Move list[MAX_MOVES];
  int count = ListMoves(position, LegalMoves(position), list);
  OrderByReplies(position, list, count, result->move);
  int alpha = -INFINITE_SCORE, beta = INFINITE_SCORE;
  int bestMove = NO_MOVE;
  for (int i = 0; i < count; ++i) {
    Position child = PlayMove(position, list[i].cell, list[i].flips);
    int score;
    if (i == 0) {
      score = -Search(child, depth - 1, -beta, -alpha, 1);
    } else {
      score = -Search(child, depth - 1, -alpha - 1, -alpha, 1);
      if (!aborted_ && score > alpha) score = -Search(child, depth - 1, -beta, -alpha, 1);
    }
    if (aborted_) break;
    if (score > alpha) {
      alpha = score;
      bestMove = list[i].cell;
      result->move = bestMove;
      result->score = score;
    }
  }
  if (aborted_) return false;
  result->depth = depth;
  return bestMove != NO_MOVE;
}

void Searcher::ThinkMidgame(const Position& position, const SearchLimits& limits,
                            Clock::time_point softStop, SearchResult* result) {
  int empties = position.EmptyCount();
  for (int depth = 1; depth <= std::min(limits.maxDepth, empties); ++depth) {
    if (!SearchToDepth(position, depth, result)) break;
    // A deeper iteration takes several times as long as this one: start it only early on.
    if (clock_() >= softStop) break;
  }
}

// --- endgame ------------------------------------------------------------------

// Few cells left: the empty cells are tried straight from a list (cheaper
// than generating the moves), those in a sector with an odd number of empty
// cells first, since there the mover is likely to have the last move; no table.
// `left` marks the list's cells still empty; `diff` is the mover's stone
// difference, kept up to date move by move.
int Searcher::SolveShallow(const Position& position, int diff, const EmptyCells& cells,
                           unsigned left, unsigned oddSectors, int alpha, int beta, bool passed) {
  if (!left) return diff;  // a full board
  if (!(left & (left - 1))) return LastCellScore(position, cells.cell[__builtin_ctz(left)], diff);
  unsigned second = left & (left - 1);
  if (!(second & (second - 1)))
    return SolveLastTwo(position, diff, cells.cell[__builtin_ctz(left)],
                        cells.cell[__builtin_ctz(second)], alpha, beta, false);
  if (Stopped()) return 0;
  int best = -INFINITE_SCORE;
  for (unsigned wantOdd : {1u, 0u}) {
    for (unsigned rest = left; rest; rest &= rest - 1) {
      int i = __builtin_ctz(rest);
      int cell = cells.cell[i];
      int sector = SECTOR.of[cell];
      if (((oddSectors >> sector) & 1) != wantOdd || !(NEIGHBOURS.of[cell] & position.opponent))
        continue;
      Bits flips = Flips(position, cell);
      if (!flips) continue;
      int childDiff = -(diff + 2 * PopCount(flips) + 1);
      int score =
          -SolveShallow(PlayMove(position, cell, flips), childDiff, cells, left & ~(1u << i),
                        oddSectors ^ (1u << sector), -beta, -alpha, false);
      if (score > best) {
        best = score;
        if (score > alpha) alpha = score;
        if (alpha >= beta) return best;
      }
    }
  }
  if (best != -INFINITE_SCORE) return best;
  if (passed) return diff;  // neither side can move
  return -SolveShallow(Pass(position), -diff, cells, left, oddSectors, -beta, -alpha, true);
}

// Two cells left: each tried in turn, the reply on the other one counted
// directly; no list, no parity.
int Searcher::SolveLastTwo(const Position& position, int diff, int first, int second, int alpha,
                           int beta, bool passed) {
  if (Stopped()) return 0;
  const int cells[2][2] = {{first, second}, {second, first}};
  int best = -INFINITE_SCORE;
  for (const auto& cell : cells) {
    if (!(NEIGHBOURS.of[cell[0]] & position.opponent)) continue;
    Bits flips = Flips(position, cell[0]);
    if (!flips) continue;
    int childDiff = -(diff + 2 * PopCount(flips) + 1);
    int score = -LastCellScore(PlayMove(position, cell[0], flips), cell[1], childDiff);
    if (score > best) {
      best = score;
      if (best >= beta) return best;
    }
  }
  if (best != -INFINITE_SCORE) return best;
  if (passed) return diff;  // neither side can move
  return -SolveLastTwo(Pass(position), -diff, first, second, -beta, -alpha, true);
}

int Searcher::SolveNode(const Position& position, int alpha, int beta) {
  int empties = position.EmptyCount();
  if (empties <= SHALLOW_EMPTIES) {
    EmptyCells cells = EmptyCells::Of(position.Empty());
    return SolveShallow(position, position.StoneDifference(), cells, (1u << cells.count) - 1,
                        OddSectors(position.Empty()), alpha, beta, false);
  }
  if (Stopped()) return 0;
  Bits moves = LegalMoves(position);
  if (!moves) {
    Position passed = Pass(position);
    if (!LegalMoves(passed)) return position.StoneDifference();
    return -SolveNode(passed, -beta, -alpha);
  }

  // The opponent's stable stones cap what the mover can reach...
  if (alpha >= STABILITY_CUTOFF_FROM) {
    Bits stable = StableStones(position.opponent, position.mover | position.opponent | CENTRE);
    int ceiling = PLAYABLE_COUNT - 2 * PopCount(stable);
    if (ceiling <= alpha) return ceiling;
  }
  // And the mover's own stable stones are a floor.
  if (beta <= -STABILITY_CUTOFF_FROM) {
    Bits stable = StableStones(position.mover, position.mover | position.opponent | CENTRE);
    int floor = 2 * PopCount(stable) - PLAYABLE_COUNT;
    if (floor >= beta) return floor;
  }

  std::uint64_t key = Hash(position);
  int tableMove = NO_MOVE;
  if (const SolvedEntry* known = FindSolved(key)) {
    if (known->lower >= beta) return known->lower;
    if (known->upper <= alpha) return known->upper;
    alpha = std::max(alpha, static_cast<int>(known->lower));
    beta = std::min(beta, static_cast<int>(known->upper));
    tableMove = known->move;
  }

  Move list[MAX_MOVES];
  int count = ListMoves(position, moves, list);
  // A reply already known to hold the opponent to -beta or less settles this
  // node without a search (enhanced transposition cutoff).
  for (int i = 0; i < count && empties > ETC_FROM_EMPTIES; ++i) {
    const SolvedEntry* reply = FindSolved(Hash(PlayMove(position, list[i].cell, list[i].flips)));
    if (reply && -reply->upper >= beta) return -reply->upper;
  }
  // The table's move goes first, unordered: when it cuts, the ordering's cost is saved.
  bool ordered = !MoveToFront(list, count, tableMove);
  if (ordered) OrderForSolve(position, list, count);

  int originalAlpha = alpha;
  int best = -INFINITE_SCORE;
  int bestMove = NO_MOVE;
  for (int i = 0; i < count; ++i) {
    if (i == 1 && !ordered) OrderForSolve(position, list + 1, count - 1);
    int score = SolveChild(PlayMove(position, list[i].cell, list[i].flips), i == 0, alpha, beta);
    if (aborted_) return 0;
    if (score > best) {
      best = score;
      bestMove = list[i].cell;
      if (score > alpha) alpha = score;
      if (alpha >= beta) break;
    }
  }

  StoreSolved(key, empties, best, originalAlpha, beta, bestMove);
  return best;
}

const Searcher::SolvedEntry* Searcher::FindSolved(std::uint64_t key) const {
  const SolvedEntry* bucket = &endgameTable_[key & tableMask_ & ~std::uint64_t{1}];
  if (bucket[0].key == key) return &bucket[0];
  if (bucket[1].key == key) return &bucket[1];
  return nullptr;
}

// Adds what a search in (alpha, beta) learnt to the table. A new position takes
// the slot of its bucket that stands for less work.
void Searcher::StoreSolved(std::uint64_t key, int empties, int score, int alpha, int beta,
                           int move) {
  SolvedEntry* bucket = &endgameTable_[key & tableMask_ & ~std::uint64_t{1}];
  SolvedEntry* entry = bucket[0].key == key                     ? &bucket[0]
                       : bucket[1].key == key                   ? &bucket[1]
                       : bucket[0].empties <= bucket[1].empties ? &bucket[0]
                                                                : &bucket[1];
  if (entry->key != key) *entry = SolvedEntry{key};
  if (score > alpha) entry->lower = static_cast<std::int8_t>(std::max<int>(entry->lower, score));
  if (score < beta) entry->upper = static_cast<std::int8_t>(std::min<int>(entry->upper, score));
  if (score > alpha || entry->move == NO_MOVE) entry->move = static_cast<std::int8_t>(move);
  entry->empties = static_cast<std::int8_t>(empties);
}

// One move's solved score for the mover: the first move in the full window,
// the others in a null window first and again in full only when they beat alpha.
int Searcher::SolveChild(const Position& child, bool first, int alpha, int beta) {
  if (first) return -SolveNode(child, -beta, -alpha);
  int score = -SolveNode(child, -alpha - 1, -alpha);
  if (score > alpha && score < beta) score = -SolveNode(child, -beta, -alpha);
  return score;
}

// The root of a solve in the window (alpha, beta). False when the clock ran out.
bool Searcher::SolveRoot(const Position& position, int alpha, int beta, SearchResult* result) {
  Move list[MAX_MOVES];
  int count = ListMoves(position, LegalMoves(position), list);
  OrderByReplies(position, list, count, result->move);
  int best = -INFINITE_SCORE;
  int bestMove = list[0].cell;
  for (int i = 0; i < count; ++i) {
    int score = SolveChild(PlayMove(position, list[i].cell, list[i].flips), i == 0, alpha, beta);
    if (aborted_) return false;
    if (score > best) {
      best = score;
      bestMove = list[i].cell;
      if (score > alpha) alpha = score;
      if (alpha >= beta) break;
    }
  }
  result->move = bestMove;
  result->score = best;
  return true;
}

// The exact score and a move that reaches it. A search in (-1, 1) settles win,
// loss or draw first; then null-window searches at the root narrow the bounds
// from the last result (MTD(f)), each helped by the table the others filled. A
// root search that fails high names a move reaching its score; the last one
// names a best move, since the bounds start outside every possible score.
// False when the clock ran out; `result->move` is then the move of the last
// search that finished (the search in (-1, 1) at least), if any.
bool Searcher::SolveExactly(const Position& position, int estimate, SearchResult* result) {
  SearchResult probe = *result;
  if (!SolveRoot(position, -1, 1, &probe)) return false;
  result->move = probe.move;
  int low = -PLAYABLE_COUNT - 1, high = PLAYABLE_COUNT + 1;
  if (probe.score == 0) low = high = 0;
  if (probe.score > 0) low = probe.score;
  if (probe.score < 0) high = probe.score;
  int guess = std::max(low, std::min(high, estimate));
  while (low < high) {
    int beta = guess <= low ? low + 1 : guess;
    if (!SolveRoot(position, beta - 1, beta, &probe)) return false;
    guess = probe.score;
    if (guess >= beta) {
      low = guess;
      result->move = probe.move;
    } else {
      high = guess;
    }
  }
  result->score = low;
  result->exact = true;
  return true;
}

// --- the decision -------------------------------------------------------------

SearchResult Searcher::Think(const Position& position, const SearchLimits& limits,
                             const std::atomic<bool>* cancel) {
  Clock::time_point begin = clock_();
  Start(begin + std::chrono::milliseconds(limits.timeMs), cancel);
  SetNoise(limits);
  SearchResult result;
  Bits moves = LegalMoves(position);
  if (!moves) return result;
  result.move = LowestBit(moves);
  if (PopCount(moves) == 1) return result;  // nothing to decide

  int empties = position.EmptyCount();
  bool tryExact = empties <= limits.exactEmpties;
  // Before a solve, a short midgame search gives the solve its first guess and
  // a fallback move; an eighth of the time is enough for that.
  auto midgameShare = std::chrono::milliseconds(tryExact ? limits.timeMs / 8 : limits.timeMs / 2);
  if (tryExact) {
    Clock::time_point solveDeadline = deadline_;
    deadline_ = begin + midgameShare;
    ThinkMidgame(position, limits, deadline_, &result);
    aborted_ = false;
    deadline_ = solveDeadline;
    SearchResult solved = result;
    if (SolveExactly(position, StonesOfScore(result.score), &solved)) {
      solved.nodes = nodes_;
      return solved;
    }
    // Cut short: the move of the last finished probe is still better than the estimate's.
    result.move = solved.move;
  } else {
    ThinkMidgame(position, limits, begin + midgameShare, &result);
  }
  result.nodes = nodes_;
  return result;
}

// The stone difference a short midgame search expects: where a solve starts looking.
int Searcher::Estimate(const Position& position) {
  return StonesOfScore(Search(position, ESTIMATE_DEPTH, -INFINITE_SCORE, INFINITE_SCORE, 0));
}

SearchResult Searcher::Solve(const Position& position, const std::atomic<bool>* cancel) {
  Start(Clock::time_point::max(), cancel);
  SetNoise(SearchLimits{});
  SearchResult result;
  Position mover = position;
  bool solved = true;
  if (!LegalMoves(mover)) {
    // The mover passes (or the match is over): the answer is the opponent's, negated.
    Position passed = Pass(position);
    if (!LegalMoves(passed)) {
      result.score = position.StoneDifference();
    } else {
      solved = SolveExactly(passed, Estimate(passed), &result);
      result.score = -result.score;
    }
    result.move = NO_MOVE;
  } else {
    solved = SolveExactly(position, Estimate(position), &result);
  }
  result.exact = solved;
  result.nodes = nodes_;
  return result;
}

SearchResult Searcher::Look(const Position& position, int depth, const std::atomic<bool>* cancel) {
  Start(Clock::time_point::max(), cancel);
  SetNoise(SearchLimits{});
  SearchResult result;
  if (!LegalMoves(position)) {
    Position passed = Pass(position);
    if (!LegalMoves(passed)) {
      result.score = STONE_SCORE * position.StoneDifference();
      result.exact = true;
    } else {
      // A pass takes no ply, as in the search itself.
      result = Look(passed, depth, cancel);
      result.score = -result.score;
      result.move = NO_MOVE;
    }
    return result;
  }
  // Each iteration orders the next one's moves through the table.
  for (int iteration = 1; iteration <= std::max(depth, 1); ++iteration)
    if (!SearchToDepth(position, iteration, &result)) break;
  if (result.score >= WIN_SCORE) result.score -= WIN_SCORE;
  if (result.score <= -WIN_SCORE) result.score += WIN_SCORE;
  result.nodes = nodes_;
  return result;
}

}  // namespace engine
