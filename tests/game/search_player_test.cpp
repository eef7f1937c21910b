// The searching levels in the game: they choose a legal cell of the match and
// apply nothing, and the window, Z and a screen change break the search off.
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
  for (ComputerLevel level : {ComputerLevel::Strong, ComputerLevel::Master}) {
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

}  // namespace
