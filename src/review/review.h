// The review of a finished match: for each ply of the sides reviewed, how
// much it cost against the best move. From REVIEW_EXACT_EMPTIES empty cells
// down the cost is the exact stone difference the engine's solver proves;
// before that it is the evaluation's estimate from a search
// REVIEW_ESTIMATE_DEPTH plies deep. Plain C++: the game runs it on a worker
// thread, the arena and the tests call it directly.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "engine/search.h"
#include "match/match.h"

enum {
  REVIEW_EXACT_EMPTIES = 20,
  REVIEW_ESTIMATE_DEPTH = 6,
  // 2^18 entries in each of the searcher's two tables, as the game's levels use.
  REVIEW_TABLE_BITS = 18,
  // A mistake: an exact cost of this many stones or more...
  MISTAKE_EXACT_STONES = 2,
  // ... or an estimated one of this many hundredths of a stone or more.
  MISTAKE_ESTIMATE_HUNDREDTHS = 400,
};

// How deep a review looks: the defaults are the game's; the tests look
// exactly from fewer empty cells so that a plain count can follow.
struct ReviewDepths {
  int exactEmpties = REVIEW_EXACT_EMPTIES;
  int estimateDepth = REVIEW_ESTIMATE_DEPTH;
};

// One reviewed ply: a move (never a pass) of a side reviewed.
struct PlyReview {
  std::size_t ply = 0;  // its index in the match's plies; "move ply + 1" to the player
  int player = 0;
  CellPlace played{0, 0};
  CellPlace best{0, 0};  // the played cell when nothing was better
  bool exact = false;    // cost from the solver, else the estimate's
  // What the player to move could reach with the best move and with the
  // move played, and the difference: stones when exact, hundredths of a
  // stone for an estimate. The cost is never below 0.
  int bestScore = 0;
  int playedScore = 0;
  int cost = 0;

  // The cost in whole stones (an estimate rounded to the nearest).
  int CostInStones() const;
  bool IsMistake() const;
};

// The plies of match that a review of these sides looks at, in order: every
// move (no pass) of black when `black`, of white when `white`.
std::vector<std::size_t> PliesToReview(const Match& match, bool black, bool white);

// Reviews plies one at a time with one searcher, whose tables carry over
// from ply to ply.
class Reviewer {
 public:
  explicit Reviewer(ReviewDepths depths = ReviewDepths(), int tableBits = REVIEW_TABLE_BITS);

  // The review of match's ply number `ply` (a move). False, with nothing
  // written, when `cancel` came true first.
  bool Review(const Match& match, std::size_t ply, const std::atomic<bool>* cancel,
              PlyReview* review);

 private:
  ReviewDepths depths_;
  std::unique_ptr<engine::Searcher> searcher_;
};

// What a review found, in one line: "No mistakes", "1 mistake: move 41, cost
// 8 stones", "3 mistakes; the largest, move 41, cost 8 stones" (an estimate
// "cost about 5 stones").
struct ReviewSummary {
  int mistakes = 0;
  const PlyReview* largest = nullptr;  // the costliest mistake, the first of equals
};
ReviewSummary SummarizeReview(const std::vector<PlyReview>& reviews);
std::string SummaryText(const std::vector<PlyReview>& reviews);

// The board's stones with player to move, as the engine sees them.
engine::Position EnginePosition(const Board& board, int player);
