// Checks that an image file is whole before it goes to a decoder that would
// otherwise accept it cut short (libjpeg pads with grey, SDL_image's TGA reader
// pads with zeros) or print its own complaint (libpng writes to stderr).
#pragma once

#include <cstddef>

namespace sdlkit {

// The end-of-image marker is there (trailing zero padding allowed).
bool JpegComplete(const unsigned char* data, std::size_t size);
// A supported TGA type whose pixel data (or run-length packets) is all there.
bool TgaComplete(const unsigned char* data, std::size_t size);
// Signature, then chunks with intact lengths and CRCs from IHDR to IEND.
bool PngComplete(const unsigned char* data, std::size_t size);

}  // namespace sdlkit
