#include "flow/choice.h"

#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"

void PlaySelection(int markX, int markY, const std::function<void()>& drawPicture) {
  PlaySoundEffect("sound/menu.eff", PLAY_BACKGROUND);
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
