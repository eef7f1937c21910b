// Reads pixels of the SDL kit's canvases, for tests and diagnostics that
// check exactly what players see. Game code never uses it.
#pragma once

#include <functional>

// 0xRRGGBB of a pixel of the frame shown by the last PresentFrame (black
// before the first), or 0xFFFFFFFF outside the picture or while the kit is
// not running.
unsigned PresentedPixel(int x, int y);
// The same for the current drawing target, the back buffer.
unsigned BackBufferPixel(int x, int y);
// Runs after every PresentFrame with the number of presents since
// InitPlatform (1 after the first), until nullptr or EndPlatform removes it.
// Set while the kit runs. Lets a test look at a
// chosen frame of a screen that runs its own loop.
void OnPresent(std::function<void(long presents)> hook);
