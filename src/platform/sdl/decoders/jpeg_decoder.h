// JPEG pictures through libjpeg itself rather than SDL_image, whose reader
// pads a file cut short (or a scan cut and followed by an end marker) with
// grey: here the decoder's own warnings of missing or corrupt data refuse the
// picture, so only a whole file is drawn.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace sdlkit {

// The picture in ARGB8888, opaque; null when the data is cut short, corrupt,
// not a JPEG libjpeg reads as colour or grey, or larger than kMaxImageSide
// either way (refused after the header, before any pixel is allocated).
SDL_Surface* DecodeJpeg(const unsigned char* data, std::size_t size);

}  // namespace sdlkit
