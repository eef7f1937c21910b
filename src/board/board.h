// The Board: 9 rows by 9 columns of cell codes, row-major. The hexagon of 61
// cells is the first RowLength(r) columns of each row r; the other 20 slots
// hold CELL_OFF. The centre cell is never played: it holds the id of the
// player to move, and so counts as that player's stone for every rule.
#pragma once

#include <cstdint>

enum {
  CELL_EMPTY = 0,
  CELL_BLACK = 1,
  CELL_WHITE = 2,
  CELL_OFF = 8,  // slot outside the hexagon
};

// Directions, visited by the rules in this order. 0/1, 2/3 and 4/5 are opposite.
enum {
  DIR_UP = 0,
  DIR_DOWN = 1,
  DIR_UP_LEFT = 2,
  DIR_DOWN_RIGHT = 3,
  DIR_DOWN_LEFT = 4,
  DIR_UP_RIGHT = 5,
  DIRECTION_COUNT = 6,
};

enum { BOARD_SIZE = 9, BOARD_SLOTS = 81, PLAYABLE_CELLS = 60 };

// Player ids are the stone codes.
enum { PLAYER_BLACK = 1, PLAYER_WHITE = 2 };

// The centre cell (row 4, column 4).
enum { TURN_ROW = 4, TURN_COLUMN = 4, TURN_CELL = 9 * TURN_ROW + TURN_COLUMN };

// A cell of the hexagon, by row and column.
struct CellPlace {
  int row;
  int column;
};

inline bool operator==(CellPlace a, CellPlace b) {
  return a.row == b.row && a.column == b.column;
}

struct Board {
  std::int32_t slots[BOARD_SLOTS];

  std::int32_t& At(int row, int column) { return slots[BOARD_SIZE * row + column]; }
  std::int32_t At(int row, int column) const { return slots[BOARD_SIZE * row + column]; }
};

inline bool operator==(const Board& a, const Board& b) {
  for (int slot = 0; slot < BOARD_SLOTS; ++slot)
    if (a.slots[slot] != b.slots[slot]) return false;
  return true;
}

// 5, 6, 7, 8, 9, 8, 7, 6, 5 cells for rows 0 to 8.
int RowLength(int row);

// Visits the 61 cells of the hexagon row by row, each row from column 0:
// visit(row, column).
template <typename Visit>
void ForEachCell(Visit visit) {
  for (int row = 0; row < BOARD_SIZE; ++row)
    for (int column = 0; column < RowLength(row); ++column) visit(row, column);
}

// True for the 61 cells of the hexagon, the centre included.
bool IsHexagonCell(int row, int column);

// One step in a direction; false when the step leaves the 9 by 9 array. It
// tests nothing else: it may land on a CELL_OFF slot.
bool StepInDirection(int row, int column, int direction, int* nextRow, int* nextColumn);
int Opponent(int player);
// Every hexagon cell empty, the centre holding black, the rest CELL_OFF.
Board EmptyBoard();
// The starting position: three stones of each colour around the centre, black to move.
Board StartingBoard();
