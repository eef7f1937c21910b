// The factor the kit composes at, and where the larger pictures are found.
#include "platform/sdl/picture_scale.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using sdlkit::ChoosePictureFactor;
using sdlkit::PicturePathAt;

// The expected factor is the smaller of width / 640 and height / 480, rounded to the nearest whole
// number and held within 1 to 3. 960 x 720 gives 1.5 and so 2, while 959 x 719 gives 1. 3840 x
// 2160 gives 4.5, which is capped at 3. Empty and negative sizes give 1.
TEST(PictureScaleTest, TheFactorFollowsTheOutputRoundedToTheNearest) {
  const auto every = [](int) { return true; };
  const struct {
    int width, height, factor;
  } cases[] = {
      {640, 480, 1},   {1280, 960, 2}, {1920, 1080, 2}, {3840, 2160, 3}, {7680, 4320, 3},
      {1024, 768, 2},  {960, 720, 2},  {959, 719, 1},   {1600, 1200, 3}, {1599, 1199, 2},
      {2560, 1080, 2}, {1366, 768, 2}, {800, 600, 1},   {320, 240, 1},   {0, 0, 1},
      {-640, -480, 1}, {1920, 480, 1}, {640, 1440, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChoosePictureFactor(c.width, c.height, 0, every), c.factor)
        << c.width << " x " << c.height;
  }
}

TEST(PictureScaleTest, ARequestReplacesTheChoiceAndMissingPicturesGiveWay) {
  const struct {
    const char* name;
    int width, height, requested;
    // A missing factor is replaced by a smaller one and never by a larger: with only 3 present, a
    // wanted 2 becomes 1.
    std::set<int> present;  // factors above 1 whose pictures are there
    int factor;
  } cases[] = {
      {"forced down on a 4K screen", 3840, 2160, 1, {2, 3}, 1},
      {"forced up in a small window", 640, 480, 3, {2, 3}, 3},
      {"forced 2", 3840, 2160, 2, {2, 3}, 2},
      {"out of range is ignored", 1920, 1080, 4, {2, 3}, 2},
      {"negative is ignored", 1920, 1080, -1, {2, 3}, 2},
      {"3x missing falls to 2x", 3840, 2160, 0, {2}, 2},
      {"forced 3x missing falls to 2x", 640, 480, 3, {2}, 2},
      {"only 3x there, 2x wanted", 1920, 1080, 0, {3}, 1},
      {"none there", 3840, 2160, 0, {}, 1},
  };
  for (const auto& c : cases) {
    const auto present = [&c](int factor) { return c.present.count(factor) > 0; };
    EXPECT_EQ(ChoosePictureFactor(c.width, c.height, c.requested, present), c.factor) << c.name;
  }
}

// The suffix goes on the last folder before the file name, so in "data/image/back00.img" only
// "image" changes. Factor 1 leaves the path alone, and so does a path with no named folder, such
// as "/grid.img".
TEST(PictureScaleTest, TheLargerFileLiesInTheFolderWithTheFactorsSuffix) {
  const struct {
    const char* path;
    int factor;
    const char* scaled;
  } cases[] = {
      {"image/grid.img", 2, "image@2x/grid.img"},
      {"image/numbers.img", 3, "image@3x/numbers.img"},
      {"image/grid.img", 1, "image/grid.img"},
      {"data/image/back00.img", 2, "data/image@2x/back00.img"},
      {"/usr/share/hexflip/image/black.img", 3, "/usr/share/hexflip/image@3x/black.img"},
      {"grid.img", 2, "grid.img"},
      {"/grid.img", 2, "/grid.img"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PicturePathAt(c.path, c.factor), c.scaled) << c.path << " at " << c.factor;
  }
}

}  // namespace
