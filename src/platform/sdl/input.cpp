// Mouse and keys. Buttons are tracked from events rather than read from
// SDL_GetMouseState: a click whose press and release arrive together (quick
// taps, synthetic clicks) would otherwise never be seen. Such a press is kept
// for the next read only while the game is still reading the mouse: once two
// frames have been presented without a read (an animation that reads no
// input), it is dropped, so a tap made during an animation does not act
// later at wherever the cursor then is.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

struct Input {
  int held = 0;               // buttons down now
  int pressed = 0;            // buttons pressed since the last GetMouseButtons
  long pressedAtPresent = 0;  // PresentCount() when `pressed` was last added to
  int windowX = 0, windowY = 0;
};

// An interactive frame reads the buttons after its present, so a press seen
// at the start of a frame is read after one present; two mean nobody reads.
constexpr long PRESENTS_A_PRESS_IS_KEPT = 1;

Input& I() {
  static Input input;
  return input;
}

}  // namespace

void ResetInput() {
  Input& input = I();
  input = Input();
  SDL_GetMouseState(&input.windowX, &input.windowY);
}

void HandleInputEvent(const SDL_Event& event) {
  Input& input = I();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      input.windowX = event.motion.x;
      input.windowY = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      input.held |= ButtonBit(event.button.button);
      input.pressed |= ButtonBit(event.button.button);
      input.pressedAtPresent = PresentCount();
      input.windowX = event.button.x;
      input.windowY = event.button.y;
      break;
    case SDL_MOUSEBUTTONUP:
      input.held &= ~ButtonBit(event.button.button);
      input.windowX = event.button.x;
      input.windowY = event.button.y;
      break;
    case SDL_WINDOWEVENT:
      // A release outside our window may never reach us: forget held buttons.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.held = 0;
      break;
    default:
      break;
  }
}

}  // namespace sdlkit

using namespace sdlkit;

// Not running: no buttons (-1 would read as every button held).
int GetMouseButtons() {
  if (!Running()) return 0;
  Input& input = I();
  bool pressStillWanted = PresentCount() - input.pressedAtPresent <= PRESENTS_A_PRESS_IS_KEPT;
  int bits = input.held | (pressStillWanted ? input.pressed : 0);
  input.pressed = 0;
  return bits;
}

int GetMousePosition(int* x, int* y) {
  if (!Running()) return -1;
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(Window(), &windowWidth, &windowHeight);
  int pictureX = 0, pictureY = 0;
  OutputToPicture(FitPicture(windowWidth, windowHeight), I().windowX, I().windowY, &pictureX,
                  &pictureY);
  if (x) *x = pictureX;
  if (y) *y = pictureY;
  return 0;
}

// Not running: no key held.
int IsKeyDown(int key) {
  if (!Running()) return 0;
  int scancode = ScancodeOfKey(key);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return scancode > 0 && scancode < count && state[scancode] ? 1 : 0;
}
