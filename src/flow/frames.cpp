/*
 * Plays short blocking animations one frame at a time. Each frame first passes FrameMayBegin, so a
 * closing program or a screen request cuts the rest short, and PlaySelection chains two such runs.
 */
#include "flow/frames.h"

#include "flow/screens.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"

namespace {
const int ANIMATION_FRAME_MS = 30;
}  // namespace

bool FrameMayBegin() {
  // Messages are processed first, so a screen requested while handling them already stops this
  // frame.
  return ProcessMessage() != -1 && !ScreenRequested();
}

void RunTimedFrames(int first, int step, int last, const std::function<void(int)>& draw) {
  // The sign of step picks the end test: 245 by -10 down to 5 gives 25 frames.
  for (int value = first; step > 0 ? value <= last : value >= last; value += step) {
    if (!FrameMayBegin()) return;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    draw(value);
    PresentFrame();
    WaitMilliseconds(ANIMATION_FRAME_MS);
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

void PlaySelection(int markX, int markY, const std::function<void()>& drawPicture) {
  PlaySoundEffect("sound/menu.eff", PLAY_BACKGROUND);
  // Alpha 45 to 255 by 30 makes 8 frames, the last fully opaque.
  RunTimedFrames(45, 30, 255, [&](int alpha) {
    drawPicture();
    DrawImageAtAlpha(markX, markY, SelectionMarkImage, 1, alpha);
  });
  RunTimedFrames(45, 30, 255, [&](int alpha) {
    drawPicture();
    DrawImage(markX, markY, SelectionMarkImage, 1);
    DrawImageAtAlpha(0, 0, TotalBlackImage, 0, alpha);
  });
}
