// The game's one door to the machine: window, canvas, images, sound, input,
// clock and random draws. Two implementations stand behind it and are chosen
// at link time: the SDL2 kit (src/platform/sdl) for the game, and the test kit
// (src/platform/testkit) that scripts input and records every drawing call.
// Game code calls only these operations and never asks which kit is running.
#pragma once

// Blend modes for SetBlendMode.
enum { BLEND_NONE = 0, BLEND_ALPHA = 1 };

// Play modes for PlaySoundEffect and PlayMusicFile.
enum { PLAY_BACKGROUND = 1, PLAY_LOOP = 3 };

// Keyboard scan codes for IsKeyDown (the physical keys, whatever the layout)
// and TakeKeyPress: the PC keyboard's set-1 codes of the main block.
enum {
  KEY_ESCAPE = 0x01,
  KEY_TAB = 0x0F,
  KEY_Q = 0x10,
  KEY_R = 0x13,
  KEY_U = 0x16,
  KEY_O = 0x18,
  KEY_ENTER = 0x1C,
  KEY_H = 0x23,
  KEY_Z = 0x2C,
  KEY_N = 0x31,
  KEY_SLASH = 0x35,
  KEY_SPACE = 0x39,
  KEY_F1 = 0x3B,
};
// The extended keys' codes: set-1 codes with 0x80 added, as DirectInput numbers them.
enum {
  KEY_HOME = 0xC7,
  KEY_UP = 0xC8,
  KEY_LEFT = 0xCB,
  KEY_RIGHT = 0xCD,
  KEY_END = 0xCF,
  KEY_DOWN = 0xD0,
};
// TakeKeyPress's code for the "?" character, wherever the layout puts it.
enum { KEY_QUESTION = 0x13F };
// Modifier bits that TakeKeyPress writes.
enum { KEYMOD_CTRL = 1, KEYMOD_SHIFT = 2 };

// Mouse button bits returned by GetMouseButtons.
enum { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 4 };

// Drawing target that SelectBackBuffer takes for the back buffer.
enum { TARGET_BACK_BUFFER = -2 };

// The picture the game draws, in its own pixels; the kit scales it to the screen.
enum { SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480 };

// Display modes for SetDisplayMode.
enum { DISPLAY_FULLSCREEN = 0, DISPLAY_WINDOW = 1 };

// What the kit switched by itself, for the listener of SetSwitchListener.
enum { SWITCHED_DISPLAY = 1, SWITCHED_AUDIO = 2 };

// WaitForMessage's limit for a wait that only a message ends.
enum { WAIT_NO_LIMIT = -1 };

// --- start and end --------------------------------------------------------
// 0 switches the kit's log off (the kit then writes no file at all).
int SetLogOutput(int enabled);
// Opens the display (full screen unless SetDisplayMode said otherwise), sound
// and input; seeds the random generator from the clock. -1 when the display
// cannot be opened or another copy of the game is already running (one line on
// standard error says which; the running copy's window is brought to the
// front). Data folders missing or unreadable are said on standard error and
// in a message window. From then on, losing the display ends the process
// with one line and status 1, and SIGINT, SIGTERM or SIGHUP end it within a
// second whatever holds the game up.
int InitPlatform();
// Closes everything; from then on ProcessMessage returns -1. Safe to call twice.
int EndPlatform();
// Handles pending window messages: 0 while the program runs, -1 for good once
// the window has been closed (Ctrl+Q closes it too) or EndPlatform has run. While the window is in
// the background it waits until it is in front again.
int ProcessMessage();
int SetCursorVisible(int visible);

// --- choices of the player ------------------------------------------------------
// DISPLAY_FULLSCREEN (the default): the whole screen, the picture letterboxed.
// DISPLAY_WINDOW: a resizable window, at first 640 by 480 times the largest
// whole factor that fits the desktop. Before InitPlatform it sets the mode
// the display opens in; afterwards it switches at once, the game undisturbed.
int SetDisplayMode(int mode);
int GetDisplayMode();
// Music and sound effects on (1) or off (0), before or after InitPlatform.
// Music switched back on starts the file last asked for again.
int SetAudio(int music, int sound);
int GetAudio(int* music, int* sound);
// A folder searched for the game's data files before all others ("" or null:
// none). Set before InitPlatform.
int SetDataFolder(const char* folder);
// 1, 2 or 3 composes the picture at that many times 640 by 480; 0 (the
// default) lets the kit choose. Set before InitPlatform; -1 for other values.
int SetPictureScale(int factor);
// At any moment while the kit runs, F11 and Alt+Enter switch between window
// and full screen, and M switches music and sound together (both off when
// either is on, else both on). The listener (null for none) is then called
// with SWITCHED_DISPLAY or SWITCHED_AUDIO, after the switch, from within
// ProcessMessage, WaitForMessage or WaitMilliseconds.
void SetSwitchListener(void (*listener)(int switched));

// --- images ---------------------------------------------------------------
// Every picture is loaded for the size the game draws it at, in its own
// pixels. The format (BMP, PNG, JPEG, TGA, DDS) is told from the content, not
// the name, and the size from the header before anything is decoded: a file
// more than twice that size at the factor it is for, or one that would take
// the pictures held past a bound (64 MB at 1x), is refused. Each refusal
// prints one line on standard error naming the file and why.

// A picture file and the size the game draws it at.
struct ImageFile {
  const char* path;
  int width, height;
};

// Returns an image handle for a picture drawn over the whole screen, or -1
// when the file is missing or refused.
int LoadImage(const char* path);
// Loads files[0..count-1], one handle (or -1) to each of handles[0..count-1],
// in the same order; several at once where the kit can. 0 when every image
// loaded, else -1 (a size not above 0 loads nothing). A kit may decode the
// files after it returns, giving handles to the files it finds: one that
// proves unreadable or refused then draws nothing and has no size, as if
// released.
int LoadImages(int count, const ImageFile* files, int* handles);
// Cuts one image file into `total` equal cells, row by row, `across` cells to a
// row, and writes one handle per cell to handles[0..total-1]; -1 on failure,
// when every handle written is -1. The file is drawn at `across` by `down` cells.
int LoadImageStrip(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                   int* handles);
// Releases an image; drawing with its handle afterwards draws nothing.
int ReleaseImage(int image);
// Writes the image's width and height; -1 for an invalid handle.
int GetImageSize(int image, int* width, int* height);

// --- drawing (every operation with an image handle of -1 draws nothing) ----
int SelectBackBuffer(int target);
// Fills the drawing target with black.
int ClearScreen();
// BLEND_NONE draws plainly; BLEND_ALPHA weighs what follows by alpha/255
// (alpha clamped to 0..255). Holds for all drawing until set again.
int SetBlendMode(int mode, int alpha);
// The whole image at its own size, top-left at (x, y). With transparent 1 its
// black pixels are left out, or its own alpha followed where it has one.
int DrawImage(int x, int y, int image, int transparent);
// The whole image scaled into x1 <= x < x2, y1 <= y < y2, clipped to the screen.
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
// filled 1 covers x1 <= x < x2, y1 <= y < y2; filled 0 draws the one-pixel
// border of that area.
int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled);
// A colour value for DrawRectangle: 0xRRGGBB, each component clamped to 0..255.
unsigned MakeColor(int red, int green, int blue);
// Shows the back buffer and holds the frame to a steady 60 Hz deadline. The
// back buffer then holds the frame before last.
int PresentFrame();
// Waits at least ms milliseconds while handling window messages; ends early
// (returning -1) as soon as the program is closing.
int WaitMilliseconds(int ms);
// Sleeps until a window message comes (the mouse moved, a button or key
// pressed or released, the window uncovered, resized, shown again or closed)
// or ms milliseconds have passed (WAIT_NO_LIMIT: no limit), and handles what
// came as ProcessMessage does; a window that lost its picture shows the last
// frame again at once, while the game sleeps. 0, or -1 once the program is
// closing. A loop that waits for the player calls it after each frame it
// presents, so that it is not woken while nothing changes; its next pass
// reads the input and draws the frame as before. The test kit's input is
// scripted frame by frame and there at once, so there it returns at once,
// its clock moved on by a wait's limit: every frame is drawn and presented as
// without it (the frame notes the wait).
int WaitForMessage(int ms);
// Milliseconds of the kit's clock since the kit started.
int GetNowMilliseconds();

// --- input ----------------------------------------------------------------
// Bits of the buttons held now (MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE). A press
// released again before this read is still reported, once.
int GetMouseButtons();
// The cursor in the 640 by 480 picture's pixels: 0 when it is on the
// picture; 1 when it is outside (in the window's letterbox), with the nearest
// pixel on the picture's edge written. A click there is on no choice.
int GetMousePosition(int* x, int* y);
// 1 while the key with this scan code (KEY_Q, KEY_Z, KEY_LEFT, ...) is held, else 0.
int IsKeyDown(int key);
// The oldest key press not yet taken, for keyboard control: its KEY_ code, and
// its modifiers (KEYMOD_ bits) in *modifiers when not null; 0 when none is
// left. Letters are named by the layout (Ctrl+Z is the key marked Z), other
// keys by position; Enter on the keypad is KEY_ENTER. Held arrow keys repeat;
// other keys count once. Presses the kit acts on itself (F11, M, Ctrl+Q,
// anything with Alt or the system key held) never come here. Like a mouse tap, a press is
// dropped once two frames have been presented without a call, so a key struck
// during an animation does not act later; at most 16 wait at a time.
int TakeKeyPress(int* modifiers);
// Drops every press not yet taken.
void ForgetKeyPresses();

// --- sound ----------------------------------------------------------------
// Stops the effect that the previous call started and starts this one from
// its beginning, returning at once; -1 (and silence) when the file cannot be
// loaded, said once in one line on standard error. WAV, Ogg Vorbis and MP3
// are told from the content.
int PlaySoundEffect(const char* path, int mode);
// Stops the music playing and plays this file, streamed, repeated endlessly
// with PLAY_LOOP. Only Ogg Vorbis of at most 16 MB, told from the content: any
// other file is refused before it is decoded (-1, silence, and one line on
// standard error naming it).
int PlayMusicFile(const char* path, int mode);

// --- random draws ---------------------------------------------------------
// An integer from 0 to n inclusive, every value equally likely.
int RandomUpTo(int n);
