// The Board's layout, its hexagonal geometry and the starting position.
#include "board/board.h"

namespace {

// Rows are vertical files on screen, neighbouring files half a cell apart, so
// a slanted step changes the column by an amount that depends on whether the
// row being left lies above the middle row, is the middle row or lies below it.
enum { ABOVE_MIDDLE = 0, MIDDLE = 1, BELOW_MIDDLE = 2 };

const int ROW_STEP[DIRECTION_COUNT] = {0, 0, -1, +1, -1, +1};

const int COLUMN_STEP[3][DIRECTION_COUNT] = {
    // up, down, up-left, down-right, down-left, up-right
    {-1, +1, -1, +1, 0, 0},  // leaving rows 0 to 3
    {-1, +1, -1, 0, 0, -1},  // leaving row 4
    {-1, +1, 0, 0, +1, -1},  // leaving rows 5 to 8
};

int SideOfMiddle(int row) {
  if (row < TURN_ROW) return ABOVE_MIDDLE;
  if (row == TURN_ROW) return MIDDLE;
  return BELOW_MIDDLE;
}

bool InsideArray(int index) {
  return index >= 0 && index < BOARD_SIZE;
}

}  // namespace

int RowLength(int row) {
  return row <= TURN_ROW ? 5 + row : 13 - row;
}

bool IsHexagonCell(int row, int column) {
  return InsideArray(row) && column >= 0 && column < RowLength(row);
}

bool StepInDirection(int row, int column, int direction, int* nextRow, int* nextColumn) {
  if (direction < 0 || direction >= DIRECTION_COUNT) return false;
  int stepRow = row + ROW_STEP[direction];
  int stepColumn = column + COLUMN_STEP[SideOfMiddle(row)][direction];
  *nextRow = stepRow;
  *nextColumn = stepColumn;
  return InsideArray(stepRow) && InsideArray(stepColumn);
}

int Opponent(int player) {
  return player == PLAYER_BLACK ? PLAYER_WHITE : PLAYER_BLACK;
}

Board EmptyBoard() {
  Board board;
  for (std::int32_t& slot : board.slots) slot = CELL_OFF;
  ForEachCell([&board](int row, int column) { board.At(row, column) = CELL_EMPTY; });
  board.slots[TURN_CELL] = PLAYER_BLACK;
  return board;
}

Board StartingBoard() {
  Board board = EmptyBoard();
  // Alternating colours around the centre, black to move.
  board.At(3, 3) = CELL_BLACK;
  board.At(5, 3) = CELL_BLACK;
  board.At(4, 5) = CELL_BLACK;
  board.At(3, 4) = CELL_WHITE;
  board.At(5, 4) = CELL_WHITE;
  board.At(4, 3) = CELL_WHITE;
  return board;
}
