// Mouse and keys. Buttons are tracked from events rather than read from
// SDL_GetMouseState: a click whose press and release arrive together (quick
// taps, synthetic clicks) would otherwise never be seen. Such a press is kept
// for the next read only while the game is still reading the mouse: once two
// frames have been presented without a read (an animation that reads no
// input), it is dropped, so a tap made during an animation does not act
// later at wherever the cursor then is. Key presses wait in a short queue
// under the same rule.
#include <SDL.h>

#include <deque>

#include "platform/platform.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

struct KeyPress {
  int key = 0;
  int modifiers = 0;
  long atPresent = 0;  // PresentCount() when it was pressed
};

struct Input {
  int held = 0;               // buttons down now
  int pressed = 0;            // buttons pressed since the last GetMouseButtons
  long pressedAtPresent = 0;  // PresentCount() when `pressed` was last added to
  int windowX = 0, windowY = 0;
  std::deque<KeyPress> keyPresses;  // oldest first
};

// Presses beyond these wait for none: a held key or a stuck machine cannot
// pile them up.
constexpr std::size_t KEY_PRESSES_KEPT = 16;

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
    case SDL_KEYDOWN: {
      KeyPress press;
      press.key = KeyPressOf(event.key.keysym, event.key.repeat != 0, &press.modifiers);
      press.atPresent = PresentCount();
      if (press.key && input.keyPresses.size() < KEY_PRESSES_KEPT)
        input.keyPresses.push_back(press);
      break;
    }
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
  Letterbox box = FitPicture(windowWidth, windowHeight);
  OutputToPicture(box, I().windowX, I().windowY, &pictureX, &pictureY);
  if (x) *x = pictureX;
  if (y) *y = pictureY;
  return InPicture(box, I().windowX, I().windowY) ? 0 : 1;
}

// Not running: no key held.
int IsKeyDown(int key) {
  if (!Running()) return 0;
  int scancode = ScancodeOfKey(key);
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return scancode > 0 && scancode < count && state[scancode] ? 1 : 0;
}

int TakeKeyPress(int* modifiers) {
  if (modifiers) *modifiers = 0;
  if (!Running()) return 0;
  auto& presses = I().keyPresses;
  while (!presses.empty()) {
    KeyPress press = presses.front();
    presses.pop_front();
    if (PresentCount() - press.atPresent > PRESENTS_A_PRESS_IS_KEPT) continue;
    if (modifiers) *modifiers = press.modifiers;
    return press.key;
  }
  return 0;
}

void ForgetKeyPresses() {
  I().keyPresses.clear();
}
