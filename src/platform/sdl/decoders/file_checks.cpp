/*
 * Tells from a file's bytes, without decoding its pixels, which image format it holds, what size
 * it claims and whether it is all there. CheckImageFile picks the format by the leading bytes and
 * fills in the size; for PNG, BMP and TGA the walk through the data follows only if SizeUsable
 * accepts that size, while one JPEG walk yields both. The walks step an unsigned index through the
 * data, and keep it from passing the size before they subtract it, because the difference would
 * wrap to a huge count.
 */
#include "platform/sdl/decoders/file_checks.h"

#include <cstdint>
#include <cstring>

#include <zlib.h>

#include "platform/sdl/decoders/dds.h"

namespace sdlkit {

namespace {

std::uint32_t ReadBig32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

unsigned ReadBig16(const unsigned char* p) {
  return static_cast<unsigned>(p[0]) << 8 | p[1];
}

std::uint32_t ReadLittle32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

unsigned ReadLittle16(const unsigned char* p) {
  return p[0] | static_cast<unsigned>(p[1]) << 8;
}

bool StartsWith(const unsigned char* data, std::size_t size, const char* magic,
                std::size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

// --- JPEG ----------------------------------------------------------------------

struct JpegLayout {
  // Set only when the end marker is reached after a frame header and a scan; the size below stays
  // filled in even if the walk fails later.
  bool whole = false;
  long long width = 0, height = 0;  // from the frame header
};

// C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding conditions) lie in the range of the
// frame codes but start no frame.
bool IsFrameMarker(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The index just past a scan's entropy-coded data: at the next marker, which
// is neither a stuffed zero byte nor a restart marker. size when none follows.
std::size_t SkipEntropyData(const unsigned char* data, std::size_t size, std::size_t at) {
  // A lone 0xFF as the last byte cannot be told apart from a cut marker, so it ends in the size,
  // and WalkJpeg then reports the file as not whole.
  while (at + 1 < size) {
    if (data[at] != 0xFF) {
      ++at;
    } else if (data[at + 1] == 0x00 || (data[at + 1] >= 0xD0 && data[at + 1] <= 0xD7)) {
      at += 2;
    } else {
      return at;
    }
  }
  return size;
}

// Goes from marker to marker, stepping over each segment by its length. Files with several scans
// go round the loop once more for each; bytes after the end marker are not looked at.
JpegLayout WalkJpeg(const unsigned char* data, std::size_t size) {
  JpegLayout layout;
  if (!StartsWith(data, size, "\xFF\xD8", 2)) return layout;
  bool framed = false, scanned = false;
  std::size_t at = 2;
  for (;;) {
    if (at >= size || data[at] != 0xFF) return layout;
    while (at < size && data[at] == 0xFF) ++at;  // fill bytes
    if (at >= size) return layout;
    const unsigned marker = data[at++];
    if (marker == 0xD9) {
      layout.whole = framed && scanned;
      return layout;
    }
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no segment
    if (marker == 0x00 || marker == 0xD8 || size - at < 2) return layout;
    // The length counts its own two bytes but not the marker, so less than 2 is malformed, and
    // adding it to the index lands on the next marker.
    const std::size_t length = ReadBig16(data + at);
    if (length < 2 || length > size - at) return layout;
    if (IsFrameMarker(marker)) {
      // Eight bytes hold the length, the sample precision, the height, the width and the component
      // count. A second frame header is refused, so the reported size is that of the only one.
      if (framed || length < 8) return layout;
      framed = true;
      layout.height = ReadBig16(data + at + 3);
      layout.width = ReadBig16(data + at + 5);
    }
    at += length;
    if (marker == 0xDA) {
      if (!framed) return layout;
      scanned = true;
      at = SkipEntropyData(data, size, at);
    }
  }
}

// --- TGA -----------------------------------------------------------------------

bool LooksLikeTga(const unsigned char* data, std::size_t size) {
  if (size < 18) return false;
  const unsigned mapType = data[1], type = data[2], depth = data[16];
  const bool typeKnown =
      type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool depthKnown = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return mapType <= 1 && typeKnown && depthKnown;
}

// --- BMP -----------------------------------------------------------------------

struct BmpHeader {
  std::size_t dataOffset = 0, headerBytes = 0;
  long long width = 0, height = 0;  // height negative for rows stored top first
  unsigned bitsPerPixel = 0;
  std::uint32_t compression = 0;
};

constexpr std::uint32_t kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3,
                        kBmpAlphaBitFields = 6;

// Reads what the file holds of the header: false when that is not all of it.
bool ReadBmpHeader(const unsigned char* data, std::size_t size, BmpHeader* header) {
  if (size < 26 || !StartsWith(data, size, "BM", 2)) return false;
  header->dataOffset = ReadLittle32(data + 10);
  header->headerBytes = ReadLittle32(data + 14);
  if (header->headerBytes == 12) {  // OS/2 1.x
    header->width = ReadLittle16(data + 18);
    header->height = ReadLittle16(data + 20);
    header->bitsPerPixel = ReadLittle16(data + 24);
    header->compression = kBmpRgb;
    return true;
  }
  // The size is stored before the header length is tested, so that CheckImageFile can report it
  // for a cut header too. The 26 bytes checked above just cover both fields.
  header->width = static_cast<std::int32_t>(ReadLittle32(data + 18));
  header->height = static_cast<std::int32_t>(ReadLittle32(data + 22));
  if (header->headerBytes < 40 || size < 54) return false;
  header->bitsPerPixel = ReadLittle16(data + 28);
  header->compression = ReadLittle32(data + 30);
  return true;
}

// Run-length data from `at` must reach its end-of-bitmap code within the file.
bool BmpRunsComplete(const unsigned char* data, std::size_t size, std::size_t at, bool fourBit) {
  while (size - at >= 2) {
    const unsigned count = data[at], code = data[at + 1];
    at += 2;
    if (count > 0 || code == 0) continue;  // a run, or the end of a line
    if (code == 1) return true;            // the end of the bitmap
    std::size_t skip = 2;                  // code 2: a move right and down
    if (code > 2) {                        // literal pixels, padded to a 16-bit boundary
      const std::size_t bytes = fourBit ? (code + 1u) / 2 : code;
      skip = bytes + (bytes & 1);
    }
    if (skip > size - at) return false;
    at += skip;
  }
  return false;
}

}  // namespace

bool JpegComplete(const unsigned char* data, std::size_t size) {
  return WalkJpeg(data, size).whole;
}

bool TgaComplete(const unsigned char* data, std::size_t size) {
  if (!LooksLikeTga(data, size)) return false;
  const int type = data[2];
  const std::size_t width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
  // Depths round up to whole bytes, so 15-bit pixels take 2.
  const std::size_t pixelBytes = (data[16] + 7u) / 8;
  const std::size_t mapEntries = data[1] ? (data[5] | data[6] << 8) : 0;
  const std::size_t mapBytes = mapEntries * ((data[7] + 7u) / 8);
  if (width == 0 || height == 0) return false;
  // The pixels follow the 18-byte header, an identification field of data[0] bytes and the colour
  // map.
  std::size_t at = 18 + data[0] + mapBytes;
  const std::size_t pixels = width * height;
  if (type == 1 || type == 2 || type == 3) return at <= size && pixels * pixelBytes <= size - at;
  // The run-length types. A packet of 0x83 stands for 4 pixels but stores one; 0x03 stores all 4.
  // A packet may carry the index past the end, which the next turn or the final return catches
  // before anything is read there.
  for (std::size_t done = 0; done < pixels;) {
    if (at >= size) return false;
    const unsigned char packet = data[at++];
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
  // A chunk takes 12 bytes besides its data: length, type and checksum. An empty IEND is exactly
  // 12.
  while (size - at >= 12) {
    const std::uint32_t length = ReadBig32(data + at);
    if (length > size - at - 12) return false;
    const unsigned char* type = data + at + 4;
    if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
    // The checksum covers the type and the data but not the length, so the length has to be
    // checked against the file first.
    if (crc32(0, type, 4 + length) != ReadBig32(type + 4 + length)) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + static_cast<std::size_t>(length);
    first = false;
  }
  return false;
}

bool BmpComplete(const unsigned char* data, std::size_t size) {
  BmpHeader h;
  if (!ReadBmpHeader(data, size, &h)) return false;
  // A width of at least 1 also keeps rowBytes below from being zero, and an offset within the file
  // keeps the subtractions from wrapping.
  if (h.width <= 0 || h.height == 0 || h.dataOffset < 14 + h.headerBytes || h.dataOffset > size)
    return false;
  const unsigned bits = h.bitsPerPixel;
  switch (h.compression) {
    case kBmpRgb:
    case kBmpBitFields:
    case kBmpAlphaBitFields: {
      if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
      // Rows are padded to 4 bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12.
      const unsigned long long rowBytes =
          (static_cast<unsigned long long>(h.width) * bits + 31) / 32 * 4;
      const unsigned long long rows = h.height < 0 ? -h.height : h.height;
      // Dividing the room by the row size avoids a product of rows and bytes that could overflow.
      return rows <= (size - h.dataOffset) / rowBytes;
    }
    case kBmpRle8:
    case kBmpRle4:
      // Run-length data is accepted only with rows stored bottom first, and only at the depth its
      // code belongs to.
      if (h.height < 0 || bits != (h.compression == kBmpRle8 ? 8u : 4u)) return false;
      return BmpRunsComplete(data, size, h.dataOffset, h.compression == kBmpRle4);
    default:
      return false;
  }
}

ImageFileCheck CheckImageFile(const unsigned char* data, std::size_t size) {
  ImageFileCheck check;
  if (!data) return check;
  if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) {
    check.format = ImageFormat::Png;
    // A file cut before the end of these fields keeps the size ImageFileCheck starts with.
    if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
      check.width = ReadBig32(data + 16);
      check.height = ReadBig32(data + 20);
    }
    check.whole = check.SizeUsable() && PngComplete(data, size);
  } else if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) {
    check.format = ImageFormat::Jpeg;
    const JpegLayout layout = WalkJpeg(data, size);
    check.width = layout.width;
    check.height = layout.height;
    check.whole = layout.whole;
  } else if (StartsWith(data, size, "BM", 2)) {
    check.format = ImageFormat::Bmp;
    BmpHeader header;
    ReadBmpHeader(data, size, &header);  // the size claimed even by a cut header
    check.width = header.width;
    check.height = header.height < 0 ? -header.height : header.height;
    check.whole = check.SizeUsable() && BmpComplete(data, size);
  } else if (LooksLikeDds(data, size)) {
    check.format = ImageFormat::Dds;
    if (size >= 20) {
      check.height = ReadLittle32(data + 12);
      check.width = ReadLittle32(data + 16);
    }
    // Only the claimed size is taken here; DecodeDds compares the header with the data itself.
    check.whole = true;
  } else if (LooksLikeTga(data, size)) {
    check.format = ImageFormat::Tga;
    check.width = ReadLittle16(data + 12);
    check.height = ReadLittle16(data + 14);
    check.whole = check.SizeUsable() && TgaComplete(data, size);
  }
  return check;
}

}  // namespace sdlkit
