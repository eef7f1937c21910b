// Whole games played turn by turn as the match loop plays them, checked
// against the rule as a player states it after every turn.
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

// The codes allowed between moves, the hexagon intact, and the counts of the
// scene equal to the stones on the Board outside the centre.
void ExpectConsistentBoard() {
  for (int slot = 0; slot < BOARD_SLOTS; ++slot) {
    int row = slot / BOARD_SIZE, column = slot % BOARD_SIZE;
    int code = Board[slot];
    if (!IsHexagonCell(row, column)) {
      ASSERT_EQ(code, CELL_OFF) << CellText(row, column);
      continue;
    }
    ASSERT_TRUE(code == CELL_EMPTY || code == CELL_BLACK || code == CELL_WHITE ||
                code == CELL_LEGAL)
        << CellText(row, column) << " holds " << code;
  }
  ASSERT_EQ(SlotsHolding(CELL_OFF), 20);
  ASSERT_EQ(MoveInProgress, 0);

  DrawBoardScene();
  int centre = Board[TURN_CELL];
  int black = static_cast<int>(CellsHolding(CELL_BLACK).size()) - (centre == PLAYER_BLACK);
  int white = static_cast<int>(CellsHolding(CELL_WHITE).size()) - (centre == PLAYER_WHITE);
  ASSERT_EQ(BlackCount, black);
  ASSERT_EQ(WhiteCount, white);
  ASSERT_EQ(ShownBlackCount, black);
  ASSERT_EQ(ShownWhiteCount, white);
}

// One turn's move: exactly the new stone and the enclosed stones change.
void PlayCheckedMove(int row, int column, int player) {
  CellSet turned = EnclosedStones(row, column, player);
  ASSERT_FALSE(turned.empty()) << "a legal move turns a stone";
  BoardCodes expected = BoardAfterMove(row, column, player, turned);

  ASSERT_EQ(PlayMove(row, column, player), 1);
  ASSERT_TRUE(BoardIs(expected));
}

GameResult PlayWholeGame(const Choice& choose) {
  GameResult result;
  ResetBoard();
  int player = PLAYER_BLACK;
  int passesInARow = 0;
  for (int turn = 0; turn < 200; ++turn) {
    Board[TURN_CELL] = player;
    CellSet legal = LegalCellsOf(player);
    EXPECT_EQ(ScanLegalMoves(player), static_cast<int>(legal.size()));
    EXPECT_EQ(CellsHolding(CELL_LEGAL), legal);
    if (legal.empty()) {
      ++result.passes;
      if (++passesInARow == 2) return result;
    } else {
      passesInARow = 0;
      auto [row, column] = choose(legal);
      PlayCheckedMove(row, column, player);
      ++result.moves;
      ExpectConsistentBoard();
      if (::testing::Test::HasFatalFailure()) return result;
      if (BlackCount + WhiteCount == 60) {
        result.boardFull = true;
        return result;
      }
    }
    player = Opponent(player);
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
    if (result.boardFull) {
      EXPECT_EQ(SlotsHolding(CELL_EMPTY) + SlotsHolding(CELL_LEGAL), 0);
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
