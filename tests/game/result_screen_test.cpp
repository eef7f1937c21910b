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

TEST_F(ResultTest, HotSpotsHaveInclusiveEdgesAndOnlyThemShowTheHoverMark) {
  struct Case {
    int x, y, plate;  // 0: none
  };
  const std::vector<Case> cases = {
      {143, 320, 0}, {144, 320, 1}, {175, 320, 1}, {176, 320, 0}, {160, 307, 0}, {160, 308, 1},
      {160, 339, 1}, {160, 340, 0}, {303, 320, 0}, {304, 308, 2}, {335, 339, 2}, {336, 320, 0},
      {463, 320, 0}, {464, 308, 3}, {495, 339, 3}, {496, 320, 0}, {304, 320, 2}, {335, 320, 2},
      {320, 307, 0}, {320, 308, 2}, {320, 339, 2}, {320, 340, 0}, {464, 320, 3}, {495, 320, 3},
      {480, 307, 0}, {480, 308, 3}, {480, 339, 3}, {480, 340, 0}, {144, 339, 1}, {175, 308, 1},
      {100, 260, 0},  // on a plate, off its hot spot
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

TEST_F(ResultTest, AClickOutsideTheHotSpotsDoesNothing) {
  testkit::At(FIRST_MENU_WAITING_FRAME, [] { ClickAt(143, 320); });
  testkit::At(FIRST_MENU_WAITING_FRAME + 2,
              [] { ClickAt(130, 270); });  // on the plate, off its hot spot
  testkit::At(FIRST_MENU_WAITING_FRAME + 4, [] { testkit::CloseWindow(); });

  RunMatchMenu(MENU_PAUSE);

  EXPECT_EQ(testkit::FrameCount(), FIRST_MENU_WAITING_FRAME + 4);
  EXPECT_TRUE(testkit::SoundsPlayed().empty());
  EXPECT_EQ(PendingRequest(), "none");
  EXPECT_FALSE(testkit::Ended());
}

}  // namespace
