// The options screen: its rows and what each changes, kept in the settings
// file; the corner that opens it from the title and the match menu, drawn
// only under the pointer; and the way back.
#include <string>
#include <vector>

#include "../support/temp_files.h"
#include "flow_testing.h"
#include "loop/loop.h"
#include "settings/settings.h"

namespace {

// A row's middle: rows are 35 pixels apart from the first at y 85 to 117.
int RowY(int row) {
  return 101 + 35 * (row - 1);
}
enum { ROW_X = 300, ROW_LEVEL = 8, ROW_STATISTICS = 10, ROW_BACK = 11 };

// The value drawn in a row's slot, in frame.
std::string ValueIn(const testkit::Frame& frame, int row) {
  for (const auto& call : frame.calls)
    if (call.op == testkit::Op::Image && call.x1 == 420 && call.y1 == RowY(row) - 16)
      return call.Text();
  return "(none)";
}

std::string Value(const char* path, int row) {
  return std::string("image ") + path + " at (420, " + std::to_string(RowY(row) - 16) +
         ") transparent";
}

const char* const TITLE_FIRST_WAITING = "image image/titlebarexit.img at (199, 410) transparent";
const int TITLE_WAITING_FRAME = 98;
const int MENU_WAITING_FRAME = 8;
const std::string GEAR = "image image/optionsmark.img at (592, 4) transparent";

class OptionsTest : public ScreenTest {
 protected:
  void Restart() override {
    ScreenTest::Restart();
    LoadSettings(settingsFile_.File("hexflip/settings"));
  }

  // The settings file as the next start reads it.
  Settings Stored() {
    std::vector<int> badLines;
    return ParseSettings(ReadText(settingsFile_.File("hexflip/settings")), &badLines);
  }

  TempFolder settingsFile_;
};

// Every row but the last two changes its setting at once, for this run and
// in the file, and shows the new value; a second click changes it back (the
// level goes on to the next one).
TEST_F(OptionsTest, EachRowChangesItsSettingAndKeepsItInTheFile) {
  const struct {
    int row;
    const char* before;
    const char* after;
    const char* again;  // after a second click
    std::function<bool(const Settings&)> changed;
  } cases[] = {
      {1, "image/valueoff.img", "image/valueon.img", "image/valueoff.img",
       [](const Settings& s) { return s.aids.legalMoves; }},
      {2, "image/valueoff.img", "image/valueon.img", "image/valueoff.img",
       [](const Settings& s) { return s.aids.lastMove; }},
      {3, "image/valueoff.img", "image/valueon.img", "image/valueoff.img",
       [](const Settings& s) { return s.aids.hint; }},
      {4, "image/valueoff.img", "image/valueon.img", "image/valueoff.img",
       [](const Settings& s) { return s.aids.passNotice; }},
      {5, "image/valueon.img", "image/valueoff.img", "image/valueon.img",
       [](const Settings& s) { return !s.music; }},
      {6, "image/valueon.img", "image/valueoff.img", "image/valueon.img",
       [](const Settings& s) { return !s.sound; }},
      {7, "image/valuefullscreen.img", "image/valuewindow.img", "image/valuefullscreen.img",
       [](const Settings& s) { return s.display == DisplayMode::Window; }},
      {8, "image/levelclassic.img", "image/levelcasual.img", "image/levelsteady.img",
       [](const Settings& s) { return s.level == ComputerLevel::Casual; }},
      {9, "image/valuenormal.img", "image/valuefast.img", "image/valuenormal.img",
       [](const Settings& s) { return s.animation == AnimationSpeed::Fast; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    Restart();
    Settings stored;
    testkit::At(1, [&c] { ClickAt(ROW_X, RowY(c.row)); });
    testkit::At(2, [this, &stored] { stored = Stored(); });
    testkit::At(3, [&c] { ClickAt(ROW_X, RowY(c.row)); });
    testkit::At(5, [] { testkit::CloseWindow(); });
    RunOptionsScreen(false);

    ASSERT_EQ(testkit::FrameCount(), 5);
    EXPECT_EQ(testkit::FrameAt(0).Find("image/options.img").Text(),
              "image image/options.img at (0, 0)");
    EXPECT_EQ(ValueIn(testkit::FrameAt(0), c.row), Value(c.before, c.row));
    EXPECT_EQ(ValueIn(testkit::FrameAt(2), c.row), Value(c.after, c.row));
    EXPECT_EQ(ValueIn(testkit::FrameAt(4), c.row), Value(c.again, c.row));
    EXPECT_FALSE(c.changed(GameSettings));
    EXPECT_FALSE(c.changed(Stored()));
    EXPECT_TRUE(c.changed(stored));  // the file after the first click
  }
}

// What the platform is told at once: music and sound, the display, the speed.
TEST_F(OptionsTest, AudioDisplayAndSpeedTakeEffectAtOnce) {
  testkit::At(1, [] { ClickAt(ROW_X, RowY(5)); });
  testkit::At(3, [] { ClickAt(ROW_X, RowY(7)); });
  testkit::At(5, [] { ClickAt(ROW_X, RowY(9)); });
  testkit::At(7, [] { ClickAt(ROW_X, RowY(6)); });
  testkit::At(9, [] { testkit::CloseWindow(); });
  RunOptionsScreen(false);

  EXPECT_EQ(testkit::EventsLike("audio"),
            (std::vector<std::string>{"audio music 0 sound 1", "audio music 0 sound 0"}));
  EXPECT_EQ(testkit::EventsLike("display"), std::vector<std::string>{"display window"});
  EXPECT_TRUE(FastAnimations());
  Settings stored = Stored();
  EXPECT_FALSE(stored.music);
  EXPECT_FALSE(stored.sound);
  EXPECT_EQ(stored.display, DisplayMode::Window);
  EXPECT_EQ(stored.animation, AnimationSpeed::Fast);
  EXPECT_EQ(stored.level, ComputerLevel::Classic);
}

// Opened from a match still played, the level is shown dimmed and a click on
// it changes nothing: the match goes on at its level.
TEST_F(OptionsTest, InAMatchTheLevelIsShownDimmedAndStays) {
  GameSettings.level = ComputerLevel::Sharp;
  testkit::At(1, [] { testkit::SetMouse(ROW_X, RowY(ROW_LEVEL)); });
  testkit::At(2, [] { testkit::Tap(MOUSE_LEFT); });
  testkit::At(4, [] { testkit::CloseWindow(); });
  RunOptionsScreen(true);

  EXPECT_EQ(ValueIn(testkit::FrameAt(3), ROW_LEVEL),
            Value("image/levelsharp.img", ROW_LEVEL) + " alpha 96");
  EXPECT_FALSE(testkit::FrameAt(1).Draws("image/emeraldorb2.img"));  // no hover either
  EXPECT_EQ(GameSettings.level, ComputerLevel::Sharp);
  EXPECT_TRUE(testkit::SoundsPlayed().empty());
}

// The back row, a right-click or the window closing leave; the statistics row
// shows the statistics until a click, then the options again.
TEST_F(OptionsTest, TheStatisticsRowShowsThemAndBackOrARightClickLeaves) {
  const struct {
    const char* name;
    std::function<void()> leave;
    const char* sound;
  } cases[] = {
      {"back", [] { ClickAt(ROW_X, RowY(ROW_BACK)); }, "sound/menu.eff background"},
      {"right-click", [] { testkit::Tap(MOUSE_RIGHT); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    testkit::At(1, [] { ClickAt(ROW_X, RowY(ROW_STATISTICS)); });
    testkit::At(3, [] { ClickAt(100, 100); });  // leaves the statistics
    testkit::At(5, c.leave);
    testkit::At(20, [] { testkit::CloseWindow(); });
    RunOptionsScreen(false);

    ASSERT_EQ(testkit::FrameCount(), 5);
    EXPECT_EQ(FramesDrawing("image/statistics.img"), (std::vector<int>{1, 2}));
    EXPECT_EQ(FramesDrawing("image/options.img"), (std::vector<int>{0, 3, 4}));
    if (c.sound) {
      EXPECT_EQ(testkit::SoundsPlayed().back(), c.sound);
    }
    EXPECT_EQ(PendingRequest(), "none");
  }
}

// The title's top-right corner: nothing drawn there until the pointer comes
// onto it, then the gear; a click opens the options, and their back row
// returns to the title's waiting frames, no entry chosen.
TEST_F(OptionsTest, TheTitlesCornerShowsTheGearUnderThePointerAndOpensTheOptions) {
  const struct {
    int x, y;
    bool gear;
  } edges[] = {
      {575, 20, false}, {576, 20, true}, {639, 0, true}, {639, 47, true}, {600, 48, false}};
  for (size_t i = 0; i < std::size(edges); ++i)
    testkit::At(TITLE_WAITING_FRAME + 1 + i, [e = edges[i]] { testkit::SetMouse(e.x, e.y); });
  const int click = TITLE_WAITING_FRAME + 1 + std::size(edges);
  testkit::At(click, [] { ClickAt(600, 20); });
  testkit::At(click + 2, [] { ClickAt(ROW_X, RowY(ROW_BACK)); });
  testkit::At(click + 4, [] { testkit::CloseWindow(); });
  RunTitleScreen();

  EXPECT_EQ(testkit::FrameAt(TITLE_WAITING_FRAME).Text().find("optionsmark"), std::string::npos);
  for (size_t i = 0; i < std::size(edges); ++i) {
    const testkit::Frame& frame = testkit::FrameAt(TITLE_WAITING_FRAME + 1 + i);
    EXPECT_EQ(frame.Draws("image/optionsmark.img"), edges[i].gear)
        << edges[i].x << ", " << edges[i].y;
    if (edges[i].gear) {
      EXPECT_EQ(frame.Find("image/optionsmark.img").Text(), GEAR);
    }
  }
  EXPECT_EQ(FramesDrawing("image/options.img"), (std::vector<int>{click, click + 1}));
  // Back on the title, waiting: the three bars at rest.
  EXPECT_EQ(testkit::FrameAt(click + 2).Find("image/titlebarexit.img").Text(), TITLE_FIRST_WAITING);
  EXPECT_EQ(PendingRequest(), "none");
  EXPECT_EQ(FramesWithSound("sound/menu.eff background").size(), 1u);  // the back row
}

// The pause menu's corner opens the options over a paused match, with the
// level left alone, and leads back to the menu; the end-of-match menu has no
// such corner.
TEST_F(OptionsTest, ThePauseMenusCornerOpensTheOptionsAndLeadsBack) {
  BackgroundImage = LoadImage("image/back02.img");
  testkit::At(MENU_WAITING_FRAME + 1, [] { testkit::SetMouse(620, 10); });
  testkit::At(MENU_WAITING_FRAME + 2, [] { testkit::Tap(MOUSE_LEFT); });
  testkit::At(MENU_WAITING_FRAME + 4, [] { ClickAt(ROW_X, RowY(ROW_BACK)); });
  testkit::At(MENU_WAITING_FRAME + 6, [] { testkit::CloseWindow(); });
  RunMatchMenu(MENU_PAUSE);

  EXPECT_FALSE(testkit::FrameAt(MENU_WAITING_FRAME).Draws("image/optionsmark.img"));
  EXPECT_EQ(testkit::FrameAt(MENU_WAITING_FRAME + 1).Find("image/optionsmark.img").Text(), GEAR);
  EXPECT_EQ(FramesDrawing("image/options.img"),
            (std::vector<int>{MENU_WAITING_FRAME + 2, MENU_WAITING_FRAME + 3}));
  EXPECT_EQ(ValueIn(testkit::FrameAt(MENU_WAITING_FRAME + 2), ROW_LEVEL),
            Value("image/levelclassic.img", ROW_LEVEL) + " alpha 96");
  EXPECT_TRUE(testkit::FrameAt(MENU_WAITING_FRAME + 4).Draws("image/plateplay.img"));
  EXPECT_EQ(PendingRequest(), "none");

  Restart();
  BackgroundImage = LoadImage("image/back02.img");
  testkit::At(MENU_WAITING_FRAME + 1, [] { testkit::SetMouse(620, 10); });
  testkit::At(MENU_WAITING_FRAME + 2, [] { testkit::Tap(MOUSE_LEFT); });
  testkit::At(MENU_WAITING_FRAME + 4, [] { testkit::CloseWindow(); });
  RunMatchMenu(MENU_END_OF_MATCH, PLAYER_BLACK);
  EXPECT_TRUE(FramesDrawing("image/optionsmark.img").empty());
  EXPECT_TRUE(FramesDrawing("image/options.img").empty());
}

}  // namespace
