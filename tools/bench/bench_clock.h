// Wall and CPU time for the benchmark programs, and their common start.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "platform/platform.h"

namespace bench {

inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// User plus system time of this process, all threads.
inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The first argument as a number of seconds, or the default.
inline double SecondsArgument(int argc, char** argv, double otherwise) {
  return argc > 1 ? std::atof(argv[1]) : otherwise;
}

// HEXFLIP_SCALE=1, 2 or 3 in the environment composes at that factor (as
// the game's --scale does); unset, the kit chooses for the screen.
inline void ScaleFromEnvironment() {
  if (const char* factor = std::getenv("HEXFLIP_SCALE")) SetPictureScale(std::atoi(factor));
}

// Starts the kit as the game does and shows one cleared frame, so that what
// follows is measured from a running frame deadline. False when it cannot start.
inline bool StartKitWithOneFrame() {
  SetLogOutput(0);
  ScaleFromEnvironment();
  if (InitPlatform() != 0) return false;
  SetCursorVisible(1);
  ClearScreen();
  PresentFrame();
  return true;
}

}  // namespace bench
