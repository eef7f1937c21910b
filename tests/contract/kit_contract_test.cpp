// What every operation of platform.h returns, before the start, while
// running and after the end, for bad arguments, quick taps and blend modes.
// The same cases run against the SDL kit and the test kit, so that the game's
// tests on the test kit cannot pass on behaviour the real game does not have.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit_driver.h"
#include "platform/platform.h"

namespace {

const char* const IMAGE = "image/black.img";
const char* const STRIP = "image/numbers.img";
const char* const EFFECT = "sound/on.eff";
const char* const MUSIC = "sound/title.bgm";
const char* const MISSING_IMAGE = "image/not-there.img";
// Stands for a missing file in the cases of both PlaySoundEffect and PlayMusicFile.
const char* const MISSING_SOUND = "sound/not-there.eff";

// Each case starts from an unstarted kit and ends it afterwards, so that cases in one process do
// not inherit buttons, keys or a closed window from each other. SetUp stops short of InitPlatform
// because the first case checks the calls made before it.
class KitContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the marks, so that the missing paths are set on the state the case
    // will run with.
    kit_driver::Unstarted();
    kit_driver::MakeMissing(MISSING_IMAGE);
    kit_driver::MakeMissing(MISSING_SOUND);
  }
  // The result is dropped because a case may have ended the kit itself, and a second end returns
  // -1.
  void TearDown() override { EndPlatform(); }

  // Starts the kit, which every case below but the first needs.
  static void Start() { ASSERT_EQ(InitPlatform(), 0); }
};

// A loaded image's handle for the cases; a handle that names nothing before.
int image = 0;

// One row of the table: a call reduced to a single int, and the int expected of it in each phase
// of the kit's life. The three expectations are members of the same type, so that ExpectEveryCall
// can pick one through a pointer to member.
struct Call {
  const char* what;
  std::function<int()> run;
  int beforeStart, running, afterEnd;
};

// Builds the table anew for each phase. The rows read `image` when they run, not when the table is
// built, so the same drawing rows serve with 0 before the start and with a loaded handle later.
// Rows run in order on one kit: none may start or end it, release `image` or leave input waiting,
// or the rows after it would fail.
std::vector<Call> Calls() {
  // Static, because the rows use it without capturing it and run after this function has returned.
  // Ten entries match the largest cell count that a row asks for.
  static int strip[10];
  static int pair[2];
  // The second size is that of the whole strip: ten cells of 19 by 26 side by side make 190 by 26.
  static const ImageFile pairPaths[2] = {{IMAGE, 32, 32}, {STRIP, 190, 26}};
  // The missing file comes first, so a good load after it must not hide the failure.
  static const ImageFile pairWithMissing[2] = {{MISSING_IMAGE, 32, 32}, {IMAGE, 32, 32}};
  // The first entry is well formed, so only the zero width of the second can cause the refusal.
  static const ImageFile pairUnsized[2] = {{IMAGE, 32, 32}, {STRIP, 0, 26}};
  static int x = 0, y = 0, width = 0, height = 0;
  // A loaded image's handle can be any number from 0 up, so it is folded to 0 to fit a fixed
  // expectation. The row that uses this captures it by value, since this local is gone by the time
  // the row runs.
  auto isHandle = [](int handle) { return handle >= 0 ? 0 : -1; };
  // Outside the running phase a row expects -1, except where the call reports buttons, keys, a
  // random number or a colour: those rows expect 0 throughout. While running, odd but harmless
  // values succeed, such as an alpha of 999, an empty rectangle or a place off the screen, while
  // unknown modes, bad handles, missing files and impossible grids give -1. For example, ten cells
  // asked of a grid of 5 by 1 are refused because it holds only five.
  return {
      {"ProcessMessage", [] { return ProcessMessage(); }, -1, 0, -1},
      {"SetCursorVisible", [] { return SetCursorVisible(1); }, -1, 0, -1},
      {"SelectBackBuffer(back buffer)", [] { return SelectBackBuffer(TARGET_BACK_BUFFER); }, -1, 0,
       -1},
      {"SelectBackBuffer(0)", [] { return SelectBackBuffer(0); }, -1, -1, -1},
      {"SelectBackBuffer(-1)", [] { return SelectBackBuffer(-1); }, -1, -1, -1},
      {"SelectBackBuffer(image)", [] { return SelectBackBuffer(image); }, -1, -1, -1},
      {"ClearScreen", [] { return ClearScreen(); }, -1, 0, -1},
      {"SetBlendMode(BLEND_ALPHA, 100)", [] { return SetBlendMode(BLEND_ALPHA, 100); }, -1, 0, -1},
      {"SetBlendMode(BLEND_ALPHA, 999)", [] { return SetBlendMode(BLEND_ALPHA, 999); }, -1, 0, -1},
      {"SetBlendMode(BLEND_NONE, -7)", [] { return SetBlendMode(BLEND_NONE, -7); }, -1, 0, -1},
      {"SetBlendMode(2, 100)", [] { return SetBlendMode(2, 100); }, -1, -1, -1},
      {"SetBlendMode(-1, 100)", [] { return SetBlendMode(-1, 100); }, -1, -1, -1},
      {"DrawImage", [] { return DrawImage(10, 10, image, 1); }, -1, 0, -1},
      {"DrawImage off the screen", [] { return DrawImage(-500, 900, image, 0); }, -1, 0, -1},
      {"DrawImage(-1)", [] { return DrawImage(0, 0, -1, 1); }, -1, -1, -1},
      {"DrawImage(unknown handle)", [] { return DrawImage(0, 0, 987654, 1); }, -1, -1, -1},
      {"DrawImageStretched", [] { return DrawImageStretched(-5, -5, 700, 20, image, 1); }, -1, 0,
       -1},
      {"DrawImageStretched, empty", [] { return DrawImageStretched(9, 9, 9, 20, image, 1); }, -1, 0,
       -1},
      {"DrawImageStretched, turned over", [] { return DrawImageStretched(20, 20, 9, 9, image, 0); },
       -1, 0, -1},
      {"DrawImageStretched(-1)", [] { return DrawImageStretched(0, 0, 9, 9, -1, 1); }, -1, -1, -1},
      {"DrawRectangle filled", [] { return DrawRectangle(0, 0, 9, 9, 0xFFFFFF, 1); }, -1, 0, -1},
      {"DrawRectangle outline", [] { return DrawRectangle(0, 0, 9, 9, 0xFFFFFF, 0); }, -1, 0, -1},
      {"DrawRectangle, empty", [] { return DrawRectangle(9, 9, 9, 9, 0xFFFFFF, 1); }, -1, 0, -1},
      {"PresentFrame", [] { return PresentFrame(); }, -1, 0, -1},
      {"WaitMilliseconds(1)", [] { return WaitMilliseconds(1); }, -1, 0, -1},
      {"WaitForMessage(0)", [] { return WaitForMessage(0); }, -1, 0, -1},
      {"WaitForMessage(1)", [] { return WaitForMessage(1); }, -1, 0, -1},
      {"WaitMilliseconds(-5)", [] { return WaitMilliseconds(-5); }, -1, 0, -1},
      {"GetNowMilliseconds is a time", [] { return GetNowMilliseconds() >= 0 ? 0 : -1; }, -1, 0,
       -1},
      {"LoadImage", [isHandle] { return isHandle(LoadImage(IMAGE)); }, -1, 0, -1},
      {"LoadImage(missing)", [] { return LoadImage(MISSING_IMAGE); }, -1, -1, -1},
      {"LoadImages", [] { return LoadImages(2, pairPaths, pair); }, -1, 0, -1},
      {"LoadImages, one missing", [] { return LoadImages(2, pairWithMissing, pair); }, -1, -1, -1},
      {"LoadImages, none", [] { return LoadImages(0, pairPaths, pair); }, -1, -1, -1},
      {"LoadImages, no size", [] { return LoadImages(2, pairUnsized, pair); }, -1, -1, -1},
      {"LoadImages, no handles", [] { return LoadImages(2, pairPaths, nullptr); }, -1, -1, -1},
      {"LoadImageStrip", [] { return LoadImageStrip(STRIP, 10, 10, 1, 19, 26, strip); }, -1, 0, -1},
      {"LoadImageStrip(missing)",
       [] { return LoadImageStrip(MISSING_IMAGE, 10, 10, 1, 19, 26, strip); }, -1, -1, -1},
      {"LoadImageStrip, no cells", [] { return LoadImageStrip(STRIP, 0, 10, 1, 19, 26, strip); },
       -1, -1, -1},
      {"LoadImageStrip, no handles",
       [] { return LoadImageStrip(STRIP, 10, 10, 1, 19, 26, nullptr); }, -1, -1, -1},
      {"LoadImageStrip, more cells than the grid",
       [] { return LoadImageStrip(STRIP, 10, 5, 1, 19, 26, strip); }, -1, -1, -1},
      {"LoadImageStrip, no columns", [] { return LoadImageStrip(STRIP, 10, 0, 1, 19, 26, strip); },
       -1, -1, -1},
      {"LoadImageStrip, zero width", [] { return LoadImageStrip(STRIP, 10, 10, 1, 0, 26, strip); },
       -1, -1, -1},
      {"LoadImageStrip, negative height",
       [] { return LoadImageStrip(STRIP, 10, 10, 1, 19, -26, strip); }, -1, -1, -1},
      {"ReleaseImage(-1)", [] { return ReleaseImage(-1); }, -1, -1, -1},
      {"ReleaseImage(unknown handle)", [] { return ReleaseImage(987654); }, -1, -1, -1},
      {"GetImageSize(-1)", [] { return GetImageSize(-1, &width, &height); }, -1, -1, -1},
      {"GetMousePosition", [] { return GetMousePosition(&x, &y); }, -1, 0, -1},
      {"GetMousePosition(null, null)", [] { return GetMousePosition(nullptr, nullptr); }, -1, 0,
       -1},
      {"GetMouseButtons", [] { return GetMouseButtons(); }, 0, 0, 0},
      {"IsKeyDown(KEY_Q)", [] { return IsKeyDown(KEY_Q); }, 0, 0, 0},
      {"IsKeyDown(-1)", [] { return IsKeyDown(-1); }, 0, 0, 0},
      {"IsKeyDown(0x7FFFFFFF)", [] { return IsKeyDown(0x7FFFFFFF); }, 0, 0, 0},
      {"TakeKeyPress", [] { return TakeKeyPress(&x); }, 0, 0, 0},
      {"TakeKeyPress(null)", [] { return TakeKeyPress(nullptr); }, 0, 0, 0},
      {"PlaySoundEffect", [] { return PlaySoundEffect(EFFECT, PLAY_BACKGROUND); }, -1, 0, -1},
      {"PlaySoundEffect(missing)", [] { return PlaySoundEffect(MISSING_SOUND, PLAY_BACKGROUND); },
       -1, -1, -1},
      {"PlayMusicFile", [] { return PlayMusicFile(MUSIC, PLAY_LOOP); }, -1, 0, -1},
      {"PlayMusicFile(missing)", [] { return PlayMusicFile(MISSING_SOUND, PLAY_LOOP); }, -1, -1,
       -1},
      {"RandomUpTo(0)", [] { return RandomUpTo(0); }, 0, 0, 0},
      {"RandomUpTo(-3)", [] { return RandomUpTo(-3); }, 0, 0, 0},
      {"MakeColor clamps", [] { return MakeColor(300, -4, 7) == 0xFF0007u ? 0 : -1; }, 0, 0, 0},
  };
}

// Runs the whole table and compares each result with the member that `phase` points to. The checks
// are not fatal, so one wrong row does not hide those after it; the trace adds the phase to a
// failure and `what` adds the row.
void ExpectEveryCall(int Call::*phase, const char* when) {
  SCOPED_TRACE(when);
  for (const Call& call : Calls()) EXPECT_EQ(call.run(), call.*phase) << call.what;
}

TEST_F(KitContractTest, EveryOperationBeforeTheStartWhileRunningAndAfterTheEnd) {
  // The variable outlives the case, so a repeated run in one process would otherwise begin with
  // the last run's handle.
  image = 0;
  ExpectEveryCall(&Call::beforeStart, "before InitPlatform");
  EXPECT_EQ(EndPlatform(), -1) << "an end before the start";

  Start();
  // The load and the running phase come after this second start, so one that upset the running kit
  // would show there.
  EXPECT_EQ(InitPlatform(), 0) << "a second start changes nothing";
  // Loading works only between the start and the end, so this stands after Start and before the
  // phase whose drawing rows need the handle.
  image = LoadImage(IMAGE);
  // Fatal, because without a handle the drawing rows would fail for a reason that is not their
  // own.
  ASSERT_GE(image, 0);
  int width = 0, height = 0;
  EXPECT_EQ(GetImageSize(987654, &width, &height), -1);
  ExpectEveryCall(&Call::running, "while running");

  EXPECT_EQ(EndPlatform(), 0);
  // `image` still holds the handle from the running phase, so these rows also check that an old
  // handle is refused once the kit has ended.
  ExpectEveryCall(&Call::afterEnd, "after EndPlatform");
  EXPECT_EQ(EndPlatform(), -1) << "a second end";
}

TEST_F(KitContractTest, AClosedWindowEndsTheMessagesButNotTheKit) {
  Start();
  ASSERT_EQ(ProcessMessage(), 0);
  kit_driver::CloseWindow();
  EXPECT_EQ(ProcessMessage(), -1);
  // Asked again with no new event: the closing must persist and not be reported just once.
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(WaitMilliseconds(5), -1);
  // Still running: the screens winding down may draw and present.
  EXPECT_EQ(DrawRectangle(0, 0, 9, 9, 0xFFFFFF, 1), 0);
  EXPECT_EQ(PresentFrame(), 0);
  // Returns 0 and not -1, which shows that closing the window had not already ended the kit.
  EXPECT_EQ(EndPlatform(), 0);
  EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(KitContractTest, ABlendModeSetsTheWeightOfDrawingAndAnUnknownModeKeepsIt) {
  Start();
  // The steps share one kit and their order matters, since a refused mode must keep the weight of
  // the step before it. Mode 2 with alpha 200 returns -1 and leaves the 60 set just before; mode 7
  // leaves 255. Alpha is clamped, 300 to 255 and -5 to 0, and BLEND_NONE gives 255 whatever alpha
  // comes with it.
  const struct {
    int mode, alpha;
    int result, weight;
  } steps[] = {
      {BLEND_ALPHA, 100, 0, 100}, {BLEND_ALPHA, 300, 0, 255}, {BLEND_ALPHA, -5, 0, 0},
      {BLEND_NONE, 77, 0, 255},   {BLEND_ALPHA, 60, 0, 60},   {2, 200, -1, 60},
      {-1, 200, -1, 60},          {BLEND_NONE, 0, 0, 255},    {7, 0, -1, 255},
  };
  EXPECT_EQ(kit_driver::Weight(), 255) << "plain drawing at the start";
  for (const auto& step : steps) {
    SCOPED_TRACE("SetBlendMode(" + std::to_string(step.mode) + ", " + std::to_string(step.alpha) +
                 ")");
    EXPECT_EQ(SetBlendMode(step.mode, step.alpha), step.result);
    // The SDL kit's blending may round a weight by one.
    EXPECT_NEAR(kit_driver::Weight(), step.weight, 1);
  }
}

// Input scripts: T tap, P press, R release (the left button), m ProcessMessage,
// f PresentFrame, r GetMouseButtons (whose results are compared).
TEST_F(KitContractTest, AQuickTapIsKeptForOneFrameAndAHeldButtonUntilReleased) {
  // In "Tmffr" the tap is taken in at m, outlasts the first present and is dropped by the second,
  // so the read gives 0. In "Tmrr" the first read uses the tap up and the second finds nothing. A
  // held button is not used up by reads or presents.
  const struct {
    const char* what;
    const char* script;
    // One entry for each r in the script, in order.
    std::vector<int> reads;
  } cases[] = {
      {"a tap, read in the same frame", "Tmrr", {MOUSE_LEFT, 0}},
      {"a tap, read after the frame's present", "Tmfr", {MOUSE_LEFT}},
      {"a tap, through two presents without a read", "Tmffr", {0}},
      {"a tap, read, then a frame", "Tmrfr", {MOUSE_LEFT, 0}},
      {"a held button, through presents", "Pmffrrfr", {MOUSE_LEFT, MOUSE_LEFT, MOUSE_LEFT}},
      {"a press released before a read, one present", "PmRmfr", {MOUSE_LEFT}},
      {"a press released before a read, two presents", "PmRmffr", {0}},
      {"a press, read, released", "PmrRmr", {MOUSE_LEFT, 0}},
      {"nothing", "mrfr", {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, so each script needs its own reset. It must come before
    // Start, because starting a kit that already runs returns 0 and would keep the last script's
    // buttons.
    kit_driver::Unstarted();
    Start();
    std::vector<int> reads;
    for (const char* step = c.script; *step; ++step) {
      switch (*step) {
        case 'T':
          kit_driver::Tap(MOUSE_LEFT);
          break;
        case 'P':
          kit_driver::Press(MOUSE_LEFT);
          break;
        case 'R':
          kit_driver::Release(MOUSE_LEFT);
          break;
        case 'm':
          // One call must take in both the press and the release of a tap, or the second read of
          // "Tmrr" would still find the button down.
          ASSERT_EQ(ProcessMessage(), 0);
          break;
        case 'f':
          ASSERT_EQ(PresentFrame(), 0);
          break;
        case 'r':
          reads.push_back(GetMouseButtons());
          break;
      }
    }
    // Comparing whole vectors checks the number of reads as well as their values.
    EXPECT_EQ(reads, c.reads);
  }
}

// A key press is kept as a tap is: over the frame it came in, not through an
// animation; and however fast keys come, no more than sixteen wait.
TEST_F(KitContractTest, AKeyPressIsKeptForOneFrameAndSixteenAtMostWait) {
  Start();
  kit_driver::PressKey(KEY_ENTER);
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(TakeKeyPress(nullptr), KEY_ENTER);

  // The same press again, but with two presents before it is taken: the second one drops it.
  kit_driver::PressKey(KEY_ENTER);
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(PresentFrame(), 0);
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(TakeKeyPress(nullptr), 0);

  // Twenty presses arrive before a single ProcessMessage, so four of them must be lost.
  for (int k = 0; k < 20; ++k) kit_driver::PressKey(KEY_DOWN);
  ASSERT_EQ(ProcessMessage(), 0);
  int taken = 0;
  while (TakeKeyPress(nullptr) == KEY_DOWN) ++taken;
  // The loop stops at the first result that is not KEY_DOWN, so this counts the keys that were
  // kept. All twenty are alike, so the case does not say which four are dropped.
  EXPECT_EQ(taken, 16);
}

// A wait without a limit ends on the message that came, handled as
// ProcessMessage handles it; once the window is closed it ends at once.
TEST_F(KitContractTest, AMessageEndsTheWaitAndIsHandledByIt) {
  Start();
  // The event is queued before the wait, which has no limit and would otherwise never return.
  kit_driver::Press(MOUSE_LEFT);
  EXPECT_EQ(WaitForMessage(WAIT_NO_LIMIT), 0);
  // No ProcessMessage stands between, so the button can only have been taken in by the wait
  // itself.
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
  kit_driver::Release(MOUSE_LEFT);
  EXPECT_EQ(WaitForMessage(WAIT_NO_LIMIT), 0);
  EXPECT_EQ(GetMouseButtons(), 0);
  kit_driver::CloseWindow();
  EXPECT_EQ(WaitForMessage(WAIT_NO_LIMIT), -1);
  // Nothing new is queued here: the closed state alone must end the wait, or the test would hang.
  EXPECT_EQ(WaitForMessage(WAIT_NO_LIMIT), -1);
  EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(KitContractTest, ButtonsKeepTheirOwnBits) {
  Start();
  kit_driver::Press(MOUSE_RIGHT);
  kit_driver::Tap(MOUSE_LEFT | MOUSE_MIDDLE);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE);
  // The first read used up the two taps, so only the button still held remains.
  EXPECT_EQ(GetMouseButtons(), MOUSE_RIGHT);
  kit_driver::Release(MOUSE_RIGHT);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), 0);
}

}  // namespace
