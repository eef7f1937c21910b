// Composing a busy frame into the canvas: a full-screen background, two
// full-screen overlays with transparency, 60 stones and a blended bar; and
// two heavy single draws. Google Benchmark times each. The canvas is 640 by
// 480 times the factor the kit chooses for the screen, and the images are
// made at that factor, as the game's larger pictures are. The kit keeps
// drawing calls and composes them when the frame is needed: each iteration
// reads a pixel of the back buffer, which composes what was drawn.
//
//   [HEXFLIP_SCALE=1|2|3] bench_compose [--benchmark_filter=...]
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "platform/platform.h"
#include "platform/sdl/probe/sdl_probe.h"

namespace {

// Writes a BMP with a pattern (black pixels among them, for the transparent
// colour) of w by h picture pixels, `factor` device pixels each.
void SaveImage(const std::string& path, int w, int h, int factor, Uint32 base) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, w * factor, h * factor, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(surface->pixels) +
                                          y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const int px = x / factor, py = y / factor;
      row[x] = ((px / 8 + py / 8) % 3 == 0) ? 0 : base ^ static_cast<Uint32>(x * y);
    }
  }
  SDL_SaveBMP(surface, path.c_str());
  SDL_FreeSurface(surface);
}

// The image in a temporary folder, and at the canvas's factor in the folder
// beside it that the kit reads the larger pictures from; loaded.
int MakeImage(const std::string& folder, const char* name, int w, int h, Uint32 base) {
  const int factor = CanvasFactor();
  SaveImage(folder + "/" + name + ".img", w, h, 1, base);
  if (factor > 1) {
    const std::string larger = folder + "@" + std::to_string(factor) + "x";
    std::filesystem::create_directories(larger);
    SaveImage(larger + "/" + name + ".img", w, h, factor, base);
  }
  return LoadImage((folder + "/" + name + ".img").c_str());
}

struct Scene {
  int background = -1, overlay = -1, grid = -1, stone = -1, bar = -1;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void DrawBusyFrame() {
  const Scene& s = TheScene();
  SelectBackBuffer(TARGET_BACK_BUFFER);
  ClearScreen();
  DrawImage(0, 0, s.background, 0);
  DrawImage(0, 0, s.overlay, 1);
  DrawImage(0, 0, s.grid, 1);
  for (int k = 0; k < 60; ++k) DrawImage(144 + (k % 9) * 40, 21 + (k / 9) * 48, s.stone, 1);
  SetBlendMode(BLEND_ALPHA, 128);
  DrawImage(146, 464, s.bar, 1);
  SetBlendMode(BLEND_NONE, 0);
}

// Carries out the drawing calls kept so far.
void Compose() {
  benchmark::DoNotOptimize(BackBufferPixel(0, 0));
}

void BM_ComposeBusyFrame(benchmark::State& state) {
  for (auto _ : state) {
    DrawBusyFrame();
    Compose();
  }
}
BENCHMARK(BM_ComposeBusyFrame)->Unit(benchmark::kMillisecond);

void BM_FullScreenFadeOpaqueImage(benchmark::State& state) {
  for (auto _ : state) {
    SetBlendMode(BLEND_ALPHA, 100);
    DrawImage(0, 0, TheScene().background, 0);
    SetBlendMode(BLEND_NONE, 0);
    Compose();
  }
}
BENCHMARK(BM_FullScreenFadeOpaqueImage)->Unit(benchmark::kMillisecond);

void BM_StretchedStoneAcrossTheScreen(benchmark::State& state) {
  for (auto _ : state) {
    DrawImageStretched(-100, -200, 740, 680, TheScene().stone, 1);
    Compose();
  }
}
BENCHMARK(BM_StretchedStoneAcrossTheScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetLogOutput(0);
  bench::ScaleFromEnvironment();
  if (InitPlatform() != 0) return 1;
  char folder[] = "/tmp/hexflip-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  Scene& s = TheScene();
  s.background = MakeImage(folder, "background", 640, 480, 0x336699);
  s.overlay = MakeImage(folder, "overlay", 640, 480, 0x884422);
  s.grid = MakeImage(folder, "grid", 640, 480, 0xCCCCCC);
  s.stone = MakeImage(folder, "stone", 32, 32, 0xEEEEEE);
  s.bar = MakeImage(folder, "bar", 348, 10, 0x00C000);
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(std::string(folder) + "@" + std::to_string(CanvasFactor()) + "x");
  std::printf("canvas factor %d: %d by %d\n", CanvasFactor(), SCREEN_WIDTH * CanvasFactor(),
              SCREEN_HEIGHT * CanvasFactor());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  EndPlatform();
  return 0;
}
