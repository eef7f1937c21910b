// The searching levels in the game: the move they play is a legal one with
// every enclosed stone turned, and the window, Z and a screen change break
// the search off with nothing played.
#include <algorithm>
#include <vector>

#include "board/rules.h"
#include "game_fixture.h"
#include "players/computer_player.h"
#include "players/search_player.h"
#include "settings/settings.h"

namespace {

using BoardCodes = std::vector<std::int32_t>;

// Moves played: each one's drop-in starts the move sound.
long MoveSounds() {
  std::vector<std::string> sounds = testkit::SoundsPlayed();
  return std::count(sounds.begin(), sounds.end(), "sound/reverse.eff background");
}

BoardCodes BoardNow() {
  return BoardCodes(Board, Board + BOARD_SLOTS);
}

class SearchPlayerTest : public GameTest {
 protected:
  // The starting position after black's (4,2), white to move, its cells marked.
  void SetUp() override {
    GameTest::SetUp();
    ApplyMove(4, 2, PLAYER_BLACK);
    Board[TURN_CELL] = PLAYER_WHITE;
    MarkAllLegalMoves(PLAYER_WHITE);
  }
};

TEST_F(SearchPlayerTest, PlaysAMarkedCellAndTurnsWhatItEncloses) {
  for (ComputerLevel level : {ComputerLevel::Casual, ComputerLevel::Steady, ComputerLevel::Sharp,
                              ComputerLevel::Strong, ComputerLevel::Master}) {
    SCOPED_TRACE(LevelName(level));
    SetUp();
    GameSettings.level = level;
    BoardCodes before = BoardNow();

    ASSERT_EQ(PlayComputerMove(PLAYER_WHITE), 1);

    // Exactly one marked cell took a white stone; replaying that cell with the
    // rules on the board from before must give the same board.
    std::vector<int> played;
    for (int slot = 0; slot < BOARD_SLOTS; ++slot)
      if (before[slot] == CELL_LEGAL && Board[slot] == PLAYER_WHITE) played.push_back(slot);
    ASSERT_EQ(played.size(), 1u);
    BoardCodes after = BoardNow();
    std::copy(before.begin(), before.end(), Board);
    ApplyMove(played[0] / BOARD_SIZE, played[0] % BOARD_SIZE, PLAYER_WHITE);
    EXPECT_EQ(after, BoardNow());
    EXPECT_EQ(MoveSounds(), 1);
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
    SetUp();
    GameSettings.level = ComputerLevel::Master;
    BoardCodes before = BoardNow();
    c.breakOff();

    EXPECT_EQ(PlayComputerMove(PLAYER_WHITE), 0);

    EXPECT_EQ(BoardNow(), before);
    EXPECT_EQ(MoveSounds(), 0);
    EXPECT_EQ(testkit::FrameCount(), 0) << "nothing is drawn while the engine thinks";
  }
}

// The slot of the cell white played, or -1.
int CellPlayed(const BoardCodes& before) {
  for (int slot = 0; slot < BOARD_SLOTS; ++slot)
    if (before[slot] == CELL_LEGAL && Board[slot] == PLAYER_WHITE) return slot;
  return -1;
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
        SetUp();
        GameSettings.level = level;
        BoardCodes before = BoardNow();
        testkit::QueueRandom({draw});
        ASSERT_EQ(PlayComputerMove(PLAYER_WHITE), 1);
        cell = CellPlayed(before);
        EXPECT_EQ(testkit::RandomBounds(), std::vector<int>{1073741823});
      }
      ASSERT_NE(played[0], -1);
      EXPECT_EQ(played[0], played[1]);
      cells.push_back(played[0]);
    }
    std::sort(cells.begin(), cells.end());
    EXPECT_GT(std::unique(cells.begin(), cells.end()) - cells.begin(), 1);
  }
  for (ComputerLevel level : {ComputerLevel::Strong, ComputerLevel::Master}) {
    SetUp();
    GameSettings.level = level;
    ASSERT_EQ(PlayComputerMove(PLAYER_WHITE), 1);
    EXPECT_TRUE(testkit::RandomBounds().empty()) << LevelName(level);
  }
}

TEST_F(SearchPlayerTest, TheBoardSeenByTheEngineIsTheBoards) {
  engine::Position position = PositionOnBoard(PLAYER_WHITE);
  int marked = 0;
  for (int row = 0; row < BOARD_SIZE; ++row)
    for (int column = 0; column < RowLength(row); ++column) {
      if (row == TURN_ROW && column == TURN_COLUMN) continue;
      engine::Bits bit = engine::Bit(engine::BitIndex(row, column));
      int code = Cell(row, column);
      EXPECT_EQ((position.mover & bit) != 0, code == PLAYER_WHITE);
      EXPECT_EQ((position.opponent & bit) != 0, code == PLAYER_BLACK);
      EXPECT_EQ((engine::LegalMoves(position) & bit) != 0, code == CELL_LEGAL);
      marked += code == CELL_LEGAL;
    }
  EXPECT_EQ(marked, 8);
}

}  // namespace
