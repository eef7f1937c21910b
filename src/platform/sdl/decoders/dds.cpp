/*
 * Turns a DDS file held in memory into 0xAARRGGBB pixels. DecodeDds checks the magic, the header
 * and the side lengths, then picks DecodeBlocks or DecodeUncompressed by the pixel format flags
 * and hands it the bytes after the header. Both work out how many bytes the first surface takes
 * and compare that with what is there before they allocate or read a pixel. The image is built in
 * a local and moved to the caller only on success, so a refused file leaves the caller's image as
 * it was.
 */
#include "platform/sdl/decoders/dds.h"

#include <cstring>

#include "platform/sdl/decoders/file_checks.h"

namespace sdlkit {

namespace {

constexpr std::size_t kHeaderBytes = 128;  // "DDS " and the 124-byte header
constexpr std::uint32_t kPitchGiven = 0x8;
constexpr std::uint32_t kAlphaPixels = 0x1;
constexpr std::uint32_t kFourCc = 0x4;
constexpr std::uint32_t kRgb = 0x40;

std::uint32_t Read32(const unsigned char* p) {
  // The top byte is cast before its shift: promoted to a signed int, a byte of 128 or more would
  // not fit after moving 24 bits.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Reads the letters in the same byte order as the header field, so the two compare equal on any
// host. The code must have at least four characters.
std::uint32_t FourCc(const char* code) {
  return Read32(reinterpret_cast<const unsigned char*>(code));
}

struct Header {
  std::uint32_t size, flags, height, width, pitch;
  std::uint32_t formatSize, formatFlags, fourCc, bitCount;
  std::uint32_t masks[4];  // red, green, blue, alpha
};

// Offsets count from the start of the file, magic included. The last mask ends at byte 108, so the
// caller must have checked for the full header first.
Header ReadHeader(const unsigned char* data) {
  Header h;
  h.size = Read32(data + 4);
  h.flags = Read32(data + 8);
  h.height = Read32(data + 12);
  h.width = Read32(data + 16);
  h.pitch = Read32(data + 20);
  h.formatSize = Read32(data + 76);
  h.formatFlags = Read32(data + 80);
  h.fourCc = Read32(data + 84);
  h.bitCount = Read32(data + 88);
  for (int k = 0; k < 4; ++k) h.masks[k] = Read32(data + 92 + 4 * k);
  return h;
}

// One colour channel packed under a bit mask, widened to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;  // largest value after shifting

  // Must run once on a fresh Channel, as shift only grows. A zero mask is accepted as an absent
  // channel, and has to return before the loop, which would find no set bit to stop at. Mask 0x7E0
  // gives shift 5 and max 63; mask 5 leaves max 5, and 5 & 6 is not zero, so it is refused.
  bool Init(std::uint32_t bitMask) {
    mask = bitMask;
    if (mask == 0) return true;
    while (!((mask >> shift) & 1u)) ++shift;
    max = mask >> shift;
    return (max & (max + 1)) == 0;  // contiguous bits only
  }
  std::uint32_t Value(std::uint32_t pixel, std::uint32_t absent) const {
    if (mask == 0) return absent;
    std::uint64_t v = (pixel & mask) >> shift;
    // Rounds to the nearest: 16 of 31 gives (4080 + 15) / 31 = 132. The product is 64-bit because
    // a wide mask's value times 255 can pass 32 bits.
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }
};

bool DecodeUncompressed(const Header& h, const unsigned char* data, std::size_t available,
                        DecodedImage* image) {
  if (h.bitCount != 16 && h.bitCount != 24 && h.bitCount != 32) return false;
  const std::uint32_t bytesPerPixel = h.bitCount / 8;
  const std::uint64_t limit = h.bitCount == 32 ? 0xFFFFFFFFull : (1ull << h.bitCount) - 1;
  Channel channels[4];
  for (int k = 0; k < 4; ++k) {
    // An alpha mask counts only when the format says it has alpha; otherwise the zero mask makes
    // Value return 255, opaque.
    std::uint32_t mask = (k == 3 && !(h.formatFlags & kAlphaPixels)) ? 0 : h.masks[k];
    if (mask > limit || !channels[k].Init(mask)) return false;
  }
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(h.width) * bytesPerPixel;
  std::uint64_t pitch = rowBytes;
  // A pitch shorter than a row is ignored and the rows are taken as packed.
  if ((h.flags & kPitchGiven) && h.pitch >= rowBytes) pitch = h.pitch;
  // The last row needs no padding: two rows of 9 bytes at pitch 12 take 21 bytes. Height is at
  // least 1 here, as DecodeDds refuses 0, so the subtraction cannot wrap.
  if ((h.height - 1) * pitch + rowBytes > available) return false;

  image->pixels.resize(static_cast<std::size_t>(h.width) * h.height);
  for (std::uint32_t y = 0; y < h.height; ++y) {
    const unsigned char* row = data + y * pitch;
    for (std::uint32_t x = 0; x < h.width; ++x) {
      const unsigned char* p = row + x * bytesPerPixel;
      std::uint32_t pixel = 0;
      for (std::uint32_t b = 0; b < bytesPerPixel; ++b)
        pixel |= static_cast<std::uint32_t>(p[b]) << (8 * b);
      image->pixels[y * h.width + x] =
          channels[3].Value(pixel, 255) << 24 | channels[0].Value(pixel, 0) << 16 |
          channels[1].Value(pixel, 0) << 8 | channels[2].Value(pixel, 0);
    }
  }
  return true;
}

// Copies each channel's top bits into its empty low bits, so that full scale stays full: 31
// becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
std::uint32_t Rgb565(std::uint16_t c) {
  std::uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// Mixes two 0xRRGGBB colours channel by channel: (a * wa + b * wb) / (wa + wb).
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t wa, std::uint32_t wb) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    std::uint32_t ca = (a >> shift) & 255, cb = (b >> shift) & 255;
    out |= ((ca * wa + cb * wb) / (wa + wb)) << shift;
  }
  return out;
}

// The 16 colours of a colour block, alpha 255 except DXT1's transparent black.
void DecodeColourBlock(const unsigned char* block, bool dxt1, std::uint32_t out[16]) {
  std::uint16_t c0 = static_cast<std::uint16_t>(block[0] | block[1] << 8);
  std::uint16_t c1 = static_cast<std::uint16_t>(block[2] | block[3] << 8);
  std::uint32_t colours[4];
  colours[0] = 0xFF000000u | Rgb565(c0);
  colours[1] = 0xFF000000u | Rgb565(c1);
  // The order of the two end colours selects the mode, but only in DXT1; the other kinds take the
  // four-colour branch whatever the order.
  if (c0 > c1 || !dxt1) {
    colours[2] = 0xFF000000u | Mix(Rgb565(c0), Rgb565(c1), 2, 1);
    colours[3] = 0xFF000000u | Mix(Rgb565(c0), Rgb565(c1), 1, 2);
  } else {
    colours[2] = 0xFF000000u | Mix(Rgb565(c0), Rgb565(c1), 1, 1);
    colours[3] = 0;  // transparent black
  }
  std::uint32_t indices = Read32(block + 4);
  for (int k = 0; k < 16; ++k) out[k] = colours[(indices >> (2 * k)) & 3];
}

// DXT3: sixteen explicit 4-bit alphas.
void ApplyExplicitAlpha(const unsigned char* block, std::uint32_t out[16]) {
  for (int k = 0; k < 16; ++k) {
    // The even pixel of each pair is in the low half of the byte. Times 17 spreads 0..15 over
    // 0..255: 8 becomes 136.
    std::uint32_t a = (block[k / 2] >> (4 * (k % 2))) & 15;
    out[k] = (out[k] & 0xFFFFFFu) | (a * 17) << 24;
  }
}

// DXT5: two end alphas and sixteen 3-bit indices between them.
void ApplyInterpolatedAlpha(const unsigned char* block, std::uint32_t out[16]) {
  std::uint32_t a0 = block[0], a1 = block[1];
  std::uint32_t alphas[8] = {a0, a1};
  // The order of the ends selects the table. With 255 and 0 there are six steps between, the first
  // 6 * 255 / 7 = 218; with 0 and 255 there are four, the first 255 / 5 = 51, and the last two
  // entries are fixed.
  if (a0 > a1) {
    for (int k = 1; k <= 6; ++k) alphas[k + 1] = ((7 - k) * a0 + k * a1) / 7;
  } else {
    for (int k = 1; k <= 4; ++k) alphas[k + 1] = ((5 - k) * a0 + k * a1) / 5;
    alphas[6] = 0;
    alphas[7] = 255;
  }
  // The sixteen indices fill 48 bits and some straddle two bytes, so all six bytes are joined
  // before any is taken out.
  std::uint64_t bits = 0;
  for (int k = 0; k < 6; ++k) bits |= static_cast<std::uint64_t>(block[2 + k]) << (8 * k);
  for (int k = 0; k < 16; ++k) {
    out[k] = (out[k] & 0xFFFFFFu) | alphas[(bits >> (3 * k)) & 7] << 24;
  }
}

bool DecodeBlocks(const Header& h, const unsigned char* data, std::size_t available,
                  DecodedImage* image) {
  int kind;  // 1, 3 or 5
  if (h.fourCc == FourCc("DXT1")) {
    kind = 1;
  } else if (h.fourCc == FourCc("DXT3")) {
    kind = 3;
  } else if (h.fourCc == FourCc("DXT5")) {
    kind = 5;
  } else {
    return false;
  }
  const std::uint64_t blockBytes = kind == 1 ? 8 : 16;
  // Partial blocks at the right and bottom edges are stored whole: a 5x5 DXT1 image has 2 * 2
  // blocks, 32 bytes.
  const std::uint32_t blocksAcross = (h.width + 3) / 4, blocksDown = (h.height + 3) / 4;
  if (static_cast<std::uint64_t>(blocksAcross) * blocksDown * blockBytes > available) return false;

  image->pixels.resize(static_cast<std::size_t>(h.width) * h.height);
  const unsigned char* block = data;
  for (std::uint32_t by = 0; by < blocksDown; ++by) {
    for (std::uint32_t bx = 0; bx < blocksAcross; ++bx, block += blockBytes) {
      std::uint32_t texels[16];
      // The colour half is the last 8 bytes of a block: offset 0 in DXT1, 8 after the alpha half
      // in the others. It must be decoded first, since the alpha steps overwrite the top byte it
      // sets.
      DecodeColourBlock(block + blockBytes - 8, kind == 1, texels);
      if (kind == 3) ApplyExplicitAlpha(block, texels);
      if (kind == 5) ApplyInterpolatedAlpha(block, texels);
      for (std::uint32_t k = 0; k < 16; ++k) {
        std::uint32_t x = bx * 4 + k % 4, y = by * 4 + k / 4;
        if (x < h.width && y < h.height) image->pixels[y * h.width + x] = texels[k];
      }
    }
  }
  return true;
}

}  // namespace

bool LooksLikeDds(const unsigned char* data, std::size_t size) {
  return size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool DecodeDds(const unsigned char* data, std::size_t size, DecodedImage* image) {
  if (!data || !image || size < kHeaderBytes || !LooksLikeDds(data, size)) return false;
  const Header h = ReadHeader(data);
  if (h.size != 124 || h.formatSize != 32) return false;
  if (h.width == 0 || h.height == 0 || h.width > kMaxImageSide || h.height > kMaxImageSide)
    return false;

  DecodedImage decoded;
  decoded.width = static_cast<int>(h.width);
  decoded.height = static_cast<int>(h.height);
  const unsigned char* pixels = data + kHeaderBytes;
  const std::size_t available = size - kHeaderBytes;
  bool ok = false;
  if (h.formatFlags & kFourCc) {
    ok = DecodeBlocks(h, pixels, available, &decoded);
  } else if (h.formatFlags & kRgb) {
    ok = DecodeUncompressed(h, pixels, available, &decoded);
  }
  if (ok) *image = std::move(decoded);
  return ok;
}

}  // namespace sdlkit
