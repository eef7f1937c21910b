// The drawing calls of one frame, kept instead of carried out at once, so
// that a frame that draws exactly what the frame on screen drew can be left
// unshown: nothing is composed, uploaded or presented for it. Pure data, so
// that its rules can be tested without a display.
#pragma once

#include <vector>

namespace sdlkit {

// One drawing call with everything its pixels depend on. Images are named by
// handle: the kit never gives a handle twice and never changes an image's
// pixels, so equal handles mean equal pixels.
struct DrawCall {
  enum Kind { CLEAR, IMAGE, STRETCHED, FILL };
  Kind kind = CLEAR;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // IMAGE: x2, y2 are x1, y1 plus the image's size
  int image = -1;                      // IMAGE, STRETCHED
  bool transparent = false;            // IMAGE, STRETCHED
  unsigned color = 0;                  // FILL
  int weight = 255;                    // the blend weight in force, 0 to 255

  bool operator==(const DrawCall& other) const;
  bool operator!=(const DrawCall& other) const { return !(*this == other); }
  // True when the call leaves no pixel of a width by height picture as it
  // was: what lay underneath cannot show through.
  bool CoversWholly(int width, int height) const;
};

// The calls of a frame from its last wholly covering call on: those before it
// cannot change the picture.
class DrawList {
 public:
  DrawList(int width, int height) : width_(width), height_(height) {}

  void Add(const DrawCall& call);
  void Clear();
  const std::vector<DrawCall>& Calls() const { return calls_; }
  // True when the picture follows from the calls alone, whatever the target
  // held before (the list starts with a wholly covering call).
  bool StandsAlone() const { return standsAlone_; }
  // The same calls, so the same picture when both stand alone.
  bool operator==(const DrawList& other) const {
    return standsAlone_ == other.standsAlone_ && calls_ == other.calls_;
  }

 private:
  int width_, height_;
  std::vector<DrawCall> calls_;
  bool standsAlone_ = false;
};

}  // namespace sdlkit
