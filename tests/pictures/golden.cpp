/*
 * Turns the frame on show into a list of 0xRRGGBB pixels and checks it against a PNG in the source
 * tree. MatchesGolden either writes that PNG, when updating is set, or loads it, compares the two
 * pixel by pixel and on a difference leaves pictures in the build tree for a person to look at.
 * Saving and loading go through the same 32-bit surface format, so a stored picture reads back
 * with equal pixel values.
 */
#include "golden.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/platform.h"
#include "platform/sdl/probe/sdl_probe.h"

namespace golden {

// Read at each MatchesGolden call, so it has to be set before the tests run.
bool updating = false;

namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(HEXFLIP_SOURCE_DIR) + "/tests/golden/" + name + ".png";
}

std::string FailurePath(const std::string& name, const char* kind) {
  return std::string(HEXFLIP_BINARY_DIR) + "/golden-failures/" + name + "." + kind + ".png";
}

bool SavePng(const Picture& picture, const std::string& path) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return false;
  for (int y = 0; y < picture.height; ++y) {
    // The pitch is in bytes and may exceed four times the width, so rows are found by it and not
    // by a count of pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                 y * surface->pitch);
    for (int x = 0; x < picture.width; ++x)
      row[x] = picture.rgb[static_cast<size_t>(y) * picture.width + x];
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// The PNG's pixels, or an empty picture when it cannot be read.
Picture LoadPng(const std::string& path) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return picture;
  // Whatever format the PNG has, its pixels come out as 0xRRGGBB. The conversion makes a second
  // surface, so both have to be freed.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return picture;
  picture.width = surface->w;
  picture.height = surface->h;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) picture.rgb.push_back(row[x] & 0xFFFFFF);
  }
  SDL_FreeSurface(surface);
  return picture;
}

// The differing pixels in red over a dimmed copy of the actual picture.
Picture Difference(const Picture& actual, const Picture& expected) {
  // Both pictures must have the same size, as one index serves both; MatchesGolden calls this only
  // then.
  Picture difference = actual;
  for (size_t i = 0; i < actual.rgb.size(); ++i) {
    std::uint32_t pixel = actual.rgb[i];
    // An equal pixel has each channel quartered: 0xC99C46 becomes 0x322711. The mask clears the
    // bits that the shift moves from one channel into the next.
    difference.rgb[i] = pixel == expected.rgb[i] ? (pixel >> 2) & 0x3F3F3F : 0xFF0000;
  }
  return difference;
}

}  // namespace

Picture PresentedPicture() {
  const int factor = CanvasFactor();
  Picture picture{SCREEN_WIDTH * factor, SCREEN_HEIGHT * factor, {}};
  picture.rgb.reserve(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.rgb.push_back(PresentedDevicePixel(x, y));
  return picture;
}

::testing::AssertionResult MatchesGolden(const std::string& name, const Picture& picture) {
  const std::string goldenPath = GoldenPath(name);
  if (updating) {
    if (!SavePng(picture, goldenPath))
      return ::testing::AssertionFailure() << "cannot write " << goldenPath;
    return ::testing::AssertionSuccess() << "wrote " << goldenPath;
  }
  // A file that cannot be read gives a picture of 0 by 0, which then fails the size check.
  Picture expected = LoadPng(goldenPath);
  long differing = 0;
  int firstX = -1, firstY = -1;
  bool sameSize = expected.width == picture.width && expected.height == picture.height;
  if (sameSize) {
    for (size_t i = 0; i < picture.rgb.size(); ++i) {
      if (picture.rgb[i] == expected.rgb[i]) continue;
      if (differing++ == 0) {
        // Pixels run row by row: at width 640, index 1283 is the pixel (3, 2).
        firstX = static_cast<int>(i % picture.width);
        firstY = static_cast<int>(i / picture.width);
      }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
  }
  const std::string actualPath = FailurePath(name, "actual");
  SavePng(picture, actualPath);
  auto failure = ::testing::AssertionFailure();
  if (!sameSize) {
    failure << goldenPath << " is missing or not " << picture.width << " by " << picture.height;
  } else {
    const std::string differencePath = FailurePath(name, "difference");
    SavePng(Difference(picture, expected), differencePath);
    failure << differing << " pixels differ from " << goldenPath << ", the first at (" << firstX
            << ", " << firstY << "); difference picture: " << differencePath;
  }
  return failure << "; actual picture: " << actualPath
                 << " (run the program with --update-golden to accept it)";
}

}  // namespace golden
