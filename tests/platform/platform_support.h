// Shared helpers of the SDL kit's tests: a private folder for files made at
// run time, image writers for every format the kit reads, a running kit per
// test, and pixel comparisons that print colours in hex.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/temp_files.h"
#include "platform/platform.h"
#include "platform/sdl/probe/sdl_probe.h"
#include "platform/sdl/sdl_kit.h"

namespace platform_test {

using Bytes = std::vector<unsigned char>;

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs in a working directory of its own, then returns to the one before.
class InWorkingDirectory {
 public:
  explicit InWorkingDirectory(const std::string& path) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InWorkingDirectory() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

// --- pictures -----------------------------------------------------------------
// A picture as 0xAARRGGBB pixels, row by row.
struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint32_t> argb;

  static Picture Solid(int w, int h, std::uint32_t argb) {
    return Picture{w, h, std::vector<std::uint32_t>(static_cast<size_t>(w) * h, argb)};
  }
  std::uint32_t& At(int x, int y) { return argb[static_cast<size_t>(y) * w + x]; }
};

// An SDL surface of the picture: with alpha (ARGB8888) or without (RGB888).
inline SDL_Surface* SurfaceOf(const Picture& picture, bool alpha) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, picture.w, picture.h, 32, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < picture.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                 y * surface->pitch);
    for (int x = 0; x < picture.w; ++x)
      row[x] = picture.argb[static_cast<size_t>(y) * picture.w + x];
  }
  return surface;
}

inline void SaveBmp(const Picture& picture, const std::string& path, bool alpha = false) {
  SDL_Surface* surface = SurfaceOf(picture, alpha);
  SDL_SaveBMP(surface, path.c_str());
  SDL_FreeSurface(surface);
}

inline void SavePng(const Picture& picture, const std::string& path, bool alpha = false) {
  SDL_Surface* surface = SurfaceOf(picture, alpha);
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
}

inline void SaveJpeg(const Picture& picture, const std::string& path) {
  SDL_Surface* surface = SurfaceOf(picture, false);
  IMG_SaveJPG(surface, path.c_str(), 95);
  SDL_FreeSurface(surface);
}

inline void Put16(Bytes* bytes, unsigned value) {
  bytes->push_back(value & 0xFF);
  bytes->push_back(value >> 8 & 0xFF);
}

inline void Put32(Bytes* bytes, std::uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// An uncompressed true-colour TGA, stored top row first.
inline Bytes TgaOf(const Picture& picture, bool alpha) {
  Bytes bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(&bytes, picture.w);
  Put16(&bytes, picture.h);
  bytes.push_back(alpha ? 32 : 24);
  bytes.push_back(static_cast<unsigned char>(0x20 | (alpha ? 8 : 0)));
  for (std::uint32_t pixel : picture.argb) {
    bytes.push_back(pixel & 0xFF);
    bytes.push_back(pixel >> 8 & 0xFF);
    bytes.push_back(pixel >> 16 & 0xFF);
    if (alpha) bytes.push_back(pixel >> 24);
  }
  return bytes;
}

// The 128 bytes that open a DDS file.
struct DdsHeader {
  std::uint32_t width = 4, height = 4, flags = 0x1007, pitch = 0;
  std::uint32_t formatFlags = 0, fourCc = 0, bitCount = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  std::uint32_t size = 124, formatSize = 32;

  Bytes Encode() const {
    Bytes bytes = {'D', 'D', 'S', ' '};
    for (std::uint32_t field : {size, flags, height, width, pitch, 0u, 0u}) Put32(&bytes, field);
    for (int k = 0; k < 11; ++k) Put32(&bytes, 0);
    for (std::uint32_t field : {formatSize, formatFlags, fourCc, bitCount}) Put32(&bytes, field);
    for (std::uint32_t mask : masks) Put32(&bytes, mask);
    for (int k = 0; k < 5; ++k) Put32(&bytes, k == 0 ? 0x1000 : 0);
    return bytes;
  }
};

inline std::uint32_t FourCc(const char* code) {
  return static_cast<unsigned char>(code[0]) | static_cast<unsigned char>(code[1]) << 8 |
         static_cast<unsigned char>(code[2]) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

// An uncompressed DDS: 32-bit with alpha (A8R8G8B8) or 24-bit (R8G8B8).
inline Bytes DdsOf(const Picture& picture, bool alpha) {
  DdsHeader header;
  header.width = picture.w;
  header.height = picture.h;
  header.formatFlags = 0x40 | (alpha ? 0x1 : 0);
  header.bitCount = alpha ? 32 : 24;
  header.masks[0] = 0xFF0000;
  header.masks[1] = 0x00FF00;
  header.masks[2] = 0x0000FF;
  header.masks[3] = alpha ? 0xFF000000u : 0;
  Bytes bytes = header.Encode();
  for (std::uint32_t pixel : picture.argb) {
    for (int b = 0; b < (alpha ? 4 : 3); ++b) bytes.push_back(pixel >> (8 * b) & 0xFF);
  }
  return bytes;
}

// --- pixels -------------------------------------------------------------------
inline std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", value);
  return text;
}

// Each channel of got within tolerance of want.
inline ::testing::AssertionResult Near(unsigned got, unsigned want, int tolerance = 1) {
  if (got <= 0xFFFFFF) {
    bool near = true;
    for (int shift : {16, 8, 0}) {
      int difference =
          static_cast<int>(got >> shift & 0xFF) - static_cast<int>(want >> shift & 0xFF);
      near = near && difference <= tolerance && -difference <= tolerance;
    }
    if (near) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << Hex(got) << " is not " << Hex(want) << " (within " << tolerance << ")";
}

// --- a running kit --------------------------------------------------------------
// Every test starts its own kit off screen and ends it.
class KitTest : public ::testing::Test {
 protected:
  // At 640 by 480 exactly, whatever the screen: the larger canvases have
  // their own tests.
  void SetUp() override {
    SetPictureScale(1);
    ASSERT_EQ(InitPlatform(), 0);
  }
  void TearDown() override {
    EndPlatform();
    SetPictureScale(0);
  }

  TempFolder folder;
};

// The mouse moved to (x, y) of the window, as SDL reports it; read by the
// next ProcessMessage.
inline void PushMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(sdlkit::Window());
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

}  // namespace platform_test
