// The whole program through its screens, played with the mouse as a person would.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flow_testing.h"

namespace {

using FlowThroughTest = FlowTest;

// "title" or "match" for each music started, looped; anything else as played.
std::vector<std::string> MusicKinds() {
  // A match may start any of these four tracks. Folding them into "match" keeps the tests
  // independent of which one was picked.
  const std::vector<std::string> matchMusic = {"sound/00.bgm loop", "sound/01.bgm loop",
                                               "sound/02.bgm loop", "sound/03.bgm loop"};
  std::vector<std::string> kinds;
  for (const auto& music : testkit::MusicPlayed()) {
    bool match = std::find(matchMusic.begin(), matchMusic.end(), music) != matchMusic.end();
    // Unknown music, or a known track that was not looped, keeps its full text and so fails the
    // comparison in the test.
    kinds.push_back(music == "sound/title.bgm loop" ? "title" : match ? "match" : music);
  }
  return kinds;
}

bool LatestDraws(const char* path) {
  return Player::Latest().Draws(path);
}

TEST_F(FlowThroughTest, PlayAgainAfterAComputerMatchShowsTheSideChoiceAgain) {
  // Each step pairs a condition with an action: the player waits for the condition, acts, and goes
  // on to the next step. Done tells whether the whole script was played; if not, StepsTaken shows
  // how far it came.
  Player player({
      {ShowsTitleWaiting, [] { ClickAt(300, 300); }},       // against the computer
      {ShowsSideChoiceWaiting, [] { ClickAt(100, 100); }},  // black
      PlayOnToTheEnd(),
      {ShowsMenuWaiting, [] { ClickAt(160, 320); }},  // play again
      {ShowsSideChoiceWaiting, [] { testkit::CloseWindow(); }},
  });

  EXPECT_EQ(RunProgram(), 0);

  EXPECT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
  EXPECT_FALSE(testkit::RanAway());
  auto results = FramesShowingAResult();
  ASSERT_FALSE(results.empty());
  // The side choice is drawn both before and after the match, so its last frame has to be later
  // than the last frame of the result.
  EXPECT_GT(FramesDrawing("image/choice.img").back(), results.back());
  EXPECT_EQ(RememberedMode, Mode::Computer);
  // The title came once; every match (the last one cut short) started its music.
  EXPECT_EQ(MusicKinds(), (std::vector<std::string>{"title", "match", "match"}));
}

TEST_F(FlowThroughTest, TheTitlePlateOfATwoPlayerMatchReplaysTheTitleWithItsMusic) {
  // Set to the index of the frame in which the title picture is first seen after the match. It
  // stays -1 if that step is never reached, which the check for at least 25 below also catches.
  int titleAgain = -1;
  Player player({
      {ShowsTitleWaiting, [] { ClickAt(300, 370); }},     // two players
      {Player::Idle, [] { testkit::Tap(MOUSE_RIGHT); }},  // pause in black's turn
      {ShowsMenuWaiting, [] { ClickAt(320, 320); }},      // back to the title
      {[] { return LatestDraws("image/title256.img"); },
       [&] { titleAgain = testkit::FrameCount() - 1; }},
      {ShowsTitleWaiting, [] { ClickAt(300, 430); }},  // exit
  });

  EXPECT_EQ(RunProgram(), 0);

  EXPECT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
  EXPECT_TRUE(testkit::Ended());
  EXPECT_FALSE(testkit::FrameAt(0).Draws("image/choice.img"));
  // A two-player match never asks for a side, so the choice picture must be absent from the whole
  // run.
  EXPECT_TRUE(std::none_of(testkit::Frames().begin(), testkit::Frames().end(),
                           [](const testkit::Frame& f) { return f.Draws("image/choice.img"); }));
  EXPECT_EQ(MusicKinds(), (std::vector<std::string>{"title", "match", "title"}));
  // The whole title again, from its fade out of black over a freshly loaded background.
  ASSERT_GE(titleAgain, 25);
  // The title picture appears 25 frames after the black cover had an alpha of 245, so finding that
  // cover here shows that the title began again with its opening fade and did not jump to its
  // waiting frame.
  EXPECT_EQ(testkit::FrameAt(titleAgain - 25).Find("image/totalblack.img").alpha, 245);
  EXPECT_EQ(testkit::FrameAt(titleAgain - 25).Find("image/back00.img").Text(),
            "image image/back00.img at (0, 0)");
  auto loads = testkit::ImagesLoaded();
  // The background is the last image loaded in the whole run, so returning to the title loaded it
  // again.
  EXPECT_EQ(loads.back(), "image/back00.img");
}

TEST_F(FlowThroughTest, TheExitPlateEndsTheProgramWithZero) {
  Player player({
      {ShowsTitleWaiting, [] { ClickAt(300, 370); }},
      PlayOnToTheEnd(),
      {ShowsMenuWaiting, [] { ClickAt(480, 320); }},
  });

  EXPECT_EQ(RunProgram(), 0);

  EXPECT_TRUE(player.Done());
  EXPECT_TRUE(testkit::Ended());
  EXPECT_FALSE(testkit::RanAway());
  EXPECT_EQ(MusicKinds(), (std::vector<std::string>{"title", "match"}));
  // Leaving through the exit plate must not leave a request for another screen behind.
  EXPECT_FALSE(ScreenRequested());
}

TEST_F(FlowThroughTest, ClosingTheWindowOnAnyScreenWindsTheProgramDownToZero) {
  auto close = [] { testkit::CloseWindow(); };
  // A title click at the given height, since the entries differ only in y: 300 plays the computer,
  // 370 two players.
  auto title = [](int y) { return Player::Step{ShowsTitleWaiting, [y] { ClickAt(300, y); }}; };
  const Player::Step computer = title(300), humans = title(370);
  const Player::Step pause = {Player::Idle, [] { testkit::Tap(MOUSE_RIGHT); }};
  const Player::Step fill = PlayOnToTheEnd();
  auto closeWhen = [&](std::function<bool()> when) { return Player::Step{when, close}; };
  struct Case {
    const char* screen;
    std::vector<Player::Step> steps;
  };
  // The cases follow the program from the title to the menus. Each plays just far enough to reach
  // its screen and closes the window there, during animations as well as while waiting.
  const std::vector<Case> cases = {
      {"title fade", {closeWhen([] { return testkit::FrameCount() == 30; })}},
      {"title waiting", {closeWhen(ShowsTitleWaiting)}},
      {"title selection",
       {computer, closeWhen([] { return LatestDraws("image/emeraldorb3.img"); })}},
      {"side-choice fade", {computer, closeWhen([] { return LatestDraws("image/choice.img"); })}},
      {"side choosing", {computer, closeWhen(ShowsSideChoiceWaiting)}},
      {"side zoom", {computer, {ShowsSideChoiceWaiting, [] { ClickAt(100, 100); }}, closeWhen([] {
                       return LatestDraws("image/black.img");
                     })}},
      {"match opening", {humans, closeWhen(ShowsMatchOpening)}},
      {"human's turn", {humans, closeWhen(Player::Idle)}},
      {"computer's move",
       {computer, {ShowsSideChoiceWaiting, [] { ClickAt(500, 100); }}, closeWhen([] {
          // The click at x 500 takes the other side from the one at 100, which is black, so the
          // computer has the first move and this picture appears without a human move.
          return LatestDraws("image/bargreen.img");
        })}},
      {"result fade", {humans, fill, closeWhen(ShowsAResult)}},
      {"end-of-match menu", {humans, fill, closeWhen(ShowsMenuWaiting)}},
      {"pause menu", {humans, pause, closeWhen(ShowsMenuWaiting)}},
      {"menu selection",
       {humans, pause, {ShowsMenuWaiting, [] { ClickAt(160, 320); }}, closeWhen([] {
          return LatestDraws("image/emeraldorb3.img");
        })}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Restart();
    // The limit bounds each case on its own; a screen loop that went on after the close would show
    // up in RanAway below.
    testkit::SetCallLimit(100000);
    Player player(c.steps);

    EXPECT_EQ(RunProgram(), 0);

    EXPECT_TRUE(player.Done()) << player.StepsTaken() << " steps taken";
    EXPECT_FALSE(testkit::RanAway());
    EXPECT_TRUE(testkit::Ended());
    EXPECT_FALSE(ScreenRequested());
  }
}

TEST_F(FlowThroughTest, APendingRequestEndsEveryScreenLoopAtItsFirstCheckWithoutClosing) {
  struct Case {
    const char* screen;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"title", [] { RunTitleScreen(); }},
      {"side choice", [] { SetUpMatch(Mode::Computer); }},
      {"result", [] { ShowMatchResult(PLAYER_BLACK); }},
      {"pause menu", [] { RunMatchMenu(MENU_PAUSE); }},
      {"end-of-match menu", [] { RunMatchMenu(MENU_END_OF_MATCH, PLAYER_BLACK); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Restart();
    // These screens run without RunProgram, so the catalogue is loaded here. Without it their
    // pictures would have no paths, and the checks for undrawn pictures below would pass for the
    // wrong reason.
    LoadImageCatalogue();
    testkit::SetCallLimit(10000);
    // With both buttons held, a loop that looked at the mouse before the pending request would
    // have something to act on.
    testkit::HoldButtons(MOUSE_LEFT | MOUSE_RIGHT);
    RequestScreen({Screen::Title});

    c.run();

    EXPECT_TRUE(FramesDrawing("image/choice.img").empty());
    EXPECT_TRUE(FramesDrawing("image/title256.img").empty());
    EXPECT_TRUE(FramesDrawing("image/plateplay.img").empty());
    EXPECT_TRUE(FramesDrawing("image/winblack.img").empty());
    EXPECT_FALSE(testkit::RanAway());
    // A request ends only the screen, not the kit, and it has to be still pending afterwards: the
    // screen leaves it for its caller to carry out.
    EXPECT_FALSE(testkit::Ended());
    EXPECT_EQ(PendingRequest(), "title");
  }
}

// Thousands of two-player matches back to back, each left through the pause
// menu's play-again plate: the stack and the images in use must not grow.
TEST_F(FlowThroughTest, ThousandsOfMatchesKeepTheStackAndTheImagesFlat) {
  const int matches = 3000;
  // Keeps the kit from storing the frames of 3000 matches; they are still counted, as the last
  // check needs.
  testkit::SetRecording(false);
  testkit::At(98, [] { ClickAt(300, 370); });  // two players, in the title's first waiting frame
  int started = 0;
  int presentsAtLastCall = -1;
  int presentsAtPause = -1;
  std::uintptr_t deepestAfterWarmUp = 0, deepestAtEnd = 0;
  int liveAfterWarmUp = 0, liveAtEnd = 0;
  testkit::OnProcessMessage([&](long) {
    int presents = testkit::FrameCount();
    // Two message calls with no frame presented between them mean that the game is waiting without
    // drawing, which marks a human's turn here. The starting value of -1 keeps the very first call
    // from counting as idle.
    bool idle = presents == presentsAtLastCall;
    presentsAtLastCall = presents;
    // A value of 0 or more means that the pause menu is open. Paused at a count of 150, for
    // example, it is clicked from 158 on; then the value goes back to -1 and the next idle call
    // counts as a new match.
    if (presentsAtPause >= 0) {
      // Play again, once the menu's eight fade-in frames are shown and it waits.
      if (presents >= presentsAtPause + 8) {
        ClickAt(160, 320);
        presentsAtPause = -1;
      }
      return;
    }
    // After the last match has closed the window, further calls must neither count another match
    // nor pause again.
    if (!idle || started == matches) return;
    // A human's turn in a new match.
    ++started;
    // The baseline is taken in the third match, after two complete rounds through the pause menu,
    // so that things set up once on the way are already included.
    if (started == 3) {
      deepestAfterWarmUp = testkit::DeepestStack();
      liveAfterWarmUp = testkit::LiveImages();
    }
    // Measured in the same situation as the baseline, a human's turn, and before the window closes
    // and the images are released.
    if (started == matches) {
      deepestAtEnd = testkit::DeepestStack();
      liveAtEnd = testkit::LiveImages();
      testkit::CloseWindow();
      return;
    }
    testkit::Tap(MOUSE_RIGHT);
    presentsAtPause = presents;
  });

  EXPECT_EQ(RunProgram(), 0);

  ASSERT_EQ(started, matches);
  EXPECT_FALSE(testkit::RanAway());
  // Exact equality over 2997 further matches: if a match were started from within the previous
  // one, even a small stack frame for each would show here.
  EXPECT_EQ(deepestAtEnd, deepestAfterWarmUp);
  EXPECT_EQ(liveAtEnd, liveAfterWarmUp);
  // More than 120,000 frames in all, so the matches were really shown and not skipped through.
  EXPECT_GT(testkit::FrameCount(), matches * 40);
}

}  // namespace
