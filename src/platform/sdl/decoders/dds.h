// DirectDraw Surface images, which no Debian image library reads: the first
// surface of uncompressed 24/32-bit RGB(A) files and of DXT1, DXT3 and DXT5
// block-compressed ones. Every header field is checked against the data, so a
// truncated or malformed file is refused and never read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sdlkit {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row
};

// True when the data starts like a DDS file.
bool LooksLikeDds(const unsigned char* data, std::size_t size);

// Decodes the file's first surface (no mipmaps); false when the data is not a
// DDS file this decoder reads in full.
bool DecodeDds(const unsigned char* data, std::size_t size, DecodedImage* image);

}  // namespace sdlkit
