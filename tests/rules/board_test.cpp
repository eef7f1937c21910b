// The Board's layout, starting position and hexagonal geometry.
#include <map>

#include "rules_support.h"

// Checks the board as a nine-by-nine array of slots in which a 61-cell hexagon is packed to the
// left, with the leftover slots of each row marked CELL_OFF. The first tests fix the row lengths,
// the slot numbering and the contents of the two ready-made boards. The later ones rely on that
// layout to check single steps in the six directions: against a written table, by stepping back
// again, and against the positions at which the cells are drawn.
class BoardTest : public RulesTest {};

TEST_F(BoardTest, RowsAreFiveToNineCellsLongAndSymmetric) {
  // The lengths add up to 61, which leaves 20 of the 81 slots outside the hexagon.
  const int expected[BOARD_SIZE] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
  for (int row = 0; row < BOARD_SIZE; ++row) EXPECT_EQ(RowLength(row), expected[row]) << row;
  EXPECT_EQ(TURN_CELL, 40);
  Board board = EmptyBoard();
  EXPECT_EQ(&board.At(TURN_ROW, TURN_COLUMN), &board.slots[TURN_CELL]);
  // Slots run row by row, nine to a row whatever the row's length: 2 * 9 + 7 = 25. Row 2 has only
  // seven cells, so this slot lies off the hexagon and still has its place in the array.
  EXPECT_EQ(&board.At(2, 7), &board.slots[25]);
}

// Rows and columns outside the array, such as -1 and 9, must be answered with false too.
TEST_F(BoardTest, TheHexagonIsTheFirstCellsOfEachRow) {
  const struct {
    int row, column;
    bool inside;
  } cases[] = {
      {0, 0, true},   {0, 4, true},  {0, 5, false},  {4, 8, true},   {4, 9, false},
      {8, 4, true},   {8, 5, false}, {3, 7, true},   {5, 8, false},  {4, 4, true},
      {-1, 0, false}, {9, 0, false}, {2, -1, false}, {0, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsHexagonCell(c.row, c.column), c.inside) << CellText(c.row, c.column);
}

TEST_F(BoardTest, TheStartingAndEmptyBoardsFillEverySlot) {
  const struct {
    const char* name;
    Board board;
    // The centre (4,4) is slot 40, the turn cell, so it counts among the black cells even on the
    // empty board.
    CellSet black, white;
  } boards[] = {
      {"starting", StartingBoard(), {{3, 3}, {5, 3}, {4, 5}, {4, 4}}, {{3, 4}, {5, 4}, {4, 3}}},
      {"empty", EmptyBoard(), {{4, 4}}, {}},
  };
  for (const auto& b : boards) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(SlotsHolding(b.board, CELL_OFF), 20);
    EXPECT_EQ(CellsHolding(b.board, CELL_BLACK), b.black);
    EXPECT_EQ(CellsHolding(b.board, CELL_WHITE), b.white);
    // The centre is already counted in the black set: 54 + 4 + 3 on the starting board, 60 + 1 + 0
    // on the empty one.
    EXPECT_EQ(SlotsHolding(b.board, CELL_EMPTY) + b.black.size() + b.white.size(), 61u);
    EXPECT_EQ(b.board.slots[TURN_CELL], PLAYER_BLACK);
    EXPECT_EQ(b.board.At(0, 5), CELL_OFF);
    EXPECT_EQ(b.board.At(4, 8), CELL_EMPTY);
    for (int row = 0; row < BOARD_SIZE; ++row)
      for (int column = 0; column < BOARD_SIZE; ++column)
        EXPECT_EQ(b.board.At(row, column) == CELL_OFF, !IsHexagonCell(row, column))
            << CellText(row, column);
  }
}

TEST_F(BoardTest, OpponentSwapsThePlayers) {
  EXPECT_EQ(Opponent(PLAYER_BLACK), PLAYER_WHITE);
  EXPECT_EQ(Opponent(PLAYER_WHITE), PLAYER_BLACK);
}

// Here inside means within the array, not on the hexagon. The next cell is compared only when
// inside is true, so the zeros in the other cases are fillers.
struct StepCase {
  int row, column, direction;
  bool inside;
  int nextRow, nextColumn;
};

// Up and down change the column, while the slanted steps change the row. Rows grow towards the
// middle, so the column shift depends on the half: up-left from (2,1) gives (1,0), but from (6,1)
// it gives (5,1).
TEST_F(BoardTest, StepsFollowTheHexagonalTable) {
  const StepCase cases[] = {
      // Around the centre.
      {4, 4, DIR_UP, true, 4, 3},
      {4, 4, DIR_DOWN, true, 4, 5},
      {4, 4, DIR_UP_LEFT, true, 3, 3},
      {4, 4, DIR_DOWN_RIGHT, true, 5, 4},
      {4, 4, DIR_DOWN_LEFT, true, 3, 4},
      {4, 4, DIR_UP_RIGHT, true, 5, 3},
      // Slanted steps above and below the middle row.
      {2, 1, DIR_UP_LEFT, true, 1, 0},
      {2, 1, DIR_DOWN_RIGHT, true, 3, 2},
      {2, 1, DIR_DOWN_LEFT, true, 1, 1},
      {2, 1, DIR_UP_RIGHT, true, 3, 1},
      {6, 1, DIR_UP_LEFT, true, 5, 1},
      {6, 1, DIR_DOWN_RIGHT, true, 7, 1},
      {6, 1, DIR_DOWN_LEFT, true, 5, 2},
      {6, 1, DIR_UP_RIGHT, true, 7, 0},
      // Leaving the array.
      {0, 2, DIR_UP_LEFT, false, 0, 0},
      {0, 2, DIR_DOWN_LEFT, false, 0, 0},
      {8, 2, DIR_DOWN_RIGHT, false, 0, 0},
      {8, 2, DIR_UP_RIGHT, false, 0, 0},
      {4, 0, DIR_UP, false, 0, 0},
      {4, 0, DIR_UP_LEFT, false, 0, 0},
      {4, 0, DIR_UP_RIGHT, false, 0, 0},
      {4, 8, DIR_DOWN, false, 0, 0},
      // Inside the array but off the hexagon: the callers stop on the code.
      {4, 8, DIR_DOWN_RIGHT, true, 5, 8},
      {4, 8, DIR_DOWN_LEFT, true, 3, 8},
      {0, 4, DIR_DOWN, true, 0, 5},
  };
  for (const StepCase& c : cases) {
    // Values no step can yield, so a step that returns true without writing its result fails the
    // comparison.
    int row = -99, column = -99;
    bool inside = StepInDirection(c.row, c.column, c.direction, &row, &column);
    SCOPED_TRACE(CellText(c.row, c.column) + " direction " + std::to_string(c.direction));
    EXPECT_EQ(inside, c.inside);
    if (c.inside) {
      EXPECT_EQ(CellText(row, column), CellText(c.nextRow, c.nextColumn));
    }
  }
}

TEST_F(BoardTest, EveryRowLeavesTheArrayAtTheBoardsOuterSides) {
  int row, column;
  for (int c = 0; c < RowLength(0); ++c) {
    EXPECT_FALSE(StepInDirection(0, c, DIR_UP_LEFT, &row, &column)) << c;
    EXPECT_FALSE(StepInDirection(0, c, DIR_DOWN_LEFT, &row, &column)) << c;
  }
  for (int c = 0; c < RowLength(8); ++c) {
    EXPECT_FALSE(StepInDirection(8, c, DIR_DOWN_RIGHT, &row, &column)) << c;
    EXPECT_FALSE(StepInDirection(8, c, DIR_UP_RIGHT, &row, &column)) << c;
  }
}

TEST_F(BoardTest, OppositeStepsReturnToTheCell) {
  // Indexed by direction, so the entries must keep the order of the DIR_ constants.
  const int opposite[DIRECTION_COUNT] = {DIR_DOWN,    DIR_UP,       DIR_DOWN_RIGHT,
                                         DIR_UP_LEFT, DIR_UP_RIGHT, DIR_DOWN_LEFT};
  for (auto [row, column] : HexagonCells()) {
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
      int r, c, backRow, backColumn;
      // Only steps that leave the array are skipped. One that lands off the hexagon, such as (4,8)
      // down-right to (5,8), must still lead back.
      if (!StepInDirection(row, column, direction, &r, &c)) continue;
      ASSERT_TRUE(StepInDirection(r, c, opposite[direction], &backRow, &backColumn));
      EXPECT_EQ(CellText(backRow, backColumn), CellText(row, column)) << direction;
    }
  }
}

// The steps agree with the picture: a step reaches exactly the cell whose box
// lies at the direction's screen offset, and where the picture has no cell
// there, the step leaves the array or lands on a slot outside the hexagon.
TEST_F(BoardTest, StepsReachTheNeighbourDrawnOnScreen) {
  // Pixel offsets in the order of the DIR_ constants: 48 between neighbours in a row, 40 across
  // and half of 48 up or down for the slanted steps.
  const int offset[DIRECTION_COUNT][2] = {{0, -48}, {0, 48},   {-40, -24},
                                          {40, 24}, {-40, 24}, {40, -24}};
  std::map<std::pair<int, int>, std::pair<int, int>> cellAt;
  for (auto [row, column] : HexagonCells()) {
    ScreenPoint origin = CellOrigin(row, column);
    cellAt[{origin.x, origin.y}] = {row, column};
  }
  // Two cells drawn at the same origin would share a key and leave fewer than 61 entries.
  ASSERT_EQ(cellAt.size(), 61u);
  for (auto [row, column] : HexagonCells()) {
    ScreenPoint origin = CellOrigin(row, column);
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
      SCOPED_TRACE(CellText(row, column) + " direction " + std::to_string(direction));
      auto drawn = cellAt.find({origin.x + offset[direction][0], origin.y + offset[direction][1]});
      int r, c;
      bool inside = StepInDirection(row, column, direction, &r, &c);
      if (drawn != cellAt.end()) {
        ASSERT_TRUE(inside);
        EXPECT_EQ(CellText(r, c), CellText(drawn->second.first, drawn->second.second));
      } else if (inside) {
        EXPECT_FALSE(IsHexagonCell(r, c)) << CellText(r, c);
      }
    }
  }
}
