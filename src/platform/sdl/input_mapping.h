// Pure mappings between SDL's view of the input and the game's: button bits,
// key scan codes and the letterboxed picture inside the window.
#pragma once

#include <SDL_keyboard.h>

namespace sdlkit {

// The game's button bit (MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE) for an SDL
// button number; 0 for buttons the game does not know.
int ButtonBit(int sdlButton);

// The SDL scancode of one of the game's keyboard scan codes (the PC keyboard's
// set-1 codes of the main block: KEY_Q 0x10, KEY_Z 0x2C, ...); 0 when unknown.
int ScancodeOfKey(int key);

// Ctrl+Q (the key marked Q): the program closes as if its window were closed.
bool IsQuitPress(const SDL_Keysym& keysym);

// The game's code (KEY_...) of a key press for TakeKeyPress, its KEYMOD_ bits
// in *modifiers; 0 for a press the game does not take: one the kit acts on
// itself (F11, M, Ctrl+Q, anything with Alt or the system key), a key it does not
// know, or a held key's repeat other than an arrow's.
int KeyPressOf(const SDL_Keysym& keysym, bool repeat, int* modifiers);

// Where the 640 by 480 picture lies in an output of the given size: as large
// as fits with its aspect kept, centred, the rest left black.
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;
};
Letterbox FitPicture(int outputWidth, int outputHeight);

// The picture pixel under an output position. A position in the letterbox or
// outside the output gives the nearest pixel on the picture's edge: a click
// in the bar left of the picture is a click on its left edge.
void OutputToPicture(const Letterbox& box, int outputX, int outputY, int* pictureX, int* pictureY);
// The output position lies on the picture, not in its letterbox.
bool InPicture(const Letterbox& box, int outputX, int outputY);

}  // namespace sdlkit
