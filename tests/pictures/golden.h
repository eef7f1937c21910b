// Golden pictures: a frame of the SDL kit's canvas compared pixel for pixel
// with a PNG kept in tests/golden/. With --update-golden the PNG is written
// instead; on a difference the actual picture and a difference picture (the
// differing pixels red over a dimmed copy) are written beside the build.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace golden {

// Set by the program's --update-golden flag.
extern bool updating;

// A frame as 0xRRGGBB pixels, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
};

// The frame shown by the SDL kit's latest PresentFrame, every device pixel of
// the canvas (640 by 480 times its factor).
Picture PresentedPicture();

// Success when the picture equals tests/golden/<name>.png exactly.
::testing::AssertionResult MatchesGolden(const std::string& name, const Picture& picture);

}  // namespace golden
