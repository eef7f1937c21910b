// Match setup: the side-choice screen and the start of a new match.
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "flow_testing.h"
#include "settings/settings.h"

namespace {

// Frames 0-24 fade the side-choice picture in; the choosing loop starts at frame 25.
const int FIRST_CHOOSING_FRAME = 25;
// The picture, with the level's name in the bottom strip's slot.
std::string ChoiceBase(const std::string& level) {
  return "back\nclear\nimage image/choice.img at (0, 0)\nimage image/level" + level +
         ".img at (441, 434) transparent\n";
}
const std::string CHOICE_BASE = ChoiceBase("classic");
const std::string BLACK_FRAME =
    "rect (0, 0, 4, 420) color 00FF00 filled\nrect (0, 0, 320, 4) color 00FF00 filled\n"
    "rect (0, 416, 192, 420) color 00FF00 filled\nrect (316, 0, 320, 331) color 00FF00 filled\n"
    "rect (188, 327, 320, 331) color 00FF00 filled\nrect (188, 327, 192, 420) color 00FF00 "
    "filled\n";
const std::string WHITE_FRAME =
    "rect (321, 0, 325, 331) color 00FF00 filled\nrect (321, 327, 451, 331) color 00FF00 filled\n"
    "rect (447, 332, 451, 420) color 00FF00 filled\nrect (447, 416, 640, 420) color 00FF00 filled\n"
    "rect (321, 0, 640, 4) color 00FF00 filled\nrect (636, 0, 640, 420) color 00FF00 filled\n";
const std::string RANDOM_FRAME =
    "rect (193, 332, 446, 420) color 00FF00 outline\nrect (194, 333, 445, 419) color 00FF00 "
    "outline\n"
    "rect (195, 334, 444, 418) color 00FF00 outline\nrect (196, 335, 443, 417) color 00FF00 "
    "outline\n"
    "rect (197, 336, 442, 416) color 00FF00 outline\n";

enum { STRIP = 0, BLACK = 1, RANDOM = 2, WHITE = 3 };

std::string HighlightOf(int region) {
  switch (region) {
    case BLACK:
      return BLACK_FRAME;
    case WHITE:
      return WHITE_FRAME;
    case RANDOM:
      return RANDOM_FRAME;
    default:
      return "";
  }
}

using MatchSetupTest = ScreenTest;

TEST_F(MatchSetupTest, SideChoiceFadesInFromBlackThenWaitsWithoutPause) {
  testkit::At(FIRST_CHOOSING_FRAME + 1, [] { testkit::CloseWindow(); });
  SetUpMatch(Mode::Computer);

  for (int frame = 0; frame < FIRST_CHOOSING_FRAME; ++frame) {
    EXPECT_EQ(testkit::FrameAt(frame).Text(), CHOICE_BASE +
                                                  "image image/totalblack.img at (0, 0) alpha " +
                                                  std::to_string(240 - 10 * frame) + "\n");
    EXPECT_EQ(testkit::FrameAt(frame).waitAfterMs, 30);
  }
  EXPECT_EQ(testkit::FrameAt(FIRST_CHOOSING_FRAME).Text(), CHOICE_BASE + BLACK_FRAME);
  EXPECT_EQ(testkit::FrameAt(FIRST_CHOOSING_FRAME).waitAfterMs, 0);
}

TEST_F(MatchSetupTest, RegionsHaveTheirEdgesAndEveryChangeOfRegionSounds) {
  struct Case {
    int x, y, region;
  };
  const std::vector<Case> cases = {
      {0, 0, BLACK},
      {320, 331, BLACK},
      {321, 331, WHITE},
      {192, 332, BLACK},
      {193, 332, RANDOM},
      {446, 420, RANDOM},
      {447, 420, WHITE},
      {446, 421, STRIP},
      {0, 479, STRIP},
      {639, 421, STRIP},
      {639, 420, WHITE},
      {192, 420, BLACK},
      {193, 420, RANDOM},
      {0, 420, BLACK},
      {0, 421, STRIP},
      {446, 332, RANDOM},
      {447, 332, WHITE},
      {193, 331, BLACK},
      {446, 331, WHITE},
      {320, 0, BLACK},
      {321, 0, WHITE},
      {639, 0, WHITE},
      {639, 479, STRIP},
      {320, 332, RANDOM},
      {100, 450, STRIP},
      // Off the picture, in the window's letterbox: no region is lit.
      {0, 0, BLACK},
      {-1, 100, STRIP},
      {100, -1, STRIP},
      {320, 480, STRIP},
      {640, 0, STRIP},
      {640, 300, STRIP},
      {-1, 421, STRIP},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    testkit::At(FIRST_CHOOSING_FRAME + i, [c = cases[i]] { testkit::SetMouse(c.x, c.y); });
  // A click in the bottom strip takes no side: it moves to the next level.
  testkit::At(FIRST_CHOOSING_FRAME + cases.size(), [] { ClickAt(300, 421); });
  testkit::At(FIRST_CHOOSING_FRAME + cases.size() + 3, [] { testkit::CloseWindow(); });

  SetUpMatch(Mode::Computer);

  std::vector<int> expectedSounds;
  int previous = STRIP;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    int frame = FIRST_CHOOSING_FRAME + static_cast<int>(i);
    EXPECT_EQ(testkit::FrameAt(frame).Text(), CHOICE_BASE + HighlightOf(c.region))
        << "at (" << c.x << ", " << c.y << ")";
    // Played after the frame's present, so kept with the next frame.
    if (c.region != previous) expectedSounds.push_back(frame + 1);
    previous = c.region;
  }
  // The click is read as the frame before it ends: its sound goes with its own frame.
  expectedSounds.push_back(FIRST_CHOOSING_FRAME + static_cast<int>(cases.size()));
  EXPECT_EQ(FramesWithSound("sound/on.eff background"), expectedSounds);
  EXPECT_TRUE(FramesWithSound("sound/menu.eff background").empty());
  EXPECT_EQ(testkit::FrameAt(FIRST_CHOOSING_FRAME + cases.size() + 2).Text(), ChoiceBase("casual"));
}

// Each click on the strip moves to the next level, weakest to strongest and
// round again: the
// name in the strip changes with the next frame, the region-change sound
// plays, the choice is kept in the settings, and no side is taken.
TEST_F(MatchSetupTest, TheStripsLevelControlMovesToTheNextLevel) {
  struct Step {
    int x, y;
    const char* name;
    ComputerLevel level;
  };
  const Step steps[] = {
      {320, 450, "casual", ComputerLevel::Casual}, {100, 450, "steady", ComputerLevel::Steady},
      {620, 470, "sharp", ComputerLevel::Sharp},   {320, 450, "strong", ComputerLevel::Strong},
      {0, 421, "master", ComputerLevel::Master},   {639, 479, "classic", ComputerLevel::Classic},
      {441, 434, "casual", ComputerLevel::Casual},
  };
  std::vector<ComputerLevel> levels;
  testkit::SetMouse(320, 450);
  // A click scripted for frame f is read as frame f - 1 ends: frame f shows its effect.
  auto clickFrame = [](size_t i) { return FIRST_CHOOSING_FRAME + 1 + 2 * static_cast<int>(i); };
  for (size_t i = 0; i < std::size(steps); ++i) {
    testkit::At(clickFrame(i), [s = steps[i]] { ClickAt(s.x, s.y); });
    testkit::At(clickFrame(i) + 1, [&levels] { levels.push_back(GameSettings.level); });
  }
  testkit::At(clickFrame(std::size(steps)), [] { testkit::CloseWindow(); });

  SetUpMatch(Mode::Computer);

  std::vector<int> expectedSounds;
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].name);
    EXPECT_EQ(testkit::FrameAt(clickFrame(i)).Text(), ChoiceBase(steps[i].name));
    EXPECT_EQ(testkit::FrameAt(clickFrame(i) - 1).Text(),
              ChoiceBase(i == 0 ? "classic" : steps[i - 1].name));
    ASSERT_LT(i, levels.size());
    EXPECT_EQ(levels[i], steps[i].level);
    expectedSounds.push_back(clickFrame(i));
  }
  EXPECT_EQ(FramesWithSound("sound/on.eff background"), expectedSounds);
  EXPECT_TRUE(FramesWithSound("sound/menu.eff background").empty());
}

// The level is shown from the first frame of the fade, whatever it is.
TEST_F(MatchSetupTest, TheStripShowsTheLevelChosenBefore) {
  GameSettings.level = ComputerLevel::Master;
  testkit::At(FIRST_CHOOSING_FRAME + 1, [] { testkit::CloseWindow(); });
  SetUpMatch(Mode::Computer);
  EXPECT_EQ(testkit::FrameAt(0).Text(),
            ChoiceBase("master") + "image image/totalblack.img at (0, 0) alpha 240\n");
  EXPECT_EQ(testkit::FrameAt(FIRST_CHOOSING_FRAME).Text(), ChoiceBase("master") + BLACK_FRAME);
}

TEST_F(MatchSetupTest, TheSideTakenZoomsItsStoneAndFadesToItsColour) {
  struct Case {
    int x, y;
    std::vector<int> random;  // queued draws
    const char* stone;
    std::array<int, 4> zoomOrigin;  // the rectangle at g = 0
    const char* plate;
    std::vector<int> bounds;  // RandomUpTo calls: the side's, then the scene set's
  };
  const Case cases[] = {
      {100, 100, {0}, "image/black.img", {127, 205, 190, 268}, "image/totalblack.img", {3}},
      {500, 100, {0}, "image/white.img", {452, 203, 515, 266}, "image/totalwhite.img", {3}},
      {300, 380, {0, 0}, "image/black.img", {127, 205, 190, 268}, "image/totalblack.img", {1, 3}},
      {300, 380, {1, 0}, "image/white.img", {452, 203, 515, 266}, "image/totalwhite.img", {1, 3}},
  };
  const int zoomStart = FIRST_CHOOSING_FRAME + 1;
  const int fadeStart = zoomStart + 32;
  const int matchStart = fadeStart + 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stone) + " from (" + std::to_string(c.x) + ", " +
                 std::to_string(c.y) + ")");
    Restart();
    testkit::QueueRandom(c.random);
    testkit::At(FIRST_CHOOSING_FRAME, [c] { ClickAt(c.x, c.y); });
    testkit::At(matchStart + 1, [] { testkit::CloseWindow(); });

    SetUpMatch(Mode::Computer);

    EXPECT_EQ(testkit::RandomBounds(), c.bounds);
    EXPECT_EQ(FramesWithSound("sound/menu.eff background"), (std::vector<int>{zoomStart}));
    for (int i = 0; i < 32; ++i) {
      int g = i * i;
      const auto& frame = testkit::FrameAt(zoomStart + i);
      auto [x1, y1, x2, y2] = c.zoomOrigin;
      EXPECT_EQ(frame.Text(), CHOICE_BASE + "stretched " + c.stone + " to (" +
                                  std::to_string(x1 - g) + ", " + std::to_string(y1 - g) + ", " +
                                  std::to_string(x2 + g) + ", " + std::to_string(y2 + g) +
                                  ") transparent\n");
      EXPECT_EQ(frame.waitAfterMs, 30);
    }
    // The fade lays the colour over the back buffer's picture without redrawing it.
    for (int i = 0; i < 8; ++i) {
      const auto& frame = testkit::FrameAt(fadeStart + i);
      EXPECT_EQ(frame.Text(), "back\nimage " + std::string(c.plate) + " at (0, 0) alpha " +
                                  std::to_string(45 + 30 * i) + "\n");
      EXPECT_EQ(frame.waitAfterMs, 30);
    }
    // The match opens from the same colour.
    EXPECT_EQ(testkit::FrameAt(matchStart).Find(c.plate).alpha, 245);
    EXPECT_EQ(SideChoicePreviousButtons, MOUSE_LEFT);
  }
}

// A click and a change of region in the same frame: the click's sound, zoom
// and fade come first, the region's sound after them; in a frame whose region
// did not change, only the click sounds.
TEST_F(MatchSetupTest, AClickInAFrameWhoseRegionChangedSoundsTheChoiceFirst) {
  // The cursor comes onto white in choosing frame 0 and onto black in frame 1.
  // A tap scripted at the start of frame n + 1 is read at the end of frame n.
  const struct {
    const char* name;
    int tapAt;  // the click is read in frame tapAt - 1; its sound starts frame tapAt
    std::vector<std::string> sounds;
    std::vector<int> onFrames;
  } cases[] = {
      {"region changed in the click's frame",
       FIRST_CHOOSING_FRAME + 2,
       {"sound/on.eff background", "sound/menu.eff background", "sound/on.eff background"},
       {FIRST_CHOOSING_FRAME + 1, FIRST_CHOOSING_FRAME + 2 + 40}},
      {"region unchanged in the click's frame",
       FIRST_CHOOSING_FRAME + 3,
       {"sound/on.eff background", "sound/on.eff background", "sound/menu.eff background"},
       {FIRST_CHOOSING_FRAME + 1, FIRST_CHOOSING_FRAME + 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::Reset();
    ResetProgramState();
    LoadImageCatalogue();
    testkit::At(FIRST_CHOOSING_FRAME, [] { testkit::SetMouse(500, 100); });      // white
    testkit::At(FIRST_CHOOSING_FRAME + 1, [] { testkit::SetMouse(100, 100); });  // black
    testkit::At(c.tapAt, [] { testkit::Tap(MOUSE_LEFT); });
    testkit::At(c.tapAt + 40 + 1, [] { testkit::CloseWindow(); });

    SetUpMatch(Mode::Computer);

    EXPECT_EQ(testkit::SoundsPlayed(), c.sounds);
    EXPECT_EQ(FramesWithSound("sound/on.eff background"), c.onFrames);
    EXPECT_EQ(FramesWithSound("sound/menu.eff background"), (std::vector<int>{c.tapAt}));
    EXPECT_TRUE(testkit::FrameAt(c.tapAt).Draws("image/black.img"));
  }
}

// The region and the side taken belong to one visit: a cursor that rests in
// the region it chose from last time sounds again in the first frame, and no
// side is taken until a new click.
TEST_F(MatchSetupTest, ASecondVisitForgetsTheRegionAndTheSide) {
  testkit::SetMouse(100, 100);
  testkit::At(FIRST_CHOOSING_FRAME, [] { testkit::Tap(MOUSE_LEFT); });
  testkit::OnProcessMessage([](long) {
    if (testkit::FrameCount() > 0 && Player::Latest().Draws("image/grid.img"))
      testkit::CloseWindow();  // the match has begun
  });
  SetUpMatch(Mode::Computer);
  ASSERT_EQ(FramesWithSound("sound/menu.eff background").size(), 1u);

  RestartKit();
  testkit::SetMouse(100, 100);
  testkit::At(FIRST_CHOOSING_FRAME + 4, [] { testkit::CloseWindow(); });
  SetUpMatch(Mode::Computer);

  // Four choosing frames, then the window closed: no side, and the match
  // that follows shows its one plain frame.
  ASSERT_EQ(testkit::FrameCount(), FIRST_CHOOSING_FRAME + 5);
  EXPECT_TRUE(testkit::FrameAt(FIRST_CHOOSING_FRAME + 3).Draws("image/choice.img"));
  EXPECT_FALSE(testkit::FrameAt(FIRST_CHOOSING_FRAME + 4).Draws("image/choice.img"));
  EXPECT_EQ(FramesWithSound("sound/on.eff background"),
            (std::vector<int>{FIRST_CHOOSING_FRAME + 1}));
  EXPECT_TRUE(FramesWithSound("sound/menu.eff background").empty());
  EXPECT_EQ(testkit::FrameAt(FIRST_CHOOSING_FRAME + 3).Text(), CHOICE_BASE + BLACK_FRAME);
}

// Plays the first move of the human and waits for the human's next turn: the
// computer must have answered in between (or moved first, for white).
TEST_F(MatchSetupTest, TheSeatsFollowTheSideTaken) {
  struct Case {
    int x, y, human;
    size_t computerMovesFirst;
  };
  const Case cases[] = {{100, 100, PLAYER_BLACK, 0}, {500, 100, PLAYER_WHITE, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("human plays " + std::to_string(c.human));
    Restart();
    testkit::SetCallLimit(200000);
    size_t movesBeforeHuman = 99;
    auto humanToMove = [c] { return Player::Idle() && OrbPlayer == c.human; };
    Player player({
        {ShowsSideChoiceWaiting, [c] { ClickAt(c.x, c.y); }},
        {humanToMove,
         [&] {
           movesBeforeHuman = FramesWithSound("sound/reverse.eff background").size();
           CellPlace legal = LegalMoves(SceneStones, c.human).front();
           ScreenPoint origin = CellOrigin(legal.row, legal.column);
           ClickAt(origin.x + 16, origin.y + 16);
         }},
        {humanToMove, [] { testkit::CloseWindow(); }},
    });

    SetUpMatch(Mode::Computer);

    EXPECT_TRUE(player.Done());
    EXPECT_FALSE(testkit::RanAway());
    EXPECT_EQ(movesBeforeHuman, c.computerMovesFirst);
    EXPECT_EQ(FramesWithSound("sound/reverse.eff background").size(), c.computerMovesFirst + 2);
  }
}

TEST_F(MatchSetupTest, AHeldButtonCountsOnTheFirstVisitButNotOnLaterOnes) {
  testkit::SetMouse(100, 100);
  testkit::HoldButtons(MOUSE_LEFT);
  testkit::At(FIRST_CHOOSING_FRAME + 1, [] { testkit::CloseWindow(); });
  SetUpMatch(Mode::Computer);
  EXPECT_EQ(FramesWithSound("sound/menu.eff background"),
            (std::vector<int>{FIRST_CHOOSING_FRAME + 1}));
  ASSERT_EQ(SideChoicePreviousButtons, MOUSE_LEFT);

  // The next visit: the button is still down from the click that took black.
  RestartKit();
  testkit::SetMouse(500, 100);
  testkit::HoldButtons(MOUSE_LEFT);
  testkit::At(FIRST_CHOOSING_FRAME + 3, [] { testkit::HoldButtons(0); });
  testkit::At(FIRST_CHOOSING_FRAME + 5,
              [] { testkit::HoldButtons(MOUSE_LEFT); });  // read in frame 4
  testkit::At(FIRST_CHOOSING_FRAME + 6, [] { testkit::CloseWindow(); });
  SetUpMatch(Mode::Computer);
  EXPECT_EQ(FramesWithSound("sound/menu.eff background"),
            (std::vector<int>{FIRST_CHOOSING_FRAME + 5}));
  EXPECT_TRUE(testkit::FrameAt(FIRST_CHOOSING_FRAME + 5).Draws("image/white.img"));
}

TEST_F(MatchSetupTest, ANewMatchShowsTheStartingPositionAndDrawsItsSceneSet) {
  for (int set = 0; set <= 3; ++set) {
    SCOPED_TRACE("scene set " + std::to_string(set));
    Restart();
    // What the match before left behind.
    BackgroundImage = LoadImage("image/back01.img");
    BoardOverlayImage = LoadImage("image/back01m.img");
    SceneStones.At(2, 2) = CELL_WHITE;
    OrbPlayer = PLAYER_WHITE;
    ShownBlackCount = 40;
    ShownWhiteCount = 20;
    int liveImages = testkit::LiveImages();
    size_t eventsBefore = testkit::Events().size();
    testkit::QueueRandom({set});
    bool looked = false;
    Board boardAtMatch = EmptyBoard();
    int orbAtMatch = 0;
    std::array<double, 2> countsAtMatch{};
    int liveImagesAtMatch = -1;
    // The first check of the match loop: look, then end the program.
    testkit::OnProcessMessage([&](long) {
      if (looked) return;
      looked = true;
      boardAtMatch = SceneStones;
      orbAtMatch = OrbPlayer;
      liveImagesAtMatch = testkit::LiveImages();
      countsAtMatch = {ShownBlackCount, ShownWhiteCount};
      testkit::CloseWindow();
    });

    SetUpMatch(Mode::Humans);

    std::string s = std::to_string(set);
    std::vector<std::string> events;
    for (size_t i = eventsBefore; i < testkit::Events().size(); ++i)
      events.push_back(testkit::Events()[i].text);
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 6),
              (std::vector<std::string>{
                  "random 3", "release " + std::to_string(liveImages - 2),
                  "load image/back0" + s + ".img", "release " + std::to_string(liveImages - 1),
                  "load image/back0" + s + "m.img", "music sound/0" + s + ".bgm loop"}));
    EXPECT_TRUE(boardAtMatch == StartingBoard());
    EXPECT_EQ(orbAtMatch, PLAYER_BLACK);
    EXPECT_EQ(countsAtMatch, (std::array<double, 2>{3, 3}));
    EXPECT_EQ(liveImagesAtMatch, liveImages);
    EXPECT_EQ(testkit::PathOf(BackgroundImage), "image/back0" + s + ".img");
    EXPECT_EQ(testkit::PathOf(BoardOverlayImage), "image/back0" + s + "m.img");
    // Two players: no side choice, the first picture is the match's.
    ASSERT_GE(testkit::FrameCount(), 1);
    EXPECT_TRUE(testkit::FrameAt(0).Draws("image/grid.img"));
    EXPECT_FALSE(testkit::FrameAt(0).Draws("image/choice.img"));
  }
}

// The bars beside the picture are not its edge: a click there takes no side
// and moves no level, wherever the nearest picture pixel lies.
TEST_F(MatchSetupTest, AClickInTheLetterboxTakesNothing) {
  testkit::At(FIRST_CHOOSING_FRAME, [] { ClickAt(-20, 100); });      // left of black's side
  testkit::At(FIRST_CHOOSING_FRAME + 2, [] { ClickAt(700, 100); });  // right of white's
  testkit::At(FIRST_CHOOSING_FRAME + 4, [] { ClickAt(500, 490); });  // below the strip
  testkit::At(FIRST_CHOOSING_FRAME + 6, [] { testkit::CloseWindow(); });

  SetUpMatch(Mode::Computer);

  EXPECT_TRUE(FramesWithSound("sound/menu.eff background").empty());
  EXPECT_EQ(GameSettings.level, ComputerLevel::Classic);
  // Nothing is lit while the cursor is off the picture, and no stone zooms.
  for (int frame = FIRST_CHOOSING_FRAME + 1; frame < FIRST_CHOOSING_FRAME + 6; ++frame)
    EXPECT_EQ(testkit::FrameAt(frame).Text(), CHOICE_BASE) << "frame " << frame;
}

// The keyboard: Tab and the arrows move a focus through black, random, white
// and the level control, shown first where it is (on black) by the first key;
// Enter on the level moves to the next one, Enter or Space on a side takes it.
TEST_F(MatchSetupTest, TheKeyboardsFocusGoesThroughTheSidesAndTheLevel) {
  const std::string levelFrame =
      "rect (434, 428, 627, 471) color 00FF00 outline\nrect (435, 429, 626, 470) color 00FF00 "
      "outline\nrect (436, 430, 625, 469) color 00FF00 outline\nrect (437, 431, 624, 468) color "
      "00FF00 outline\nrect (438, 432, 623, 467) color 00FF00 outline\n";
  const struct {
    int key, modifiers;
    std::string shown;  // the frame after the key
  } steps[] = {
      {KEY_TAB, 0, CHOICE_BASE + BLACK_FRAME},
      {KEY_TAB, 0, CHOICE_BASE + RANDOM_FRAME},
      {KEY_LEFT, 0, CHOICE_BASE + BLACK_FRAME},
      {KEY_UP, 0, CHOICE_BASE + levelFrame},
      {KEY_ENTER, 0, ChoiceBase("casual") + levelFrame},
      {KEY_TAB, KEYMOD_SHIFT, ChoiceBase("casual") + WHITE_FRAME},
  };
  testkit::SetMouse(320, 450);  // on the strip: no region framed
  for (size_t i = 0; i < std::size(steps); ++i)
    testkit::At(FIRST_CHOOSING_FRAME + 1 + static_cast<int>(i),
                [s = steps[i]] { testkit::PressKey(s.key, s.modifiers); });
  const int taken = FIRST_CHOOSING_FRAME + 1 + static_cast<int>(std::size(steps));
  testkit::At(taken, [] { testkit::PressKey(KEY_SPACE); });
  testkit::At(taken + 40, [] { testkit::CloseWindow(); });

  SetUpMatch(Mode::Computer);

  EXPECT_EQ(testkit::FrameAt(FIRST_CHOOSING_FRAME).Text(), CHOICE_BASE);
  for (size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(testkit::FrameAt(FIRST_CHOOSING_FRAME + 1 + static_cast<int>(i)).Text(),
              steps[i].shown)
        << "after key " << i;
  EXPECT_EQ(GameSettings.level, ComputerLevel::Casual);
  // Space took white: its stone zooms.
  EXPECT_TRUE(testkit::FrameAt(taken + 1).Draws("image/white.img"));
  EXPECT_EQ(FramesWithSound("sound/menu.eff background"), std::vector<int>{taken});
}

}  // namespace
