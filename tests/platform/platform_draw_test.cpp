// Drawing on real pixels: the transparent colour, images' own alpha, blending
// by weight, rectangles and stretched images at their exclusive bounds and at
// the screen's edges, and the two canvases that swap at each present.
#include "platform_support.h"

namespace {

using namespace platform_test;

// Colours for a Picture carry alpha in the top byte, as 0xAARRGGBB. Drawing calls and the pixels
// read back use 0xRRGGBB, so RED is expected as 0xFF0000.
constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, BLACK = 0xFF000000,
                        WHITE = 0xFFFFFFFF, GREY = 0xFF808080, YELLOW = 0xFFFFFF00,
                        CYAN = 0xFF00FFFF;

class DrawTest : public KitTest {
 protected:
  // An image without alpha (BMP) or with it (PNG), loaded under ".img".
  int Load(const Picture& picture, bool alpha = false) {
    // Each picture gets its own file name, so a test that loads several does not overwrite an
    // earlier one. The counter is raised first, making the first file picture1.img.
    const std::string file = folder.File("picture" + std::to_string(++count_) + ".img");
    if (alpha) {
      SavePng(picture, file, true);
    } else {
      SaveBmp(picture, file);
    }
    // A failed load gives -1, which tests can rule out before they draw.
    return LoadImage(file.c_str());
  }
  void Fill(unsigned rgb) {
    // The fill must be opaque whatever mode was left behind. It also leaves blending off, so a
    // test that wants blending has to set it after calling Fill.
    SetBlendMode(BLEND_NONE, 0);
    DrawRectangle(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, rgb, 1);
  }
  // The pixels of one row from x1 to x2 - 1.
  std::vector<unsigned> Row(int y, int x1, int x2) {
    // The range excludes its end, as the drawing calls do: Row(20, 9, 14) reads x 9 to 13.
    std::vector<unsigned> pixels;
    for (int x = x1; x < x2; ++x) pixels.push_back(BackBufferPixel(x, y));
    return pixels;
  }

 private:
  int count_ = 0;
};

// --- transparency and blending -------------------------------------------------

TEST_F(DrawTest, TransparentDrawingLeavesOutBlackOpaqueDrawingShowsIt) {
  // In an image without alpha, black is the transparent colour. Over the blue fill its pixel stays
  // blue when drawn transparently and turns black when drawn opaquely.
  const int image = Load(Picture{2, 1, {BLACK, RED}});
  ASSERT_NE(image, -1);
  Fill(0x0000FF);
  EXPECT_EQ(DrawImage(0, 0, image, 1), 0);
  EXPECT_EQ(Row(0, 0, 2), (std::vector<unsigned>{0x0000FF, 0xFF0000}));
  EXPECT_EQ(DrawImage(0, 0, image, 0), 0);
  EXPECT_EQ(Row(0, 0, 2), (std::vector<unsigned>{0x000000, 0xFF0000}));
}

TEST_F(DrawTest, AnImagesOwnAlphaIsFollowedAndBlackStaysOpaque) {
  // Half-transparent red, opaque black, fully transparent white.
  const int image = Load(Picture{3, 1, {0x80FF0000, BLACK, 0x00FFFFFF}}, true);
  ASSERT_NE(image, -1);
  Fill(0x0000FF);
  DrawImage(0, 0, image, 1);
  // Alpha 0x80 is 128 of 255, which leaves red at 128 (0x80) and blue at 127 (0x7F).
  EXPECT_TRUE(Near(BackBufferPixel(0, 0), 0x80007F));
  // An image with its own alpha has no transparent colour, so its opaque black covers the blue.
  EXPECT_EQ(BackBufferPixel(1, 0), 0x000000u);
  EXPECT_EQ(BackBufferPixel(2, 0), 0x0000FFu);
  // Opaque drawing ignores the alpha channel.
  DrawImage(0, 0, image, 0);
  EXPECT_EQ(Row(0, 0, 3), (std::vector<unsigned>{0xFF0000, 0x000000, 0xFFFFFF}));
}

TEST_F(DrawTest, BlendAlphaWeighsEverythingDrawnByAlphaOver255) {
  const int plain = Load(Picture{2, 1, {RED, BLACK}});
  const int own = Load(Picture{1, 1, {0x80FF0000}}, true);
  ASSERT_NE(plain, -1);
  ASSERT_NE(own, -1);
  // At weight 64 full red adds 64 (0x40) and blue keeps 191 (0xBF). The image's own alpha
  // multiplies the weight: 128 x 64 / 255 is about 32 (0x20), which leaves blue at 223 (0xDF).
  // That image is one pixel wide, so the second pixel beside it stays plain blue.
  const struct {
    const char* name;
    std::function<void()> draw;
    unsigned first, second;  // the two pixels over blue
  } cases[] = {
      {"opaque image", [&] { DrawImage(0, 0, plain, 0); }, 0x4000BF, 0x0000BF},
      {"transparent image", [&] { DrawImage(0, 0, plain, 1); }, 0x4000BF, 0x0000FF},
      {"own alpha times weight", [&] { DrawImage(0, 0, own, 1); }, 0x2000DF, 0x0000FF},
      {"own alpha ignored when opaque", [&] { DrawImage(0, 0, own, 0); }, 0x4000BF, 0x0000FF},
      {"stretched", [&] { DrawImageStretched(0, 0, 2, 1, plain, 0); }, 0x4000BF, 0x0000BF},
      {"filled rectangle", [] { DrawRectangle(0, 0, 2, 1, 0xFF0000, 1); }, 0x4000BF, 0x4000BF},
  };
  for (const auto& c : cases) {
    Fill(0x0000FF);
    // The weight is set after Fill, which would otherwise switch blending off again.
    SetBlendMode(BLEND_ALPHA, 64);
    c.draw();
    SetBlendMode(BLEND_NONE, 0);
    EXPECT_TRUE(Near(BackBufferPixel(0, 0), c.first, 2)) << c.name;
    EXPECT_TRUE(Near(BackBufferPixel(1, 0), c.second, 2)) << c.name;
  }
}

TEST_F(DrawTest, AlphaIsClampedAndUnknownModesAreRefused) {
  const int image = Load(Picture{1, 1, {RED}});
  // 300 counts as 255 and -5 as 0, and BLEND_NONE takes no notice of the alpha. The unknown mode 7
  // returns -1 and leaves blending off, so its row still shows full red.
  const struct {
    int mode, alpha, result;
    unsigned pixel;
  } cases[] = {{BLEND_ALPHA, 300, 0, 0xFF0000}, {BLEND_ALPHA, 255, 0, 0xFF0000},
               {BLEND_ALPHA, 0, 0, 0x0000FF},   {BLEND_ALPHA, -5, 0, 0x0000FF},
               {BLEND_NONE, 10, 0, 0xFF0000},   {7, 10, -1, 0xFF0000}};
  for (const auto& c : cases) {
    Fill(0x0000FF);
    SetBlendMode(BLEND_NONE, 0);
    EXPECT_EQ(SetBlendMode(c.mode, c.alpha), c.result) << c.mode << " " << c.alpha;
    DrawImage(0, 0, image, 0);
    // The image covers pixel 0 and this rectangle only pixel 1, so both kinds of drawing are
    // checked against the same expected colour.
    DrawRectangle(1, 0, 2, 1, 0xFF0000, 1);
    EXPECT_EQ(BackBufferPixel(0, 0), c.pixel) << c.mode << " " << c.alpha;
    EXPECT_EQ(BackBufferPixel(1, 0), c.pixel) << c.mode << " " << c.alpha;
  }
}

TEST_F(DrawTest, ClearingFillsBlackWhateverTheBlendMode) {
  Fill(0xFFFFFF);
  // If clearing followed this mode, black at weight 10 would only darken the white to about 0xF5
  // per component.
  SetBlendMode(BLEND_ALPHA, 10);
  EXPECT_EQ(ClearScreen(), 0);
  EXPECT_EQ(BackBufferPixel(0, 0), 0u);
  EXPECT_EQ(BackBufferPixel(639, 479), 0u);
}

// --- rectangles -------------------------------------------------------------------

TEST_F(DrawTest, FilledRectanglesCoverUpToButNotIncludingX2AndY2) {
  ClearScreen();
  // The area is 13 - 10 = 3 pixels wide and 22 - 20 = 2 high, so x 10 to 12 and y 20 to 21 are
  // filled. The rows just above and below must stay black.
  EXPECT_EQ(DrawRectangle(10, 20, 13, 22, MakeColor(0, 255, 0), 1), 0);
  EXPECT_EQ(Row(20, 9, 14), (std::vector<unsigned>{0, 0x00FF00, 0x00FF00, 0x00FF00, 0}));
  EXPECT_EQ(Row(21, 9, 14), (std::vector<unsigned>{0, 0x00FF00, 0x00FF00, 0x00FF00, 0}));
  EXPECT_EQ(Row(19, 9, 14), (std::vector<unsigned>(5, 0)));
  EXPECT_EQ(Row(22, 9, 14), (std::vector<unsigned>(5, 0)));
}

TEST_F(DrawTest, OutlinesDrawTheOnePixelBorderOfTheSameArea) {
  ClearScreen();
  const unsigned W = 0xFFFFFF;
  // The outline lies inside the area a filled rectangle would cover: its right column is x = 14
  // and its bottom row y = 23, one less than x2 and y2.
  EXPECT_EQ(DrawRectangle(10, 20, 15, 24, W, 0), 0);
  EXPECT_EQ(Row(20, 9, 16), (std::vector<unsigned>{0, W, W, W, W, W, 0}));
  EXPECT_EQ(Row(21, 9, 16), (std::vector<unsigned>{0, W, 0, 0, 0, W, 0}));
  EXPECT_EQ(Row(22, 9, 16), (std::vector<unsigned>{0, W, 0, 0, 0, W, 0}));
  EXPECT_EQ(Row(23, 9, 16), (std::vector<unsigned>{0, W, W, W, W, W, 0}));
  EXPECT_EQ(Row(24, 9, 16), (std::vector<unsigned>(7, 0)));
  EXPECT_EQ(Row(19, 9, 16), (std::vector<unsigned>(7, 0)));
}

TEST_F(DrawTest, ThinAndEmptyRectangles) {
  const unsigned W = 0xFFFFFF;
  // When an outline is one pixel wide or high its opposite edges fall together, and it must still
  // be drawn. Swapped corners are not put in order: they count as an empty area, draw nothing and
  // still return 0.
  const struct {
    const char* name;
    int x1, y1, x2, y2, filled;
    std::vector<unsigned> row0, row1;  // pixels x 0..3 of rows 0 and 1
  } cases[] = {
      {"one pixel", 1, 0, 2, 1, 0, {0, W, 0, 0}, {0, 0, 0, 0}},
      {"one column", 1, 0, 2, 2, 0, {0, W, 0, 0}, {0, W, 0, 0}},
      {"one row", 0, 1, 3, 2, 0, {0, 0, 0, 0}, {W, W, W, 0}},
      {"two by two", 1, 0, 3, 2, 0, {0, W, W, 0}, {0, W, W, 0}},
      {"no width", 2, 0, 2, 2, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"corners swapped", 3, 2, 1, 0, 1, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"corners swapped outline", 3, 2, 1, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    ClearScreen();
    EXPECT_EQ(DrawRectangle(c.x1, c.y1, c.x2, c.y2, W, c.filled), 0) << c.name;
    EXPECT_EQ(Row(0, 0, 4), c.row0) << c.name;
    EXPECT_EQ(Row(1, 0, 4), c.row1) << c.name;
  }
}

TEST_F(DrawTest, RectanglesAreClippedToTheScreen) {
  ClearScreen();
  // Of x and y from -5 to 2, only 0 to 2 lie on the screen.
  DrawRectangle(-5, -5, 3, 3, 0xFFFFFF, 1);
  DrawRectangle(630, 470, 700, 500, 0xFFFFFF, 1);
  EXPECT_EQ(Row(2, 0, 4), (std::vector<unsigned>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0}));
  EXPECT_EQ(BackBufferPixel(3, 3), 0u);
  EXPECT_EQ(BackBufferPixel(639, 479), 0xFFFFFFu);
  EXPECT_EQ(BackBufferPixel(629, 479), 0u);

  // An outline whose top and left edges lie off screen keeps its others.
  ClearScreen();
  // The right column falls at x = 4 and the bottom row at y = 4, and both remain visible.
  DrawRectangle(-5, -5, 5, 5, 0xFFFFFF, 0);
  EXPECT_EQ(BackBufferPixel(4, 0), 0xFFFFFFu);
  EXPECT_EQ(BackBufferPixel(0, 4), 0xFFFFFFu);
  EXPECT_EQ(BackBufferPixel(1, 1), 0u);
  EXPECT_EQ(BackBufferPixel(5, 5), 0u);
}

TEST_F(DrawTest, ABlendedOutlineWeighsItsCornersOnce) {
  ClearScreen();
  SetBlendMode(BLEND_ALPHA, 128);
  DrawRectangle(10, 10, 14, 14, 0xFFFFFF, 0);
  SetBlendMode(BLEND_NONE, 0);
  // The four corners come first, then a pixel from the top, left and right edges. One pass of
  // white at 128 over black gives 0x80. A corner drawn by two edges would be weighed twice and
  // reach about 0xC0.
  for (auto [x, y] :
       {std::pair{10, 10}, {13, 10}, {10, 13}, {13, 13}, {11, 10}, {10, 11}, {13, 12}}) {
    EXPECT_TRUE(Near(BackBufferPixel(x, y), 0x808080)) << x << ", " << y;
  }
  EXPECT_EQ(BackBufferPixel(11, 11), 0u);
}

// --- images at the edges -------------------------------------------------------------

// Four by two: red, green, blue, white over black, grey, yellow, cyan.
Picture Palette() {
  return Picture{4, 2, {RED, GREEN, BLUE, WHITE, BLACK, GREY, YELLOW, CYAN}};
}

TEST_F(DrawTest, ImagesPartlyOffScreenShowTheirVisiblePart) {
  const int image = Load(Palette());
  ClearScreen();
  // Screen pixel (0, 0) shows column 2 of the image's second row, which is yellow, and cyan
  // follows it. The image ends there, so x = 2 stays black.
  DrawImage(-2, -1, image, 0);
  EXPECT_EQ(Row(0, 0, 3), (std::vector<unsigned>{0xFFFF00, 0x00FFFF, 0}));
  // Only three of the four columns fit, at x 637 to 639, so white and cyan are cut off.
  DrawImage(637, 478, image, 0);
  EXPECT_EQ(Row(478, 637, 640), (std::vector<unsigned>{0xFF0000, 0x00FF00, 0x0000FF}));
  EXPECT_EQ(Row(479, 637, 640), (std::vector<unsigned>{0x000000, 0x808080, 0xFFFF00}));
}

TEST_F(DrawTest, StretchingFillsExactlyX1ToX2AndY1ToY2) {
  const int image = Load(Palette());
  ClearScreen();
  // The target is 16 x 4 for an image of 4 x 2, so each source pixel becomes a block 4 wide and 2
  // high.
  EXPECT_EQ(DrawImageStretched(100, 100, 116, 104, image, 0), 0);
  std::vector<unsigned> top, bottom;
  // Each source colour is repeated four times to build the expected row of 16 pixels.
  for (unsigned rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu}) top.insert(top.end(), 4, rgb);
  for (unsigned rgb : {0x000000u, 0x808080u, 0xFFFF00u, 0x00FFFFu})
    bottom.insert(bottom.end(), 4, rgb);
  EXPECT_EQ(Row(100, 100, 116), top);
  EXPECT_EQ(Row(101, 100, 116), top);
  EXPECT_EQ(Row(102, 100, 116), bottom);
  EXPECT_EQ(Row(103, 100, 116), bottom);
  EXPECT_EQ(BackBufferPixel(116, 100), 0u);
  EXPECT_EQ(BackBufferPixel(99, 100), 0u);
  EXPECT_EQ(BackBufferPixel(100, 104), 0u);
  EXPECT_EQ(BackBufferPixel(100, 99), 0u);
}

// Clipping at an edge shows exactly the pixels that the unclipped image has
// there, also from a negative origin.
TEST_F(DrawTest, StretchingIsClippedAtTheEdgesWithoutShiftingThePicture) {
  const int image = Load(Palette());
  const unsigned R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
  // The uneven row agrees with taking the source at the middle of each screen pixel. Screen x = 0
  // is the sixth of ten pixels, at 5.5 x 4 / 10 = 2.2, which is column 2, blue. If only the
  // visible part were scaled, the columns would shift.
  const struct {
    const char* name;
    int x1, y1, x2, y2;
    int rowY, fromX, toX;
    std::vector<unsigned> row;
  } cases[] = {
      // Each source column is 4 screen pixels wide: -6..-3, -2..1, 2..5, 6..9.
      {"left edge", -6, 0, 10, 4, 0, 0, 11, {G, G, B, B, B, B, W, W, W, W, 0}},
      {"right edge", 630, 0, 646, 4, 0, 628, 640, {0, 0, R, R, R, R, G, G, G, G, B, B}},
      // Rows are 3 pixels high from y = -4: -4..-2 the top row, -1..1 the bottom.
      {"top edge", 0, -4, 4, 2, 0, 0, 1, {0x000000}},
      // Ten pixels for four columns: -5..-4 red, -3..-1 green, 0..1 blue, 2..4 white.
      {"uneven", -5, 0, 5, 2, 0, 0, 6, {B, B, W, W, W, 0}},
  };
  for (const auto& c : cases) {
    Fill(0x000000);
    EXPECT_EQ(DrawImageStretched(c.x1, c.y1, c.x2, c.y2, image, 0), 0) << c.name;
    EXPECT_EQ(Row(c.rowY, c.fromX, c.toX), c.row) << c.name;
  }
  // Top edge again, on grey so that the bottom row's black shows as drawn.
  Fill(0x404040);
  DrawImageStretched(0, -4, 4, 2, image, 0);
  EXPECT_EQ(Row(0, 0, 1), (std::vector<unsigned>{0x000000}));
  // y2 is 2, so this row is the first one below the image and keeps the grey.
  EXPECT_EQ(Row(2, 0, 1), (std::vector<unsigned>{0x404040}));
}

TEST_F(DrawTest, StretchingKeepsTransparencyAndDrawsNothingWhenEmptyOrOffScreen) {
  const int image = Load(Palette());
  Fill(0x404040);
  // Every source pixel is doubled, so screen row 3 shows the image's second row: black at x 0 and
  // 1, which is left out, and grey at x 2 and 3.
  DrawImageStretched(0, 0, 8, 4, image, 1);
  EXPECT_EQ(BackBufferPixel(0, 3), 0x404040u) << "black left out";
  EXPECT_EQ(BackBufferPixel(2, 3), 0x808080u);
  Fill(0x404040);
  // In turn: no width, no height, the x bounds swapped, wholly beyond the top left corner, and
  // starting just past the right edge. None of these is an error, so each call returns 0.
  const int cases[][4] = {
      {10, 10, 10, 20}, {10, 10, 20, 10}, {20, 10, 10, 20}, {-20, -20, -4, -4}, {640, 0, 700, 10}};
  for (const auto& c : cases) EXPECT_EQ(DrawImageStretched(c[0], c[1], c[2], c[3], image, 0), 0);
  // The first two points would be touched by one of the first three cases if those were drawn. The
  // other two lie nearest the areas that are off the screen.
  for (auto [x, y] : {std::pair{10, 10}, {15, 15}, {0, 0}, {639, 5}}) {
    EXPECT_EQ(BackBufferPixel(x, y), 0x404040u) << x << ", " << y;
  }
}

// --- the two canvases ------------------------------------------------------------------

TEST_F(DrawTest, AfterAPresentTheBackBufferHoldsTheFrameBeforeLast) {
  EXPECT_EQ(SelectBackBuffer(TARGET_BACK_BUFFER), 0);
  Fill(0xFF0000);
  // Presenting swaps the two canvases, so drawing goes on over older content. The test follows
  // this through three frames: after red and green, the back buffer is red again.
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(PresentedPixel(5, 5), 0xFF0000u);
  EXPECT_EQ(BackBufferPixel(5, 5), 0u) << "no frame before the first";
  Fill(0x00FF00);
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(PresentedPixel(5, 5), 0x00FF00u);
  EXPECT_EQ(BackBufferPixel(5, 5), 0xFF0000u);
  // Drawing over the frame before last, as the side-choice fade does.
  DrawRectangle(0, 0, 1, 1, 0x0000FF, 1);
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(PresentedPixel(0, 0), 0x0000FFu);
  // Only one pixel was drawn over the old red frame, so the rest of the frame now shown is still
  // red, and the green one is back for drawing.
  EXPECT_EQ(PresentedPixel(5, 5), 0xFF0000u);
  EXPECT_EQ(BackBufferPixel(5, 5), 0x00FF00u);
}

TEST_F(DrawTest, OnlyTheBackBufferIsATarget) {
  for (int target : {0, -1, -3, 1}) EXPECT_EQ(SelectBackBuffer(target), -1) << target;
  // The earlier refusals must not keep the valid target from being selected.
  EXPECT_EQ(SelectBackBuffer(TARGET_BACK_BUFFER), 0);
}

TEST_F(DrawTest, ProbesOutsideThePictureReadNothing) {
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}}) {
    // A real pixel has nothing in its top byte, so 0xFFFFFFFF cannot be taken for white, which
    // reads as 0xFFFFFF. The points tried lie one step beyond each edge.
    EXPECT_EQ(BackBufferPixel(x, y), 0xFFFFFFFFu);
    EXPECT_EQ(PresentedPixel(x, y), 0xFFFFFFFFu);
  }
}

TEST(MakeColorTest, ComponentsAreClampedInto0xRRGGBB) {
  // Each component is limited to 0 to 255 before it is packed: -5, 300, 128 becomes 00, FF, 80.
  // Without the limit, a blue of 1000 would spill into the bits of green.
  const struct {
    int r, g, b;
    unsigned color;
  } cases[] = {{1, 2, 3, 0x010203},
               {255, 255, 255, 0xFFFFFF},
               {0, 0, 0, 0},
               {-5, 300, 128, 0x00FF80},
               {256, -1, 1000, 0xFF00FF}};
  for (const auto& c : cases) EXPECT_EQ(MakeColor(c.r, c.g, c.b), c.color);
}

}  // namespace
