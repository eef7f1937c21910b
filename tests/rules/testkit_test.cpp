// The test kit itself: every other test reads the game through it.
#include "platform/testkit/testkit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// This fixture loads no catalogue, so the exact numbers of images, events and frames below come
// from each test's own calls alone.
class TestKitTest : public ::testing::Test {
 protected:
  void SetUp() override { testkit::Reset(); }
};

TEST_F(TestKitTest, GroupsDrawingCallsByPresentedFrameWithTheirBlendState) {
  int stone = LoadImage("image/black.img");
  SelectBackBuffer(TARGET_BACK_BUFFER);
  ClearScreen();
  SetBlendMode(BLEND_ALPHA, 300);  // clamped
  DrawImage(199, 284, stone, 1);
  SetBlendMode(BLEND_NONE, 0);
  PresentFrame();
  // A wait after presenting belongs to the frame just presented, so frame 0 gets the 30 ms
  // although the next drawings follow it.
  WaitMilliseconds(30);
  DrawImageStretched(-3, -4, 40, 41, stone, 1);
  DrawRectangle(146, 464, 319, 474, MakeColor(7, 7, 7), 1);
  // The handle of an image that failed to load can still be drawn; the kit records it with "-" for
  // a path.
  DrawImage(0, 0, -1, 0);
  PresentFrame();

  ASSERT_EQ(testkit::FrameCount(), 2);
  EXPECT_EQ(testkit::FrameAt(0).Text(),
            "back\n"
            "clear\n"
            "image image/black.img at (199, 284) transparent alpha 255\n");
  EXPECT_EQ(testkit::FrameAt(0).waitAfterMs, 30);
  EXPECT_EQ(testkit::FrameAt(1).Text(),
            "stretched image/black.img to (-3, -4, 40, 41) transparent\n"
            "rect (146, 464, 319, 474) color 070707 filled\n"
            "image - at (0, 0)\n");
  EXPECT_EQ(testkit::FrameAt(1).waitAfterMs, 0);
  // Looking for an image that was not drawn gives a placeholder call, whereas asking for a frame
  // that was not presented throws.
  EXPECT_EQ(testkit::FrameAt(1).Find("image/white.img").path, "(not drawn)");
  EXPECT_THROW(testkit::FrameAt(2), std::out_of_range);
}

TEST_F(TestKitTest, ScriptsInputByFrameAndByCall) {
  // The action runs when the first frame is presented, so the readings before PresentFrame still
  // show the mouse at rest.
  testkit::At(1, [] {
    testkit::SetMouse(10, 20);
    testkit::HoldButtons(MOUSE_LEFT);
  });
  // Calls are counted from 1: two ProcessMessage calls below change nothing, and the third taps
  // the button.
  testkit::OnProcessMessage([](long call) {
    if (call == 3) testkit::Tap(MOUSE_RIGHT);
  });

  int x = -1, y = -1;
  GetMousePosition(&x, &y);
  EXPECT_EQ(GetMouseButtons(), 0);
  EXPECT_EQ(x, 0);
  PresentFrame();
  GetMousePosition(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);

  ProcessMessage();
  ProcessMessage();
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
  ProcessMessage();
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT | MOUSE_RIGHT);  // a tap is reported once
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
}

// Key presses and the letterbox behave as the SDL kit's do.
TEST_F(TestKitTest, KeyPressesAndTheLetterboxFollowTheRealKitsRules) {
  testkit::PressKey(KEY_Z, KEYMOD_CTRL);
  testkit::PressKey(KEY_ENTER);
  PresentFrame();
  int modifiers = -1;
  // Presses are handed out one by one in the order they were made, each with its own modifiers,
  // and 0 means none is left.
  EXPECT_EQ(TakeKeyPress(&modifiers), KEY_Z);
  EXPECT_EQ(modifiers, KEYMOD_CTRL);
  EXPECT_EQ(TakeKeyPress(&modifiers), KEY_ENTER);
  EXPECT_EQ(TakeKeyPress(&modifiers), 0);

  testkit::PressKey(KEY_SPACE);
  PresentFrame();
  // The second frame is presented without the press having been read, which discards it.
  PresentFrame();
  EXPECT_EQ(TakeKeyPress(nullptr), 0);  // not read through an animation
  testkit::PressKey(KEY_SPACE);
  ForgetKeyPresses();
  EXPECT_EQ(TakeKeyPress(nullptr), 0);

  int x = 0, y = 0;
  // The position is clamped to the 640 by 480 picture: -6 becomes 0 and 500 becomes 479. The
  // result 1 reports that the mouse was outside; column 639 is the last one inside and gives 0.
  testkit::SetMouse(-6, 500);
  EXPECT_EQ(GetMousePosition(&x, &y), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 479);
  testkit::SetMouse(639, 0);
  EXPECT_EQ(GetMousePosition(&x, &y), 0);
}

TEST_F(TestKitTest, ClosingTheWindowOrEndingMakesProcessMessageFailForGood) {
  EXPECT_EQ(ProcessMessage(), 0);
  testkit::At(2, [] { testkit::CloseWindow(); });
  PresentFrame();
  EXPECT_EQ(ProcessMessage(), 0);
  PresentFrame();
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(WaitMilliseconds(30), -1);

  // The reset undoes the closing, so the failure below can only come from EndPlatform.
  testkit::Reset();
  EndPlatform();
  EndPlatform();
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(testkit::EndCalls(), 2);
}

TEST_F(TestKitTest, ARunawayLoopIsStoppedByTheCallLimit) {
  testkit::SetCallLimit(100);
  long calls = 0;
  while (ProcessMessage() == 0) calls++;
  // The hundredth call fails, so 99 succeed. RanAway tells this end of the loop from a closed
  // window.
  EXPECT_TRUE(testkit::RanAway());
  EXPECT_EQ(calls, 99);
}

TEST_F(TestKitTest, RandomDrawsComeFromTheQueueThenFromAFixedSeed) {
  testkit::QueueRandom({3, 0});
  EXPECT_EQ(RandomUpTo(3), 3);
  EXPECT_EQ(RandomUpTo(5), 0);
  // A queued value above the bound asked for throws instead of being cut down, so a script that no
  // longer fits the game's draws is noticed.
  testkit::QueueRandom({2});
  EXPECT_THROW(RandomUpTo(1), std::out_of_range);
  for (int i = 0; i < 100; ++i) {
    // The bound itself is a possible result: RandomUpTo(4) has five outcomes, 0 to 4.
    int value = RandomUpTo(4);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 4);
  }
  EXPECT_EQ(testkit::RandomBounds().front(), 3);
}

TEST_F(TestKitTest, MissingFilesFailAndReleasedImagesAreNotLive) {
  testkit::SetMissing("image/grid.img");
  testkit::SetMissing("sound/on.eff");
  EXPECT_EQ(LoadImage("image/grid.img"), -1);
  int digits[10];
  EXPECT_EQ(LoadImageStrip("image/numbers.img", 10, 10, 1, 19, 26, digits), 0);
  EXPECT_EQ(testkit::PathOf(digits[7]), "image/numbers.img[7]");
  // Each piece of the strip counts as an image of its own, and the failed load adds none.
  EXPECT_EQ(testkit::LiveImages(), 10);
  EXPECT_EQ(ReleaseImage(digits[7]), 0);
  // A second release of the same handle is refused and does not lower the count again.
  EXPECT_EQ(ReleaseImage(digits[7]), -1);
  EXPECT_EQ(testkit::LiveImages(), 9);
  EXPECT_EQ(PlaySoundEffect("sound/on.eff", PLAY_BACKGROUND), -1);
  EXPECT_EQ(PlaySoundEffect("sound/menu.eff", PLAY_BACKGROUND), 0);
  // The attempt to play is recorded even where the file was missing and the call returned -1.
  EXPECT_EQ(testkit::SoundsPlayed(),
            (std::vector<std::string>{"sound/on.eff background", "sound/menu.eff background"}));
  EXPECT_EQ(testkit::Pending().sounds.size(), 2u);
}

// The listener is a plain function with no object of its own, so it leaves what it hears in this
// shared list, which a test must clear first.
std::vector<int> switchesHeard;
void HearSwitch(int switched) {
  // The switch has been made when the listener hears of it.
  switchesHeard.push_back(switched);
  int music = -1, sound = -1;
  GetAudio(&music, &sound);
  // Display mode, music and sound are packed as one digit each: 111 is display mode 1 with both
  // on, and 100 the same mode with both off.
  switchesHeard.push_back(GetDisplayMode() * 100 + music * 10 + sound);
}

TEST_F(TestKitTest, RecordsThePlayersChoicesAndRefusesUnknownOnes) {
  EXPECT_EQ(testkit::DisplayModeNow(), DISPLAY_FULLSCREEN);
  EXPECT_TRUE(testkit::MusicOn());
  EXPECT_TRUE(testkit::SoundOn());
  EXPECT_EQ(SetDisplayMode(DISPLAY_WINDOW), 0);
  EXPECT_EQ(SetDisplayMode(7), -1);
  EXPECT_EQ(SetAudio(0, 1), 0);
  EXPECT_EQ(SetDataFolder("/data"), 0);
  EXPECT_EQ(SetPictureScale(3), 0);
  EXPECT_EQ(SetPictureScale(4), -1);
  // The empty text matches every event, so this also shows that the refused display mode 7 and
  // scale 4 left no trace.
  EXPECT_EQ(testkit::EventsLike(""),
            (std::vector<std::string>{"display window", "audio music 0 sound 1",
                                      "data folder /data", "scale 3"}));
  EXPECT_EQ(GetDisplayMode(), DISPLAY_WINDOW);
  int music = -1, sound = -1;
  GetAudio(&music, &sound);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(testkit::DataFolder(), "/data");
  EXPECT_EQ(testkit::PictureScale(), 3);
}

TEST_F(TestKitTest, SwitchKeysActAtTheNextMessageCallAndThenTellTheListener) {
  switchesHeard.clear();
  SetSwitchListener(HearSwitch);
  testkit::PressDisplaySwitch();
  testkit::PressAudioSwitch();
  // A press only asks for the switch; it is carried out inside ProcessMessage, in the order of the
  // presses.
  EXPECT_TRUE(switchesHeard.empty());
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(switchesHeard, (std::vector<int>{SWITCHED_DISPLAY, 111, SWITCHED_AUDIO, 100}));

  switchesHeard.clear();
  // Starting with only the sound on tells switching both off from flipping each one, which would
  // give 110 instead of 100.
  SetAudio(0, 1);
  testkit::At(1, [] { testkit::PressAudioSwitch(); });  // either on: both off
  testkit::At(2, [] { testkit::PressAudioSwitch(); });  // both off: both on
  PresentFrame();
  ProcessMessage();
  PresentFrame();
  ProcessMessage();
  EXPECT_EQ(switchesHeard, (std::vector<int>{SWITCHED_AUDIO, 100, SWITCHED_AUDIO, 111}));

  // Once the window is closed no switch is made.
  switchesHeard.clear();
  testkit::PressDisplaySwitch();
  testkit::CloseWindow();
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_TRUE(switchesHeard.empty());
  // Still the mode set by the first press of this test, as the last one was never carried out.
  EXPECT_EQ(testkit::DisplayModeNow(), DISPLAY_WINDOW);
  // The listener is taken out again so that later switches do not reach this test's function.
  SetSwitchListener(nullptr);
}

}  // namespace
