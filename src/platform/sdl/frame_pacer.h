// Holds presented frames to a steady 60 Hz deadline. Pure arithmetic on a
// microsecond clock, so that its rules can be tested without waiting.
#pragma once

namespace sdlkit {

class FramePacer {
 public:
  static constexpr long long kFrameMicros = 1000000 / 60;  // 16666 µs

  // How long to sleep before showing the frame composed by now. The deadline
  // advances by one frame each time, so early and late frames even out; a
  // frame later than a whole frame restarts the deadline from now instead of
  // rushing to catch up.
  long long DelayBeforeFrame(long long nowMicros);

 private:
  bool started_ = false;
  long long deadline_ = 0;
};

}  // namespace sdlkit
