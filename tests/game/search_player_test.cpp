// The searching levels in the game: they choose a legal cell of the match and
// apply nothing, and the window, Z and a screen change break the search off.
#include <algorithm>
#include <vector>

#include "game_fixture.h"
#include "players/computer_player.h"
#include "players/search_levels.h"
#include "players/search_player.h"
#include "settings/settings.h"

namespace {

class SearchPlayerTest : public GameTest {
 protected:
  // The starting position after black's (4,2): white to move.
  static Match AfterBlacksFirstMove() {
    Match match;
    match.Apply(Ply::Move(PLAYER_BLACK, 4, 2));
    return match;
  }
};

TEST_F(SearchPlayerTest, ChoosesALegalCellAndAppliesNothing) {
  for (ComputerLevel level : {ComputerLevel::Casual, ComputerLevel::Steady, ComputerLevel::Sharp,
                              ComputerLevel::Strong, ComputerLevel::Master}) {
    SCOPED_TRACE(LevelName(level));
    Restart();
    GameSettings.level = level;
    const Match match = AfterBlacksFirstMove();
    const Board before = match.Position();

    Decision decision = DecideComputerMove(match);

    ASSERT_EQ(decision.kind, Decision::Kind::Move);
    EXPECT_TRUE(match.IsLegal(decision.row, decision.column));
    EXPECT_TRUE(match.Position() == before);
    EXPECT_TRUE(testkit::SoundsPlayed().empty());
  }
}

// Each way of breaking the search off, taken at the game thread's first look.
TEST_F(SearchPlayerTest, ClosingZOrAnotherScreenBreaksTheSearchOffWithNoMove) {
  struct Case {
    const char* name;
    void (*breakOff)();
  };
  const Case cases[] = {
      {"window closed", [] { testkit::CloseWindow(); }},
      {"Z held", [] { testkit::HoldKey(KEY_Z, true); }},
      {"title screen asked for", [] { RequestScreen(ScreenRequest{Screen::Title}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GameSettings.level = ComputerLevel::Master;
    c.breakOff();

    EXPECT_EQ(DecideComputerMove(AfterBlacksFirstMove()).kind, Decision::Kind::BrokenOff);

    EXPECT_EQ(testkit::FrameCount(), 0) << "nothing is drawn while the engine thinks";
  }
}

TEST_F(SearchPlayerTest, TheBoardSeenByTheEngineIsTheMatchs) {
  const Match match = AfterBlacksFirstMove();
  engine::Position position = PositionOf(match.Position(), PLAYER_WHITE);
  int legal = 0;
  ForEachCell([&](int row, int column) {
    if (row == TURN_ROW && column == TURN_COLUMN) return;
    engine::Bits bit = engine::Bit(engine::BitIndex(row, column));
    int code = match.Position().At(row, column);
    EXPECT_EQ((position.mover & bit) != 0, code == PLAYER_WHITE);
    EXPECT_EQ((position.opponent & bit) != 0, code == PLAYER_BLACK);
    EXPECT_EQ((engine::LegalMoves(position) & bit) != 0, match.IsLegal(row, column));
    legal += match.IsLegal(row, column);
  });
  EXPECT_EQ(legal, 8);
}

// The levels that misjudge take the misjudgement from one draw of the game's
// random numbers: the same draw, the same move; other draws, other moves at
// times. Strong and Master draw nothing.
TEST_F(SearchPlayerTest, AMisjudgingLevelsMoveFollowsOneRandomDraw) {
  const int draws[] = {0, 1, 77, 4096, 123456, 99999999, 1073741823};
  for (ComputerLevel level : {ComputerLevel::Casual, ComputerLevel::Steady, ComputerLevel::Sharp}) {
    SCOPED_TRACE(LevelName(level));
    std::vector<int> cells;
    for (int draw : draws) {
      SCOPED_TRACE(draw);
      int played[2];
      for (int& cell : played) {
        Restart();
        GameSettings.level = level;
        testkit::QueueRandom({draw});
        Decision decision = DecideComputerMove(AfterBlacksFirstMove());
        ASSERT_EQ(decision.kind, Decision::Kind::Move);
        cell = BOARD_SIZE * decision.row + decision.column;
        EXPECT_EQ(testkit::RandomBounds(), std::vector<int>{1073741823});
      }
      EXPECT_EQ(played[0], played[1]);
      cells.push_back(played[0]);
    }
    std::sort(cells.begin(), cells.end());
    EXPECT_GT(std::unique(cells.begin(), cells.end()) - cells.begin(), 1);
  }
  for (ComputerLevel level : {ComputerLevel::Strong, ComputerLevel::Master}) {
    Restart();
    GameSettings.level = level;
    ASSERT_EQ(DecideComputerMove(AfterBlacksFirstMove()).kind, Decision::Kind::Move);
    EXPECT_TRUE(testkit::RandomBounds().empty()) << LevelName(level);
  }
}

// An undo or a new match asked by key while the computer thinks breaks the
// search off and is the answer; other keys leave the search be.
TEST_F(SearchPlayerTest, AnUndoOrANewMatchStruckWhileThinkingIsTheAnswer) {
  const struct {
    const char* name;
    int key, modifiers;
    Decision::Kind answer;
  } cases[] = {
      {"Ctrl+Z", KEY_Z, KEYMOD_CTRL, Decision::Kind::Undo},
      {"U", KEY_U, 0, Decision::Kind::Undo},
      {"Ctrl+N", KEY_N, KEYMOD_CTRL, Decision::Kind::NewMatch},
      {"H", KEY_H, 0, Decision::Kind::Move},
      {"Escape", KEY_ESCAPE, 0, Decision::Kind::Move},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GameSettings.level = ComputerLevel::Strong;
    testkit::PressKey(c.key, c.modifiers);

    EXPECT_EQ(DecideComputerMove(AfterBlacksFirstMove()).kind, c.answer);
    EXPECT_EQ(TakeKeyPress(nullptr), 0) << "the key is taken, whatever it meant";
  }
}

}  // namespace
