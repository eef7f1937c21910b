// Legal-move marking and playing a move. Both keep their working state on the
// Board itself: legal marks, and the codes of stones on a line being walked or
// about to turn, which the renderer and the flip animation read.
#include "board/rules.h"

#include "board/board.h"
#include "platform/platform.h"
#include "view/animation.h"
#include "view/scene.h"

namespace {

// One sweep over all 81 slots in element order.
void ReplaceEverywhere(std::int32_t from, std::int32_t to) {
  for (std::int32_t& slot : Board)
    if (slot == from) slot = to;
}

void ShowBoardFrame() {
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  PresentFrame();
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

// The turned stones become plain stones of their new colour, in one sweep.
void SettleTurnedStones() {
  for (std::int32_t& slot : Board) {
    if (slot == CELL_TO_BLACK)
      slot = CELL_BLACK;
    else if (slot == CELL_TO_WHITE)
      slot = CELL_WHITE;
  }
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
  ShowBoardFrame();
  int total = 0;
  for (int row = 0; row < BOARD_SIZE; ++row)
    for (int column = 0; column < RowLength(row); ++column)
      if (Cell(row, column) == player) total += MarkLegalMovesFrom(row, column, player);
  return total;
}

int PlayMove(int row, int column, int player) {
  MoveInProgress = 1;
  // The cell still holds its legal mark here, so the dropping stone is the
  // only picture drawn on it.
  PlayDropInAnimation(row, column, player);
  Cell(row, column) = player;
  for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    DecideLine(row, column, direction, player);
  PlayFlipAnimation();
  SettleTurnedStones();
  MoveInProgress = 0;
  return 1;
}
