// Legal-move marking and the stones a move turns. Both keep their working
// state on the Board itself: legal marks, and the codes of stones on a line
// being walked or about to turn, which the renderer and the flip animation read.
#include "board/rules.h"

#include "board/board.h"

namespace {

// One sweep over all 81 slots in element order.
void ReplaceEverywhere(std::int32_t from, std::int32_t to) {
  for (std::int32_t& slot : Board)
    if (slot == from) slot = to;
}

// Walks from a source over opponent stones; marks the empty cell that ends the
// line. 1 when it marked a cell, 0 otherwise.
int MarkLineEnd(int row, int column, int direction, int player) {
  int r, c;
  if (!StepInDirection(row, column, direction, &r, &c)) return 0;
  std::int32_t first = Cell(r, c);
  // A legal mark ends the line too: as an empty cell, and counted already.
  if (first == player || first == CELL_EMPTY || first == CELL_OFF || first == CELL_LEGAL) return 0;
  for (;;) {
    if (!StepInDirection(r, c, direction, &r, &c)) return 0;
    std::int32_t code = Cell(r, c);
    if (code == CELL_EMPTY) {
      Cell(r, c) = CELL_LEGAL;
      return 1;
    }
    if (code == player || code == CELL_LEGAL || code == CELL_OFF) return 0;
  }
}

// Marks the opponent stones from the new stone up to the first stone of the
// mover (or the centre) as turning; a line that ends anywhere else keeps its colour.
void DecideLine(int row, int column, int direction, int player) {
  int opponent = Opponent(player);
  int r = row, c = column;
  bool inside;
  while ((inside = StepInDirection(r, c, direction, &r, &c)) && Cell(r, c) == opponent)
    Cell(r, c) = CELL_PENDING;
  bool enclosed = inside && Cell(r, c) == player;
  int turning = player == PLAYER_BLACK ? CELL_TO_BLACK : CELL_TO_WHITE;
  ReplaceEverywhere(CELL_PENDING, enclosed ? turning : opponent);
}

int CountSlotsHolding(std::int32_t code) {
  int count = 0;
  for (std::int32_t slot : Board) count += slot == code;
  return count;
}

}  // namespace

int MarkLegalMovesFrom(int row, int column, int player) {
  int count = 0;
  for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    count += MarkLineEnd(row, column, direction, player);
  return count;
}

int MarkAllLegalMoves(int player) {
  ReplaceEverywhere(CELL_LEGAL, CELL_EMPTY);
  int total = 0;
  ForEachCell([&](int row, int column) {
    if (Cell(row, column) == player) total += MarkLegalMovesFrom(row, column, player);
  });
  return total;
}

int PlaceStone(int row, int column, int player) {
  Cell(row, column) = player;
  for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    DecideLine(row, column, direction, player);
  return CountSlotsHolding(player == PLAYER_BLACK ? CELL_TO_BLACK : CELL_TO_WHITE);
}

// In one sweep.
void SettleTurnedStones() {
  for (std::int32_t& slot : Board) {
    if (slot == CELL_TO_BLACK)
      slot = CELL_BLACK;
    else if (slot == CELL_TO_WHITE)
      slot = CELL_WHITE;
  }
}

int ApplyMove(int row, int column, int player) {
  int turned = PlaceStone(row, column, player);
  SettleTurnedStones();
  return turned;
}
