// The result screen and the match menu over the board scene.
#include <string>
#include <vector>

#include "../support/frame_checks.h"
#include "flow_testing.h"
#include "match/match.h"

namespace {

// The menu: frames 0-7 fade the plates in, then the waiting loop.
const int FIRST_MENU_WAITING_FRAME = 8;
const std::string PLATES =
    "image image/plateplay.img at (93, 253) transparent\n"
    "image image/platetitle.img at (253, 253) transparent\n"
    "image image/plateexit.img at (413, 253) transparent\n";

std::vector<std::string> PlatesBlendedAt(int alpha) {
  std::string a = " alpha " + std::to_string(alpha);
  return {"image image/plateplay.img at (93, 253) transparent" + a,
          "image image/platetitle.img at (253, 253) transparent" + a,
          "image image/plateexit.img at (413, 253) transparent" + a};
}

std::string PlatesAtAlpha(int alpha) {
  std::string a = " alpha " + std::to_string(alpha) + "\n";
  return "image image/plateplay.img at (93, 253) transparent" + a +
         "image image/platetitle.img at (253, 253) transparent" + a +
         "image image/plateexit.img at (413, 253) transparent" + a;
}

// What a frame draws over the board scene: the calls after its last digit.
std::string Overlay(int frameIndex) {
  const auto& calls = testkit::FrameAt(frameIndex).calls;
  size_t start = 0;
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].path.rfind("image/numbers.img[", 0) == 0) start = i + 1;
  std::string text;
  for (size_t i = start; i < calls.size(); ++i) text += calls[i].Text() + "\n";
  return text;
}

class ResultTest : public ScreenTest {
 protected:
  void Restart() override {
    ScreenTest::Restart();
    BackgroundImage = LoadImage("image/back02.img");
    BoardOverlayImage = LoadImage("image/back02m.img");
  }

  // A match's last position on the scene, black and white stones counted (4
  // and 2, 2 and 4, or 3 of each); its winner, 0 for a draw.
  static int EndPositionWithCounts(int black, int white) {
    Board board = StartingBoard();  // three of each
    if (black > white) board.At(3, 4) = CELL_BLACK;
    if (white > black) board.At(3, 3) = CELL_WHITE;
    Match match(board, PLAYER_BLACK);
    ShowMatch(match);
    return match.Leader();
  }
};

TEST_F(ResultTest, ThePlateNamesTheWinnerAndFadesInBeforeTheMenu) {
  struct Case {
    int black, white;
    std::string plate;
  };
  const Case cases[] = {
      {4, 2, "image/winblack.img"}, {2, 4, "image/winwhite.img"}, {3, 3, "image/windraw.img"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plate);
    Restart();
    int winner = EndPositionWithCounts(c.black, c.white);
    const int firstWaiting = 25 + FIRST_MENU_WAITING_FRAME;
    testkit::At(firstWaiting + 1, [] { testkit::CloseWindow(); });

    ShowMatchResult(winner);

    ASSERT_EQ(testkit::FrameCount(), firstWaiting + 1);
    std::string plateAt = "image " + c.plate + " at (93, 61) transparent";
    for (int frame = 0; frame < 25; ++frame) {
      EXPECT_EQ(Overlay(frame), plateAt + " alpha " + std::to_string(10 + 10 * frame) + "\n");
      // The scene beneath is drawn plain.
      EXPECT_EQ(BlendedDraws(testkit::FrameAt(frame)),
                std::vector<std::string>{plateAt + " alpha " + std::to_string(10 + 10 * frame)});
      EXPECT_EQ(testkit::FrameAt(frame).calls[1].Text(), "clear");  // the scene drawn afresh
      EXPECT_EQ(testkit::FrameAt(frame).waitAfterMs, 30);
    }
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(Overlay(25 + i), plateAt + "\n" + PlatesAtAlpha(30 + 30 * i));
      EXPECT_EQ(BlendedDraws(testkit::FrameAt(25 + i)), PlatesBlendedAt(30 + 30 * i));
      EXPECT_EQ(testkit::FrameAt(25 + i).waitAfterMs, 30);
    }
    EXPECT_EQ(Overlay(firstWaiting), plateAt + "\n" + PLATES);
    EXPECT_TRUE(BlendedDraws(testkit::FrameAt(firstWaiting)).empty());
    EXPECT_EQ(testkit::FrameAt(firstWaiting).waitAfterMs, 0);
    EXPECT_EQ(PendingRequest(), "none");
  }
}

// Each plate's whole drawn panel takes the mouse: a rounded rectangle, x 96 to
// 223 (the next ones 160 pixels on), y 255 to 357, corners of radius 14.
TEST_F(ResultTest, ThePlatesWholePanelsHaveTheirEdgesAndOnlyThemShowTheHoverMark) {
  struct Case {
    int x, y, plate;  // 0: none
  };
  const std::vector<Case> cases = {
      {95, 300, 0},
      {96, 300, 1},
      {223, 300, 1},
      {224, 300, 0},
      {160, 254, 0},
      {160, 255, 1},
      {160, 357, 1},
      {160, 358, 0},
      {255, 300, 0},
      {256, 300, 2},
      {383, 300, 2},
      {384, 300, 0},
      {415, 300, 0},
      {416, 300, 3},
      {543, 300, 3},
      {544, 300, 0},
      {240, 320, 0},
      {400, 320, 0},
      {96, 255, 0},   // the top-left corner is rounded
                      // off
      {101, 259, 1},  // within 14 of the corner circle's centre (110, 269)
      {100, 259, 0},  // just outside it
      {543, 357, 0},  // the bottom-right corner of the last plate
      {536, 350, 3},  // inside its corner circle
      {320, 320, 2},  // under the old small socket
      {130, 270, 1},  // the label's side of the first plate
  };
  for (size_t i = 0; i < cases.size(); ++i)
    testkit::At(FIRST_MENU_WAITING_FRAME + i, [c = cases[i]] { testkit::SetMouse(c.x, c.y); });
  testkit::At(FIRST_MENU_WAITING_FRAME + cases.size(), [] { testkit::CloseWindow(); });

  RunMatchMenu(MENU_PAUSE);

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::string hover = c.plate ? "image image/emeraldorb2.img at (" +
                                      std::to_string(160 * c.plate - 16) + ", 308) transparent\n"
                                : "";
    EXPECT_EQ(Overlay(FIRST_MENU_WAITING_FRAME + i), PLATES + hover)
        << "at (" << c.x << ", " << c.y << ")";
  }
  EXPECT_TRUE(testkit::SoundsPlayed().empty());
}

TEST_F(ResultTest, ARightClickClosesOnlyThePauseMenuWithAFadeFrom240) {
  struct Case {
    int kind;
    bool closes;
  };
  const Case cases[] = {{MENU_PAUSE, true}, {MENU_END_OF_MATCH, false}, {7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Restart();
    int winner = EndPositionWithCounts(3, 3);
    testkit::At(FIRST_MENU_WAITING_FRAME, [] {
      testkit::SetMouse(600, 20);
      testkit::Tap(MOUSE_RIGHT);
    });
    // Closing the window ends the end-of-match menu, with no closing fade.
    testkit::At(FIRST_MENU_WAITING_FRAME + 20, [] { testkit::CloseWindow(); });

    RunMatchMenu(c.kind, winner);

    EXPECT_EQ(PendingRequest(), "none");
    EXPECT_FALSE(testkit::Ended());
    if (!c.closes) {
      EXPECT_EQ(testkit::FrameCount(), FIRST_MENU_WAITING_FRAME + 20);
      EXPECT_EQ(Overlay(FIRST_MENU_WAITING_FRAME + 19),
                "image image/windraw.img at (93, 61) transparent\n" + PLATES);
      continue;
    }
    ASSERT_EQ(testkit::FrameCount(), FIRST_MENU_WAITING_FRAME + 1 + 9);
    for (int i = 0; i < 9; ++i) {
      int frame = FIRST_MENU_WAITING_FRAME + 1 + i;
      EXPECT_EQ(Overlay(frame), PlatesAtAlpha(240 - 30 * i));
      EXPECT_EQ(testkit::FrameAt(frame).waitAfterMs, 30);
    }
    EXPECT_EQ(MenuPreviousButtons, MOUSE_RIGHT);
  }
}

TEST_F(ResultTest, AHeldRightButtonIsJudgedAgainstTheMenusOwnPreviousButtons) {
  struct Case {
    int menuButtonsBefore;
    int closingRead;  // the waiting frame whose read closes the menu
  };
  // First opening (or after a plate): the held button closes at once. After a
  // right-click close: it must be released and pressed again.
  const Case cases[] = {{0, 0}, {MOUSE_RIGHT, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE("menu buttons before " + std::to_string(c.menuButtonsBefore));
    Restart();
    MenuPreviousButtons = c.menuButtonsBefore;
    testkit::HoldButtons(MOUSE_RIGHT);
    testkit::At(FIRST_MENU_WAITING_FRAME + 3, [] { testkit::HoldButtons(0); });
    testkit::At(FIRST_MENU_WAITING_FRAME + 6, [] { testkit::HoldButtons(MOUSE_RIGHT); });

    RunMatchMenu(MENU_PAUSE);

    EXPECT_EQ(testkit::FrameCount(), FIRST_MENU_WAITING_FRAME + c.closingRead + 1 + 9);
  }
}

TEST_F(ResultTest, EachPlateActsAfterTheSelectionAnimationAndFadeAndTheMenuReturnsAtOnce) {
  struct Case {
    int x;
    std::string request;
    int closeAt;  // a window close during the selection: the choice still stands
  };
  const Case cases[] = {{160, "setup mode 1", 0},
                        {320, "title", 0},
                        {480, "quit", 0},
                        {160, "setup mode 1", FIRST_MENU_WAITING_FRAME + 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("plate at x " + std::to_string(c.x) + (c.closeAt ? ", window closed" : ""));
    Restart();
    int winner = EndPositionWithCounts(4, 2);
    RememberedMode = Mode::Computer;
    // Both buttons newly pressed in the same frame: the plate wins.
    testkit::At(FIRST_MENU_WAITING_FRAME, [x = c.x] {
      testkit::SetMouse(x, 320);
      testkit::Tap(MOUSE_LEFT | MOUSE_RIGHT);
    });
    if (c.closeAt) testkit::At(c.closeAt, [] { testkit::CloseWindow(); });

    RunMatchMenu(MENU_END_OF_MATCH, winner);

    EXPECT_EQ(PendingRequest(), c.request);
    EXPECT_FALSE(testkit::Ended());  // quitting too is left to the entry
    EXPECT_EQ(MenuPreviousButtons, 0);
    EXPECT_EQ(FramesWithSound("sound/menu.eff background"),
              (std::vector<int>{FIRST_MENU_WAITING_FRAME + 1}));
    if (c.closeAt) {
      EXPECT_EQ(testkit::FrameCount(), c.closeAt);
      continue;
    }
    ASSERT_EQ(testkit::FrameCount(), FIRST_MENU_WAITING_FRAME + 1 + 16);
    std::string base = "image image/winblack.img at (93, 61) transparent\n" + PLATES;
    std::string mark =
        "image image/emeraldorb3.img at (" + std::to_string(c.x - 16) + ", 308) transparent";
    for (int i = 0; i < 8; ++i) {
      std::string alpha = " alpha " + std::to_string(45 + 30 * i) + "\n";
      EXPECT_EQ(Overlay(FIRST_MENU_WAITING_FRAME + 1 + i), base + mark + alpha);
      EXPECT_EQ(Overlay(FIRST_MENU_WAITING_FRAME + 9 + i),
                base + mark + "\nimage image/totalblack.img at (0, 0)" + alpha);
      const std::string weight = " alpha " + std::to_string(45 + 30 * i);
      EXPECT_EQ(BlendedDraws(testkit::FrameAt(FIRST_MENU_WAITING_FRAME + 1 + i)),
                std::vector<std::string>{mark + weight});
      EXPECT_EQ(BlendedDraws(testkit::FrameAt(FIRST_MENU_WAITING_FRAME + 9 + i)),
                std::vector<std::string>{"image image/totalblack.img at (0, 0)" + weight});
      EXPECT_EQ(testkit::FrameAt(FIRST_MENU_WAITING_FRAME + 9 + i).waitAfterMs, 30);
    }
  }
}

// The pause menu fades its plates in over the bare board scene, waits, and
// fades them out from 240 to a last frame that shows the bare scene: no
// result plate in any frame, whatever the shown counts, and nothing but the
// plates blended.
TEST_F(ResultTest, ThePauseMenuFadesInAndOutOverTheBareScene) {
  EndPositionWithCounts(4, 2);
  testkit::At(FIRST_MENU_WAITING_FRAME + 2, [] { testkit::Tap(MOUSE_RIGHT); });

  RunMatchMenu(MENU_PAUSE);

  const int closingStart = FIRST_MENU_WAITING_FRAME + 2;  // the tap is read in waiting frame 1
  ASSERT_EQ(testkit::FrameCount(), closingStart + 9);
  std::vector<std::pair<int, int>> fadeFrames;  // frame, plates' alpha
  for (int i = 0; i < 8; ++i) fadeFrames.push_back({i, 30 + 30 * i});
  for (int i = 0; i < 9; ++i) fadeFrames.push_back({closingStart + i, 240 - 30 * i});
  for (auto [frame, alpha] : fadeFrames) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(Overlay(frame), PlatesAtAlpha(alpha));
    EXPECT_EQ(BlendedDraws(testkit::FrameAt(frame)), PlatesBlendedAt(alpha));
    EXPECT_EQ(testkit::FrameAt(frame).calls[1].Text(), "clear");  // the scene drawn afresh
    EXPECT_EQ(testkit::FrameAt(frame).waitAfterMs, 30);
  }
  for (int frame = FIRST_MENU_WAITING_FRAME; frame < closingStart; ++frame) {
    EXPECT_EQ(Overlay(frame), PLATES) << frame;
    EXPECT_TRUE(BlendedDraws(testkit::FrameAt(frame)).empty()) << frame;
  }
  EXPECT_EQ(testkit::BlendMode(), BLEND_NONE);
  EXPECT_TRUE(testkit::SoundsPlayed().empty());
}

// The close request and the choice belong to one opening of the menu; its
// stored buttons outlast it. A second opening after a right-click close
// waits, with the right button released, until the window is closed.
TEST_F(ResultTest, ASecondOpeningForgetsTheCloseRequest) {
  testkit::At(FIRST_MENU_WAITING_FRAME, [] { testkit::Tap(MOUSE_RIGHT); });
  RunMatchMenu(MENU_PAUSE);
  const int secondOpening = testkit::FrameCount();
  ASSERT_EQ(secondOpening, FIRST_MENU_WAITING_FRAME + 1 + 9);
  EXPECT_EQ(MenuPreviousButtons, MOUSE_RIGHT);
  testkit::At(secondOpening + FIRST_MENU_WAITING_FRAME + 5, [] { testkit::CloseWindow(); });

  RunMatchMenu(MENU_PAUSE);

  EXPECT_EQ(testkit::FrameCount(), secondOpening + FIRST_MENU_WAITING_FRAME + 5);
  EXPECT_EQ(Overlay(testkit::FrameCount() - 1), PLATES);
  EXPECT_EQ(MenuPreviousButtons, 0);
  EXPECT_EQ(PendingRequest(), "none");
}

TEST_F(ResultTest, AClickOutsideThePanelsDoesNothing) {
  testkit::At(FIRST_MENU_WAITING_FRAME, [] { ClickAt(240, 320); });     // between two plates
  testkit::At(FIRST_MENU_WAITING_FRAME + 2, [] { ClickAt(96, 255); });  // a rounded corner
  testkit::At(FIRST_MENU_WAITING_FRAME + 4, [] { testkit::CloseWindow(); });

  RunMatchMenu(MENU_PAUSE);

  EXPECT_EQ(testkit::FrameCount(), FIRST_MENU_WAITING_FRAME + 4);
  EXPECT_TRUE(testkit::SoundsPlayed().empty());
  EXPECT_EQ(PendingRequest(), "none");
  EXPECT_FALSE(testkit::Ended());
}

// Escape closes the pause menu as a right-click does; Ctrl+N leaves either
// menu for a new match with the sides of the last one, the kept one left.
TEST_F(ResultTest, EscapeClosesThePauseMenuAndCtrlNStartsANewMatchFromEither) {
  const struct {
    int kind, key, modifiers;
    const char* request;
    bool closes;
  } cases[] = {
      {MENU_PAUSE, KEY_ESCAPE, 0, "none", true},
      {MENU_END_OF_MATCH, KEY_ESCAPE, 0, "none", false},
      {MENU_PAUSE, KEY_N, KEYMOD_CTRL, "setup mode 1 seats 2", true},
      {MENU_END_OF_MATCH, KEY_N, KEYMOD_CTRL, "setup mode 1 seats 2", true},
      {MENU_PAUSE, KEY_N, 0, "none", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " key " + std::to_string(c.key));
    Restart();
    LastMatchSeats = SEAT_HUMAN_WHITE;
    testkit::At(FIRST_MENU_WAITING_FRAME, [c] { testkit::PressKey(c.key, c.modifiers); });
    testkit::At(FIRST_MENU_WAITING_FRAME + 20, [] { testkit::CloseWindow(); });

    RunMatchMenu(c.kind, EndPositionWithCounts(3, 3));

    std::string request = PendingRequest();
    if (ScreenRequested()) {
      ScreenRequest taken = TakeScreenRequest();
      request += " seats " + std::to_string(taken.seats);
    }
    EXPECT_EQ(request, c.request);
    EXPECT_EQ(testkit::FrameCount() < FIRST_MENU_WAITING_FRAME + 20, c.closes);
    EXPECT_TRUE(testkit::SoundsPlayed().empty());
  }
}

}  // namespace
