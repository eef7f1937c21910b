// The kit contract's driver for the SDL kit: input arrives as SDL events,
// weights are read back from the canvas.
#include <SDL.h>

#include "kit_driver.h"
#include "platform/platform.h"
#include "platform/sdl/probe/sdl_probe.h"
#include "platform/sdl/sdl_kit.h"

namespace kit_driver {

namespace {

void PushButtons(Uint32 type, int bits) {
  const struct {
    int bit;
    Uint8 button;
  } buttons[] = {{MOUSE_LEFT, SDL_BUTTON_LEFT},
                 {MOUSE_RIGHT, SDL_BUTTON_RIGHT},
                 {MOUSE_MIDDLE, SDL_BUTTON_MIDDLE}};
  for (const auto& b : buttons) {
    if (!(bits & b.bit)) continue;
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(sdlkit::Window());
    event.button.button = b.button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
}

}  // namespace

void Unstarted() {
  EndPlatform();
}

// Every path the contract names missing is missing on disk too.
void MakeMissing(const char*) {}

void Press(int bits) {
  PushButtons(SDL_MOUSEBUTTONDOWN, bits);
}

void Release(int bits) {
  PushButtons(SDL_MOUSEBUTTONUP, bits);
}

void Tap(int bits) {
  Press(bits);
  Release(bits);
}

void PressKey(int key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(sdlkit::Window());
  event.key.state = SDL_PRESSED;
  bool enter = key == KEY_ENTER;
  event.key.keysym.scancode = enter ? SDL_SCANCODE_RETURN : SDL_SCANCODE_DOWN;
  event.key.keysym.sym = enter ? SDLK_RETURN : SDLK_DOWN;
  SDL_PushEvent(&event);
}

void CloseWindow() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

// White laid over black: the pixel's blue channel is the weight.
int Weight() {
  ClearScreen();
  DrawRectangle(0, 0, 1, 1, 0xFFFFFF, 1);
  return static_cast<int>(BackBufferPixel(0, 0) & 0xFF);
}

}  // namespace kit_driver
