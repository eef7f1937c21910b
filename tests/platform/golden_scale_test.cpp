// Golden pictures of the canvas at twice the size: the starting board scene
// and the title screen at rest, composed by the SDL kit at factor 2 from the
// game's own image@2x/ pictures, compared pixel for pixel with
// tests/golden/<name>@2x.png. HEXFLIP_UPDATE_GOLDEN=1 rewrites the pictures
// from what is drawn now; on a difference the frame drawn is written to the
// temporary folder and its path printed.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "../support/game_state.h"
#include "platform_support.h"

namespace {

using namespace platform_test;

constexpr int FACTOR = 2;

struct GoldenCase {
  const char* name;            // tests/golden/<name>@2x.png
  std::function<void()> draw;  // one frame, presented
};

void LoadSceneSet() {
  BackgroundImage = LoadImage("image/back00.img");
  BoardOverlayImage = LoadImage("image/back00m.img");
}

const GoldenCase CASES[] = {
    {"starting-board",
     [] {
       LoadSceneSet();
       SelectBackBuffer(TARGET_BACK_BUFFER);
       DrawBoardScene();
       PresentFrame();
     }},
    // The title's waiting frame with the pointer on no entry: the background,
    // the title picture and the three bars at rest.
    {"title",
     [] {
       BackgroundImage = LoadImage("image/back00.img");
       SelectBackBuffer(TARGET_BACK_BUFFER);
       ClearScreen();
       DrawImage(0, 0, BackgroundImage, 0);
       DrawImage(0, 0, TitleImage, 1);
       const int bars[] = {TitleBarComputerImage, TitleBarHumansImage, TitleBarExitImage};
       for (int entry = 1; entry <= 3; ++entry)
         DrawImage(199, 221 + 63 * entry, bars[entry - 1], 1);
       PresentFrame();
     }},
};

class GoldenScaleTest : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SetPictureScale(FACTOR), 0);
    ASSERT_EQ(InitPlatform(), 0);
    ASSERT_EQ(CanvasFactor(), FACTOR) << "the source tree holds image@2x/";
    ResetProgramState();
    LoadImageCatalogue();
  }
  void TearDown() override {
    EndPlatform();
    SetPictureScale(0);
    ResetProgramState();
  }
};

// The frame on screen, every device pixel, as an opaque picture.
Picture Presented() {
  Picture picture{SCREEN_WIDTH * FACTOR, SCREEN_HEIGHT * FACTOR, {}};
  for (int y = 0; y < picture.h; ++y)
    for (int x = 0; x < picture.w; ++x)
      picture.argb.push_back(0xFF000000u | PresentedDevicePixel(x, y));
  return picture;
}

// The PNG as an opaque picture; empty when it cannot be read.
Picture ReadPng(const std::string& path) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SDL_Surface* surface =
      loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (!surface) return picture;
  picture.w = surface->w;
  picture.h = surface->h;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) picture.argb.push_back(0xFF000000u | row[x]);
  }
  SDL_FreeSurface(surface);
  return picture;
}

TEST_P(GoldenScaleTest, TheFrameAt2xMatchesItsGoldenPicture) {
  const GoldenCase& c = GetParam();
  c.draw();
  const Picture drawn = Presented();
  const std::string golden =
      std::string(HEXFLIP_SOURCE_DIR) + "/tests/golden/" + c.name + "@2x.png";
  const char* update = std::getenv("HEXFLIP_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    SavePng(drawn, golden);
    GTEST_SKIP() << "rewrote " << golden;
  }
  const Picture expected = ReadPng(golden);
  ASSERT_EQ(expected.w, drawn.w) << golden;
  ASSERT_EQ(expected.h, drawn.h) << golden;
  long differing = 0;
  for (size_t k = 0; k < drawn.argb.size(); ++k) differing += drawn.argb[k] != expected.argb[k];
  if (differing) {
    const std::string actual = (std::filesystem::temp_directory_path() /
                                ("hexflip-" + std::string(c.name) + "@2x-drawn.png"))
                                   .string();
    SavePng(drawn, actual);
    ADD_FAILURE() << differing << " pixels differ from " << golden << "; drawn: " << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScaleTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<GoldenCase>& param) {
                           std::string name = param.param.name;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
