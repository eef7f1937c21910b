// Every loop ends through the one check: another screen asked for, or the
// window closed, at any frame of the title, the side choice, a whole match and
// both menus ends what is running within that frame.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/rules.h"
#include "flow_testing.h"
#include "match/match.h"

namespace {

enum class Interruption { ScreenAsked, WindowClosed };

// Asked for by the interruption. A choice already made still stands, so the
// screen chosen may replace it.
const ScreenRequest INTERRUPTING_REQUEST = {Screen::MatchSetup, Mode::Computer};

struct Scenario {
  const char* name;              // a test name's last part
  std::function<void()> script;  // the player's input, set up before the run
  std::function<void()> run;
  ScreenRequest endsAsking;  // what the uninterrupted run leaves pending
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

// Neither side has a legal cell: the result and its menu are on. Worked out
// again only when the stones on show have changed.
Board stonesSeen = EmptyBoard();
bool over = false;
std::vector<CellPlace> blackCells;

bool MatchIsOver() {
  if (SceneStones == stonesSeen) return over;
  stonesSeen = SceneStones;
  blackCells = LegalMoves(SceneStones, PLAYER_BLACK);
  over = blackCells.empty() && LegalMoves(SceneStones, PLAYER_WHITE).empty();
  return over;
}

// Set by the interruption: the person at the mouse stops playing then, so
// that only the one check can end what is running.
bool interrupted = false;

// Black, played by a person, clicks the first legal cell on every other check
// of its turns; once the match is over the title plate is clicked.
void PlayBlackThenLeaveForTheTitle() {
  testkit::OnProcessMessage([](long call) {
    if (interrupted) return;
    if (MatchIsOver()) {
      testkit::SetMouse(320, 320);
      if (call % 2 == 0) testkit::Tap(MOUSE_LEFT);
      return;
    }
    if (OrbPlayer != PLAYER_BLACK) return;
    for (CellPlace legal : blackCells) {
      ScreenPoint origin = CellOrigin(legal.row, legal.column);
      testkit::SetMouse(origin.x + 16, origin.y + 16);
      if (call % 2 == 0) testkit::Tap(MOUSE_LEFT);
      return;
    }
  });
}

const Scenario SCENARIOS[] = {
    {"TitleWithTwoPlayersChosen",
     [] { testkit::At(98, [] { ClickAt(300, 370); }); },
     [] { RunTitleScreen(); },
     {Screen::MatchSetup, Mode::Humans}},
    {"SideChoiceWithBlackTakenUpToTheMatch",
     [] {
       testkit::At(25, [] { ClickAt(100, 100); });
       testkit::At(66, [] { RequestScreen({Screen::Title}); });
     },
     [] { SetUpMatch(Mode::Computer); },
     {Screen::Title}},
    {"WholeMatchAgainstTheComputerThenTheTitlePlate",
     PlayBlackThenLeaveForTheTitle,
     [] { RunMatch(Match(), SEAT_HUMAN_BLACK); },
     {Screen::Title}},
    {"PauseMenuWithTheTitlePlate",
     [] { testkit::At(8, [] { ClickAt(320, 320); }); },
     [] { RunMatchMenu(MENU_PAUSE); },
     {Screen::Title}},
    {"ResultAndEndOfMatchMenuWithTheTitlePlate",
     [] { testkit::At(33, [] { ClickAt(320, 320); }); },
     [] { ShowMatchResult(PLAYER_BLACK); },
     {Screen::Title}},
};

class LoopEndTest : public ScreenTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  void Restart() override {
    ScreenTest::Restart();
    interrupted = false;
    stonesSeen = EmptyBoard();
    over = false;
    blackCells.clear();
    testkit::SetRecording(false);
    testkit::SetCallLimit(1'000'000);
    RefillImageSlot(&BackgroundImage, "image/back00.img");
    RefillImageSlot(&BoardOverlayImage, "image/back00m.img");
  }

  // The frames the scenario shows when nothing interrupts it.
  int FramesOf(const Scenario& scenario) {
    Restart();
    scenario.script();
    scenario.run();
    EXPECT_FALSE(testkit::RanAway());
    ScreenRequest left = TakeScreenRequest();
    EXPECT_EQ(left.screen, scenario.endsAsking.screen);
    EXPECT_EQ(left.mode, scenario.endsAsking.mode);
    return testkit::FrameCount();
  }

  // Interrupts the scenario as frame `frame` begins.
  ::testing::AssertionResult EndsWithinTheFrame(const Scenario& scenario, int frame,
                                                Interruption how) {
    Restart();
    scenario.script();
    testkit::At(frame, [how] {
      interrupted = true;
      if (how == Interruption::ScreenAsked)
        RequestScreen(INTERRUPTING_REQUEST);
      else
        testkit::CloseWindow();
    });
    scenario.run();
    std::string where =
        std::string(how == Interruption::ScreenAsked ? "asked for a screen" : "closed the window") +
        " at frame " + std::to_string(frame);
    if (testkit::RanAway()) return ::testing::AssertionFailure() << where << ": never ended";
    if (testkit::FrameCount() > frame + 1)
      return ::testing::AssertionFailure()
             << where << ": " << testkit::FrameCount() - frame << " frames shown after it";
    if (how == Interruption::ScreenAsked) {
      if (!ScreenRequested()) return ::testing::AssertionFailure() << where << ": no screen asked";
      if (testkit::Ended()) return ::testing::AssertionFailure() << where << ": the program ended";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_P(LoopEndTest, AScreenAskedForOrAClosedWindowEndsItWithinAFrame) {
  const Scenario& scenario = GetParam();
  int frames = FramesOf(scenario);
  ASSERT_GT(frames, 0);
  for (Interruption how : {Interruption::ScreenAsked, Interruption::WindowClosed})
    for (int frame = 0; frame < frames; ++frame)
      ASSERT_TRUE(EndsWithinTheFrame(scenario, frame, how));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LoopEndTest, ::testing::ValuesIn(SCENARIOS),
                         [](const ::testing::TestParamInfo<Scenario>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
