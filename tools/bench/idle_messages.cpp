// The wait for a human's move: ProcessMessage and GetMouseButtons called over
// and over with no frame presented. Prints the CPU it costs (target: under 3%
// of one core), and how late clicks are seen: another thread pushes a press
// and release at random moments, and the loop notes when GetMouseButtons
// first reports it.
//
//   bench_idle_messages [seconds, default 5]
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>

#include "bench_clock.h"
#include "platform/platform.h"

namespace {

std::atomic<double> clickPushedAt{0};
std::atomic<bool> stop{false};

void PushClicks() {
  std::mt19937 random(7);
  while (!stop) {
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<>(20, 80)(random)));
    if (clickPushedAt != 0) continue;  // the last one is not seen yet
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    clickPushedAt = bench::WallSeconds();
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = bench::SecondsArgument(argc, argv, 5);
  if (!bench::StartKitWithOneFrame()) return 1;

  std::thread clicker(PushClicks);
  const double wallStart = bench::WallSeconds(), cpuStart = bench::CpuSeconds();
  long calls = 0, clicks = 0;
  double latencySum = 0, latencyMax = 0;
  while (bench::WallSeconds() - wallStart < seconds) {
    if (ProcessMessage() != 0) break;
    ++calls;
    if (GetMouseButtons() & MOUSE_LEFT) {
      double latency = bench::WallSeconds() - clickPushedAt;
      clickPushedAt = 0;
      ++clicks;
      latencySum += latency;
      latencyMax = std::max(latencyMax, latency);
    }
  }
  const double wall = bench::WallSeconds() - wallStart, cpu = bench::CpuSeconds() - cpuStart;
  stop = true;
  clicker.join();
  EndPlatform();

  std::printf(
      "idle messages: %ld calls in %.2f s (%.0f/s), CPU %.2f%% of one core; "
      "%ld clicks seen %.2f ms late on average, %.2f ms at most\n",
      calls, wall, calls / wall, 100 * cpu / wall, clicks,
      clicks ? 1000 * latencySum / clicks : 0.0, 1000 * latencyMax);
  return 0;
}
