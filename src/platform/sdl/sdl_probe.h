// Reads pixels of the SDL kit's canvases, for tests and diagnostics that
// check exactly what players see. Game code never uses it.
#pragma once

// 0xRRGGBB of a pixel of the frame shown by the last PresentFrame (black
// before the first), or 0xFFFFFFFF outside the picture or while the kit is
// not running.
unsigned PresentedPixel(int x, int y);
// The same for the current drawing target, the back buffer.
unsigned BackBufferPixel(int x, int y);
