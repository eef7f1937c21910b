// Seams between the SDL kit's own files. Each file owns its state and is
// opened and closed by the session (session.cpp) in a fixed order. Calls run
// one way only, from the session down: session, messages, input, canvas,
// images, and at the bottom what they all read (kit_state.cpp); a file that
// must reach back up is handed a function by the one above.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace sdlkit {

// --- kit_state.cpp: set by the session and the canvas, read by every file ---
// True between a successful InitPlatform and EndPlatform.
bool Running();
void SetRunning(bool running);
SDL_Window* Window();
void SetWindow(SDL_Window* window);
// Microseconds of a steady clock; the kit's millisecond clock derives from it.
long long NowMicros();
// SetLogOutput's switch (on until the game switches it off).
bool LogEnabled();
void SetLogEnabled(bool enabled);
// The factor given to SetPictureScale: 1 to 3, or 0 for the kit's own choice.
int RequestedPictureScale();
void SetRequestedPictureScale(int factor);
// Device pixels per picture pixel of the canvas: 1, 2 or 3 while it is open.
int PictureFactor();
void SetPictureFactor(int factor);
// The largest whole factor (at least 1) by which 640 by 480 fits in the area.
int LargestFactorThatFits(int width, int height);

// --- canvas.cpp --------------------------------------------------------------
// Composes at the factor chosen for the window (picture_scale.h).
bool OpenCanvas();
void CloseCanvas();
// Presents made since InitPlatform, shown or left out as unchanged
// (ProcessMessage uses it to tell a frame loop from a busy poll).
long PresentCount();
// Carries out the drawing calls kept for the present (before an image they
// use is released, or the back buffer is read).
void FlushDrawing();
// The window lost its picture (uncovered, resized): RestoreScreen shows the
// last frame again, without waiting for the next present.
void ScreenLostPicture();
void RestoreScreen();
// What the probes of the kit read (probe/sdl_probe.h), for tools that check
// exactly what players see: the frame shown last, and the back buffer with
// the calls kept so far composed into it (null while the kit is not running).
SDL_Surface* ShownCanvas();
SDL_Surface* BackCanvas();
// Frames composed and shown since the kit started (left out ones not counted).
long ShownCount();
// true (the default at every start) leaves out a present whose frame would
// show the picture already on screen; false composes and shows every frame.
void SkipUnchangedFrames(bool skip);
// Called after every PresentFrame with the number of presents since
// InitPlatform, until replaced or the kit ends.
void SetPresentWatcher(std::function<void(long presents)> watcher);

// --- images.cpp --------------------------------------------------------------
void ReleaseAllImages();
// Frees an image's surfaces and makes its handle invalid; false for an
// invalid handle. ReleaseImage (canvas.cpp) first carries out the drawing
// calls that may still use it.
bool ForgetImage(int image);
// An image's pixels in ARGB8888: its own alpha where it has one, else its
// black pixels at alpha 0 and the rest opaque. Null for an invalid handle.
SDL_Surface* KeyedImage(int image);
// The same colours without alpha (XRGB8888), made on first use.
SDL_Surface* OpaqueImage(int image);
// Device pixels per picture pixel of an image's surfaces (1 for an invalid
// handle): the factor of the file it was loaded from.
int ImageFactor(int image);
// The file decoded by content (picture_decoder.h), or null, with one line on
// stderr saying why, when it is unreadable, too large or refused (the caller
// frees it with SDL_FreeSurface).
SDL_Surface* DecodeImageFile(const std::string& path);

// --- input.cpp ---------------------------------------------------------------
void ResetInput();
void HandleInputEvent(const SDL_Event& event);

// --- messages.cpp ------------------------------------------------------------
void ResetMessages();
// What a key press is also given to, besides the input: the session's
// switches (F11 and Alt+Enter window and full screen, M music and sound).
void SetSwitchKeyHandler(void (*handler)(const SDL_KeyboardEvent& key));
// Handles pending events, first waiting up to waitMs for one when none is
// pending (waitMs < 0: as long as it takes); then waits for as long as the
// window is in the background, giving it its picture back when uncovered.
// Returns false once the program is closing.
bool PumpMessages(int waitMs);

// --- sound.cpp ---------------------------------------------------------------
// Opens the sound device; without one the game stays silent.
void OpenSound();
void CloseSound();

}  // namespace sdlkit
