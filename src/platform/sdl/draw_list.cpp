/*
 * Compares drawing calls field by field and keeps a frame's list short by dropping what a covering
 * call hides.
 */
#include "platform/sdl/draw_list.h"

namespace sdlkit {

bool DrawCall::operator==(const DrawCall& other) const {
  return kind == other.kind && x1 == other.x1 && y1 == other.y1 && x2 == other.x2 &&
         y2 == other.y2 && image == other.image && transparent == other.transparent &&
         color == other.color && weight == other.weight;
}

bool DrawCall::CoversWholly(int width, int height) const {
  if (kind == CLEAR) return true;
  // Anything weighed or with see-through pixels lets the picture below show.
  if (weight != 255 || transparent) return false;
  return x1 <= 0 && y1 <= 0 && x2 >= width && y2 >= height;
}

void DrawList::Add(const DrawCall& call) {
  if (call.CoversWholly(width_, height_)) {
    // Emptied before the call is added, so the covering call comes first; later calls draw over
    // it, and the list stands alone until Clear.
    calls_.clear();
    standsAlone_ = true;
  }
  calls_.push_back(call);
}

void DrawList::Clear() {
  calls_.clear();
  standsAlone_ = false;
}

}  // namespace sdlkit
