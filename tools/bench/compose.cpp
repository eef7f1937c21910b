// Composing a busy frame into the canvas: a full-screen background, two
// full-screen overlays with transparency, 60 stones and a blended bar; and
// two heavy single draws. Google Benchmark times each.
//
//   bench_compose [--benchmark_filter=...]
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

// Writes a BMP with a pattern (black pixels among them, for the transparent
// colour) into a temporary folder and loads it.
int MakeImage(const std::string& folder, const char* name, int w, int h, Uint32 base) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(surface->pixels) +
                                          y * surface->pitch);
    for (int x = 0; x < w; ++x)
      row[x] = ((x / 8 + y / 8) % 3 == 0) ? 0 : base ^ static_cast<Uint32>(x * y);
  }
  const std::string path = folder + "/" + name + ".img";
  SDL_SaveBMP(surface, path.c_str());
  SDL_FreeSurface(surface);
  return LoadImage(path.c_str());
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

void BM_ComposeBusyFrame(benchmark::State& state) {
  for (auto _ : state) DrawBusyFrame();
}
BENCHMARK(BM_ComposeBusyFrame)->Unit(benchmark::kMillisecond);

void BM_FullScreenFadeOpaqueImage(benchmark::State& state) {
  for (auto _ : state) {
    SetBlendMode(BLEND_ALPHA, 100);
    DrawImage(0, 0, TheScene().background, 0);
    SetBlendMode(BLEND_NONE, 0);
  }
}
BENCHMARK(BM_FullScreenFadeOpaqueImage)->Unit(benchmark::kMillisecond);

void BM_StretchedStoneAcrossTheScreen(benchmark::State& state) {
  for (auto _ : state) DrawImageStretched(-100, -200, 740, 680, TheScene().stone, 1);
}
BENCHMARK(BM_StretchedStoneAcrossTheScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  SetLogOutput(0);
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

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  EndPlatform();
  return 0;
}
