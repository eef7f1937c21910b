// The rules on their own: this program links the Board and the rules and no
// platform kit at all, so nothing here can draw, wait or read input.
#include <random>

#include "../support/board_rules.h"

namespace {

class RulesAloneTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetBoard(); }
};

TEST_F(RulesAloneTest, MarkingFindsExactlyTheCellsTheRuleAllows) {
  struct Case {
    const char* name;
    std::vector<Stone> stones;
    int player;
  };
  const Case cases[] = {
      {"black's opening", {}, PLAYER_BLACK},
      {"a line closed only by the centre", {{4, 3, CELL_BLACK}}, PLAYER_WHITE},
      {"lines in several directions from one stone",
       {{2, 2, CELL_WHITE}, {2, 1, CELL_BLACK}, {3, 3, CELL_WHITE}, {5, 2, CELL_BLACK}},
       PLAYER_BLACK},
      {"no opponent stone: nothing to close", {{0, 0, CELL_BLACK}}, PLAYER_BLACK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stones.empty())
      ResetBoard();
    else
      SetUpPosition(c.stones, c.player);
    Board[TURN_CELL] = c.player;
    CellSet legal = LegalCellsOf(c.player);

    EXPECT_EQ(MarkAllLegalMoves(c.player), static_cast<int>(legal.size()));

    EXPECT_EQ(CellsHolding(CELL_LEGAL), legal);
  }
}

TEST_F(RulesAloneTest, PlacingAStoneMarksTheEnclosedStonesAndSettlingTurnsThem) {
  // Black on (2,3) encloses (2,2) against (2,1) and (3,4) against (4,5); the
  // white run towards (2,6) ends on an empty cell and stays.
  SetUpPosition({{2, 2, CELL_WHITE},
                 {2, 1, CELL_BLACK},
                 {3, 4, CELL_WHITE},
                 {4, 5, CELL_BLACK},
                 {2, 4, CELL_WHITE},
                 {2, 5, CELL_WHITE}},
                PLAYER_BLACK);
  ASSERT_GT(MarkAllLegalMoves(PLAYER_BLACK), 0);
  ASSERT_EQ(Cell(2, 3), CELL_LEGAL);
  BoardCodes after = BoardAfterMove(2, 3, PLAYER_BLACK, {{2, 2}, {3, 4}});

  EXPECT_EQ(PlaceStone(2, 3, PLAYER_BLACK), 2);

  EXPECT_EQ(Cell(2, 3), CELL_BLACK);
  EXPECT_EQ(CellsHolding(CELL_TO_BLACK), (CellSet{{2, 2}, {3, 4}}));
  EXPECT_EQ(CellsHolding(CELL_WHITE), (CellSet{{2, 4}, {2, 5}}));
  SettleTurnedStones();
  EXPECT_TRUE(BoardIs(after));
}

// Whole games with ApplyMove, every position checked against the rule as a
// player states it: a program with no display can play the game.
TEST_F(RulesAloneTest, WholeGamesPlayedWithoutADisplayFollowTheRule) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 draw(seed);
    ResetBoard();
    int player = PLAYER_BLACK;
    int passesInARow = 0;
    int moves = 0;
    while (passesInARow < 2 && moves <= 60) {
      Board[TURN_CELL] = player;
      CellSet legal = LegalCellsOf(player);
      ASSERT_EQ(MarkAllLegalMoves(player), static_cast<int>(legal.size()));
      if (legal.empty()) {
        ++passesInARow;
      } else {
        passesInARow = 0;
        auto it = legal.begin();
        std::advance(it, draw() % legal.size());
        auto [row, column] = *it;
        CellSet turned = EnclosedStones(row, column, player);
        BoardCodes expected = BoardAfterMove(row, column, player, turned);

        ASSERT_EQ(ApplyMove(row, column, player), static_cast<int>(turned.size()));

        ASSERT_TRUE(BoardIs(expected));
        ++moves;
      }
      player = Opponent(player);
    }
    EXPECT_EQ(passesInARow, 2) << "the game ended by running out of moves";
    EXPECT_LE(moves, 60);
    EXPECT_EQ(SlotsHolding(CELL_OFF), 20);
  }
}

}  // namespace
