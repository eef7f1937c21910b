// How every loop of the game runs its frames: the one check that opens each
// pass of a loop, the timed frame loop of every animation, and the small
// helpers of a frame (a new press, a range test, an image at alpha).
#pragma once

#include <functional>

// The wait after each frame of a timed animation.
enum { FRAME_MS = 30 };

// Opens every pass of every loop: false once another screen has been asked
// for; otherwise handles the window's messages and answers false once the
// program is closing. A loop that calls it first thing cannot outlive either.
bool LoopMayGoOn();

// A timed animation: one frame for each value from first to last inclusive,
// step apart. Each frame passes LoopMayGoOn, selects the back buffer, lets
// draw(value) compose the picture, presents and waits FRAME_MS. With fast
// animations only every other value is shown, counted back from the last
// (which is always shown): the animation takes half the time.
void RunTimedFrames(int first, int step, int last, const std::function<void(int)>& draw);

// Every timed animation as designed (false, the default) or twice as fast.
void SetFastAnimations(bool fast);
bool FastAnimations();

// Looks at the player's input after each presented frame of a timed
// animation; false ends the animation there.
using FrameWatcher = std::function<bool()>;
// Watches every timed animation run until the watcher is taken away (null).
void WatchTimedFrames(FrameWatcher watcher);
// The animations as designed and no watcher: as at start-up.
void ResetTimedFrames();

// An image laid at alpha (0 to 255), with blending set back to plain after it.
void DrawImageAtAlpha(int x, int y, int image, int transparent, int alpha);

// A button's bit is set in buttons and clear in previousButtons.
bool NewlyPressed(int buttons, int previousButtons, int button);

// low <= value <= high.
bool Within(int value, int low, int high);
