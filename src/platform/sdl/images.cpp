// Image loading and the handle table. Every image is decoded once at load into
// ARGB8888, with the decision "own alpha or black as transparent" made there,
// so drawing needs no per-draw conversion.
//
// Handles count up for the life of the process and are never given again, so
// a released or stale handle can never draw another image.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/dds.h"
#include "platform/sdl/file_checks.h"
#include "platform/sdl/jpeg_decoder.h"
#include "platform/sdl/picture_scale.h"
#include "platform/sdl/pixel_memory.h"
#include "platform/sdl/png_decoder.h"
#include "platform/sdl/runtime_libraries.h"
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
  FreeSurface(image->keyed);
  FreeSurface(image->opaque);
  *image = Image();
}

// Room for the largest picture the game accepts, stored uncompressed.
constexpr long kMaxFileBytes = kMaxImageSide * kMaxImageSide * 4 + (1L << 20);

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

// The reader for the one format the content showed: SDL's own for BMP, and
// SDL_image's for TGA, opened on the first TGA file (runtime_libraries.h);
// never one of the other formats SDL_image knows (GIF, QOI, SVG, TIFF...),
// which the game does not read.
SDL_Surface* LoadWithSdlImage(const unsigned char* data, size_t size, ImageFormat format) {
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!stream) return nullptr;
  SDL_Surface* decoded = nullptr;
  switch (format) {
    case ImageFormat::Bmp:
      decoded = SDL_LoadBMP_RW(stream, 0);
      break;
    case ImageFormat::Tga:
      if (const ImageLibrary* image = ImageReader()) decoded = image->LoadTGA_RW(stream);
      break;
    default:
      break;
  }
  SDL_RWclose(stream);
  return decoded;
}

SDL_Surface* ToArgb(SDL_Surface* decoded) {
  if (!decoded) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  FreeSurface(decoded);
  return converted;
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
    FreeSurface(cell);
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
    FreeSurface(surface);
  }
  return nullptr;
}

// The same pixels without alpha, in pool memory like the picture's own.
SDL_Surface* OpaqueCopy(SDL_Surface* keyed) {
  SDL_Surface* opaque = NewPixelSurface(keyed->w, keyed->h, SDL_PIXELFORMAT_RGB888);
  if (opaque &&
      SDL_ConvertPixels(keyed->w, keyed->h, keyed->format->format, keyed->pixels, keyed->pitch,
                        opaque->format->format, opaque->pixels, opaque->pitch) != 0) {
    FreeSurface(opaque);
    return nullptr;
  }
  return opaque;
}

struct DecodedPicture {
  SDL_Surface* surface = nullptr;
  int factor = 1;
};

struct DecodeWork {
  int count;
  const char* const* paths;
  std::vector<DecodedPicture>* decoded;
  std::atomic<int> next{0};
};

int DecodeTheRest(void* data) {
  auto* work = static_cast<DecodeWork*>(data);
  for (int k = work->next++; k < work->count; k = work->next++) {
    DecodedPicture& picture = (*work->decoded)[static_cast<size_t>(k)];
    if (work->paths[k]) picture.surface = DecodePicture(work->paths[k], &picture.factor);
  }
  return 0;
}

// Decodes every path, on as many threads as the machine has cores (the
// calling one among them): pictures are independent, and decoding them is
// most of the work before the first frame. The helpers are SDL's threads,
// which free what SDL keeps for each thread (its error message) as they end.
std::vector<DecodedPicture> DecodePictures(int count, const char* const* paths) {
  std::vector<DecodedPicture> decoded(static_cast<size_t>(count));
  DecodeWork work{count, paths, &decoded};
  std::vector<SDL_Thread*> helpers;
  for (int h = 1; h < std::min(SDL_GetCPUCount(), count); ++h) {
    if (SDL_Thread* helper = SDL_CreateThread(DecodeTheRest, "hexflip-decode", &work))
      helpers.push_back(helper);
  }
  DecodeTheRest(&work);
  for (SDL_Thread* helper : helpers) SDL_WaitThread(helper, nullptr);
  return decoded;
}

}  // namespace

SDL_Surface* DecodeImageBytes(const unsigned char* data, size_t size) {
  const ImageFileCheck check = CheckImageFile(data, size);
  if (!check.Acceptable()) return nullptr;
  SDL_Surface* surface = nullptr;
  if (check.format == ImageFormat::Dds) {
    DecodedImage decoded;
    if (DecodeDds(data, size, &decoded)) surface = SurfaceFromDecoded(decoded);
  } else if (check.format == ImageFormat::Jpeg) {
    surface = DecodeJpeg(data, size);
  } else if (check.format == ImageFormat::Png) {
    surface = DecodePng(data, size);
  } else {
    surface = ToArgb(LoadWithSdlImage(data, size, check.format));
  }
  if (surface) KeyOutBlackUnlessAlpha(surface);
  return surface;
}

SDL_Surface* DecodeImageFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, kMaxFileBytes, &bytes)) return nullptr;
  return DecodeImageBytes(bytes.data(), bytes.size());
}

bool StripShapeValid(int total, int across, int down, int cellWidth, int cellHeight) {
  return total > 0 && across > 0 && down > 0 && cellWidth > 0 && cellHeight > 0 &&
         total <= static_cast<long long>(across) * down;
}

bool CutStrip(SDL_Surface* whole, int total, int across, int down, int cellWidth, int cellHeight,
              std::vector<SDL_Surface*>* cells) {
  cells->clear();
  if (!whole || !StripShapeValid(total, across, down, cellWidth, cellHeight)) return false;
  const long long rows = (total + across - 1) / across;
  const long long columns = total < across ? total : across;
  if (columns * cellWidth > whole->w || rows * cellHeight > whole->h) return false;
  for (int k = 0; k < total; ++k) {
    SDL_Surface* cell =
        CopyArea(whole, (k % across) * cellWidth, (k / across) * cellHeight, cellWidth, cellHeight);
    if (!cell) {
      for (SDL_Surface* made : *cells) FreeSurface(made);
      cells->clear();
      return false;
    }
    cells->push_back(cell);
  }
  return true;
}

SDL_Surface* KeyedImage(int image) {
  Image* found = Find(image);
  return found ? found->keyed : nullptr;
}

SDL_Surface* OpaqueImage(int image) {
  Image* found = Find(image);
  if (!found) return nullptr;
  if (!found->opaque) found->opaque = OpaqueCopy(found->keyed);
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

int LoadImages(int count, const char* const* paths, int* handles) {
  if (!handles || count <= 0) return -1;
  for (int k = 0; k < count; ++k) handles[k] = -1;
  if (!Running() || !paths) return -1;
  int result = 0;
  const std::vector<DecodedPicture> decoded = DecodePictures(count, paths);
  for (int k = 0; k < count; ++k) {
    if (decoded[k].surface)
      handles[k] = AddImage(decoded[k].surface, decoded[k].factor);
    else
      result = -1;
  }
  return result;
}

// Cells are cut row by row. A file too small for all `total` cells gives no
// cells at all (every handle -1), rather than cells cut short.
int LoadImageStrip(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                   int* handles) {
  if (!handles || total <= 0) return -1;
  for (int k = 0; k < total; ++k) handles[k] = -1;
  if (!Running() || !path || !StripShapeValid(total, across, down, cellWidth, cellHeight))
    return -1;
  int factor = 1;
  SDL_Surface* whole = DecodePicture(path, &factor);
  // Cells are cut at the file's own size: `factor` device pixels per picture pixel.
  std::vector<SDL_Surface*> cells;
  const bool cut =
      cellWidth <= INT_MAX / factor && cellHeight <= INT_MAX / factor &&
      CutStrip(whole, total, across, down, cellWidth * factor, cellHeight * factor, &cells);
  FreeSurface(whole);
  for (size_t k = 0; k < cells.size(); ++k) handles[k] = AddImage(cells[k], factor);
  return cut ? 0 : -1;
}

int ReleaseImage(int image) {
  Image* found = Find(image);
  if (!found) return -1;
  FlushDrawing();  // calls of this frame may still draw it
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
