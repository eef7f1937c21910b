// Playing a move: the stone is placed and every enclosed line turns.
#include "rules_support.h"

class PlayMoveTest : public RulesTest {
 protected:
  // Plays (row, column) on board and checks that exactly the new stone and
  // the turned stones changed, and that the move names those it turned.
  static void PlayAndExpectTurned(Board board, int row, int column, int player,
                                  const CellSet& turned) {
    ASSERT_TRUE(IsLegalMove(board, row, column, player)) << "not a legal move";
    Board expected = BoardAfterMove(board, row, column, player, turned);

    EXPECT_EQ(ApplyMove(board, row, column, player), InRowOrder(turned));
    EXPECT_TRUE(BoardIs(board, expected));
  }
};

enum { B = CELL_BLACK, W = CELL_WHITE };

TEST_F(PlayMoveTest, EachOpeningMoveTurnsExactlyOneStone) {
  const struct {
    int row, column, turnedRow, turnedColumn;
  } cases[] = {
      {2, 3, 3, 4}, {2, 4, 3, 4}, {3, 2, 4, 3}, {4, 2, 4, 3}, {5, 2, 4, 3},
      {3, 5, 3, 4}, {5, 5, 5, 4}, {6, 3, 5, 4}, {6, 4, 5, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CellText(c.row, c.column));
    PlayAndExpectTurned(StartingBoard(), c.row, c.column, PLAYER_BLACK,
                        {{c.turnedRow, c.turnedColumn}});
  }
}

struct MoveCase {
  const char* name;
  std::vector<Stone> stones;
  int player;
  int row, column;
  CellSet turned;
};

TEST_F(PlayMoveTest, TurnsOnlyEnclosedLines) {
  const MoveCase cases[] = {
      {"four directions at once",
       {{2, 2, W},
        {2, 1, B},
        {2, 4, W},
        {2, 5, W},
        {2, 6, B},
        {3, 4, W},
        {4, 5, B},
        {3, 3, W},
        {4, 3, W},
        {5, 2, B}},
       PLAYER_BLACK,
       2,
       3,
       {{2, 2}, {2, 4}, {2, 5}, {3, 4}, {3, 3}, {4, 3}}},
      {"only up to the first own stone",
       {{2, 1, W}, {2, 2, B}, {2, 3, W}, {2, 4, B}},
       PLAYER_BLACK,
       2,
       0,
       {{2, 1}}},
      {"whites running to the array's edge stay",
       {{4, 2, W}, {4, 1, W}, {4, 0, W}, {5, 3, W}, {6, 3, B}},
       PLAYER_BLACK,
       4,
       3,
       {{5, 3}}},
      {"whites running onto the slot off the board stay",
       {{0, 2, W}, {0, 3, W}, {0, 4, W}, {1, 2, W}, {2, 3, B}},
       PLAYER_BLACK,
       0,
       1,
       {{1, 2}}},
      {"whites ending on an empty cell stay",
       {{2, 1, W}, {2, 2, W}, {3, 1, W}, {4, 2, B}},
       PLAYER_BLACK,
       2,
       0,
       {{3, 1}}},
      // (2,2) is itself a legal cell, closed from (2,4) over (2,3).
      {"whites ending on a legal cell stay",
       {{2, 1, W}, {2, 3, W}, {2, 4, B}, {3, 1, W}, {4, 2, B}},
       PLAYER_BLACK,
       2,
       0,
       {{3, 1}}},
      {"the centre closes a line for white", {{4, 3, B}}, PLAYER_WHITE, 4, 2, {{4, 3}}},
      // The centre stops the walk: the black stone beyond it keeps its colour.
      {"the centre ends the line and never turns",
       {{4, 2, B}, {4, 3, B}, {4, 5, B}, {4, 6, W}},
       PLAYER_WHITE,
       4,
       1,
       {{4, 2}, {4, 3}}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAndExpectTurned(PositionWith(c.stones, c.player), c.row, c.column, c.player, c.turned);
    // The centre is the mover's stone whatever it holds.
    PlayAndExpectTurned(PositionWith(c.stones, Opponent(c.player)), c.row, c.column, c.player,
                        c.turned);
  }
}
