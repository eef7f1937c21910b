// What every file of the kit reads about the running session, kept apart from
// the session that sets it so that the files below the session never call
// back up into it.
#include <chrono>

#include "platform/platform.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

struct KitState {
  bool running = false;
  SDL_Window* window = nullptr;
  bool logEnabled = true;
  int requestedScale = 0;
  int pictureFactor = 1;
};

KitState& K() {
  static KitState state;
  return state;
}

}  // namespace

bool Running() {
  return K().running;
}

void SetRunning(bool running) {
  K().running = running;
}

SDL_Window* Window() {
  return K().window;
}

void SetWindow(SDL_Window* window) {
  K().window = window;
}

bool LogEnabled() {
  return K().logEnabled;
}

void SetLogEnabled(bool enabled) {
  K().logEnabled = enabled;
}

int RequestedPictureScale() {
  return K().requestedScale;
}

void SetRequestedPictureScale(int factor) {
  K().requestedScale = factor;
}

int PictureFactor() {
  return K().pictureFactor;
}

void SetPictureFactor(int factor) {
  K().pictureFactor = factor;
}

long long NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int LargestFactorThatFits(int width, int height) {
  int factor = 1;
  while (SCREEN_WIDTH * (factor + 1) <= width && SCREEN_HEIGHT * (factor + 1) <= height) ++factor;
  return factor;
}

}  // namespace sdlkit
