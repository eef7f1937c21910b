/*
 * Stateless translation from SDL's buttons, keys and window positions into the game's terms. Key
 * presses pass through KeyPressOf, which drops those the game must not get and finds a code for
 * the rest, searching ScancodeOfKey backwards for keys other than letters. Mouse positions take
 * two steps: FitPicture computes the box the picture fills, then OutputToPicture and InPicture
 * measure a position against that box.
 */
#include "platform/sdl/input_mapping.h"

#include <SDL.h>

#include <algorithm>

#include "platform/platform.h"

namespace sdlkit {

// The 0 for other buttons makes them harmless to HandleInputEvent, which ORs the bit in on press
// and masks it out on release.
int ButtonBit(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT:
      return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE:
      return MOUSE_MIDDLE;
    default:
      return 0;
  }
}

int ScancodeOfKey(int key) {
  // Set-1 scan codes 0x01..0x44 in order: the main block and F1..F10.
  static const SDL_Scancode kMainBlock[] = {
      SDL_SCANCODE_ESCAPE,      SDL_SCANCODE_1,           SDL_SCANCODE_2,
      SDL_SCANCODE_3,           SDL_SCANCODE_4,           SDL_SCANCODE_5,
      SDL_SCANCODE_6,           SDL_SCANCODE_7,           SDL_SCANCODE_8,
      SDL_SCANCODE_9,           SDL_SCANCODE_0,           SDL_SCANCODE_MINUS,
      SDL_SCANCODE_EQUALS,      SDL_SCANCODE_BACKSPACE,   SDL_SCANCODE_TAB,
      SDL_SCANCODE_Q,           SDL_SCANCODE_W,           SDL_SCANCODE_E,
      SDL_SCANCODE_R,           SDL_SCANCODE_T,           SDL_SCANCODE_Y,
      SDL_SCANCODE_U,           SDL_SCANCODE_I,           SDL_SCANCODE_O,
      SDL_SCANCODE_P,           SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
      SDL_SCANCODE_RETURN,      SDL_SCANCODE_LCTRL,       SDL_SCANCODE_A,
      SDL_SCANCODE_S,           SDL_SCANCODE_D,           SDL_SCANCODE_F,
      SDL_SCANCODE_G,           SDL_SCANCODE_H,           SDL_SCANCODE_J,
      SDL_SCANCODE_K,           SDL_SCANCODE_L,           SDL_SCANCODE_SEMICOLON,
      SDL_SCANCODE_APOSTROPHE,  SDL_SCANCODE_GRAVE,       SDL_SCANCODE_LSHIFT,
      SDL_SCANCODE_BACKSLASH,   SDL_SCANCODE_Z,           SDL_SCANCODE_X,
      SDL_SCANCODE_C,           SDL_SCANCODE_V,           SDL_SCANCODE_B,
      SDL_SCANCODE_N,           SDL_SCANCODE_M,           SDL_SCANCODE_COMMA,
      SDL_SCANCODE_PERIOD,      SDL_SCANCODE_SLASH,       SDL_SCANCODE_RSHIFT,
      SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_LALT,        SDL_SCANCODE_SPACE,
      SDL_SCANCODE_CAPSLOCK,    SDL_SCANCODE_F1,          SDL_SCANCODE_F2,
      SDL_SCANCODE_F3,          SDL_SCANCODE_F4,          SDL_SCANCODE_F5,
      SDL_SCANCODE_F6,          SDL_SCANCODE_F7,          SDL_SCANCODE_F8,
      SDL_SCANCODE_F9,          SDL_SCANCODE_F10,
  };
  switch (key) {
    case KEY_HOME:
      return SDL_SCANCODE_HOME;
    case KEY_LEFT:
      return SDL_SCANCODE_LEFT;
    case KEY_RIGHT:
      return SDL_SCANCODE_RIGHT;
    case KEY_END:
      return SDL_SCANCODE_END;
    case KEY_UP:
      return SDL_SCANCODE_UP;
    case KEY_DOWN:
      return SDL_SCANCODE_DOWN;
  }
  const int count = static_cast<int>(sizeof kMainBlock / sizeof kMainBlock[0]);
  // Codes count from 1 and the table from 0: KEY_Q, 0x10, reads entry 15. Code 0, negatives and
  // codes past the table give 0, which IsKeyDown reports as not held.
  if (key < 1 || key > count) return SDL_SCANCODE_UNKNOWN;
  return kMainBlock[key - 1];
}

namespace {

// The set-1 code of the key where a US keyboard has this letter.
int CodeOfLetter(SDL_Keycode letter) {
  // The NULs pad each row to 14 places, so the index alone gives the code: 'a' at 14 gives 0x1E,
  // 'z' at 28 gives 0x2C. Pass only lowercase letters, since 0 would match the padding.
  static const char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  // The rows start at Q (0x10), A (0x1E) and Z (0x2C): 14 codes apart.
  for (int i = 0; i < static_cast<int>(sizeof kRows) - 1; ++i)
    if (kRows[i] == letter) return 0x10 + i;
  return 0;
}

bool IsArrow(int key) {
  return key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT;
}

}  // namespace

// Tests the key's symbol, not its place, so it follows the keyboard layout. Shift may be down as
// well.
bool IsQuitPress(const SDL_Keysym& keysym) {
  return keysym.sym == SDLK_q && (keysym.mod & KMOD_CTRL) && !(keysym.mod & (KMOD_ALT | KMOD_GUI));
}

int KeyPressOf(const SDL_Keysym& keysym, bool repeat, int* modifiers) {
  const Uint16 mods = keysym.mod;
  *modifiers = 0;
  // These refusals come before any lookup, and *modifiers is already 0 on each of them.
  if (mods & (KMOD_ALT | KMOD_GUI) || keysym.scancode == SDL_SCANCODE_F11) return 0;
  if (IsQuitPress(keysym)) return 0;
  const bool ctrl = (mods & KMOD_CTRL) != 0, shift = (mods & KMOD_SHIFT) != 0;
  if (keysym.sym == SDLK_m && !ctrl) return 0;  // the kit's music switch
  switch (keysym.scancode) {                    // modifiers alone are no press
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_CAPSLOCK:
      return 0;
    default:
      break;
  }

  // Letters go by symbol, so they follow the layout; the remaining keys go by physical place.
  // Keypad Enter needs its own case because ScancodeOfKey never returns it. The loop stops at
  // KEY_DOWN, so a key with a higher code would not be found. Codes without a key map to
  // SDL_SCANCODE_UNKNOWN, hence the check that keeps an unknown key from matching one.
  int key = 0;
  if (keysym.sym == SDLK_QUESTION || (keysym.sym == SDLK_SLASH && shift))
    key = KEY_QUESTION;
  else if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)
    key = CodeOfLetter(keysym.sym);
  else if (keysym.scancode == SDL_SCANCODE_KP_ENTER)
    key = KEY_ENTER;
  else
    for (int code = 1; code <= KEY_DOWN && !key; ++code)
      if (ScancodeOfKey(code) == keysym.scancode && keysym.scancode != SDL_SCANCODE_UNKNOWN)
        key = code;
  // Shift is left out for KEY_QUESTION because it is part of typing the character.
  if (!key || (repeat && !IsArrow(key))) return 0;
  *modifiers = (ctrl ? KEYMOD_CTRL : 0) | (shift && key != KEY_QUESTION ? KEYMOD_SHIFT : 0);
  return key;
}

Letterbox FitPicture(int outputWidth, int outputHeight) {
  Letterbox box;
  // The all-zero box tells OutputToPicture and InPicture that no size is known.
  if (outputWidth <= 0 || outputHeight <= 0) return box;
  // Compare aspects in integers: is the output wider than 4:3?
  long long wide = static_cast<long long>(outputWidth) * SCREEN_HEIGHT;
  long long tall = static_cast<long long>(outputHeight) * SCREEN_WIDTH;
  // The tighter side is filled and the other rounded to nearest. 1920 by 1080 gives 921600 >
  // 691200, so h = 1080, w = 1440 and x = 240; 800 by 800 gives w = 800, h = 600 and y = 100.
  if (wide > tall) {
    box.h = outputHeight;
    box.w = static_cast<int>((tall + SCREEN_HEIGHT / 2) / SCREEN_HEIGHT);
  } else {
    box.w = outputWidth;
    box.h = static_cast<int>((wide + SCREEN_WIDTH / 2) / SCREEN_WIDTH);
  }
  if (box.w < 1) box.w = 1;
  if (box.h < 1) box.h = 1;
  box.x = (outputWidth - box.w) / 2;
  box.y = (outputHeight - box.h) / 2;
  return box;
}

namespace {

// floor(offset * pictureSize / boxSize), held to 0..pictureSize - 1.
int ScaleDown(long long offset, int pictureSize, int boxSize) {
  // Positions left of or above the box end here. With x = 240 and w = 1440, output 960 gives 720 *
  // 640 / 1440 = 320, while 1900 gives 737, held to 639.
  if (offset <= 0) return 0;
  long long quotient = offset * pictureSize / boxSize;
  return static_cast<int>(std::min<long long>(quotient, pictureSize - 1));
}

}  // namespace

void OutputToPicture(const Letterbox& box, int outputX, int outputY, int* pictureX, int* pictureY) {
  // Without a box, output positions count as picture pixels one to one; this also keeps ScaleDown
  // from dividing by zero.
  if (box.w <= 0 || box.h <= 0) {
    *pictureX = std::clamp(outputX, 0, SCREEN_WIDTH - 1);
    *pictureY = std::clamp(outputY, 0, SCREEN_HEIGHT - 1);
    return;
  }
  *pictureX = ScaleDown(static_cast<long long>(outputX) - box.x, SCREEN_WIDTH, box.w);
  *pictureY = ScaleDown(static_cast<long long>(outputY) - box.y, SCREEN_HEIGHT, box.h);
}

bool InPicture(const Letterbox& box, int outputX, int outputY) {
  if (box.w <= 0 || box.h <= 0) return true;  // no window size known: all picture
  // The far edges are exclusive: x = 240 and w = 1440 cover 240 to 1679.
  return outputX >= box.x && outputX < box.x + box.w && outputY >= box.y && outputY < box.y + box.h;
}

}  // namespace sdlkit
