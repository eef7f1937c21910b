// The title screen: its phases, hit boxes, hover, clicks and the three entries.
#include <string>
#include <vector>

#include "flow_testing.h"

namespace {

// Frames 0-24 fade in from black, 25-49 fade the title in, 50-97 slide the
// three bars in (16 frames each); the waiting loop starts at frame 98.
const int FIRST_WAITING_FRAME = 98;
const std::string TITLE_BASE =
    "back\nclear\nimage image/back00.img at (0, 0)\nimage image/title256.img at (0, 0) "
    "transparent\n";
const std::string BARS_AT_REST =
    "image image/titlebarcom.img at (199, 284) transparent\n"
    "image image/titlebarhuman.img at (199, 347) transparent\n"
    "image image/titlebarexit.img at (199, 410) transparent\n";

using TitleTest = ScreenTest;

TEST_F(TitleTest, OpensWithMusicAndFadesThenSlidesTheBarsInFrameByFrame) {
  testkit::At(FIRST_WAITING_FRAME + 1, [] { testkit::CloseWindow(); });
  RunTitleScreen();

  ASSERT_EQ(testkit::FrameCount(), FIRST_WAITING_FRAME + 1);
  EXPECT_EQ(testkit::FrameAt(0).music, (std::vector<std::string>{"sound/title.bgm loop"}));
  EXPECT_EQ(testkit::PathOf(BackgroundImage), "image/back00.img");

  struct Case {
    int frame;
    std::string text;
  };
  const Case cases[] = {
      {0,
       "back\nclear\nimage image/back00.img at (0, 0)\nimage image/totalblack.img at (0, 0) alpha "
       "245\n"},
      {24,
       "back\nclear\nimage image/back00.img at (0, 0)\nimage image/totalblack.img at (0, 0) alpha "
       "5\n"},
      {25,
       "back\nclear\nimage image/back00.img at (0, 0)\n"
       "image image/title256.img at (0, 0) transparent alpha 10\n"},
      {49,
       "back\nclear\nimage image/back00.img at (0, 0)\n"
       "image image/title256.img at (0, 0) transparent alpha 250\n"},
      {50, TITLE_BASE + "image image/titlebarcom.img at (229, 284) transparent alpha 15\n"},
      {51, TITLE_BASE + "image image/titlebarcom.img at (227, 284) transparent alpha 31\n"},
      {65, TITLE_BASE + "image image/titlebarcom.img at (199, 284) transparent alpha 255\n"},
      {66, TITLE_BASE + "image image/titlebarcom.img at (199, 284) transparent\n"
                        "image image/titlebarhuman.img at (229, 347) transparent alpha 15\n"},
      {82, TITLE_BASE + "image image/titlebarcom.img at (199, 284) transparent\n"
                        "image image/titlebarhuman.img at (199, 347) transparent\n"
                        "image image/titlebarexit.img at (229, 410) transparent alpha 15\n"},
      {97, TITLE_BASE + "image image/titlebarcom.img at (199, 284) transparent\n"
                        "image image/titlebarhuman.img at (199, 347) transparent\n"
                        "image image/titlebarexit.img at (199, 410) transparent alpha 255\n"},
      {FIRST_WAITING_FRAME, TITLE_BASE + BARS_AT_REST},
  };
  for (const Case& c : cases)
    EXPECT_EQ(testkit::FrameAt(c.frame).Text(), c.text) << "frame " << c.frame;

  // Every phase frame moves by its whole step; only the waiting frame does not wait.
  struct Phase {
    const char* path;
    int first, last, alpha, alphaStep, x, xStep;
  };
  const Phase phases[] = {{"image/totalblack.img", 0, 24, 245, -10, 0, 0},
                          {"image/title256.img", 25, 49, 10, 10, 0, 0},
                          {"image/titlebarcom.img", 50, 65, 15, 16, 229, -2},
                          {"image/titlebarhuman.img", 66, 81, 15, 16, 229, -2},
                          {"image/titlebarexit.img", 82, 97, 15, 16, 229, -2}};
  for (const Phase& phase : phases) {
    for (int frame = phase.first; frame <= phase.last; ++frame) {
      auto draws = testkit::FrameAt(frame).DrawsOf(phase.path);
      ASSERT_FALSE(draws.empty()) << phase.path << " frame " << frame;
      int step = frame - phase.first;
      EXPECT_EQ(draws.back().alpha, phase.alpha + phase.alphaStep * step)
          << phase.path << " " << frame;
      EXPECT_EQ(draws.back().x1, phase.x + phase.xStep * step) << phase.path << " " << frame;
      EXPECT_EQ(testkit::FrameAt(frame).waitAfterMs, 30) << frame;
    }
  }
  EXPECT_EQ(testkit::FrameAt(FIRST_WAITING_FRAME).waitAfterMs, 0);
  EXPECT_TRUE(testkit::SoundsPlayed().empty());
}

TEST_F(TitleTest, HitBoxesHaveInclusiveEdgesAndGapsBetweenThem) {
  struct Case {
    int x, y, entry;  // 0: no entry
  };
  const std::vector<Case> cases = {
      {210, 300, 0}, {211, 300, 1}, {426, 300, 1}, {427, 300, 0}, {300, 290, 0}, {300, 291, 1},
      {300, 322, 1}, {300, 323, 0}, {300, 353, 0}, {300, 354, 2}, {211, 385, 2}, {426, 354, 2},
      {300, 386, 0}, {300, 416, 0}, {300, 417, 3}, {300, 448, 3}, {300, 449, 0}, {427, 448, 0},
      {-5, 300, 0},  {700, 430, 0}, {210, 370, 0}, {427, 370, 0}, {426, 385, 2}, {210, 430, 0},
      {211, 430, 3}, {426, 430, 3}, {427, 430, 0}, {211, 417, 3}, {426, 448, 3}, {211, 322, 1},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    testkit::At(FIRST_WAITING_FRAME + i, [c = cases[i]] { testkit::SetMouse(c.x, c.y); });
  testkit::At(FIRST_WAITING_FRAME + cases.size(), [] { testkit::CloseWindow(); });
  RunTitleScreen();

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const auto& frame = testkit::FrameAt(FIRST_WAITING_FRAME + i);
    if (c.entry) {
      EXPECT_EQ(frame.Find("image/emeraldorb2.img").Text(),
                "image image/emeraldorb2.img at (211, " + std::to_string(228 + 63 * c.entry) +
                    ") transparent")
          << "at (" << c.x << ", " << c.y << ")";
    } else {
      EXPECT_FALSE(frame.Draws("image/emeraldorb2.img")) << "at (" << c.x << ", " << c.y << ")";
    }
  }
}

TEST_F(TitleTest, HoverSoundPlaysOnlyOnEnteringAnEntryFromOutside) {
  struct Position {
    int x, y;
  };
  const std::vector<Position> path = {
      {100, 100},  // outside
      {300, 300},  // onto the computer entry: sound
      {300, 310},  // staying
      {300, 370},  // straight onto the two-player entry: no sound
      {300, 340},  // the gap between the boxes
      {300, 430},  // onto the exit entry: sound
      {300, 322},  // straight back up to the computer entry
      {210, 300},  // just left of the box
      {211, 300},  // back in: sound
  };
  for (size_t i = 0; i < path.size(); ++i)
    testkit::At(FIRST_WAITING_FRAME + i, [p = path[i]] { testkit::SetMouse(p.x, p.y); });
  testkit::At(FIRST_WAITING_FRAME + path.size() + 1, [] { testkit::CloseWindow(); });
  RunTitleScreen();

  // Played after the present of waiting frames 1, 5 and 8, so kept with the next frame.
  EXPECT_EQ(FramesWithSound("sound/on.eff background"),
            (std::vector<int>{FIRST_WAITING_FRAME + 2, FIRST_WAITING_FRAME + 6,
                              FIRST_WAITING_FRAME + 9}));
}

TEST_F(TitleTest, EachEntryActsAfterTheSelectionAnimationAndFade) {
  struct Case {
    int y;
    std::string request;
    Mode modeBefore, modeAfter;
  };
  const Case cases[] = {{300, "setup mode 1", Mode::Humans, Mode::Computer},
                        {370, "setup mode 0", Mode::Computer, Mode::Humans},
                        {430, "quit", Mode::Computer, Mode::Computer}};
  for (const Case& c : cases) {
    SCOPED_TRACE("entry at y " + std::to_string(c.y));
    Restart();
    RememberedMode = c.modeBefore;
    testkit::At(FIRST_WAITING_FRAME, [y = c.y] { ClickAt(300, y); });

    RunTitleScreen();

    EXPECT_EQ(PendingRequest(), c.request);
    EXPECT_EQ(RememberedMode, c.modeAfter);
    EXPECT_FALSE(testkit::Ended());  // quitting too is left to the entry
    // The screen ends right after 8 selection frames and 8 fade frames.
    ASSERT_EQ(testkit::FrameCount(), FIRST_WAITING_FRAME + 1 + 16);
    int markY = c.y < 323 ? 291 : c.y < 386 ? 354 : 417;
    std::string markAt =
        "image image/emeraldorb3.img at (211, " + std::to_string(markY) + ") transparent";
    for (int i = 0; i < 8; ++i) {
      int alpha = 45 + 30 * i;
      const auto& selection = testkit::FrameAt(FIRST_WAITING_FRAME + 1 + i);
      EXPECT_EQ(selection.Text(),
                TITLE_BASE + BARS_AT_REST + markAt + " alpha " + std::to_string(alpha) + "\n");
      const auto& fade = testkit::FrameAt(FIRST_WAITING_FRAME + 9 + i);
      EXPECT_EQ(fade.Text(), TITLE_BASE + BARS_AT_REST + markAt + "\n" +
                                 "image image/totalblack.img at (0, 0) alpha " +
                                 std::to_string(alpha) + "\n");
      EXPECT_EQ(selection.waitAfterMs, 30);
      EXPECT_EQ(fade.waitAfterMs, 30);
    }
    EXPECT_EQ(FramesWithSound("sound/menu.eff background"),
              (std::vector<int>{FIRST_WAITING_FRAME + 1}));
    // The buttons stay those of the frame before the click.
    EXPECT_EQ(TitlePreviousButtons, 0);
  }
}

TEST_F(TitleTest, ClicksDuringThePhasesAreIgnoredAndAHeldButtonCountsOnce) {
  // A press and release on the exit bar while the bars slide in: nothing.
  testkit::At(20, [] {
    testkit::SetMouse(300, 430);
    testkit::HoldButtons(MOUSE_LEFT);
  });
  testkit::At(40, [] { testkit::HoldButtons(0); });
  // Pressed outside the boxes during the phases and held on: it counts in the
  // first waiting frame, as a press outside, and not again when the cursor
  // comes onto the exit bar with the button still down.
  testkit::At(60, [] {
    testkit::SetMouse(100, 100);
    testkit::HoldButtons(MOUSE_LEFT);
  });
  testkit::At(FIRST_WAITING_FRAME + 2, [] { testkit::SetMouse(300, 430); });
  testkit::At(FIRST_WAITING_FRAME + 5, [] { testkit::HoldButtons(0); });
  // Pressed anew: read after the present of waiting frame 6.
  testkit::At(FIRST_WAITING_FRAME + 7, [] { testkit::HoldButtons(MOUSE_LEFT); });

  RunTitleScreen();

  EXPECT_EQ(PendingRequest(), "quit");
  EXPECT_EQ(FramesWithSound("sound/menu.eff background"),
            (std::vector<int>{FIRST_WAITING_FRAME + 7}));
  EXPECT_EQ(testkit::FrameCount(), FIRST_WAITING_FRAME + 7 + 16);
}

// Fast play: the opening in half its frames (13, 13 and 8 for each bar), each
// phase ending on its last value; a click cuts it short and chooses nothing,
// even on an entry.
TEST_F(TitleTest, FastPlayHalvesTheOpeningAndAClickSkipsItChoosingNothing) {
  const int fastWaiting = 13 + 13 + 3 * 8;
  SetFastAnimations(true);
  testkit::At(fastWaiting + 1, [] { testkit::CloseWindow(); });
  RunTitleScreen();
  ASSERT_EQ(testkit::FrameCount(), fastWaiting + 1);
  EXPECT_EQ(testkit::FrameAt(12).Find("image/totalblack.img").alpha, 5);
  EXPECT_EQ(testkit::FrameAt(25).Find("image/title256.img").alpha, 250);
  EXPECT_EQ(testkit::FrameAt(fastWaiting - 1).Text(),
            TITLE_BASE +
                "image image/titlebarcom.img at (199, 284) transparent\n"
                "image image/titlebarhuman.img at (199, 347) transparent\n"
                "image image/titlebarexit.img at (199, 410) transparent alpha 255\n");
  EXPECT_EQ(testkit::FrameAt(fastWaiting).Text(), TITLE_BASE + BARS_AT_REST);

  // A click on where the exit bar will be, as the fifth frame is shown: the
  // next frame waits for a choice.
  Restart();
  SetFastAnimations(true);
  testkit::At(5, [] { ClickAt(300, 430); });
  testkit::At(9, [] { testkit::CloseWindow(); });
  RunTitleScreen();
  ASSERT_EQ(testkit::FrameCount(), 9);
  EXPECT_EQ(testkit::FrameAt(4).Find("image/totalblack.img").alpha, 165);
  for (int frame = 5; frame < 9; ++frame)
    EXPECT_EQ(testkit::FrameAt(frame).Text().find(TITLE_BASE + BARS_AT_REST), 0u) << frame;
  EXPECT_EQ(PendingRequest(), "none");
  EXPECT_TRUE(FramesWithSound("sound/menu.eff background").empty());
}

TEST_F(TitleTest, HoverFollowsTheFirstCursorReadingAndTheChoiceTheSecond) {
  testkit::At(FIRST_WAITING_FRAME, [] { testkit::SetMouse(300, 300); });
  // Moved between the hover reading and the click reading of the same frame.
  testkit::At(FIRST_WAITING_FRAME + 1, [] { ClickAt(300, 430); });

  RunTitleScreen();

  EXPECT_EQ(testkit::FrameAt(FIRST_WAITING_FRAME).Find("image/emeraldorb2.img").y1, 291);
  EXPECT_EQ(testkit::FrameAt(FIRST_WAITING_FRAME + 1).Find("image/emeraldorb3.img").y1, 417);
  EXPECT_EQ(PendingRequest(), "quit");
}

TEST_F(TitleTest, RightAndMiddleButtonsDoNothing) {
  testkit::At(FIRST_WAITING_FRAME, [] {
    testkit::SetMouse(300, 300);
    testkit::Tap(MOUSE_RIGHT | MOUSE_MIDDLE);
  });
  testkit::At(FIRST_WAITING_FRAME + 3, [] { testkit::CloseWindow(); });

  RunTitleScreen();

  EXPECT_EQ(testkit::FrameCount(), FIRST_WAITING_FRAME + 3);
  EXPECT_EQ(FramesWithSound("sound/menu.eff background"), std::vector<int>{});
  EXPECT_EQ(PendingRequest(), "none");
}

TEST_F(TitleTest, ClosingTheWindowEndsThePhasesAndTheSelectionButTheChoiceStillStands) {
  testkit::At(30, [] { testkit::CloseWindow(); });
  RunTitleScreen();
  EXPECT_EQ(testkit::FrameCount(), 30);
  EXPECT_EQ(PendingRequest(), "none");

  Restart();
  testkit::At(FIRST_WAITING_FRAME, [] { ClickAt(300, 370); });
  testkit::At(FIRST_WAITING_FRAME + 4, [] { testkit::CloseWindow(); });
  RunTitleScreen();
  EXPECT_EQ(testkit::FrameCount(), FIRST_WAITING_FRAME + 4);
  EXPECT_EQ(PendingRequest(), "setup mode 0");
}

// The hover flag and the choice belong to one visit: a cursor that rests on
// the entry that was clicked last time hovers anew (with its sound) and
// chooses nothing until clicked.
TEST_F(TitleTest, ASecondVisitForgetsTheHoverAndTheChoice) {
  testkit::At(FIRST_WAITING_FRAME, [] { ClickAt(300, 370); });
  RunTitleScreen();
  ASSERT_EQ(TakeScreenRequest().screen, Screen::MatchSetup);
  const int secondVisit = testkit::FrameCount();
  testkit::At(secondVisit + FIRST_WAITING_FRAME + 5, [] { testkit::CloseWindow(); });

  RunTitleScreen();

  EXPECT_EQ(testkit::FrameCount(), secondVisit + FIRST_WAITING_FRAME + 5);
  EXPECT_EQ(FramesWithSound("sound/on.eff background"),
            (std::vector<int>{secondVisit + FIRST_WAITING_FRAME + 1}));
  EXPECT_EQ(FramesWithSound("sound/menu.eff background"),
            (std::vector<int>{FIRST_WAITING_FRAME + 1}));
  EXPECT_FALSE(testkit::FrameAt(testkit::FrameCount() - 1).Draws("image/emeraldorb3.img"));
  EXPECT_EQ(PendingRequest(), "none");
}

TEST_F(TitleTest, ASecondVisitReplaysTheScreenAndReleasesTheEarlierBackground) {
  testkit::At(FIRST_WAITING_FRAME, [] { ClickAt(300, 370); });
  RunTitleScreen();
  ASSERT_EQ(TakeScreenRequest().screen, Screen::MatchSetup);
  int firstBackground = BackgroundImage;
  int liveImages = testkit::LiveImages();
  int secondVisit = testkit::FrameCount();
  // Held from the start of the visit: the stored buttons lack the left bit,
  // so it counts in the first waiting frame.
  testkit::HoldButtons(MOUSE_LEFT);
  testkit::SetMouse(300, 300);

  RunTitleScreen();

  EXPECT_EQ(testkit::MusicPlayed(),
            (std::vector<std::string>{"sound/title.bgm loop", "sound/title.bgm loop"}));
  EXPECT_EQ(testkit::PathOf(BackgroundImage), "image/back00.img");
  EXPECT_NE(BackgroundImage, firstBackground);
  EXPECT_EQ(testkit::LiveImages(), liveImages);
  EXPECT_EQ(testkit::FrameAt(secondVisit).Find("image/totalblack.img").alpha, 245);
  EXPECT_EQ(FramesWithSound("sound/menu.eff background").back(),
            secondVisit + FIRST_WAITING_FRAME + 1);
  EXPECT_EQ(PendingRequest(), "setup mode 1");
}

}  // namespace
