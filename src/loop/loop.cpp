/*
 * Runs the frames of timed animations under one shared speed setting and one shared watcher.
 * RunTimedFrames reads both at each frame, so a change made while it runs takes effect at once.
 * LoopMayGoOn comes before the drawing, the watcher after the wait.
 */
#include "loop/loop.h"

#include <utility>

#include "loop/handover.h"
#include "platform/platform.h"

// A pending request ends the loop before any message is handled: the screen
// asked for handles them from its first frame.
bool LoopMayGoOn() {
  if (HandOverPending()) return false;
  // Checked again because handling a message may itself ask for a hand-over.
  return ProcessMessage() != -1 && !HandOverPending();
}

namespace {

bool Fast = false;
FrameWatcher Watcher;

}  // namespace

void RunTimedFrames(int first, int step, int last, const std::function<void(int)>& draw) {
  if (step == 0) return;
  // From 245 to 5 by -10 gives 25 values.
  int values = (last - first) / step + 1;
  for (int index = 0; index < values; ++index) {
    // Of 16 values, the odd indexes 1 to 15 are shown, so the last one stays.
    if (Fast && (values - 1 - index) % 2 != 0) continue;
    if (!LoopMayGoOn()) return;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    draw(first + step * index);
    PresentFrame();
    WaitMilliseconds(FRAME_MS);
    if (Watcher && !Watcher()) return;
  }
}

void SetFastAnimations(bool fast) {
  Fast = fast;
}

bool FastAnimations() {
  return Fast;
}

void WatchTimedFrames(FrameWatcher watcher) {
  Watcher = std::move(watcher);
}

void ResetTimedFrames() {
  Fast = false;
  Watcher = nullptr;
}

void DrawImageAtAlpha(int x, int y, int image, int transparent, int alpha) {
  SetBlendMode(BLEND_ALPHA, alpha);
  DrawImage(x, y, image, transparent);
  SetBlendMode(BLEND_NONE, 0);
}

bool NewlyPressed(int buttons, int previousButtons, int button) {
  return (buttons & button) != 0 && (previousButtons & button) == 0;
}

bool Within(int value, int low, int high) {
  return low <= value && value <= high;
}
