// Checks on recorded frames shared by the rules and the screens tests.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testkit/testkit.h"

// The calls of a frame drawn with blending on, as text: the faded elements.
// Everything else in the frame was drawn plain.
inline std::vector<std::string> BlendedDraws(const testkit::Frame& frame) {
  std::vector<std::string> texts;
  for (const auto& call : frame.calls)
    if (call.blendMode != BLEND_NONE) texts.push_back(call.Text());
  return texts;
}

// The top-left corner of a cell's stone box, from the board's geometry: each
// row a vertical file 40 pixels right of the one before, the middle row
// highest, each cell 48 pixels below the one before it.
struct BoxCorner {
  int x, y;
};
inline BoxCorner StoneBox(int row, int column) {
  int fromMiddle = row < 4 ? 4 - row : row - 4;
  return {144 + 40 * row, 21 + 24 * fromMiddle + 48 * column};
}
