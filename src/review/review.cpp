/*
 * Grades the moves of a match by comparing two engine searches: one of the position before the
 * move, one of the position the move leads to. PliesToReview picks the plies, Reviewer::Review
 * turns each into a PlyReview, and SummarizeReview and SummaryText reduce the collected results to
 * one line. Scores are in stones when the solver proved them and in hundredths of a stone
 * otherwise, so the exact flag has to travel with each cost.
 */
#include "review/review.h"

#include <algorithm>

#include "engine/evaluation.h"

namespace {

// The match as it stood before ply number `ply`.
Match Before(const Match& match, std::size_t ply) {
  Match before = match;
  before.GoBackTo(ply);
  return before;
}

CellPlace CellOfMove(int move, CellPlace otherwise) {
  CellPlace cell = otherwise;
  if (move != engine::NO_MOVE) engine::CellOfBit(move, &cell.row, &cell.column);
  return cell;
}

std::string Stones(int count) {
  return std::to_string(count) + (count == 1 ? " stone" : " stones");
}

}  // namespace

int PlyReview::CostInStones() const {
  // The cost is never negative, so adding half a stone before the integer division rounds to the
  // nearest: 449 hundredths give 4 stones, 450 give 5.
  if (exact) return cost;
  return (cost + engine::STONE_SCORE / 2) / engine::STONE_SCORE;
}

bool PlyReview::IsMistake() const {
  // The unrounded cost is compared, so an estimate of 399 hundredths is no mistake although
  // CostInStones gives 4 for it.
  return exact ? cost >= MISTAKE_EXACT_STONES : cost >= MISTAKE_ESTIMATE_HUNDREDTHS;
}

engine::Position EnginePosition(const Board& board, int player) {
  engine::Position position;
  ForEachCell([&](int row, int column) {
    // This cell goes into neither bit set, whatever the board holds there.
    if (row == TURN_ROW && column == TURN_COLUMN) return;
    engine::Bits bit = engine::Bit(engine::BitIndex(row, column));
    if (board.At(row, column) == player) position.mover |= bit;
    if (board.At(row, column) == Opponent(player)) position.opponent |= bit;
  });
  return position;
}

std::vector<std::size_t> PliesToReview(const Match& match, bool black, bool white) {
  std::vector<std::size_t> plies;
  const std::vector<Ply>& all = match.Plies();
  for (std::size_t ply = 0; ply < all.size(); ++ply) {
    if (all[ply].IsPass()) continue;
    if ((all[ply].player == PLAYER_BLACK && black) || (all[ply].player == PLAYER_WHITE && white))
      plies.push_back(ply);
  }
  return plies;
}

Reviewer::Reviewer(ReviewDepths depths, int tableBits)
    : depths_(depths), searcher_(std::make_unique<engine::Searcher>(tableBits)) {}

bool Reviewer::Review(const Match& match, std::size_t ply, const std::atomic<bool>* cancel,
                      PlyReview* review) {
  // The ply must be a move, since its row and column are turned into a bit; at() throws when the
  // index is out of range.
  const Ply& played = match.Plies().at(ply);
  Match before = Before(match, ply);
  engine::Position position = EnginePosition(before.Position(), played.player);
  int move = engine::BitIndex(played.row, played.column);
  engine::Position after = engine::PlayMove(position, move);

  PlyReview found;
  found.ply = ply;
  found.player = played.player;
  found.played = {played.row, played.column};
  found.best = found.played;
  found.exact = position.EmptyCount() <= depths_.exactEmpties;
  // With a single legal move there was nothing to choose, so no search runs: the cost stays 0 and
  // the best move is the one played.
  if (before.LegalMoves().size() > 1) {
    engine::SearchResult best, reply;
    if (found.exact) {
      best = searcher_->Solve(position, cancel);
      reply = searcher_->Solve(after, cancel);
      // A solve that ended without a proof gives no usable score, so the review is dropped before
      // anything is written.
      if (!best.exact || !reply.exact) return false;
    } else {
      best = searcher_->Look(position, depths_.estimateDepth, cancel);
      // The played move has used up one ply, so the reply is searched one ply less and both
      // searches end at the same depth.
      reply = searcher_->Look(after, depths_.estimateDepth - 1, cancel);
      if (cancel && cancel->load()) return false;
    }
    found.bestScore = best.score;
    // The reply is scored for the other side, so its sign is turned: a reply of -6 means 6 for the
    // player who moved.
    found.playedScore = -reply.score;
    // The shallower look at the reply may see more than the root did: never a gain.
    found.cost = std::max(0, found.bestScore - found.playedScore);
    // At equal scores the played move stays the best one, even if the search named another.
    if (found.cost > 0) found.best = CellOfMove(best.move, found.played);
  }
  *review = found;
  return true;
}

ReviewSummary SummarizeReview(const std::vector<PlyReview>& reviews) {
  ReviewSummary summary;
  for (const PlyReview& review : reviews) {
    if (!review.IsMistake()) continue;
    ++summary.mistakes;
    // Strictly greater keeps the first of equals. Whole stones are compared because exact and
    // estimated costs have different units. The pointer leads into the caller's vector, which must
    // outlive the summary unchanged.
    if (!summary.largest || review.CostInStones() > summary.largest->CostInStones())
      summary.largest = &review;
  }
  return summary;
}

std::string SummaryText(const std::vector<PlyReview>& reviews) {
  ReviewSummary summary = SummarizeReview(reviews);
  if (summary.mistakes == 0) return "No mistakes";
  const PlyReview& largest = *summary.largest;
  std::string cost =
      std::string(largest.exact ? "cost " : "cost about ") + Stones(largest.CostInStones());
  std::string move = "move " + std::to_string(largest.ply + 1);
  if (summary.mistakes == 1) return "1 mistake: " + move + ", " + cost;
  return std::to_string(summary.mistakes) + " mistakes; the largest, " + move + ", " + cost;
}
