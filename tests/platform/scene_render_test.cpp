// The starting scene drawn through the real SDL kit, off screen, with tiny
// solid-colour images so that every pixel tells which image put it there.
#include "../support/game_state.h"
#include "board/board.h"
#include "match/match.h"
#include "platform_support.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

using namespace platform_test;

constexpr std::uint32_t GREY = 0xFF808080, RED = 0xFFFF0000, BLUE = 0xFF0000FF, GREEN = 0xFF00FF00;

class SceneRenderTest : public KitTest {
 protected:
  int LoadSolid(const char* name, int w, int h, std::uint32_t argb) {
    std::string file = folder.File(std::string(name) + ".img");
    SaveBmp(Picture::Solid(w, h, argb), file);
    return LoadImage(file.c_str());
  }
  void SetUp() override {
    KitTest::SetUp();
    ResetViewState();
  }
  void TearDown() override {
    KitTest::TearDown();
    ResetViewState();  // the kit's handles end with it
  }
};

::testing::AssertionResult Shows(int x, int y, std::uint32_t argb) {
  ::testing::AssertionResult near = Near(PresentedPixel(x, y), argb & 0xFFFFFF);
  if (!near) near << " at (" << x << ", " << y << ")";
  return near;
}

}  // namespace

TEST_F(SceneRenderTest, StartingSceneShowsTheBarAndStonesAtTheirCells) {
  BackgroundImage = LoadSolid("back", SCREEN_WIDTH, SCREEN_HEIGHT, GREY);
  BlackStoneImage = LoadSolid("black", 32, 32, RED);
  WhiteStoneImage = LoadSolid("white", 32, 32, BLUE);
  BlackOrbImage = LoadSolid("blackorb", 32, 32, GREEN);
  ASSERT_NE(BackgroundImage, -1);
  ASSERT_NE(BlackStoneImage, -1);

  ShowMatch(Match());
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  PresentFrame();

  // Black's share of the bar, three stones of six: x 146 to 318 on rows 464 to 473.
  for (int y : {464, 468, 473}) {
    for (int x : {146, 232, 318}) EXPECT_TRUE(Shows(x, y, 0x070707));
    EXPECT_TRUE(Shows(145, y, GREY));
    EXPECT_TRUE(Shows(319, y, GREY));
  }
  EXPECT_TRUE(Shows(232, 463, GREY));
  EXPECT_TRUE(Shows(232, 474, GREY));

  // Stones fill exactly their 32 by 32 boxes; the orb covers the centre's stone.
  const struct {
    int row, column;
    std::uint32_t argb;
  } stones[] = {{3, 3, RED}, {3, 4, BLUE}, {4, 3, BLUE}, {4, 5, RED},
                {5, 3, RED}, {5, 4, BLUE}, {4, 4, GREEN}};
  for (const auto& stone : stones) {
    ScreenPoint origin = CellOrigin(stone.row, stone.column);
    SCOPED_TRACE("cell (" + std::to_string(stone.row) + "," + std::to_string(stone.column) + ")");
    EXPECT_TRUE(Shows(origin.x, origin.y, stone.argb));
    EXPECT_TRUE(Shows(origin.x + 31, origin.y + 31, stone.argb));
    EXPECT_TRUE(Shows(origin.x - 1, origin.y + 16, GREY));
    EXPECT_TRUE(Shows(origin.x + 32, origin.y + 16, GREY));
  }
  ScreenPoint empty = CellOrigin(2, 3);
  EXPECT_TRUE(Shows(empty.x + 16, empty.y + 16, GREY));
}
