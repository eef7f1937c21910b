// Tells an image file's format from its content and checks it before any
// decoder sees it: only the five formats the game reads, a size the game can
// use (read from the header, so that no pixel is allocated for a picture that
// is then refused), and a file that is whole (libjpeg pads a cut file with
// grey, SDL_image's TGA reader pads with zeros, libpng complains on stderr).
#pragma once

#include <cstddef>

namespace sdlkit {

// Wider or taller than this, a picture is more than a 640 by 480 game can ever
// show, even drawn three times as large: it is refused unread.
constexpr long kMaxImageSide = 4096;

enum class ImageFormat { Unknown, Bmp, Png, Jpeg, Tga, Dds };

struct ImageFileCheck {
  ImageFormat format = ImageFormat::Unknown;
  long long width = 0, height = 0;  // as the header states them; 0 when it cannot be read
  bool whole = false;               // checked only when the size is usable

  bool SizeUsable() const {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
  }
  bool Acceptable() const { return format != ImageFormat::Unknown && SizeUsable() && whole; }
};

// Format by content (TGA, which carries no signature, only when the header is
// a plausible TGA one), the size the header claims, and whether the file is whole.
// A DDS file counts as whole here: its decoder checks every field against the data.
ImageFileCheck CheckImageFile(const unsigned char* data, std::size_t size);

// Each check below reads only within data[0, size).
// Markers and segments walked from the start-of-image to the end-of-image
// marker: one frame header, at least one scan, every length within the file.
bool JpegComplete(const unsigned char* data, std::size_t size);
// A supported TGA type whose pixel data (or run-length packets) is all there.
bool TgaComplete(const unsigned char* data, std::size_t size);
// Signature, then chunks with intact lengths and CRCs from IHDR to IEND.
bool PngComplete(const unsigned char* data, std::size_t size);
// Uncompressed rows all there, or run-length data that reaches its end code.
bool BmpComplete(const unsigned char* data, std::size_t size);

}  // namespace sdlkit
