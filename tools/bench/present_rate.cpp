// An interactive loop that only presents: ProcessMessage, clear, a small
// moving square, PresentFrame. Prints frames per second (target: 60, not
// more, whatever the display's vsync does), the spread of frame times and the
// CPU used.
//
//   bench_present_rate [seconds, default 5]
#include <algorithm>
#include <cstdio>

#include "bench_clock.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  const double seconds = bench::SecondsArgument(argc, argv, 5);
  if (!bench::StartKitWithOneFrame()) return 1;
  const double wallStart = bench::WallSeconds(), cpuStart = bench::CpuSeconds();
  long frames = 0;
  double shortest = 1e9, longest = 0, last = wallStart;
  while (last - wallStart < seconds) {
    if (ProcessMessage() != 0) break;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    ClearScreen();
    int x = static_cast<int>(frames * 4 % (SCREEN_WIDTH - 32));
    DrawRectangle(x, 224, x + 32, 256, MakeColor(255, 255, 255), 1);
    PresentFrame();
    ++frames;
    double now = bench::WallSeconds();
    shortest = std::min(shortest, now - last);
    longest = std::max(longest, now - last);
    last = now;
  }
  const double wall = bench::WallSeconds() - wallStart, cpu = bench::CpuSeconds() - cpuStart;
  EndPlatform();

  std::printf(
      "present rate: %ld frames in %.2f s, %.2f frames/s, frame %.1f..%.1f ms, CPU %.1f%% of one "
      "core\n",
      frames, wall, frames / wall, shortest * 1000, longest * 1000, 100 * cpu / wall);
  return 0;
}
