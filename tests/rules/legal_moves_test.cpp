// Marking the cells where the player to move may play.
#include "rules_support.h"

class LegalMovesTest : public RulesTest {};

enum { B = CELL_BLACK, W = CELL_WHITE, L = CELL_LEGAL, E = CELL_EMPTY };

TEST_F(LegalMovesTest, BlackHasNineOpeningMovesThreeOfThemClosedByTheCentre) {
  EXPECT_EQ(MarkAllLegalMoves(PLAYER_BLACK), 9);
  EXPECT_EQ(CellsHolding(CELL_LEGAL),
            (CellSet{{2, 3}, {2, 4}, {3, 2}, {3, 5}, {4, 2}, {5, 2}, {5, 5}, {6, 3}, {6, 4}}));

  // The centre alone, as a black source, closes exactly these three.
  ResetBoard();
  EXPECT_EQ(MarkLegalMovesFrom(TURN_ROW, TURN_COLUMN, PLAYER_BLACK), 3);
  EXPECT_EQ(CellsHolding(CELL_LEGAL), (CellSet{{2, 4}, {4, 2}, {6, 4}}));
}

TEST_F(LegalMovesTest, WhiteAnswersWithEightAndLastTurnsMarksAreGone) {
  ASSERT_EQ(MarkAllLegalMoves(PLAYER_BLACK), 9);
  PlayMove(4, 2, PLAYER_BLACK);
  Board[TURN_CELL] = PLAYER_WHITE;
  ASSERT_EQ(Cell(2, 3), CELL_LEGAL);  // black's mark, still on the Board

  EXPECT_EQ(MarkAllLegalMoves(PLAYER_WHITE), 8);
  EXPECT_EQ(CellsHolding(CELL_LEGAL),
            (CellSet{{2, 2}, {3, 2}, {3, 5}, {4, 1}, {4, 6}, {5, 2}, {5, 5}, {6, 2}}));
  EXPECT_EQ(Cell(2, 3), CELL_EMPTY);

  // (4,1) is closed only by the centre, which now counts as white.
  for (auto [row, column] : CellsHolding(CELL_LEGAL)) Cell(row, column) = CELL_EMPTY;
  MarkLegalMovesFrom(3, 4, PLAYER_WHITE);
  MarkLegalMovesFrom(5, 4, PLAYER_WHITE);
  EXPECT_EQ(Cell(4, 1), CELL_EMPTY);
  EXPECT_EQ(MarkLegalMovesFrom(TURN_ROW, TURN_COLUMN, PLAYER_WHITE),
            4);  // (4,1), (4,6), (2,2), (6,2)
  EXPECT_EQ(Cell(4, 1), CELL_LEGAL);
}

TEST_F(LegalMovesTest, ShowsOneFrameOfTheSceneWithoutWaiting) {
  ScanLegalMoves(PLAYER_BLACK);
  ASSERT_EQ(testkit::FrameCount(), 1);
  const testkit::Frame& frame = testkit::FrameAt(0);
  ASSERT_GE(frame.calls.size(), 2u);
  EXPECT_EQ(frame.calls[0].Text(), "back");
  EXPECT_EQ(frame.calls[1].Text(), "clear");
  EXPECT_TRUE(frame.Draws("image/blackorb.img"));
  EXPECT_EQ(frame.waitAfterMs, 0);
  EXPECT_EQ(BlackCount, 3);
  EXPECT_EQ(WhiteCount, 3);
}

struct LineCase {
  const char* name;
  std::vector<Stone> stones;  // besides the black source
  int sourceRow, sourceColumn;
  int marked;
  CellSet marks;
};

// One black source whose only interesting direction runs down its row (or up
// row 4): the count and the marks of MarkLegalMovesFrom.
TEST_F(LegalMovesTest, WalksFromOneSource) {
  const LineCase cases[] = {
      {"one white then empty", {{2, 1, W}}, 2, 0, 1, {{2, 2}}},
      {"three whites then empty", {{2, 1, W}, {2, 2, W}, {2, 3, W}}, 2, 0, 1, {{2, 4}}},
      {"first cell empty", {{2, 2, W}}, 2, 0, 0, {}},
      {"first cell marked", {{2, 1, L}, {2, 2, W}}, 2, 0, 0, {{2, 1}}},
      {"first cell own", {{2, 1, B}, {2, 2, W}}, 2, 0, 0, {}},
      {"closed by own stone", {{2, 1, W}, {2, 2, B}}, 2, 0, 0, {}},
      {"ends on a mark", {{2, 1, W}, {2, 2, L}}, 2, 0, 0, {{2, 2}}},
      {"whites up to the slot off the board",
       {{2, 1, W}, {2, 2, W}, {2, 3, W}, {2, 4, W}, {2, 5, W}, {2, 6, W}},
       2,
       0,
       0,
       {}},
      {"whites up to the array's edge", {{4, 2, W}, {4, 1, W}, {4, 0, W}}, 4, 3, 0, {}},
      {"first cell off the board", {}, 0, 4, 0, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpPosition(c.stones, PLAYER_BLACK);
    Cell(c.sourceRow, c.sourceColumn) = CELL_BLACK;
    EXPECT_EQ(MarkLegalMovesFrom(c.sourceRow, c.sourceColumn, PLAYER_BLACK), c.marked);
    EXPECT_EQ(CellsHolding(CELL_LEGAL), c.marks);
    EXPECT_EQ(SlotsHolding(CELL_OFF), 20);
  }
}

TEST_F(LegalMovesTest, ACellClosedFromTwoSourcesIsMarkedAndCountedOnce) {
  // (2,3) closes the line from (2,1) over (2,2) and the one from (2,5) over (2,4).
  SetUpPosition({{2, 1, B}, {2, 2, W}, {2, 4, W}, {2, 5, B}}, PLAYER_BLACK);
  EXPECT_EQ(MarkAllLegalMoves(PLAYER_BLACK), 1);
  EXPECT_EQ(CellsHolding(CELL_LEGAL), (CellSet{{2, 3}}));
  EXPECT_EQ(MarkLegalMovesFrom(2, 5, PLAYER_BLACK), 0);
  EXPECT_EQ(CellsHolding(CELL_LEGAL), (CellSet{{2, 3}}));
}

TEST_F(LegalMovesTest, NoMoveLeavesNoMark) {
  SetUpPosition({{0, 0, W}, {8, 4, B}}, PLAYER_BLACK);
  Cell(2, 2) = CELL_LEGAL;  // left over from the previous turn
  Cell(6, 6) = CELL_LEGAL;
  EXPECT_EQ(MarkAllLegalMoves(PLAYER_BLACK), 0);
  EXPECT_EQ(SlotsHolding(CELL_LEGAL), 0);
  EXPECT_EQ(SlotsHolding(CELL_EMPTY), 58);
}

// The end of a match by two passes: the last empty cell, (0,2), sees only black
// stones, and none of its lines reaches the centre, which could close one for white.
TEST_F(LegalMovesTest, NeitherSideCanMoveOnABoardOfOneColour) {
  std::vector<Stone> stones;
  for (auto [row, column] : HexagonCells())
    if (!IsCentre(row, column) && !(row == 0 && column == 2)) stones.push_back({row, column, B});
  for (int player : {PLAYER_BLACK, PLAYER_WHITE}) {
    SCOPED_TRACE(player);
    SetUpPosition(stones, player);
    EXPECT_EQ(MarkAllLegalMoves(player), 0);
    EXPECT_EQ(Cell(0, 2), CELL_EMPTY);
  }
  // With the empty cell at (0,0), the centre closes the line over (1,1), (2,2), (3,3).
  stones.push_back({0, 2, B});
  stones.erase(stones.begin());
  SetUpPosition(stones, PLAYER_WHITE);
  EXPECT_EQ(MarkAllLegalMoves(PLAYER_WHITE), 1);
  EXPECT_EQ(CellsHolding(CELL_LEGAL), (CellSet{{0, 0}}));
}
