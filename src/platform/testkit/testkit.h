// The test kit: the platform operations with a scripted mouse, keys, window
// and random draws, a virtual clock, and a record of every drawing call,
// sound and music start, grouped by presented frame.
//
// Frames are counted by PresentFrame: frame n is the picture composed after n
// presents, and everything drawn or played until the next present belongs to
// it. Input is scripted by frame (At), or by what the game is doing
// (OnProcessMessage, which the tests' Player builds on).
//
// The operations return what the SDL kit returns for the same calls: -1 before
// InitPlatform and after EndPlatform, for an invalid blend mode or drawing
// target, and a quick tap is dropped once two frames were presented without a
// read. Reset leaves the kit started, as the screens find it; ResetUnstarted
// leaves it as a program finds it before InitPlatform.
//
//   testkit::Reset();
//   testkit::At(3, [] { testkit::SetMouse(200, 300); testkit::Tap(MOUSE_LEFT); });
//   RunSomething();
//   EXPECT_EQ(testkit::FrameAt(3).Find("image/titlebarcom.img").Text(),
//             "image image/titlebarcom.img at (199, 284) transparent alpha 63");
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit {

enum class Op { SelectBackBuffer, Clear, Image, Stretched, Rectangle };

// One drawing call with the blend state in force when it was made.
struct DrawCall {
  Op op = Op::Clear;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Image: x1, y1 only
  int image = -1;                      // handle; -1 where none
  std::string path;                    // the image's file, "file[k]" for strip cells, "-" for -1
  int flag = 0;                        // transparent (images) or filled (rectangles)
  unsigned color = 0;                  // rectangles
  int blendMode = 0;
  int alpha = 0;  // meaningful when blendMode is BLEND_ALPHA

  // "image image/black.img at (1, 2) transparent alpha 30",
  // "stretched image/wb0.img to (3, 4, 37, 38) transparent",
  // "rect (146, 464, 319, 474) color 070707 filled", "back", "clear".
  std::string Text() const;
};

struct Frame {
  int index = 0;
  std::vector<DrawCall> calls;
  // Effects and music started while this frame was composed, each as its
  // path and play mode: "sound/on.eff background", "sound/title.bgm loop"
  // (any other mode is written "mode N").
  std::vector<std::string> sounds;
  std::vector<std::string> music;
  int waitAfterMs = 0;  // WaitMilliseconds after its present, until the next one
  // WaitForMessage was called after its present, before the next one: the
  // frame was shown by a loop waiting for the player.
  bool waitedForMessage = false;

  // Every call's Text(), one per line.
  std::string Text() const;
  // Draws of one image file (or strip cell "file[k]"), in order.
  std::vector<DrawCall> DrawsOf(const std::string& path) const;
  // The first draw of a file; a DrawCall with path "(not drawn)" when absent.
  DrawCall Find(const std::string& path) const;
  bool Draws(const std::string& path) const { return !DrawsOf(path).empty(); }
  // Index of the first call drawing this file, -1 when absent (for order checks).
  int IndexOf(const std::string& path) const;
};

// Everything the game did that is not a drawing call, in order, with the
// frame it happened in: "sound sound/on.eff background",
// "music sound/title.bgm loop",
// "load image/grid.img", "strip image/numbers.img", "release 12",
// "random 3", "init", "end", "cursor 1", "log 0", "wait 30", "display window",
// "audio music 0 sound 1", "data folder /x", "scale 2", "switched 1".
struct Event {
  int frame = 0;
  std::string text;
};

// --- set-up -----------------------------------------------------------------
// Forgets everything: records, script, input, images, clock, random queue.
// The kit is left started, as InitPlatform leaves it.
void Reset();
// The same, with the kit not started: every operation that needs it fails
// until InitPlatform.
void ResetUnstarted();
// Result that InitPlatform gives (0 by default, -1 to simulate a failed start).
void SetInitResult(int result);
// Files that do not exist: LoadImage, PlaySoundEffect and PlayMusicFile fail on them.
void SetMissing(const std::string& path);
// Keep no frames or events (counts go on): for long soak runs.
void SetRecording(bool on);
// After this many ProcessMessage calls in all, the window closes by itself and
// RanAway() tells so: a test that loops forever fails instead of hanging.
void SetCallLimit(long calls);

// --- the script ----------------------------------------------------------------
// Runs action when frame n begins (after the n-th present; n = 0 runs at once).
void At(int frame, std::function<void()> action);
// Runs hook at the start of every ProcessMessage call, with the call's number
// (counted from 1). Scripts input while the game polls without presenting.
void OnProcessMessage(std::function<void(long call)> hook);
// Outside 0..639 by 0..479 the cursor is in the window's letterbox.
void SetMouse(int x, int y);
// Held from now on, until changed; a button pressed here and released before
// the next read is reported once, as a tap.
void HoldButtons(int bits);
// A press released again before the next read: the next GetMouseButtons
// reports it once, unless two frames are presented before that read.
void Tap(int bits);
void HoldKey(int key, bool down);
// A key struck (KEY_ code, KEYMOD_ bits): TakeKeyPress gives it, in order,
// unless two frames are presented before that call; at most 16 wait.
// Ctrl+Q closes the window at the next ProcessMessage instead (event "quit key").
void PressKey(int key, int modifiers = 0);
// The window is closed: ProcessMessage gives -1 from now on.
void CloseWindow();
// The player presses F11 (or Alt+Enter), or M: at the next ProcessMessage
// the kit switches the display mode, or music and sound, and tells the
// switch listener, as the real kit does.
void PressDisplaySwitch();
void PressAudioSwitch();
// Values that the next RandomUpTo calls return, in order; a value outside
// 0..n makes that call throw. When the queue is empty, draws come from a
// fixed-seed generator.
void QueueRandom(std::vector<int> values);
// Seeds the generator that draws once the queue is empty (Reset restores its fixed seed).
void SeedRandom(unsigned seed);

// --- what happened -------------------------------------------------------------
int FrameCount();             // presents so far
const Frame& FrameAt(int n);  // a presented frame (n < FrameCount()); throws otherwise
const Frame& Pending();       // what is drawn since the last present
const std::vector<Frame>& Frames();
const std::vector<Event>& Events();
std::vector<std::string> EventsLike(const std::string& prefix);  // texts starting so
std::vector<std::string> SoundsPlayed();                         // effects as "path mode", in order
std::vector<std::string> MusicPlayed();                          // music as "path mode", in order
std::vector<std::string> ImagesLoaded();                         // LoadImage/LoadImageStrip paths
std::vector<int> RandomBounds();                                 // the n of every RandomUpTo
std::string PathOf(int image);                                   // "-" for an unknown handle
int HandleOf(const std::string& path);  // the latest live handle loaded from path, -1 if none
int LiveImages();
int InitCalls();
int EndCalls();
bool Ended();    // EndPlatform has run
bool Running();  // started and not ended
bool Closed();   // ProcessMessage gives -1
bool RanAway();
long ProcessMessageCalls();
long NowMs();
int BlendMode();
int BlendAlpha();
int CursorVisible();
// The player's choices as the game set them or the switch keys changed them.
int DisplayModeNow();  // DISPLAY_FULLSCREEN or DISPLAY_WINDOW
bool MusicOn();
bool SoundOn();
std::string DataFolder();
int PictureScale();
// Lowest stack address seen in ProcessMessage since Reset (the stack grows down).
std::uintptr_t DeepestStack();

}  // namespace testkit
