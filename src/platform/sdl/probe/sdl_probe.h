// Reads pixels of the SDL kit's canvases, for tests and diagnostics that
// check exactly what players see. A library of its own (platform_sdl_probe),
// which the game never links.
#pragma once

#include <functional>

// 0xRRGGBB of a pixel of the frame shown by the last PresentFrame (black
// before the first), or 0xFFFFFFFF outside the picture or while the kit is
// not running.
unsigned PresentedPixel(int x, int y);
// The same for the current drawing target, the back buffer.
unsigned BackBufferPixel(int x, int y);
// Device pixels per picture pixel of the canvas (1 to 3), 0 while the kit is
// not running.
int CanvasFactor();
// PresentedPixel and BackBufferPixel read the device pixel at the top-left of
// a picture pixel. These read any device pixel, from 0 to 640 and 480 times
// CanvasFactor(); 0xFFFFFFFF outside.
unsigned PresentedDevicePixel(int x, int y);
unsigned BackBufferDevicePixel(int x, int y);

// Frames composed and shown since the kit started. A present whose frame
// would show again the picture already on screen is left out and not counted.
long ShownFrameCount();
// 0 has every present compose and show its frame, the reference for what
// leaving unchanged frames out must not change; 1, the default at every
// start of the kit, leaves them out.
void SetUnchangedFramesSkipped(int skipped);
// 0xRRGGBB of a pixel of the window as the last present left it (window
// pixels, scaled picture and black borders), or 0xFFFFFFFF outside it.
unsigned WindowPixel(int x, int y);
// Before InitPlatform: 1 shows frames through the window's own surface, 0
// through SDL's renderer, -1 (the default) lets the kit choose by the display.
// Said to the kit as a player would, in the environment: 1 names no
// renderer (SDL_RENDER_DRIVER unset) and sets SDL_FRAMEBUFFER_ACCELERATION=0;
// 0 names SDL's software renderer unless another is named; -1 puts both
// variables back as they were.
void ChoosePresentPath(int windowSurface);
// Runs after every PresentFrame with the number of presents since
// InitPlatform (1 after the first), until nullptr or EndPlatform removes it;
// set it while the kit runs. Lets a test look at a chosen frame of a screen
// that runs its own loop.
void OnPresent(std::function<void(long presents)> hook);
