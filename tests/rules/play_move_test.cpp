// Playing a move: the stone is placed and every enclosed line turns.
#include "rules_support.h"

class PlayMoveTest : public RulesTest {
 protected:
  // Marks the mover's legal cells, plays (row, column) and checks that exactly
  // the new stone and the turned stones changed; everything else, the other
  // legal marks included, stays as it was.
  void PlayAndExpectTurned(int row, int column, int player, const CellSet& turned) {
    ASSERT_GT(ScanLegalMoves(player), 0);
    ASSERT_EQ(Cell(row, column), CELL_LEGAL) << "not a legal move";
    BoardCodes expected = BoardAfterMove(row, column, player, turned);

    EXPECT_EQ(PlayMove(row, column, player), 1);
    EXPECT_TRUE(BoardIs(expected));
    EXPECT_EQ(MoveInProgress, 0);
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
    ResetBoard();
    PlayAndExpectTurned(c.row, c.column, PLAYER_BLACK, {{c.turnedRow, c.turnedColumn}});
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
      {"whites ending on a legal mark stay",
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
    SetUpPosition(c.stones, c.player);
    PlayAndExpectTurned(c.row, c.column, c.player, c.turned);
    EXPECT_EQ(Board[TURN_CELL], c.player);
  }
}

// The rule steps finish whatever the animations do: the window may close
// before the move, during the drop-in, between the animations or during the flip.
TEST_F(PlayMoveTest, ClosingTheWindowDuringTheMoveStillCompletesIt) {
  const std::vector<Stone> stones = {{2, 2, W}, {2, 1, B}, {2, 4, W}, {2, 5, W}, {2, 6, B}};
  const struct {
    int closeAt;  // frames into the move
    int framesDrawn;
  } cases[] = {{0, 0}, {3, 3}, {8, 8}, {11, 11}, {15, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE("closed at frame " + std::to_string(c.closeAt));
    Restart();
    SetUpPosition(stones, PLAYER_BLACK);
    ScanLegalMoves(PLAYER_BLACK);
    int start = testkit::FrameCount();
    testkit::At(start + c.closeAt, [] { testkit::CloseWindow(); });

    EXPECT_EQ(PlayMove(2, 3, PLAYER_BLACK), 1);
    EXPECT_EQ(testkit::FrameCount() - start, c.framesDrawn);
    EXPECT_EQ(CellsHolding(CELL_BLACK),
              (CellSet{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {4, 4}}));
    EXPECT_EQ(CellsHolding(CELL_WHITE), CellSet{});
    for (int code : {CELL_PENDING, CELL_TO_BLACK, CELL_TO_WHITE}) EXPECT_EQ(SlotsHolding(code), 0);
    EXPECT_EQ(MoveInProgress, 0);
    EXPECT_EQ(testkit::BlendMode(), BLEND_NONE);
  }
}
