#include "loop/loop.h"

#include "loop/handover.h"
#include "platform/platform.h"

// A pending request ends the loop before any message is handled: the screen
// asked for handles them from its first frame.
bool LoopMayGoOn() {
  if (HandOverPending()) return false;
  return ProcessMessage() != -1 && !HandOverPending();
}

void RunTimedFrames(int first, int step, int last, const std::function<void(int)>& draw) {
  for (int value = first; step > 0 ? value <= last : value >= last; value += step) {
    if (!LoopMayGoOn()) return;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    draw(value);
    PresentFrame();
    WaitMilliseconds(FRAME_MS);
  }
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
