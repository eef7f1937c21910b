// A match as a value: the Board, whose turn it is, the passes, the stone
// counts, the end, and every ply played. The match loop, the players, the
// view and the tools all read it; only Apply changes it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "board/board.h"

// One turn taken: a stone on (row, column), or a pass.
struct Ply {
  int player;
  int row;
  int column;

  static Ply Move(int player, int row, int column) { return {player, row, column}; }
  static Ply Pass(int player) { return {player, PASS_ROW, PASS_ROW}; }
  bool IsPass() const { return row == PASS_ROW && column == PASS_ROW; }

  enum { PASS_ROW = -1 };
};

inline bool operator==(const Ply& a, const Ply& b) {
  return a.player == b.player && a.row == b.row && a.column == b.column;
}

// What one ply did.
struct PlyResult {
  Ply ply;
  std::vector<CellPlace> turned;  // the stones it turned, in row order
  bool ended;                     // the match is over after it
};

class Match {
 public:
  // The starting position, black to move.
  Match();
  // Any position, with toMove to play: for tools and tests.
  Match(const Board& start, int toMove);

  // The stones; the centre holds the player to move.
  const Board& Position() const { return board_; }
  int ToMove() const { return toMove_; }
  // Stones of player outside the centre.
  int Count(int player) const;
  // The board is full, or both players passed in a row.
  bool Ended() const { return ended_; }
  // The player with more stones, or 0 for equal counts.
  int Leader() const;

  // The cells where the player to move may play, in row order; none once ended.
  const std::vector<CellPlace>& LegalMoves() const { return legal_; }
  bool IsLegal(int row, int column) const;
  // The player to move has no legal cell and the match goes on: a pass is due.
  bool MustPass() const { return !ended_ && legal_.empty(); }

  // Plays ply when it is legal here: a move on a legal cell by the player to
  // move, or a pass when one is due. Nothing changes otherwise.
  std::optional<PlyResult> Apply(const Ply& ply);

  const std::vector<Ply>& Plies() const { return plies_; }
  // Back to the position after the first plyCount plies (all of them when
  // there are fewer); the later plies are forgotten.
  void GoBackTo(std::size_t plyCount);

 private:
  void HandOver();

  Board start_;
  int firstPlayer_;
  Board board_;
  int toMove_;
  int passesInARow_ = 0;
  bool ended_ = false;
  std::vector<CellPlace> legal_;
  std::vector<Ply> plies_;
};
