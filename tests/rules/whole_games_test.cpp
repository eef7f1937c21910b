// Whole games played turn by turn on the match as the match loop plays them,
// checked against the rule as a player states it after every turn.
#include <functional>
#include <random>

#include "rules_support.h"

namespace {

using Choice = std::function<std::pair<int, int>(const CellSet& legal)>;

struct GameResult {
  int moves = 0;
  int passes = 0;
  bool boardFull = false;
};

// The codes allowed between plies, the hexagon intact, the centre holding the
// player to move, and the counts of the match and of the scene showing it
// equal to the stones on the Board outside the centre.
void ExpectConsistentMatch(const Match& match) {
  const Board& position = match.Position();
  for (int slot = 0; slot < BOARD_SLOTS; ++slot) {
    int row = slot / BOARD_SIZE, column = slot % BOARD_SIZE;
    int code = position.slots[slot];
    if (!IsHexagonCell(row, column)) {
      ASSERT_EQ(code, CELL_OFF) << CellText(row, column);
      continue;
    }
    ASSERT_TRUE(code == CELL_EMPTY || code == CELL_BLACK || code == CELL_WHITE)
        << CellText(row, column) << " holds " << code;
  }
  ASSERT_EQ(position.slots[TURN_CELL], match.ToMove());

  ShowMatch(match);
  DrawBoardScene();
  int black = StonesOf(position, PLAYER_BLACK);
  int white = StonesOf(position, PLAYER_WHITE);
  ASSERT_EQ(match.Count(PLAYER_BLACK), black);
  ASSERT_EQ(match.Count(PLAYER_WHITE), white);
  ASSERT_EQ(ShownBlackCount, black);
  ASSERT_EQ(ShownWhiteCount, white);
}

// One turn's move: exactly the new stone and the enclosed stones change, and
// the turn passes to the opponent.
void PlayCheckedMove(Match* match, int row, int column) {
  int player = match->ToMove();
  CellSet turned = EnclosedStones(match->Position(), row, column, player);
  ASSERT_FALSE(turned.empty()) << "a legal move turns a stone";
  Board expected = BoardAfterMove(match->Position(), row, column, player, turned);
  expected.slots[TURN_CELL] = Opponent(player);

  std::optional<PlyResult> result = match->Apply(Ply::Move(player, row, column));

  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(result->turned, InRowOrder(turned));
  ASSERT_TRUE(BoardIs(match->Position(), expected));
}

// A match played to its end, each turn's legal cells checked against the rule.
GameResult PlayWholeGame(const Choice& choose) {
  GameResult result;
  Match match;
  int passesInARow = 0;
  for (int turn = 0; turn < 200; ++turn) {
    CellSet legal = LegalCellsOf(match.Position(), match.ToMove());
    EXPECT_EQ(match.LegalMoves(), InRowOrder(legal));
    if (legal.empty()) {
      EXPECT_TRUE(match.MustPass());
      EXPECT_TRUE(match.Apply(Ply::Pass(match.ToMove())).has_value());
      ++result.passes;
      ++passesInARow;
    } else {
      passesInARow = 0;
      auto [row, column] = choose(legal);
      PlayCheckedMove(&match, row, column);
      ++result.moves;
    }
    ExpectConsistentMatch(match);
    if (::testing::Test::HasFatalFailure()) return result;
    result.boardFull = CellsHolding(match.Position(), CELL_EMPTY).empty();
    // The match ends exactly at a full board or at the second pass in a row.
    EXPECT_EQ(match.Ended(), result.boardFull || passesInARow == 2);
    if (match.Ended()) return result;
  }
  ADD_FAILURE() << "the game did not end";
  return result;
}

}  // namespace

class WholeGamesTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    testkit::SetRecording(false);
  }
  void ExpectSoundGame(const GameResult& result) {
    EXPECT_GT(result.moves, 0);
    EXPECT_LE(result.moves, 60);
    // Each move adds one stone to the six of the start.
    if (result.boardFull) {
      EXPECT_EQ(result.moves, 60 - 6);
    }
  }
};

TEST_F(WholeGamesTest, FirstAndLastLegalCellInRowOrder) {
  const Choice first = [](const CellSet& legal) { return *legal.begin(); };
  const Choice last = [](const CellSet& legal) { return *legal.rbegin(); };
  for (const Choice& choose : {first, last}) {
    GameResult result = PlayWholeGame(choose);
    ExpectSoundGame(result);
    if (HasFatalFailure()) return;
  }
}

TEST_F(WholeGamesTest, SeededChoicesOverManyGames) {
  int fullBoards = 0, passes = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 draw(seed);
    GameResult result = PlayWholeGame([&](const CellSet& legal) {
      auto it = legal.begin();
      std::advance(it, draw() % legal.size());
      return *it;
    });
    ExpectSoundGame(result);
    if (HasFatalFailure()) return;
    fullBoards += result.boardFull;
    passes += result.passes;
  }
  // These games fill the board, several of them through passes.
  EXPECT_GT(fullBoards, 0);
  EXPECT_GT(passes, 0);
}
