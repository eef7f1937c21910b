// Image loading and the handle table. Every image is decoded once at load into
// ARGB8888, with the decision "own alpha or black as transparent" made there,
// so drawing needs no per-draw conversion.
//
// Handles count up for the life of the process and are never given again, so
// a released or stale handle can never draw another image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/dds.h"
#include "platform/sdl/file_checks.h"
#include "platform/sdl/picture_scale.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

struct Image {
  SDL_Surface* keyed = nullptr;   // see KeyedImage
  SDL_Surface* opaque = nullptr;  // made on first use
  int factor = 1;                 // see ImageFactor
};

struct ImageTable {
  int firstHandle = 0;  // handle of images[0]; grows as sessions end
  std::vector<Image> images;
};

ImageTable& Table() {
  static ImageTable table;
  return table;
}

Image* Find(int handle) {
  ImageTable& table = Table();
  long long index = static_cast<long long>(handle) - table.firstHandle;
  if (handle < 0 || index < 0 || index >= static_cast<long long>(table.images.size()))
    return nullptr;
  Image* image = &table.images[static_cast<size_t>(index)];
  return image->keyed ? image : nullptr;
}

int AddImage(SDL_Surface* keyed, int factor) {
  ImageTable& table = Table();
  table.images.push_back({keyed, nullptr, factor});
  return table.firstHandle + static_cast<int>(table.images.size()) - 1;
}

void FreeImage(Image* image) {
  SDL_FreeSurface(image->keyed);
  SDL_FreeSurface(image->opaque);
  *image = Image();
}

constexpr long kMaxFileBytes = 64L << 20;  // far beyond any picture of the game

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(file) : -1;
  ok = ok && size > 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size));
    ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
  }
  std::fclose(file);
  return ok;
}

bool StartsWith(const std::vector<unsigned char>& bytes, const char* magic, size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// TGA files carry no signature: they are tried only when the content claims
// none of the formats that do.
bool ClaimsSignedFormat(const std::vector<unsigned char>& bytes) {
  return StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8) || StartsWith(bytes, "BM", 2) ||
         StartsWith(bytes, "\xFF\xD8\xFF", 3) || StartsWith(bytes, "GIF8", 4) ||
         StartsWith(bytes, "DDS ", 4);
}

SDL_Surface* SurfaceFromDecoded(const DecodedImage& decoded) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, decoded.width, decoded.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const size_t rowBytes = static_cast<size_t>(decoded.width) * 4;
  for (int y = 0; y < decoded.height; ++y) {
    std::memcpy(
        static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
        decoded.pixels.data() + static_cast<size_t>(y) * decoded.width, rowBytes);
  }
  return surface;
}

SDL_Surface* LoadWithSdlImage(const std::vector<unsigned char>& bytes, const char* type) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return nullptr;
  return type ? IMG_LoadTyped_RW(stream, 1, type) : IMG_Load_RW(stream, 1);
}

SDL_Surface* ToArgb(SDL_Surface* decoded) {
  if (!decoded) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return converted;
}

// Decodes by content. Files that claim a format but are not whole are refused
// before they reach a decoder that would pad them out or print a complaint.
SDL_Surface* DecodeBytes(const std::vector<unsigned char>& bytes) {
  const unsigned char* data = bytes.data();
  const size_t size = bytes.size();
  if (LooksLikeDds(data, size)) {
    DecodedImage decoded;
    return DecodeDds(data, size, &decoded) ? SurfaceFromDecoded(decoded) : nullptr;
  }
  if (StartsWith(bytes, "\xFF\xD8\xFF", 3) && !JpegComplete(data, size)) return nullptr;
  if (StartsWith(bytes, "\x89PNG", 4) && !PngComplete(data, size)) return nullptr;
  SDL_Surface* decoded = LoadWithSdlImage(bytes, nullptr);
  if (!decoded && !ClaimsSignedFormat(bytes) && TgaComplete(data, size)) {
    decoded = LoadWithSdlImage(bytes, "TGA");
  }
  return ToArgb(decoded);
}

Uint32* PixelRow(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<unsigned char*>(surface->pixels) +
                                   static_cast<size_t>(y) * surface->pitch);
}

// An image that uses its alpha channel keeps it; one that does not (every
// pixel opaque) gets its black pixels at alpha 0, the transparent colour.
void KeyOutBlackUnlessAlpha(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const Uint32* row = PixelRow(surface, y);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xFF) return;
    }
  }
  for (int y = 0; y < surface->h; ++y) {
    Uint32* row = PixelRow(surface, y);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & 0xFFFFFFu) == 0) row[x] = 0;
    }
  }
}

SDL_Surface* CopyArea(SDL_Surface* source, int x, int y, int w, int h) {
  SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!cell) return nullptr;
  SDL_Rect area{x, y, w, h};
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(source, &area, cell, nullptr) != 0) {
    SDL_FreeSurface(cell);
    return nullptr;
  }
  return cell;
}

// The file drawn for the canvas's factor, else for the next smaller factor
// that has it; a larger file must measure a whole number of picture pixels.
SDL_Surface* DecodePicture(const char* path, int* factor) {
  for (int f = PictureFactor(); f >= 1; --f) {
    const std::string candidate = PicturePathAt(path, f);
    if (f > 1 && candidate == path) continue;  // no folder: no larger file
    std::string file = FindDataFile(candidate.c_str());
    SDL_Surface* surface = file.empty() ? nullptr : DecodeImageFile(file);
    if (surface && surface->w % f == 0 && surface->h % f == 0) {
      *factor = f;
      return surface;
    }
    SDL_FreeSurface(surface);
  }
  return nullptr;
}

}  // namespace

SDL_Surface* DecodeImageFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, &bytes)) return nullptr;
  SDL_Surface* surface = DecodeBytes(bytes);
  if (surface) KeyOutBlackUnlessAlpha(surface);
  return surface;
}

SDL_Surface* KeyedImage(int image) {
  Image* found = Find(image);
  return found ? found->keyed : nullptr;
}

SDL_Surface* OpaqueImage(int image) {
  Image* found = Find(image);
  if (!found) return nullptr;
  if (!found->opaque)
    found->opaque = SDL_ConvertSurfaceFormat(found->keyed, SDL_PIXELFORMAT_RGB888, 0);
  return found->opaque;
}

int ImageFactor(int image) {
  Image* found = Find(image);
  return found ? found->factor : 1;
}

void ReleaseAllImages() {
  ImageTable& table = Table();
  for (Image& image : table.images) FreeImage(&image);
  table.firstHandle += static_cast<int>(table.images.size());
  table.images.clear();
}

}  // namespace sdlkit

using namespace sdlkit;

int LoadImage(const char* path) {
  if (!Running() || !path) return -1;
  int factor = 1;
  SDL_Surface* surface = DecodePicture(path, &factor);
  return surface ? AddImage(surface, factor) : -1;
}

// Cells are cut row by row. A file too small for all `total` cells gives no
// cells at all (every handle -1), rather than cells cut short.
int LoadImageStrip(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                   int* handles) {
  if (!handles || total <= 0) return -1;
  for (int k = 0; k < total; ++k) handles[k] = -1;
  if (!Running() || across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0 ||
      total > static_cast<long long>(across) * down) {
    return -1;
  }
  int factor = 1;
  SDL_Surface* whole = path ? DecodePicture(path, &factor) : nullptr;
  if (!whole) return -1;
  // Cells are cut at the file's own size: `factor` device pixels per picture pixel.
  const long long rows = (total + across - 1) / across;
  const long long columns = total < across ? total : across;
  const long long width = static_cast<long long>(cellWidth) * factor;
  const long long height = static_cast<long long>(cellHeight) * factor;
  bool fits = columns * width <= whole->w && rows * height <= whole->h;
  for (int k = 0; fits && k < total; ++k) {
    SDL_Surface* cell = CopyArea(whole, static_cast<int>((k % across) * width),
                                 static_cast<int>((k / across) * height), static_cast<int>(width),
                                 static_cast<int>(height));
    if (!cell) {
      for (int j = 0; j < k; ++j) ReleaseImage(handles[j]), handles[j] = -1;
      fits = false;
      break;
    }
    handles[k] = AddImage(cell, factor);
  }
  SDL_FreeSurface(whole);
  return fits ? 0 : -1;
}

int ReleaseImage(int image) {
  Image* found = Find(image);
  if (!found) return -1;
  FreeImage(found);
  return 0;
}

int GetImageSize(int image, int* width, int* height) {
  Image* found = Find(image);
  if (!found) return -1;
  if (width) *width = found->keyed->w / found->factor;
  if (height) *height = found->keyed->h / found->factor;
  return 0;
}
