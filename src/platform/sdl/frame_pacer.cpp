/*
 * Keeps one deadline between calls; the first call, or one over two frames past the old deadline,
 * restarts it from now.
 */
#include "platform/sdl/frame_pacer.h"

namespace sdlkit {

long long FramePacer::DelayBeforeFrame(long long nowMicros) {
  if (!started_) {
    started_ = true;
    deadline_ = nowMicros;
    return 0;
  }
  deadline_ += kFrameMicros;
  if (nowMicros > deadline_ + kFrameMicros) {
    deadline_ = nowMicros;
    return 0;
  }
  return deadline_ > nowMicros ? deadline_ - nowMicros : 0;
}

}  // namespace sdlkit
