// The keyboard on the title, the menus, the options and the board: a focus
// the arrow keys and Tab move, shown with the hover marks once a key moved
// it, and taken with Enter or Space; the list of keys. (The board's cursor
// is tested with the human player's input.)
#include <string>
#include <vector>

#include "flow_testing.h"
#include "game_fixture.h"
#include "match/match.h"
#include "settings/settings.h"

namespace {

const int TITLE_WAITING_FRAME = 98;
const int MENU_WAITING_FRAME = 8;

std::string Hover(int x, int y) {
  return "image image/emeraldorb2.img at (" + std::to_string(x) + ", " + std::to_string(y) +
         ") transparent";
}

// The hover mark a frame draws, "(none)" when it draws none.
std::string HoverIn(const testkit::Frame& frame) {
  return frame.Draws("image/emeraldorb2.img") ? frame.Find("image/emeraldorb2.img").Text()
                                              : "(none)";
}

using KeyboardTest = ScreenTest;

// Keys struck one a frame on the title, and the mark each next frame shows:
// the first shows the focus on the first entry, the arrows and Tab move it
// round, the mouse coming onto an entry takes it there.
TEST_F(KeyboardTest, OnTheTitleTheFocusMovesWithTheKeysAndFollowsTheMouse) {
  const struct {
    std::function<void()> act;
    std::string shown;
  } steps[] = {
      {[] { testkit::PressKey(KEY_DOWN); }, Hover(211, 291)},
      {[] { testkit::PressKey(KEY_DOWN); }, Hover(211, 354)},
      {[] { testkit::PressKey(KEY_TAB); }, Hover(211, 417)},
      {[] { testkit::PressKey(KEY_RIGHT); }, "gear"},
      {[] { testkit::PressKey(KEY_TAB); }, Hover(211, 291)},  // round to the first
      {[] { testkit::PressKey(KEY_UP); }, "gear"},
      {[] { testkit::SetMouse(300, 360); }, Hover(211, 354)},  // the mouse on two players
      {[] { testkit::PressKey(KEY_UP); }, Hover(211, 291)},    // from there
      {[] { testkit::PressKey(KEY_TAB, KEYMOD_CTRL); }, Hover(211, 291)},  // nothing
  };
  for (size_t i = 0; i < std::size(steps); ++i)
    testkit::At(TITLE_WAITING_FRAME + 1 + static_cast<int>(i), steps[i].act);
  const int enter = TITLE_WAITING_FRAME + 1 + static_cast<int>(std::size(steps));
  testkit::At(enter, [] { testkit::PressKey(KEY_ENTER); });
  RunTitleScreen();

  EXPECT_EQ(HoverIn(testkit::FrameAt(TITLE_WAITING_FRAME)), "(none)");
  for (size_t i = 0; i < std::size(steps); ++i) {
    const testkit::Frame& frame = testkit::FrameAt(TITLE_WAITING_FRAME + 1 + static_cast<int>(i));
    if (steps[i].shown == "gear") {
      EXPECT_TRUE(frame.Draws("image/optionsmark.img")) << "step " << i;
      EXPECT_EQ(HoverIn(frame), "(none)") << "step " << i;
    } else {
      EXPECT_EQ(HoverIn(frame), steps[i].shown) << "step " << i;
    }
  }
  // Enter took the entry focused: against the computer.
  EXPECT_EQ(PendingRequest(), "setup mode 1");
  EXPECT_EQ(FramesWithSound("sound/menu.eff background"), std::vector<int>{enter});
}

// O opens the options from the title and from the pause menu; Escape leaves
// them; in the end-of-match menu O does nothing.
TEST_F(KeyboardTest, OOpensTheOptionsAndEscapeLeavesThem) {
  testkit::At(TITLE_WAITING_FRAME + 1, [] { testkit::PressKey(KEY_O); });
  testkit::At(TITLE_WAITING_FRAME + 3, [] { testkit::PressKey(KEY_ESCAPE); });
  testkit::At(TITLE_WAITING_FRAME + 5, [] { testkit::CloseWindow(); });
  RunTitleScreen();
  EXPECT_EQ(FramesDrawing("image/options.img"),
            (std::vector<int>{TITLE_WAITING_FRAME + 1, TITLE_WAITING_FRAME + 2}));
  EXPECT_TRUE(testkit::FrameAt(TITLE_WAITING_FRAME + 3).Draws("image/titlebarexit.img"));

  for (int kind : {MENU_PAUSE, MENU_END_OF_MATCH}) {
    SCOPED_TRACE("menu " + std::to_string(kind));
    Restart();
    testkit::At(MENU_WAITING_FRAME + 1, [] { testkit::PressKey(KEY_O); });
    testkit::At(MENU_WAITING_FRAME + 3, [] { testkit::PressKey(KEY_ESCAPE); });
    testkit::At(MENU_WAITING_FRAME + 5, [] { testkit::CloseWindow(); });
    RunMatchMenu(kind, PLAYER_BLACK);
    std::vector<int> options;
    if (kind == MENU_PAUSE) options = {MENU_WAITING_FRAME + 1, MENU_WAITING_FRAME + 2};
    EXPECT_EQ(FramesDrawing("image/options.img"), options);
  }
}

// In the menus the focus goes along the plates, and in the pause menu on to
// its corner; Enter or Space takes the one focused.
TEST_F(KeyboardTest, InTheMenusEnterTakesThePlateFocused) {
  const struct {
    int kind;
    std::vector<int> keys;
    const char* request;
  } cases[] = {
      {MENU_PAUSE, {KEY_RIGHT, KEY_RIGHT, KEY_ENTER}, "title"},
      {MENU_PAUSE, {KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_SPACE}, "quit"},  // round by the corner
      {MENU_END_OF_MATCH, {KEY_LEFT, KEY_LEFT, KEY_ENTER}, "quit"},
      {MENU_END_OF_MATCH, {KEY_TAB, KEY_TAB, KEY_SPACE}, "title"},
      {MENU_END_OF_MATCH, {KEY_ENTER}, "setup mode 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("menu " + std::to_string(c.kind) + " request " + c.request);
    Restart();
    for (size_t i = 0; i < c.keys.size(); ++i)
      testkit::At(MENU_WAITING_FRAME + 1 + static_cast<int>(i),
                  [key = c.keys[i]] { testkit::PressKey(key); });
    testkit::At(MENU_WAITING_FRAME + 40, [] { testkit::CloseWindow(); });
    RunMatchMenu(c.kind, PLAYER_BLACK);
    EXPECT_EQ(PendingRequest(), c.request);
  }
}

// On the options, Enter changes the row focused and the focus stays on it.
TEST_F(KeyboardTest, OnTheOptionsEnterChangesTheRowFocusedAndTheFocusStays) {
  const int keys[] = {KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_DOWN, KEY_UP, KEY_SPACE};
  for (size_t i = 0; i < std::size(keys); ++i)
    testkit::At(1 + static_cast<int>(i), [key = keys[i]] { testkit::PressKey(key); });
  testkit::At(1 + static_cast<int>(std::size(keys)), [] { testkit::CloseWindow(); });
  std::vector<bool> lastMove;
  for (int frame = 1; frame <= 6; ++frame)
    testkit::At(frame + 1, [&lastMove] { lastMove.push_back(GameSettings.aids.lastMove); });
  RunOptionsScreen(false);

  // The rows' marks: first, second, second, third, second, second.
  const int rows[] = {1, 2, 2, 3, 2, 2};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(HoverIn(testkit::FrameAt(1 + i)), Hover(36, 85 + 35 * (rows[i] - 1))) << i;
  EXPECT_EQ(lastMove, (std::vector<bool>{false, false, true, true, true, false}));
  EXPECT_EQ(testkit::FrameAt(3).Find("image/valueon.img").Text(),
            "image image/valueon.img at (420, 120) transparent");
}

class BoardCursorTest : public GameTest {};

// F1 or ? lays the list of keys over a waiting screen; the next key or click
// takes it away and does nothing else.
TEST_F(KeyboardTest, F1ShowsTheKeysUntilTheNextKeyOrClick) {
  const std::string keys = "image image/keys.img at (100, 54) transparent";
  testkit::At(TITLE_WAITING_FRAME + 1, [] { testkit::PressKey(KEY_F1); });
  testkit::At(TITLE_WAITING_FRAME + 2, [] { testkit::PressKey(KEY_ENTER); });
  testkit::At(TITLE_WAITING_FRAME + 3, [] { testkit::PressKey(KEY_QUESTION, KEYMOD_SHIFT); });
  testkit::At(TITLE_WAITING_FRAME + 4, [] { ClickAt(300, 430); });  // on the exit bar
  testkit::At(TITLE_WAITING_FRAME + 6, [] { testkit::CloseWindow(); });
  RunTitleScreen();

  const bool shown[] = {false, true, false, true, false, false};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(testkit::FrameAt(TITLE_WAITING_FRAME + i).Find("image/keys.img").Text() == keys,
              shown[i])
        << i;
  EXPECT_EQ(PendingRequest(), "none");  // neither Enter nor the click chose
}

TEST_F(BoardCursorTest, F1ShowsTheKeysOverTheBoardUntilTheNextKey) {
  const Match match = MatchFrom();
  testkit::PressKey(KEY_F1);
  EXPECT_EQ(PollHumanMove(match).kind, Decision::Kind::Waiting);
  EXPECT_TRUE(SceneAids.keysShown);
  EXPECT_TRUE(testkit::Frames().back().Draws("image/keys.img"));
  testkit::PressKey(KEY_ESCAPE);  // taken by the list: no pause menu
  EXPECT_EQ(PollHumanMove(match).kind, Decision::Kind::Waiting);
  EXPECT_FALSE(SceneAids.keysShown);
  EXPECT_FALSE(testkit::Frames().back().Draws("image/keys.img"));
}

}  // namespace
