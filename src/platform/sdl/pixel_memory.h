// Pixel memory for the pictures and the canvases. Where the kernel offers
// transparent huge pages, their pixels are packed into regions it may back
// with 2 MiB pages: one page fault where there would be 512. On a virtual
// machine that shadows the guest's page tables a fault costs about 15 us, and
// the pictures and canvases of a start-up touch about 3000 pages of 4 KiB.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace sdlkit {

// A zeroed surface of 32 bits a pixel, its pixels from the pool (from SDL when
// the pool has none to give); null on failure. Free it with FreeSurface.
SDL_Surface* NewPixelSurface(int width, int height, Uint32 format);

// Frees any surface, made by NewPixelSurface or by SDL; null does nothing.
// A pool surface's pixels go back to the pool for the next surface of their
// size: released pictures come back at the same size (a match's background).
void FreeSurface(SDL_Surface* surface);

// Called on the thread that takes it with the size of every block of pixels
// the pool gives out, which no allocation hook sees; null for none. For tests
// that bound the memory a load takes.
void SetPixelBlockObserver(void (*observer)(std::size_t bytes));

}  // namespace sdlkit
