// The cells where a player may play.
#include "rules_support.h"

class LegalMovesTest : public RulesTest {};

enum { B = CELL_BLACK, W = CELL_WHITE };

TEST_F(LegalMovesTest, BlackHasNineOpeningMovesThreeOfThemClosedByTheCentre) {
  EXPECT_EQ(LegalMoves(StartingBoard(), PLAYER_BLACK),
            (std::vector<CellPlace>{
                {2, 3}, {2, 4}, {3, 2}, {3, 5}, {4, 2}, {5, 2}, {5, 5}, {6, 3}, {6, 4}}));

  // With the centre as black's only stone, exactly these three remain.
  Board centreAlone = StartingBoard();
  for (auto [row, column] : CellsHolding(centreAlone, CELL_BLACK))
    if (!IsCentre(row, column)) centreAlone.At(row, column) = CELL_EMPTY;
  EXPECT_EQ(LegalMoves(centreAlone, PLAYER_BLACK),
            (std::vector<CellPlace>{{2, 4}, {4, 2}, {6, 4}}));
}

TEST_F(LegalMovesTest, WhiteAnswersWithEightTheCentreCountingAsWhite) {
  Board board = StartingBoard();
  ApplyMove(board, 4, 2, PLAYER_BLACK);

  // The centre still holds black here: for white's moves it is white's stone.
  EXPECT_EQ(
      LegalMoves(board, PLAYER_WHITE),
      (std::vector<CellPlace>{{2, 2}, {3, 2}, {3, 5}, {4, 1}, {4, 6}, {5, 2}, {5, 5}, {6, 2}}));
  EXPECT_FALSE(IsLegalMove(board, 2, 3, PLAYER_WHITE));

  // (4,1) is closed only by the centre, over the two black stones of the middle row.
  EXPECT_EQ(TurnedStones(board, 4, 1, PLAYER_WHITE), (std::vector<CellPlace>{{4, 2}, {4, 3}}));
}

struct LineCase {
  const char* name;
  std::vector<Stone> stones;  // besides the black stone that closes the line
  int sourceRow, sourceColumn;
  CellSet legal;
};

// One black stone whose only interesting direction runs down its row (or up
// row 4): the cells black may play, each checked against the rule too.
TEST_F(LegalMovesTest, LinesFromOneStone) {
  const LineCase cases[] = {
      {"one white then empty", {{2, 1, W}}, 2, 0, {{2, 2}}},
      {"three whites then empty", {{2, 1, W}, {2, 2, W}, {2, 3, W}}, 2, 0, {{2, 4}}},
      {"first cell empty", {{2, 2, W}}, 2, 0, {}},
      // The white stone is closed by (2,1), the stone nearer to it.
      {"first cell own", {{2, 1, B}, {2, 2, W}}, 2, 0, {{2, 3}}},
      {"closed by own stone", {{2, 1, W}, {2, 2, B}}, 2, 0, {}},
      {"whites up to the slot off the board",
       {{2, 1, W}, {2, 2, W}, {2, 3, W}, {2, 4, W}, {2, 5, W}, {2, 6, W}},
       2,
       0,
       {}},
      {"whites up to the array's edge", {{4, 2, W}, {4, 1, W}, {4, 0, W}}, 4, 3, {}},
      {"first cell off the board", {}, 0, 4, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board = PositionWith(c.stones, PLAYER_BLACK);
    board.At(c.sourceRow, c.sourceColumn) = CELL_BLACK;
    ASSERT_EQ(LegalCellsOf(board, PLAYER_BLACK), c.legal);
    EXPECT_EQ(LegalMoves(board, PLAYER_BLACK), InRowOrder(c.legal));
  }
}

TEST_F(LegalMovesTest, ACellClosedFromTwoSidesIsListedOnce) {
  // (2,3) closes the line from (2,1) over (2,2) and the one from (2,5) over (2,4).
  Board board = PositionWith({{2, 1, B}, {2, 2, W}, {2, 4, W}, {2, 5, B}}, PLAYER_BLACK);
  EXPECT_EQ(LegalMoves(board, PLAYER_BLACK), (std::vector<CellPlace>{{2, 3}}));
  EXPECT_EQ(TurnedStones(board, 2, 3, PLAYER_BLACK), (std::vector<CellPlace>{{2, 2}, {2, 4}}));
}

TEST_F(LegalMovesTest, NoMoveListsNothing) {
  Board board = PositionWith({{0, 0, W}, {8, 4, B}}, PLAYER_BLACK);
  EXPECT_EQ(LegalMoves(board, PLAYER_BLACK), std::vector<CellPlace>{});
  for (auto [row, column] : HexagonCells())
    EXPECT_FALSE(IsLegalMove(board, row, column, PLAYER_BLACK)) << CellText(row, column);
}

// The end of a match by two passes: the last empty cell, (0,2), sees only black
// stones, and none of its lines reaches the centre, which could close one for
// white, whichever colour the centre holds.
TEST_F(LegalMovesTest, NeitherSideCanMoveOnABoardOfOneColour) {
  std::vector<Stone> stones;
  for (auto [row, column] : HexagonCells())
    if (!IsCentre(row, column) && !(row == 0 && column == 2)) stones.push_back({row, column, B});
  for (int centre : {PLAYER_BLACK, PLAYER_WHITE}) {
    for (int player : {PLAYER_BLACK, PLAYER_WHITE}) {
      SCOPED_TRACE("centre " + std::to_string(centre) + ", player " + std::to_string(player));
      EXPECT_EQ(LegalMoves(PositionWith(stones, centre), player), std::vector<CellPlace>{});
    }
  }
  // With the empty cell at (0,0), the centre closes the line over (1,1), (2,2), (3,3).
  stones.push_back({0, 2, B});
  stones.erase(stones.begin());
  for (int centre : {PLAYER_BLACK, PLAYER_WHITE}) {
    SCOPED_TRACE("centre " + std::to_string(centre));
    EXPECT_EQ(LegalMoves(PositionWith(stones, centre), PLAYER_WHITE),
              (std::vector<CellPlace>{{0, 0}}));
  }
}
