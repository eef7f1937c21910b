/*
 * Decides from the bytes alone, decoding no pixel, whether a JPEG, TGA or PNG file reaches its
 * end. The JPEG test looks at the closing bytes, the TGA one measures or walks the pixel data its
 * header calls for, and the PNG one walks the chunks and compares their CRCs. The tests do not
 * depend on one another.
 */
#include "platform/sdl/file_checks.h"

#include <cstdint>
#include <cstring>

namespace sdlkit {

namespace {

std::uint32_t ReadBig32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  static std::uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

bool JpegComplete(const unsigned char* data, std::size_t size) {
  while (size > 2 && data[size - 1] == 0) --size;  // some writers pad the end
  return size >= 4 && data[size - 2] == 0xFF && data[size - 1] == 0xD9;
}

bool TgaComplete(const unsigned char* data, std::size_t size) {
  if (size < 18) return false;
  const int type = data[2];
  const std::size_t width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
  // Bits rounded up to bytes: 15 gives 22 / 8 = 2 and 24 gives 31 / 8 = 3.
  const std::size_t pixelBytes = (data[16] + 7u) / 8;
  const std::size_t mapEntries = data[1] ? (data[5] | data[6] << 8) : 0;
  const std::size_t mapBytes = mapEntries * ((data[7] + 7u) / 8);
  if (width == 0 || height == 0 || pixelBytes == 0) return false;
  std::size_t at = 18 + data[0] + mapBytes;
  const std::size_t pixels = width * height;
  if (type == 1 || type == 2 || type == 3) return at + pixels * pixelBytes <= size;
  if (type != 9 && type != 10 && type != 11) return false;
  for (std::size_t done = 0; done < pixels;) {
    if (at >= size) return false;
    const unsigned char packet = data[at++];
    // 0x83 stands for four pixels stored as one value, 0x03 for four pixels stored one by one.
    const std::size_t count = (packet & 0x7Fu) + 1;
    at += (packet & 0x80) ? pixelBytes : count * pixelBytes;
    done += count;
  }
  return at <= size;
}

bool PngComplete(const unsigned char* data, std::size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  std::size_t at = 8;
  bool first = true;
  // The subtraction cannot wrap, as the length check below keeps `at` within size. Twelve bytes
  // are a chunk's length, type and CRC.
  while (size - at >= 12) {
    const std::uint32_t length = ReadBig32(data + at);
    if (length > size - at - 12) return false;
    const unsigned char* type = data + at + 4;
    if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
    // The CRC covers the type and the data but not the length field, hence the 4 added.
    if (Crc32(type, 4 + static_cast<std::size_t>(length)) != ReadBig32(type + 4 + length))
      return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + static_cast<std::size_t>(length);
    first = false;
  }
  return false;
}

}  // namespace sdlkit
