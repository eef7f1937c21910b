// The match loop on the test kit: the opening fade, turns, passes, the turn
// orb's change, the two ways a match ends, the Q and Z keys, a closing window,
// and whole matches driven by scripted clicks.
#include <string>
#include <vector>

#include "../support/frame_checks.h"
#include "board/rules.h"
#include "flow_testing.h"
#include "game_fixture.h"

namespace {

const char* const RESULT_PLATES[] = {"image/winblack.img", "image/winwhite.img",
                                     "image/windraw.img"};

bool DrawsAlpha(const testkit::Frame& frame, const char* path) {
  for (const auto& call : frame.DrawsOf(path))
    if (call.blendMode == BLEND_ALPHA) return true;
  return false;
}

bool ShowsResult(const testkit::Frame& frame) {
  for (const char* plate : RESULT_PLATES)
    if (frame.Draws(plate)) return true;
  return false;
}

// What a frame shows, told from what it draws.
std::string KindOf(const testkit::Frame& frame) {
  if (ShowsResult(frame)) return "result";
  if (frame.Draws("image/plateplay.img")) return "menu";
  if (frame.Draws("image/totalblack.img")) return "fade-black";
  if (frame.Draws("image/totalwhite.img")) return "fade-white";
  bool bar = frame.Draws("image/bargreen.img");
  if (DrawsAlpha(frame, "image/blackorb.img") || DrawsAlpha(frame, "image/whiteorb.img"))
    return bar ? "orb+bar" : "orb";
  return bar ? "move" : "scene";
}

// The kinds of all frames so far, runs of one kind written "kind*count".
std::string Summary() {
  std::string text;
  const auto& frames = testkit::Frames();
  for (size_t i = 0; i < frames.size();) {
    std::string kind = KindOf(frames[i]);
    size_t end = i;
    while (end < frames.size() && KindOf(frames[end]) == kind) ++end;
    if (!text.empty()) text += " ";
    text += kind;
    if (end - i > 1) text += "*" + std::to_string(end - i);
    i = end;
  }
  return text;
}

bool AnyResultShown() {
  for (const auto& frame : testkit::Frames())
    if (ShowsResult(frame)) return true;
  return false;
}

bool LastFrameShowsResult() {
  return testkit::FrameCount() > 0 && ShowsResult(testkit::Frames().back());
}

// The menu's plates at full strength: it waits for a choice.
bool LastFrameWaitsForAPlate() {
  if (testkit::FrameCount() == 0) return false;
  const auto& frame = testkit::Frames().back();
  return frame.Draws("image/plateplay.img") &&
         frame.Find("image/plateplay.img").blendMode == BLEND_NONE;
}

std::string Alpha(int alpha) {
  return " alpha " + std::to_string(alpha);
}

// The game polls the mouse for a human's move (the computer's draws poll too,
// but never in a human's turn).
std::function<bool()> HumanIsAsked(int seats) {
  return [seats] {
    int toMove = OrbPlayer;
    bool human = seats == SEAT_HUMANS || (seats == SEAT_HUMAN_BLACK) == (toMove == PLAYER_BLACK);
    return human && Player::Idle();
  };
}

class MatchLoopTest : public GameTest {
 protected:
  // Shuts the window once the result screen has shown its first frame.
  static void CloseWhenResultShows() {
    testkit::OnProcessMessage([](long) {
      if (LastFrameShowsResult()) testkit::CloseWindow();
    });
  }

  // The scene shows a position a match can hold: the stones of its start,
  // with every stone a move dropped or turned in its new colour.
  static bool SceneIsSettled() {
    return SceneCellsHolding(CELL_BLACK) == ShownBlackCount &&
           SceneCellsHolding(CELL_WHITE) == ShownWhiteCount;
  }
};

// Fade frames of the opening are 0 to 24, the plain frame 25, the first scan 26.
constexpr int FADE_FRAMES = 25;
constexpr int FIRST_SCAN = 26;
constexpr int MOVE_FRAMES = 15;

TEST_F(MatchLoopTest, OpeningFadeUsesThePlateOfTheHumansColour) {
  struct Case {
    int seats;
    const char* plate;
    const char* other;
  };
  const Case cases[] = {{SEAT_HUMANS, "image/totalblack.img", "image/totalwhite.img"},
                        {SEAT_HUMAN_BLACK, "image/totalblack.img", "image/totalwhite.img"},
                        {SEAT_HUMAN_WHITE, "image/totalwhite.img", "image/totalblack.img"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seats " + std::to_string(c.seats));
    Restart();
    testkit::At(FIRST_SCAN + 1, [] { testkit::CloseWindow(); });

    EXPECT_EQ(RunMatch(MatchFrom(), c.seats), MatchEnd::ProgramClosing);

    ASSERT_EQ(testkit::FrameCount(), FIRST_SCAN + 1);
    for (int k = 0; k < FADE_FRAMES; ++k) {
      SCOPED_TRACE("fade frame " + std::to_string(k));
      const auto& frame = testkit::FrameAt(k);
      EXPECT_EQ(frame.Find(c.plate).Text(),
                std::string("image ") + c.plate + " at (0, 0)" + Alpha(245 - 10 * k));
      EXPECT_GT(frame.IndexOf(c.plate), frame.IndexOf("image/blackorb.img"));  // over the scene
      EXPECT_EQ(BlendedDraws(frame), std::vector<std::string>{frame.Find(c.plate).Text()});
      EXPECT_FALSE(frame.Draws(c.other));
      EXPECT_EQ(frame.waitAfterMs, 30);
    }
    for (int k = FADE_FRAMES; k <= FIRST_SCAN; ++k) {
      SCOPED_TRACE("frame " + std::to_string(k));
      EXPECT_EQ(KindOf(testkit::FrameAt(k)), "scene");
      EXPECT_EQ(testkit::FrameAt(k).waitAfterMs, 0);
      EXPECT_EQ(testkit::FrameAt(k).Find("image/blackorb.img").Text(),
                "image image/blackorb.img at (304, 213) transparent");
    }
  }
}

TEST_F(MatchLoopTest, ComputerMovesRightAfterTheFadeWhileAHumanIsWaitedFor) {
  struct Case {
    int seats;
    const char* summary;
  };
  const Case cases[] = {{SEAT_HUMAN_WHITE, "fade-white*25 scene*2 move"},
                        {SEAT_HUMAN_BLACK, "fade-black*25 scene*2"},
                        {SEAT_HUMANS, "fade-black*25 scene*2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seats " + std::to_string(c.seats));
    Restart();
    // The frame after the scan's ends it, or the game waiting for a click.
    testkit::At(FIRST_SCAN + 2, [] { testkit::CloseWindow(); });
    Player player({{HumanIsAsked(c.seats), [] { testkit::CloseWindow(); }}});

    EXPECT_EQ(RunMatch(MatchFrom(), c.seats), MatchEnd::ProgramClosing);

    EXPECT_EQ(Summary(), c.summary);
    if (c.seats == SEAT_HUMAN_WHITE) {
      // The first frame of black's drop-in.
      testkit::DrawCall stone = StretchedDraw(testkit::FrameAt(FIRST_SCAN + 1), "image/black.img");
      EXPECT_EQ(stone.x2 - stone.x1, 326);
    }
  }
}

TEST_F(MatchLoopTest, PassesChangeTheOrbWithoutTheBarAndTwoInARowEndTheMatch) {
  // Black has no move; white can play (0,2), after which black has none again
  // and then white has none either.
  EmptyHexagon();
  Put({{0, 0}}, CELL_WHITE);
  Put({{0, 1}}, CELL_BLACK);
  testkit::OnProcessMessage([this](long) {
    if (LastFrameShowsResult()) testkit::CloseWindow();
    if (OrbPlayer == PLAYER_WHITE && LegalOnScene(0, 2)) {
      ScreenPoint centre = CellCentre(0, 2);
      testkit::SetMouse(centre.x, centre.y);
      testkit::Tap(MOUSE_LEFT);
    }
  });

  EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMANS), MatchEnd::ProgramClosing);

  // Black passes, white moves, black passes (no end), white passes: the result
  // comes before that last pass's orb change.
  EXPECT_EQ(Summary(),
            "fade-black*25 scene*2 orb*8 scene move*15 orb+bar*8 scene orb*8 scene result");
  const int passOrb = FIRST_SCAN + 1;
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("orb frame " + std::to_string(k));
    const auto& frame = testkit::FrameAt(passOrb + k);
    EXPECT_EQ(frame.Find("image/whiteorb.img").Text(),
              "image image/whiteorb.img at (304, 213) transparent" + Alpha(8 + 30 * k));
    EXPECT_EQ(frame.Find("image/blackorb.img").Text(),
              "image image/blackorb.img at (304, 213) transparent");
    EXPECT_LT(frame.IndexOf("image/blackorb.img"), frame.IndexOf("image/whiteorb.img"));
    EXPECT_FALSE(frame.Draws("image/bargreen.img"));
    EXPECT_EQ(BlendedDraws(frame),
              std::vector<std::string>{frame.Find("image/whiteorb.img").Text()});
    EXPECT_EQ(frame.waitAfterMs, 30);
  }
  // White's scan shows white's orb: the turn has changed.
  EXPECT_EQ(testkit::FrameAt(passOrb + 8).Find("image/whiteorb.img").Text(),
            "image image/whiteorb.img at (304, 213) transparent");
  const int moveOrb = passOrb + 8 + 1 + MOVE_FRAMES;
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("orb frame after the move " + std::to_string(k));
    const auto& frame = testkit::FrameAt(moveOrb + k);
    EXPECT_EQ(frame.Find("image/bargreen.img").Text(),
              "image image/bargreen.img at (143, 464) transparent" + Alpha(255 - 30 * k));
    const std::string orb =
        "image image/blackorb.img at (304, 213) transparent" + Alpha(8 + 30 * k);
    EXPECT_EQ(frame.DrawsOf("image/blackorb.img").back().Text(), orb);
    EXPECT_EQ(BlendedDraws(frame),
              (std::vector<std::string>{frame.Find("image/bargreen.img").Text(), orb}));
  }
  EXPECT_TRUE(testkit::Frames().back().Draws("image/winwhite.img"));
  EXPECT_EQ(SceneStones.At(0, 1), CELL_WHITE);
}

TEST_F(MatchLoopTest, FilledBoardEndsTheMatchAfterTheLastOrbChange) {
  // Black's only move, the corner (0,0), fills the 60th cell.
  FillHexagon(CELL_BLACK);
  Put({{0, 0}}, CELL_EMPTY);
  Put({{0, 1}}, CELL_WHITE);
  CloseWhenResultShows();

  EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMAN_WHITE), MatchEnd::ProgramClosing);

  EXPECT_EQ(Summary(), "fade-white*25 scene*2 move*15 orb+bar*8 result");
  EXPECT_EQ(ShownBlackCount + ShownWhiteCount, 60);
  EXPECT_TRUE(testkit::Frames().back().Draws("image/winblack.img"));
  EXPECT_TRUE(testkit::RandomBounds().empty());  // a corner needs no draw
}

TEST_F(MatchLoopTest, HoldingZAsksNobodyUntilReleasedThenTheSamePlayerMoves) {
  const int released = 40;
  for (int seats : {SEAT_HUMANS, SEAT_HUMAN_WHITE}) {
    SCOPED_TRACE("seats " + std::to_string(seats));
    Restart();
    // The human holds the button on a legal cell throughout; the computer
    // would move at once.
    ScreenPoint legal = CellCentre(2, 3);
    testkit::SetMouse(legal.x, legal.y);
    testkit::HoldButtons(MOUSE_LEFT);
    testkit::HoldKey(KEY_Z, true);
    testkit::At(released, [] { testkit::HoldKey(KEY_Z, false); });
    testkit::At(released + 1, [] { testkit::CloseWindow(); });

    EXPECT_EQ(RunMatch(MatchFrom(), seats), MatchEnd::ProgramClosing);

    // Every cycle while Z is held shows black's scan and nothing else.
    std::string plate = seats == SEAT_HUMAN_WHITE ? "fade-white" : "fade-black";
    EXPECT_EQ(Summary(), plate + "*25 scene*15 move");
    testkit::DrawCall stone = StretchedDraw(testkit::FrameAt(released), "image/black.img");
    EXPECT_EQ(stone.x2 - stone.x1, 326);
    // The human's move, taken after the release.
    if (seats == SEAT_HUMANS) {
      EXPECT_EQ(SceneStones.At(2, 3), CELL_BLACK);
    }
  }
}

// A pass goes ahead whether Z is held or not; while Z is held every cycle
// reaches the turn's end, so Q then ends the program at once.
TEST_F(MatchLoopTest, KeysDuringPassesAndWhileZIsHeld) {
  struct Case {
    const char* name;
    bool blackMustPass;
    bool zHeld;
    int qFrame;      // -1: never
    int closeFrame;  // -1: never
    const char* summary;
    int toMoveAtEnd;
    MatchEnd end;
  };
  const Case cases[] = {
      {"Z held while black passes: the pass and its orb go ahead", true, true, -1, 40,
       "fade-black*25 scene*2 orb*8 scene*5", PLAYER_WHITE, MatchEnd::ProgramClosing},
      {"Q pressed during a pass's orb change", true, false, 30, -1, "fade-black*25 scene*2 orb*8",
       PLAYER_WHITE, MatchEnd::QuitKey},
      {"Q pressed while Z holds a human's turn", false, true, 30, -1, "fade-black*25 scene*5",
       PLAYER_BLACK, MatchEnd::QuitKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.blackMustPass) {
      // Black has no move; white can play (0,2).
      EmptyHexagon();
      Put({{0, 0}}, CELL_WHITE);
      Put({{0, 1}}, CELL_BLACK);
    }
    testkit::HoldKey(KEY_Z, c.zHeld);
    if (c.qFrame >= 0) testkit::At(c.qFrame, [] { testkit::HoldKey(KEY_Q, true); });
    if (c.closeFrame >= 0) testkit::At(c.closeFrame, [] { testkit::CloseWindow(); });
    Player player({{Player::Idle, [] { testkit::CloseWindow(); }}});  // white waited for

    EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMANS), c.end);

    EXPECT_EQ(Summary(), c.summary);
    EXPECT_EQ(OrbPlayer, c.toMoveAtEnd);
    EXPECT_FALSE(AnyResultShown());
    EXPECT_EQ(PendingRequest(), c.end == MatchEnd::QuitKey ? "quit" : "none");
  }
}

TEST_F(MatchLoopTest, QHeldWhenATurnEndsClosesTheProgramWithoutAResult) {
  struct Case {
    const char* name;
    int seats;
    int pressFrame, releaseFrame;  // -1: never
    const char* summary;
    MatchEnd end;
  };
  const Case cases[] = {
      {"held when the match starts", SEAT_HUMANS, 0, -1, "fade-black*25 scene", MatchEnd::QuitKey},
      {"held during the computer's move", SEAT_HUMAN_WHITE, 30, -1,
       "fade-white*25 scene*2 move*15 orb+bar*8", MatchEnd::QuitKey},
      {"released before the turn ends", SEAT_HUMAN_WHITE, 30, 35,
       "fade-white*25 scene*2 move*15 orb+bar*8 scene", MatchEnd::ProgramClosing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    testkit::At(c.pressFrame, [] { testkit::HoldKey(KEY_Q, true); });
    if (c.releaseFrame >= 0) testkit::At(c.releaseFrame, [] { testkit::HoldKey(KEY_Q, false); });
    // Otherwise waiting for the human at white's first turn: close then.
    Player player({{HumanIsAsked(c.seats), [] { testkit::CloseWindow(); }}});

    EXPECT_EQ(RunMatch(MatchFrom(), c.seats), c.end);

    EXPECT_EQ(Summary(), c.summary);
    EXPECT_FALSE(AnyResultShown());
    EXPECT_EQ(PendingRequest(), c.end == MatchEnd::QuitKey ? "quit" : "none");
  }
}

TEST_F(MatchLoopTest, QIsNotReadWhileAHumanIsAsked) {
  ScreenPoint legal = CellCentre(2, 3);
  // Q goes down as the scan's frame is shown, while the human is asked; the
  // click comes after the game has kept asking for a while with Q held.
  testkit::At(FIRST_SCAN + 1, [] { testkit::HoldKey(KEY_Q, true); });
  int idlePolls = 0;
  testkit::OnProcessMessage([&, legal](long) {
    if (Player::Latest().index != FIRST_SCAN || ++idlePolls != 20) return;
    testkit::SetMouse(legal.x, legal.y);
    testkit::Tap(MOUSE_LEFT);
  });

  EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMANS), MatchEnd::QuitKey);

  EXPECT_EQ(Summary(), "fade-black*25 scene*2 move*15 orb+bar*8");
  EXPECT_EQ(SceneStones.At(2, 3), CELL_BLACK);
  EXPECT_EQ(PendingRequest(), "quit");
}

TEST_F(MatchLoopTest, ClosingTheWindowEndsEverything) {
  struct Case {
    const char* name;
    int seats;
    int closeFrame;  // -1: close while waiting for the human
    int frames;      // presented in all
  };
  const Case cases[] = {
      {"during the opening fade", SEAT_HUMANS, 10, 11},  // the plain frame has no check
      {"while the human is waited for", SEAT_HUMANS, -1, FIRST_SCAN + 1},
      {"during the computer's move", SEAT_HUMAN_WHITE, 30, 30},
      {"during the turn orb's change", SEAT_HUMAN_WHITE, 44, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::vector<Player::Step> steps;
    if (c.closeFrame >= 0) {
      testkit::At(c.closeFrame, [] { testkit::CloseWindow(); });
    } else {
      steps.push_back({Player::Idle, [] { testkit::CloseWindow(); }});
    }
    Player player(steps);

    EXPECT_EQ(RunMatch(MatchFrom(), c.seats), MatchEnd::ProgramClosing);

    EXPECT_EQ(testkit::FrameCount(), c.frames);
    EXPECT_FALSE(AnyResultShown());
    EXPECT_TRUE(SceneIsSettled());
  }
  // The change of turn still follows a cut-short orb change.
  EXPECT_EQ(OrbPlayer, PLAYER_WHITE);
}

// Q held while the plate is chosen changes nothing: the screen asked for wins.
TEST_F(MatchLoopTest, PlateChosenInThePauseMenuLeavesTheMatchForTheScreenAsked) {
  for (bool qHeld : {false, true}) {
    SCOPED_TRACE(qHeld ? "Q held" : "Q up");
    Restart();
    bool opened = false;
    testkit::OnProcessMessage([&opened, qHeld](long) {
      if (!opened && testkit::FrameCount() == FIRST_SCAN + 1) {
        opened = true;
        testkit::Tap(MOUSE_RIGHT);
      }
      if (LastFrameWaitsForAPlate()) {
        if (qHeld) testkit::HoldKey(KEY_Q, true);
        testkit::SetMouse(150, 320);  // the play-again plate's hot spot
        testkit::Tap(MOUSE_LEFT);
      }
    });

    EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMANS), MatchEnd::ScreenAsked);

    EXPECT_TRUE(ScreenRequested());
    EXPECT_FALSE(testkit::Ended());               // the program goes on with the screen asked for
    EXPECT_EQ(SceneCellsHolding(CELL_BLACK), 3);  // the three first stones: no move
    EXPECT_EQ(testkit::SoundsPlayed().front(), "sound/appear.eff background");
  }
}

// A right-click asks for the pause menu: its sound starts before its first
// frame. With a left-click on a legal cell in the same look, the move's
// frames come first, the menu opens over the settled stones, and the orb
// changes hands after it.
TEST_F(MatchLoopTest, PauseMenuOpensWithItsSoundAfterAMoveAskedForInTheSameLook) {
  struct Case {
    const char* name;
    int buttons;
    int menuFrame;  // the menu's first frame
  };
  const Case cases[] = {
      {"right button", MOUSE_RIGHT, FIRST_SCAN + 1},
      {"both buttons on a legal cell", MOUSE_LEFT | MOUSE_RIGHT, FIRST_SCAN + 1 + MOVE_FRAMES}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ScreenPoint legal = CellCentre(2, 3);
    testkit::At(FIRST_SCAN + 1, [legal, buttons = c.buttons] {
      testkit::SetMouse(legal.x, legal.y);
      testkit::Tap(buttons);
    });
    testkit::OnProcessMessage([](long) {
      if (LastFrameWaitsForAPlate()) testkit::CloseWindow();
    });

    EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMANS), MatchEnd::ProgramClosing);

    ASSERT_GT(testkit::FrameCount(), c.menuFrame);
    for (int k = FIRST_SCAN + 1; k < c.menuFrame; ++k)
      EXPECT_EQ(KindOf(testkit::FrameAt(k)), "move") << "frame " << k;
    const auto& menu = testkit::FrameAt(c.menuFrame);
    EXPECT_EQ(menu.sounds, std::vector<std::string>{"sound/appear.eff background"});
    EXPECT_EQ(KindOf(menu), "menu");
    bool moved = c.buttons & MOUSE_LEFT;
    EXPECT_EQ(menu.DrawsOf("image/black.img").size(),
              moved ? 6u : 4u);  // three, four or the centre
    EXPECT_EQ(OrbPlayer, moved ? PLAYER_WHITE : PLAYER_BLACK);
  }
}

TEST_F(MatchLoopTest, PlateChosenAfterTheResultLeavesTheMatchForTheScreenAsked) {
  // Neither side can move: two passes end the match at once.
  EmptyHexagon();
  Put({{0, 0}}, CELL_WHITE);
  testkit::OnProcessMessage([](long) {
    if (LastFrameWaitsForAPlate()) {
      testkit::SetMouse(150, 320);
      testkit::Tap(MOUSE_LEFT);
    }
  });

  EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMAN_BLACK), MatchEnd::ScreenAsked);

  EXPECT_TRUE(ScreenRequested());
  EXPECT_FALSE(testkit::Ended());
  EXPECT_TRUE(AnyResultShown());
}

TEST_F(MatchLoopTest, WholeMatchOfClicksAgainstTheComputerRunsToItsEnd) {
  // Offsets into a cell's hit region, from its origin: corners of the inner
  // part and of both side parts, and the middle.
  const ScreenPoint spots[] = {{3, -5}, {28, 34}, {-3, 3}, {2, 28}, {29, 3}, {34, 28}, {16, 16}};
  int clicks = 0;
  bool pressedLastTime = false;
  testkit::OnProcessMessage([&](long) {
    if (LastFrameShowsResult()) testkit::CloseWindow();
    if (OrbPlayer != PLAYER_BLACK) return;
    for (CellPlace legal : LegalMoves(SceneStones, PLAYER_BLACK)) {
      ScreenPoint origin = CellOrigin(legal.row, legal.column);
      const ScreenPoint& spot = spots[clicks % 7];
      testkit::SetMouse(origin.x + spot.x, origin.y + spot.y);
      // Every other look, so that each press is seen released in between.
      pressedLastTime = !pressedLastTime;
      if (pressedLastTime) {
        testkit::Tap(MOUSE_LEFT);
        ++clicks;
      }
      return;
    }
  });

  EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMAN_BLACK), MatchEnd::ProgramClosing);

  ASSERT_TRUE(LastFrameShowsResult());
  // Every move added one stone, dropped by the side whose turn it was.
  int blackMoves = 0, whiteMoves = 0;
  for (const auto& frame : testkit::Frames()) {
    // A move's first frame: the stone is drawn 326 pixels wide.
    for (const auto& call : frame.calls) {
      if (call.op != testkit::Op::Stretched || call.x2 - call.x1 != 326) continue;
      if (call.path == "image/black.img")
        ++blackMoves;
      else
        ++whiteMoves;
    }
  }
  EXPECT_GT(blackMoves, 5);
  EXPECT_GT(whiteMoves, 5);
  EXPECT_EQ(blackMoves + whiteMoves, ShownBlackCount + ShownWhiteCount - 6);
  EXPECT_EQ(static_cast<int>(testkit::SoundsPlayed().size()), blackMoves + whiteMoves);
  // The winner's plate, from the counts shown last.
  const char* plate = ShownBlackCount > ShownWhiteCount   ? "image/winblack.img"
                      : ShownWhiteCount > ShownBlackCount ? "image/winwhite.img"
                                                          : "image/windraw.img";
  EXPECT_TRUE(testkit::Frames().back().Draws(plate));
  // It ended for a reason: a full board, or no move left for either side.
  if (ShownBlackCount + ShownWhiteCount != 60) {
    for (int player : {PLAYER_BLACK, PLAYER_WHITE})
      EXPECT_TRUE(LegalMoves(SceneStones, player).empty()) << "player " << player;
  }
}

// Fast play: every animation at half its frames (the opening fade 13, a move
// 8, the orb's change 4), and the same pass-and-move match as at normal speed.
TEST_F(MatchLoopTest, FastAnimationsHalveTheFramesOfTheOpeningTheMoveAndThePass) {
  EmptyHexagon();
  Put({{0, 0}}, CELL_WHITE);
  Put({{0, 1}}, CELL_BLACK);
  SetFastAnimations(true);
  testkit::OnProcessMessage([this](long) {
    if (LastFrameShowsResult()) testkit::CloseWindow();
    if (OrbPlayer == PLAYER_WHITE && LegalOnScene(0, 2)) {
      ScreenPoint centre = CellCentre(0, 2);
      testkit::SetMouse(centre.x, centre.y);
      testkit::Tap(MOUSE_LEFT);
    }
  });

  EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMANS), MatchEnd::ProgramClosing);

  EXPECT_EQ(Summary(),
            "fade-black*13 scene*2 orb*4 scene move*8 orb+bar*4 scene orb*4 scene result");
  // The fade and the orb's change end on their last values, as at normal speed.
  EXPECT_EQ(testkit::FrameAt(12).Find("image/totalblack.img").alpha, 5);
  EXPECT_EQ(testkit::FrameAt(18).DrawsOf("image/whiteorb.img").back().alpha, 8 + 30 * 7);
  // The move's first frame is the normal second one: the stone 248 pixels wide.
  testkit::DrawCall stone = StretchedDraw(testkit::FrameAt(20), "image/white.img");
  EXPECT_EQ(stone.x2 - stone.x1, 248);
  EXPECT_EQ(SceneStones.At(0, 1), CELL_WHITE);
}

// A click made while a move animates: dropped at normal speed, as ever; in
// fast play kept, and played as soon as the next human turn begins when its
// cell is legal there, else forgotten.
TEST_F(MatchLoopTest, InFastPlayAClickMadeWhileAMoveAnimatesIsPlayedNextTurn) {
  Match afterBlack;
  afterBlack.Apply(Ply::Move(PLAYER_BLACK, 2, 3));
  const CellPlace whiteCell = afterBlack.LegalMoves().front();
  const struct {
    bool fast;
    CellPlace kept;  // where the click during black's move is made
    const char* summary;
    int keptCellAfter;
  } cases[] = {
      {false, whiteCell, "fade-black*25 scene*2 move*15 orb+bar*8 scene", CELL_EMPTY},
      {true, whiteCell, "fade-black*13 scene*2 move*8 orb+bar*4 scene move*8 orb+bar*4 scene",
       CELL_WHITE},
      // Black's own cell: taken by then, so the click is forgotten.
      {true, {2, 3}, "fade-black*13 scene*2 move*8 orb+bar*4 scene", CELL_BLACK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fast ? "fast" : "normal") + " click on " +
                 std::to_string(c.kept.row) + "," + std::to_string(c.kept.column));
    Restart();
    SetFastAnimations(c.fast);
    const int firstScan = c.fast ? 14 : FIRST_SCAN;
    // Black's move at its scan; the click two frames into that move.
    testkit::At(firstScan + 1, [] {
      ScreenPoint black = CellCentre(2, 3);
      testkit::SetMouse(black.x, black.y);
      testkit::Tap(MOUSE_LEFT);
    });
    testkit::At(firstScan + 3, [&c] {
      ScreenPoint kept = CellCentre(c.kept.row, c.kept.column);
      testkit::SetMouse(kept.x, kept.y);
      testkit::Tap(MOUSE_LEFT);
    });
    // Closed once the game waits for a human: asking again and again with
    // nothing presented (a move played asks once and then animates).
    int presentsBefore = -1, asksWithoutPresent = 0;
    testkit::OnProcessMessage([&](long) {
      int presents = testkit::FrameCount();
      asksWithoutPresent = presents == presentsBefore ? asksWithoutPresent + 1 : 0;
      presentsBefore = presents;
      if (asksWithoutPresent >= 3) testkit::CloseWindow();
    });
    EXPECT_EQ(RunMatch(MatchFrom(), SEAT_HUMANS), MatchEnd::ProgramClosing);

    EXPECT_EQ(Summary(), c.summary);
    EXPECT_EQ(SceneStones.At(c.kept.row, c.kept.column), c.keptCellAfter);
    EXPECT_FALSE(KeptClick.has_value());
    testkit::OnProcessMessage(nullptr);
  }
}

}  // namespace
