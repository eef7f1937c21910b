// Frames that would show the picture already on screen are left out. Every
// sequence of frames is run twice, leaving such frames out and showing every
// one, and must leave the same pictures on screen, in the window and in the
// back buffer after every present, through either way of presenting.
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_kit.h"
#include "platform_support.h"

#include <set>

namespace {

using namespace platform_test;

constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, BLACK = 0xFF000000;

// What the frames of a sequence draw with.
struct Images {
  int scene = -1;  // full screen, opaque
  int stone = -1;  // small, black as its transparent colour
  int other = -1;  // the same size as the stone, other pixels
};

using Frame = std::function<void(const Images&)>;

void Scene(const Images& images) {
  ClearScreen();
  DrawImage(0, 0, images.scene, 0);
  DrawImage(100, 60, images.stone, 1);
  SetBlendMode(BLEND_ALPHA, 128);
  DrawRectangle(300, 200, 420, 260, MakeColor(0, 255, 0), 1);
  SetBlendMode(BLEND_NONE, 0);
}

// The scene with one thing changed.
Frame SceneWith(const std::function<void(const Images&)>& change) {
  return [change](const Images& images) {
    Scene(images);
    change(images);
  };
}

// A full-screen plate laid at an alpha over what the back buffer holds.
Frame FadeOver(int alpha) {
  return [alpha](const Images&) {
    SetBlendMode(BLEND_ALPHA, alpha);
    DrawRectangle(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, MakeColor(255, 255, 255), 1);
    SetBlendMode(BLEND_NONE, 0);
  };
}

const Frame kNothing = [](const Images&) {};

// The scene drawn under a wholly covering call, which hides all before it.
void HiddenThenScene(const Images& images) {
  DrawRectangle(0, 0, 50, 50, MakeColor(255, 0, 0), 1);
  DrawImage(10, 10, images.other, 1);
  Scene(images);
}

// Another picture, opaque over all without a ClearScreen.
void Covered(const Images& images) {
  DrawImageStretched(-10, -10, SCREEN_WIDTH + 10, SCREEN_HEIGHT + 10, images.stone, 0);
}

// Sampled pixels after one present: the picture shown, and the window.
struct Shot {
  std::vector<unsigned> picture, window;
  bool operator==(const Shot& other) const {
    return picture == other.picture && window == other.window;
  }
};

Shot TakeShot(int windowWidth, int windowHeight) {
  Shot shot;
  for (int y = 3; y < SCREEN_HEIGHT; y += 12)
    for (int x = 5; x < SCREEN_WIDTH; x += 10) shot.picture.push_back(PresentedPixel(x, y));
  for (int y = 1; y < windowHeight; y += windowHeight / 9)
    for (int x = 2; x < windowWidth; x += windowWidth / 11)
      shot.window.push_back(WindowPixel(x, y));
  return shot;
}

struct Outcome {
  std::vector<Shot> shots;
  std::vector<unsigned> backBuffer;  // read once, at the end
  long shown = 0;
};

struct Sequence {
  const char* name;
  std::vector<Frame> frames;
  int shownWhenLeftOut;  // frames that differ from the one on screen before them
};

class PresentTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ChoosePresentPath(GetParam()); }
  void TearDown() override { ChoosePresentPath(-1); }

  // Starts the kit, draws the frames and ends the kit.
  Outcome Play(const Sequence& sequence, bool leaveOut) {
    Outcome run;
    if (InitPlatform() != 0) {
      ADD_FAILURE() << "the kit did not start";
      return run;
    }
    EXPECT_EQ(sdlkit::PresentsThroughWindowSurface(), GetParam() == 1);
    SetUnchangedFramesSkipped(leaveOut ? 1 : 0);
    Images images = LoadImages();
    int width = 0, height = 0;
    SDL_GetWindowSize(sdlkit::Window(), &width, &height);
    if (width <= 0 || height <= 0) width = SCREEN_WIDTH, height = SCREEN_HEIGHT;
    const long shownBefore = ShownFrameCount();
    for (const Frame& frame : sequence.frames) {
      SelectBackBuffer(TARGET_BACK_BUFFER);
      frame(images);
      PresentFrame();
      run.shots.push_back(TakeShot(width, height));
    }
    run.shown = ShownFrameCount() - shownBefore;
    for (int y = 1; y < SCREEN_HEIGHT; y += 16)
      for (int x = 1; x < SCREEN_WIDTH; x += 16) run.backBuffer.push_back(BackBufferPixel(x, y));
    EndPlatform();
    return run;
  }

  Images LoadImages() {
    Picture scene = Picture::Solid(SCREEN_WIDTH, SCREEN_HEIGHT, BLUE);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x)
        if ((x / 40 + y / 40) % 2) scene.At(x, y) = 0xFF203040 + static_cast<unsigned>(x % 64);
    Picture stone = Picture::Solid(24, 24, RED);
    stone.At(0, 0) = BLACK;
    Picture other = Picture::Solid(24, 24, GREEN);
    SaveBmp(scene, folder.File("scene.img"));
    SaveBmp(stone, folder.File("stone.img"));
    SaveBmp(other, folder.File("other.img"));
    return Images{LoadImage(folder.File("scene.img").c_str()),
                  LoadImage(folder.File("stone.img").c_str()),
                  LoadImage(folder.File("other.img").c_str())};
  }

  TempFolder folder;
};

TEST_P(PresentTest, LeavingOutUnchangedFramesLeavesTheSamePictures) {
  const auto moved = SceneWith([](const Images& images) { DrawImage(101, 60, images.stone, 1); });
  const auto heavier = SceneWith([](const Images& images) {
    SetBlendMode(BLEND_ALPHA, 129);
    DrawImage(101, 60, images.stone, 1);
    SetBlendMode(BLEND_NONE, 0);
  });
  const auto lighter = SceneWith([](const Images& images) {
    SetBlendMode(BLEND_ALPHA, 128);
    DrawImage(101, 60, images.stone, 1);
    SetBlendMode(BLEND_NONE, 0);
  });
  const auto otherImage =
      SceneWith([](const Images& images) { DrawImage(100, 60, images.other, 1); });
  const auto opaqueStone =
      SceneWith([](const Images& images) { DrawImage(100, 60, images.stone, 0); });
  const auto recoloured =
      SceneWith([](const Images&) { DrawRectangle(300, 200, 420, 260, MakeColor(0, 0, 255), 0); });
  const auto outlined =
      SceneWith([](const Images&) { DrawRectangle(300, 200, 420, 260, MakeColor(0, 255, 0), 0); });
  const auto stretched = SceneWith(
      [](const Images& images) { DrawImageStretched(500, 300, 560, 340, images.stone, 1); });
  const auto stretchedWider = SceneWith(
      [](const Images& images) { DrawImageStretched(500, 300, 561, 340, images.stone, 1); });

  const Sequence sequences[] = {
      {"the same frame over and over", {Scene, Scene, Scene, Scene}, 1},
      {"fade over the back buffer after an unchanged frame",
       {Scene, moved, moved, FadeOver(60), FadeOver(120), FadeOver(255)},
       5},
      {"fade over the back buffer after a change",
       {moved, moved, Scene, FadeOver(90), FadeOver(90), FadeOver(200)},
       5},
      {"fade after unchanged frames that end the same picture twice",
       {Scene, Scene, Scene, FadeOver(128), FadeOver(128)},
       3},
      {"empty frames show the frames before last", {Scene, moved, moved, kNothing, kNothing}, 4},
      {"calls hidden under a covering call do not count", {Scene, HiddenThenScene, Scene}, 1},
      {"a cover without ClearScreen", {Covered, Covered, Scene, Covered, FadeOver(70)}, 4},
      {"a changed weight", {lighter, lighter, heavier, heavier}, 2},
      {"a moved image", {Scene, moved, Scene}, 3},
      {"another image", {Scene, otherImage, otherImage, Scene}, 3},
      {"the transparency flag", {Scene, opaqueStone, Scene}, 3},
      {"a changed colour", {recoloured, outlined, outlined, recoloured}, 3},
      {"a stretched size", {stretched, stretchedWider, stretched, stretched}, 3},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    Outcome drawn = Play(sequence, false);
    Outcome leftOut = Play(sequence, true);
    ASSERT_EQ(drawn.shots.size(), sequence.frames.size());
    EXPECT_EQ(drawn.shown, static_cast<long>(sequence.frames.size()));
    EXPECT_EQ(leftOut.shown, sequence.shownWhenLeftOut);
    for (size_t frame = 0; frame < drawn.shots.size(); ++frame) {
      EXPECT_TRUE(leftOut.shots[frame] == drawn.shots[frame]) << "after frame " << frame + 1;
    }
    EXPECT_EQ(leftOut.backBuffer, drawn.backBuffer);
  }
}

// Reading the back buffer in the middle of a frame carries out the calls so
// far; the frame is still left out when it ends as the one on screen, and an
// image released within a frame is still drawn by that frame.
TEST_P(PresentTest, CallsCarriedOutEarlyDrawTheSame) {
  const Frame readMidway = [](const Images& images) {
    ClearScreen();
    DrawImage(0, 0, images.scene, 0);
    BackBufferPixel(0, 0);
    DrawImage(100, 60, images.stone, 1);
    SetBlendMode(BLEND_ALPHA, 128);
    DrawRectangle(300, 200, 420, 260, MakeColor(0, 255, 0), 1);
    SetBlendMode(BLEND_NONE, 0);
  };
  const Frame releasing = [](const Images& images) {
    Scene(images);
    DrawImage(200, 100, images.other, 1);
    ReleaseImage(images.other);
  };
  const Sequence sequences[] = {
      {"read midway", {Scene, readMidway, FadeOver(100), readMidway, readMidway}, 3},
      {"released within the frame", {Scene, releasing, FadeOver(100)}, 3},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    Outcome drawn = Play(sequence, false);
    Outcome leftOut = Play(sequence, true);
    EXPECT_EQ(leftOut.shown, sequence.shownWhenLeftOut);
    ASSERT_EQ(leftOut.shots.size(), drawn.shots.size());
    // The window shows the scene of the first frame, not one flat colour.
    const std::vector<unsigned>& window = drawn.shots.front().window;
    EXPECT_GT(std::set<unsigned>(window.begin(), window.end()).size(), 2u);
    for (size_t frame = 0; frame < drawn.shots.size(); ++frame)
      EXPECT_TRUE(leftOut.shots[frame] == drawn.shots[frame]) << "after frame " << frame + 1;
    EXPECT_EQ(leftOut.backBuffer, drawn.backBuffer);
  }
}

INSTANTIATE_TEST_SUITE_P(EitherWay, PresentTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& path) {
                           return std::string(path.param ? "WindowSurface" : "Renderer");
                         });

TEST(PresenterChoiceTest, TheWindowSurfaceOnlyWhereOpenGlWouldRunOnTheCpu) {
  using sdlkit::DisplayTraits;
  const struct {
    const char* name;
    DisplayTraits traits;
    bool windowSurface;
  } cases[] = {
      {"X server without DRI (Xvfb, VNC)", {true, false, false, false}, true},
      {"X server with a GPU", {true, true, false, false}, false},
      {"GPU, but Mesa told to rasterise on the CPU", {true, true, true, false}, true},
      {"no GPU, but SDL_RENDER_DRIVER named", {true, false, false, true}, false},
      {"another video driver", {false, false, false, false}, false},
      {"another video driver, software GL asked for", {false, false, true, false}, false},
      {"SDL_FRAMEBUFFER_ACCELERATION=0, no renderer named",
       {false, true, false, false, true},
       true},
      {"SDL_FRAMEBUFFER_ACCELERATION=0, a renderer named", {true, false, false, true, true}, false},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(sdlkit::PrefersWindowSurface(item.traits), item.windowSurface) << item.name;
  }
}

}  // namespace
