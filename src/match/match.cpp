// The match: plies applied with the rules, the turn handed over after each.
#include "match/match.h"

#include "board/rules.h"

Match::Match() : Match(StartingBoard(), PLAYER_BLACK) {}

Match::Match(const Board& start, int toMove) : start_(start), firstPlayer_(toMove) {
  // Sets up the board, turn, end and legal cells through the same path as an undo.
  GoBackTo(0);
}

int Match::Count(int player) const {
  return CountStones(board_, player);
}

int Match::Leader() const {
  int black = Count(PLAYER_BLACK), white = Count(PLAYER_WHITE);
  if (black == white) return 0;
  return black > white ? PLAYER_BLACK : PLAYER_WHITE;
}

bool Match::IsLegal(int row, int column) const {
  for (CellPlace cell : legal_)
    if (cell.row == row && cell.column == column) return true;
  return false;
}

std::optional<PlyResult> Match::Apply(const Ply& ply) {
  if (ended_ || ply.player != toMove_) return std::nullopt;
  PlyResult result{ply, {}, false};
  if (ply.IsPass()) {
    // A pass is refused while a legal cell exists; returning here leaves the match untouched.
    if (!legal_.empty()) return std::nullopt;
    ++passesInARow_;
    // The second pass in a row ends the match.
    ended_ = passesInARow_ == 2;
  } else {
    if (!IsLegal(ply.row, ply.column)) return std::nullopt;
    result.turned = ApplyMove(board_, ply.row, ply.column, ply.player);
    // A stone breaks the run, so only two passes with no move between them end the match.
    passesInARow_ = 0;
    ended_ = Count(PLAYER_BLACK) + Count(PLAYER_WHITE) == PLAYABLE_CELLS;
  }
  plies_.push_back(ply);
  // Must follow the setting of ended_, which HandOver reads to leave no legal cells.
  HandOver();
  result.ended = ended_;
  return result;
}

void Match::GoBackTo(std::size_t plyCount) {
  // Moved out first, because Apply appends each replayed ply to plies_ again.
  std::vector<Ply> replay = std::move(plies_);
  if (plyCount < replay.size()) replay.resize(plyCount);
  board_ = start_;
  toMove_ = firstPlayer_;
  board_.slots[TURN_CELL] = toMove_;
  passesInARow_ = 0;
  // The starting position may already be full, and then no ply can be applied.
  ended_ = Count(PLAYER_BLACK) + Count(PLAYER_WHITE) == PLAYABLE_CELLS;
  plies_.clear();
  legal_ = ended_ ? std::vector<CellPlace>{} : ::LegalMoves(board_, toMove_);
  // Every ply was legal when it was played, so each applies again.
  for (const Ply& ply : replay) Apply(ply);
}

void Match::HandOver() {
  // The turn changes even after the last ply, so ToMove then names the opponent of whoever played
  // it.
  toMove_ = Opponent(toMove_);
  board_.slots[TURN_CELL] = toMove_;
  legal_ = ended_ ? std::vector<CellPlace>{} : ::LegalMoves(board_, toMove_);
}
