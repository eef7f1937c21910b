// The kit composing at 2 and 3 times 640 by 480: images from the larger
// files (or the 1x file stretched where there is none), coordinates and sizes
// in 640 by 480 units, rectangles, outlines, stretched images and strip cells
// multiplied. Every case also runs at 1x, where nothing may change.
#include <string>
#include <vector>

#include "platform/sdl/sdl_kit.h"
#include "platform_support.h"

namespace {

using namespace platform_test;

// These carry a full alpha byte, while pixels read back from the canvas hold only the colour, so
// expected values are masked with 0xFFFFFF before comparing.
constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF,
                        GREY = 0xFF808080;

// Runs each case on a freshly started kit, with the multiple under test as the parameter. Drawing
// calls take picture units; checks multiply by Factor() to reach device pixels.
class ScaleTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SetPictureScale(Factor()), 0);
    ASSERT_EQ(InitPlatform(), 0);
    // Device coordinates in the cases are computed from Factor(), so a kit that settled on another
    // multiple would make their results meaningless; the case stops here instead.
    ASSERT_EQ(CanvasFactor(), Factor()) << "the source tree holds image@2x/ and image@3x/";
    SelectBackBuffer(TARGET_BACK_BUFFER);
    ClearScreen();
  }
  void TearDown() override {
    EndPlatform();
    // The multiple is set outside the kit's run, so it is put back here rather than carried into
    // the next test.
    SetPictureScale(0);
  }
  static int Factor() { return GetParam(); }

  // "<folder>/name.img" and, when given, the larger file in "<folder>@<f>x/".
  std::string Save(const char* name, const Picture& small, const Picture* large = nullptr,
                   int largeFactor = 0) {
    const std::string path = folder.File(std::string(name) + ".img");
    SaveBmp(small, path);
    if (large) {
      // A sibling of the temporary folder, not a child: "/tmp/a" gives "/tmp/a@2x". It is
      // therefore remembered in besides_ and removed by the destructor.
      const std::string beside = folder.Path() + "@" + std::to_string(largeFactor) + "x";
      std::filesystem::create_directories(beside);
      SaveBmp(*large, beside + "/" + name + ".img");
      besides_.push_back(beside);
    }
    return path;
  }
  ~ScaleTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    for (const std::string& beside : besides_) std::filesystem::remove_all(beside, ignored);
  }

  // Device pixels of the rectangle x1 <= x < x2, y1 <= y < y2 (device units).
  static std::vector<unsigned> Device(int x1, int y1, int x2, int y2) {
    std::vector<unsigned> pixels;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) pixels.push_back(BackBufferDevicePixel(x, y));
    return pixels;
  }
  // Every device pixel of the picture rectangle (picture units) is rgb, and
  // the device pixels just outside it are not.
  static ::testing::AssertionResult Covers(int x1, int y1, int x2, int y2, unsigned rgb) {
    const int f = Factor();
    for (unsigned pixel : Device(x1 * f, y1 * f, x2 * f, y2 * f)) {
      if (pixel != rgb) return ::testing::AssertionFailure() << Hex(pixel) << " inside";
    }
    // Four samples stand for the outside: left of and above the top left corner, right of the top
    // right one, below the bottom left one. Covers(4, 6, 9, 8) at 2x checks x 8 to 17 and y 12 to
    // 15, then probes (7, 12), (18, 12), (8, 11) and (8, 16). A rectangle at x or y 0 would probe
    // at -1, off the canvas.
    for (unsigned pixel :
         {BackBufferDevicePixel(x1 * f - 1, y1 * f), BackBufferDevicePixel(x2 * f, y1 * f),
          BackBufferDevicePixel(x1 * f, y1 * f - 1), BackBufferDevicePixel(x1 * f, y2 * f)}) {
      if (pixel == rgb) return ::testing::AssertionFailure() << "spills over its edge";
    }
    return ::testing::AssertionSuccess();
  }

  TempFolder folder;

 private:
  std::vector<std::string> besides_;
};

// A picture whose every pixel differs from its neighbours.
Picture Pattern(int w, int h) {
  // Red grows by 9 per column and green by 13 per row, so pixel (2, 1) is 0xFF524D80. Each must
  // stay within a byte, which limits a pattern to 22 by 15; the largest used here is 12 wide and 6
  // high.
  Picture picture{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      picture.argb.push_back(0xFF000000u | static_cast<std::uint32_t>(0x40 + 9 * x) << 16 |
                             static_cast<std::uint32_t>(0x40 + 13 * y) << 8 | 0x80);
  return picture;
}

TEST_P(ScaleTest, TheLargerFileIsDrawnPixelForPixelAtTheMultipliedPlace) {
  const int f = Factor();
  // The small picture is plain grey, a colour the pattern never takes, so drawing the wrong file
  // cannot pass.
  const Picture small = Picture::Solid(3, 2, GREY), large = Pattern(3 * f, 2 * f);
  const int image = LoadImage(Save("picture", small, &large, f).c_str());
  ASSERT_NE(image, -1);
  int w = 0, h = 0;
  // The size is reported in picture units, 3 by 2, even when the loaded file is 9 by 6.
  ASSERT_EQ(GetImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(sdlkit::ImageFactor(image), f);
  DrawImage(5, 7, image, 0);
  // At 1x a folder ending in "@1x" has been written too, and the plain file must still be the one
  // shown.
  const Picture& shown = f == 1 ? small : large;
  for (int y = 0; y < 2 * f; ++y)
    for (int x = 0; x < 3 * f; ++x)
      EXPECT_EQ(BackBufferDevicePixel(5 * f + x, 7 * f + y),
                shown.argb[static_cast<size_t>(y) * shown.w + x] & 0xFFFFFF)
          << x << ", " << y;
  EXPECT_EQ(BackBufferDevicePixel(5 * f - 1, 7 * f), 0u);
  EXPECT_EQ(BackBufferDevicePixel(8 * f, 7 * f), 0u);
}

TEST_P(ScaleTest, WithoutAFittingLargerFileThe1xFileIsDrawnEnlarged) {
  const int f = Factor();
  Picture small = Picture::Solid(2, 1, RED);
  small.At(1, 0) = BLUE;
  const Picture odd = Pattern(2 * f + 1, f);  // not a whole number of picture pixels
  const struct {
    const char* name;
    const Picture* large;
  } cases[] = {{"no larger file", nullptr}, {"larger file of the wrong size", &odd}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScreen();
    const int image = LoadImage(Save(c.name, small, f > 1 ? c.large : nullptr, f).c_str());
    ASSERT_NE(image, -1);
    int w = 0, h = 0;
    GetImageSize(image, &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    DrawImage(10, 20, image, 0);
    // Exact colours right up to the shared edge rule out smoothing between the two pixels: at 3x,
    // red fills device x 30 to 32 and blue 33 to 35.
    EXPECT_TRUE(Covers(10, 20, 11, 21, RED & 0xFFFFFF));
    EXPECT_TRUE(Covers(11, 20, 12, 21, BLUE & 0xFFFFFF));
  }
}

TEST_P(ScaleTest, RectanglesOutlinesAndStretchedImagesAreMultiplied) {
  const int f = Factor();
  // The right and bottom coordinates are exclusive, so this fills x 4 to 8 and y 6 to 7. The last
  // argument picks filled (1) or outline (0).
  DrawRectangle(4, 6, 9, 8, WHITE & 0xFFFFFF, 1);
  EXPECT_TRUE(Covers(4, 6, 9, 8, 0xFFFFFF));

  ClearScreen();
  // The outline is one picture pixel, f device pixels, thick; inside and
  // outside it the canvas stays clear.
  DrawRectangle(20, 30, 25, 34, GREEN & 0xFFFFFF, 0);
  // The side edges leave out the corners, which the top and bottom edges already hold. At 3x the
  // top edge is x 60 to 74, y 90 to 92.
  const struct {
    const char* name;
    int x1, y1, x2, y2;  // device pixels
    unsigned rgb;
  } areas[] = {
      {"top edge", 20 * f, 30 * f, 25 * f, 31 * f, 0x00FF00},
      {"bottom edge", 20 * f, 33 * f, 25 * f, 34 * f, 0x00FF00},
      {"left edge", 20 * f, 31 * f, 21 * f, 33 * f, 0x00FF00},
      {"right edge", 24 * f, 31 * f, 25 * f, 33 * f, 0x00FF00},
      {"inside", 21 * f, 31 * f, 24 * f, 33 * f, 0},
      {"above", 20 * f, 30 * f - 1, 25 * f, 30 * f, 0},
      {"left of it", 20 * f - 1, 30 * f, 20 * f, 34 * f, 0},
      {"right of it", 25 * f, 30 * f, 25 * f + 1, 34 * f, 0},
      {"below", 20 * f, 34 * f, 25 * f, 34 * f + 1, 0},
  };
  for (const auto& area : areas) {
    for (unsigned pixel : Device(area.x1, area.y1, area.x2, area.y2))
      EXPECT_EQ(pixel, area.rgb) << area.name;
  }

  ClearScreen();
  const int solid = LoadImage(Save("solid", Picture::Solid(1, 1, RED)).c_str());
  DrawImageStretched(40, 50, 47, 53, solid, 0);
  EXPECT_TRUE(Covers(40, 50, 47, 53, 0xFF0000));

  ClearScreen();
  SetBlendMode(BLEND_ALPHA, 128);
  DrawRectangle(0, 0, 2, 2, WHITE & 0xFFFFFF, 1);
  SetBlendMode(BLEND_NONE, 0);
  // White at 128 of 255 over black gives about 0x80 per channel, with 2 allowed for rounding. A
  // device pixel painted twice would come out brighter. Covers does not fit here, as it wants
  // exact colours and would probe at -1.
  for (unsigned pixel : Device(0, 0, 2 * f, 2 * f)) EXPECT_TRUE(Near(pixel, 0x808080, 2));
}

TEST_P(ScaleTest, StripCellsAreCutFromTheLargerFileAtItsSize) {
  const int f = Factor();
  // Two cells of 2 by 1: red and blue in the 1x strip, a pattern in the larger.
  Picture small = Picture::Solid(4, 1, RED);
  small.At(2, 0) = small.At(3, 0) = BLUE;
  const Picture large = Pattern(4 * f, f);
  int cells[2] = {-1, -1};
  // The cell size is given in picture units, 2 by 1, whichever file is cut.
  ASSERT_EQ(LoadImageStrip(Save("strip", small, &large, f).c_str(), 2, 2, 1, 2, 1, cells), 0);
  const Picture& shown = f == 1 ? small : large;
  for (int k = 0; k < 2; ++k) {
    int w = 0, h = 0;
    GetImageSize(cells[k], &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    ClearScreen();
    DrawImage(1, 1, cells[k], 0);
    // Cell k starts 2 * f * k pixels into the file's first row, so the second cell at 3x starts at
    // pixel 6.
    for (int x = 0; x < 2 * f; ++x)
      EXPECT_EQ(BackBufferDevicePixel(f + x, f),
                shown.argb[static_cast<size_t>(2 * f * k + x)] & 0xFFFFFF)
          << "cell " << k << " x " << x;
  }
}

TEST_P(ScaleTest, EveryPictureOfTheGameComesFromTheSetOfTheFactorAtItsOwnSize) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("image")) {
    const std::string path = "image/" + entry.path().filename().string();
    SCOPED_TRACE(path);
    // Read directly with SDL_image, bypassing the kit, to get the 1x size independently.
    SDL_Surface* small = IMG_Load(path.c_str());
    ASSERT_NE(small, nullptr);
    const int image = LoadImage(path.c_str());
    ASSERT_NE(image, -1);
    EXPECT_EQ(sdlkit::ImageFactor(image), Factor());
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, small->w);
    EXPECT_EQ(h, small->h);
    SDL_FreeSurface(small);
    ++count;
  }
  // An empty folder would otherwise pass without checking anything.
  EXPECT_GT(count, 0) << "no pictures in image/";
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaleTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "x" + std::to_string(param.param);
                         });

}  // namespace
