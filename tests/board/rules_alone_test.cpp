// The rules on their own: this program links the Board and the rules and no
// platform kit at all, so nothing here can draw, wait or read input.
#include <random>

#include "../support/board_rules.h"

namespace {

TEST(RulesAloneTest, LegalMovesAreExactlyTheCellsTheRuleAllows) {
  struct Case {
    const char* name;
    Board board;
    int player;
  };
  const Case cases[] = {
      {"black's opening", StartingBoard(), PLAYER_BLACK},
      {"white's answer to the opening", StartingBoard(), PLAYER_WHITE},
      {"a line closed only by the centre", PositionWith({{4, 3, CELL_BLACK}}, PLAYER_WHITE),
       PLAYER_WHITE},
      // The centre is the asking player's stone whatever it holds.
      {"a line closed only by the centre, holding the other colour",
       PositionWith({{4, 3, CELL_BLACK}}, PLAYER_BLACK), PLAYER_WHITE},
      {"lines in several directions from one stone",
       PositionWith(
           {{2, 2, CELL_WHITE}, {2, 1, CELL_BLACK}, {3, 3, CELL_WHITE}, {5, 2, CELL_BLACK}},
           PLAYER_BLACK),
       PLAYER_BLACK},
      {"no opponent stone: nothing to close", PositionWith({{0, 0, CELL_BLACK}}, PLAYER_BLACK),
       PLAYER_BLACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellSet legal = LegalCellsOf(c.board, c.player);

    EXPECT_EQ(LegalMoves(c.board, c.player), InRowOrder(legal));

    for (auto [row, column] : HexagonCells())
      EXPECT_EQ(IsLegalMove(c.board, row, column, c.player), legal.count({row, column}) == 1)
          << CellText(row, column);
  }
}

TEST(RulesAloneTest, AMoveTurnsExactlyTheEnclosedStones) {
  // Black on (2,3) encloses (2,2) against (2,1) and (3,4) against (4,5); the
  // white run towards (2,6) ends on an empty cell and stays.
  Board board = PositionWith({{2, 2, CELL_WHITE},
                              {2, 1, CELL_BLACK},
                              {3, 4, CELL_WHITE},
                              {4, 5, CELL_BLACK},
                              {2, 4, CELL_WHITE},
                              {2, 5, CELL_WHITE}},
                             PLAYER_BLACK);
  const std::vector<CellPlace> turned = {{2, 2}, {3, 4}};
  Board after = BoardAfterMove(board, 2, 3, PLAYER_BLACK, {{2, 2}, {3, 4}});

  EXPECT_EQ(TurnedStones(board, 2, 3, PLAYER_BLACK), turned);
  EXPECT_EQ(ApplyMove(board, 2, 3, PLAYER_BLACK), turned);

  EXPECT_TRUE(BoardIs(board, after));
  EXPECT_EQ(CellsHolding(board, CELL_WHITE), (CellSet{{2, 4}, {2, 5}}));
}

// Whole games with ApplyMove, every position checked against the rule as a
// player states it: a program with no display can play the game.
TEST(RulesAloneTest, WholeGamesPlayedWithoutADisplayFollowTheRule) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 draw(seed);
    Board board = StartingBoard();
    int player = PLAYER_BLACK;
    int passesInARow = 0;
    int moves = 0;
    while (passesInARow < 2 && moves <= 60) {
      CellSet legal = LegalCellsOf(board, player);
      ASSERT_EQ(LegalMoves(board, player), InRowOrder(legal));
      if (legal.empty()) {
        ++passesInARow;
      } else {
        passesInARow = 0;
        auto it = legal.begin();
        std::advance(it, draw() % legal.size());
        auto [row, column] = *it;
        CellSet turned = EnclosedStones(board, row, column, player);
        Board expected = BoardAfterMove(board, row, column, player, turned);

        ASSERT_EQ(ApplyMove(board, row, column, player), InRowOrder(turned));

        ASSERT_TRUE(BoardIs(board, expected));
        ++moves;
      }
      for (int side : {PLAYER_BLACK, PLAYER_WHITE})
        ASSERT_EQ(CountStones(board, side), StonesOf(board, side));
      player = Opponent(player);
    }
    EXPECT_EQ(passesInARow, 2) << "the game ended by running out of moves";
    EXPECT_LE(moves, 60);
    EXPECT_EQ(SlotsHolding(board, CELL_OFF), 20);
  }
}

// The centre is never counted, whatever it holds; every other stone is.
TEST(RulesAloneTest, CountsLeaveOutTheCentre) {
  for (int centre : {PLAYER_BLACK, PLAYER_WHITE}) {
    SCOPED_TRACE(centre);
    Board board =
        PositionWith({{0, 0, CELL_BLACK}, {8, 4, CELL_BLACK}, {4, 3, CELL_WHITE}}, centre);
    EXPECT_EQ(CountStones(board, PLAYER_BLACK), 2);
    EXPECT_EQ(CountStones(board, PLAYER_WHITE), 1);
  }
}

}  // namespace
