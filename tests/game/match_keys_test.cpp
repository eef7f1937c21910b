// The keys of a match on the test kit: undo, the hint, the pause menu and a
// new match. None of them is a move, and undo is the only one that changes
// the match.
#include <string>
#include <vector>

#include "flow/aids.h"
#include "flow_testing.h"
#include "game_fixture.h"
#include "settings/settings.h"

namespace {

class MatchKeysTest : public GameTest {
 protected:
  static void ClickOn(CellPlace cell) {
    ScreenPoint centre = CellCentre(cell.row, cell.column);
    ClickAt(centre.x, centre.y);
  }
  // A frame of a move's animation: a stone drawn stretched.
  static bool DropInFrame() {
    for (const auto& call : Player::Latest().calls)
      if (call.op == testkit::Op::Stretched) return true;
    return false;
  }
};

// Against the computer, an undo takes back the computer's reply and the
// human's move; between two players, one ply. Repeated, it goes on to the
// start, and there it does nothing.
TEST_F(MatchKeysTest, UndoGoesBackToTheHumansPreviousTurnAndOnToTheStart) {
  const struct {
    const char* name;
    int seats;
    int key, modifiers;
  } cases[] = {
      {"against the computer, Ctrl+Z", SEAT_HUMAN_BLACK, KEY_Z, KEYMOD_CTRL},
      {"two players, U", SEAT_HUMANS, KEY_U, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::vector<Board> seen;  // the stones shown at each step
    // A human's turn (the computer plays white against black).
    auto asked = [&c] {
      return Player::Idle() && (c.seats == SEAT_HUMANS || OrbPlayer == PLAYER_BLACK);
    };
    auto undo = [&] {
      seen.push_back(SceneStones);
      testkit::PressKey(c.key, c.modifiers);
    };
    Player player({
        {asked,
         [&] {
           seen.push_back(SceneStones);
           ClickOn({2, 3});
         }},
        {asked,
         [&] {
           seen.push_back(SceneStones);
           ClickOn(LegalMoves(SceneStones, OrbPlayer).front());
         }},
        {asked, undo},
        {asked, undo},
        {asked, undo},
        {asked,
         [&] {
           seen.push_back(SceneStones);
           testkit::CloseWindow();
         }},
    });

    RunMatch(MatchFrom(), c.seats);

    ASSERT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_FALSE(seen[1] == seen[0]);
    EXPECT_FALSE(seen[2] == seen[1]);
    EXPECT_TRUE(seen[3] == seen[1]) << "the first undo";
    EXPECT_TRUE(seen[4] == seen[0]) << "the second undo";
    EXPECT_TRUE(seen[5] == seen[0]) << "an undo at the start";
    EXPECT_EQ(OrbPlayer, PLAYER_BLACK);
  }
}

// H marks the move the Strong level would choose for about two seconds, when
// the hint aid is on; it never plays it. Off, H does nothing.
TEST_F(MatchKeysTest, AHintMarksStrongsMoveForTwoSecondsWhenTheAidIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "aid on" : "aid off");
    Restart();
    GameSettings.aids.hint = on;
    long struck = -1, gone = -1;
    Board before;
    Player player({
        {Player::Idle,
         [&] {
           before = SceneStones;
           struck = testkit::NowMs();
           testkit::PressKey(KEY_H);
           // Without the aid nothing is drawn for H: Escape then shows that
           // the game went on waiting for the player.
           if (!GameSettings.aids.hint) testkit::PressKey(KEY_ESCAPE);
         }},
        {[] {
           return (Player::Idle() && !Player::Latest().Draws("image/markhint.img")) ||
                  ShowsMenuWaiting();
         },
         [&] {
           gone = testkit::NowMs();
           testkit::CloseWindow();
         }},
    });

    RunMatch(MatchFrom(), SEAT_HUMANS);

    ASSERT_TRUE(player.Done());
    EXPECT_TRUE(SceneStones == before) << "a hint is never a move";
    std::vector<int> marked = FramesDrawing("image/markhint.img");
    if (!on) {
      EXPECT_TRUE(marked.empty());
      continue;
    }
    ASSERT_EQ(marked.size(), 1u);  // one frame, then the game waits
    std::string mark = testkit::FrameAt(marked[0]).Find("image/markhint.img").Text();
    bool onALegalCell = false;
    for (CellPlace cell : LegalMoves(before, PLAYER_BLACK)) {
      ScreenPoint origin = CellOrigin(cell.row, cell.column);
      onALegalCell = onALegalCell || mark == "image image/markhint.img at (" +
                                                 std::to_string(origin.x) + ", " +
                                                 std::to_string(origin.y) + ") transparent";
    }
    EXPECT_TRUE(onALegalCell) << mark;
    EXPECT_GE(gone - struck, 2000);
    EXPECT_LE(gone - struck, 2100);
  }
}

// Escape opens the pause menu and closes it again; Ctrl+N leaves the match
// for a new one with the same seats.
TEST_F(MatchKeysTest, EscapeOpensThePauseMenuAndCtrlNAsksForANewMatch) {
  Player player({
      {Player::Idle, [] { testkit::PressKey(KEY_ESCAPE); }},
      {ShowsMenuWaiting, [] { testkit::PressKey(KEY_ESCAPE); }},
      {Player::Idle, [] { testkit::PressKey(KEY_N, KEYMOD_CTRL); }},
  });

  EXPECT_EQ(RunMatch(MatchFrom(PLAYER_WHITE), SEAT_HUMAN_WHITE), MatchEnd::ScreenAsked);

  EXPECT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
  ASSERT_TRUE(ScreenRequested());
  ScreenRequest request = TakeScreenRequest();
  EXPECT_EQ(request.screen, Screen::MatchSetup);
  EXPECT_EQ(request.mode, Mode::Computer);
  EXPECT_EQ(request.seats, SEAT_HUMAN_WHITE);
  EXPECT_EQ(FramesWithSound("sound/appear.eff background").size(), 1u);
}

// Ctrl+Q ends the program at once, in the middle of an animation too; the
// match is not abandoned (it is kept for the next start).
TEST_F(MatchKeysTest, CtrlQClosesAtOnceEvenDuringAnAnimation) {
  Player player({
      {Player::Idle,
       [] {
         ClickOn({2, 3});
       }},
      {[] { return DropInFrame(); }, [] { testkit::PressKey(KEY_Q, KEYMOD_CTRL); }},
  });
  EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMANS), MatchEnd::ProgramClosing);
  EXPECT_TRUE(player.Done());
  EXPECT_TRUE(testkit::Closed());
  EXPECT_FALSE(ScreenRequested());
}

}  // namespace
