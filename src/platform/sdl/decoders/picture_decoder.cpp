/*
 * Turns an image file's bytes into an ARGB8888 surface, and scales such a surface or cuts it into
 * cells. DecodeImageBytes checks the data and hands it to DecodeCheckedImage, which a caller
 * already holding an acceptable check can call directly; there the format picks one decoder. BMP
 * and TGA surfaces are converted afterwards, since the transparency pass that ends every decoding
 * reads 32-bit ARGB pixels. ToArgb and ScaledToFit free the surface they replace, whereas CutStrip
 * leaves its source to the caller.
 */
#include "platform/sdl/decoders/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/decoders/dds.h"
#include "platform/sdl/decoders/file_checks.h"
#include "platform/sdl/decoders/jpeg_decoder.h"
#include "platform/sdl/decoders/png_decoder.h"

namespace sdlkit {

namespace {

SDL_Surface* SurfaceFromDecoded(const DecodedImage& decoded) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, decoded.width, decoded.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const size_t rowBytes = static_cast<size_t>(decoded.width) * 4;
  for (int y = 0; y < decoded.height; ++y) {
    // Copied row by row because the surface's pitch may be more than the width * 4 bytes of a
    // decoded row.
    std::memcpy(
        static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
        decoded.pixels.data() + static_cast<size_t>(y) * decoded.width, rowBytes);
  }
  return surface;
}

// The reader for the one format the content showed: SDL's own for BMP, and
// SDL_image's TGA reader for TGA; never one of the other formats SDL_image
// knows (GIF, QOI, SVG, TIFF...), which the game does not read.
SDL_Surface* DecodeBmpOrTga(const unsigned char* data, size_t size, ImageFormat format) {
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!stream) return nullptr;
  SDL_Surface* decoded = nullptr;
  // The 0 tells SDL to leave the stream open, as the TGA reader does, so it is closed once below
  // for both.
  if (format == ImageFormat::Bmp) decoded = SDL_LoadBMP_RW(stream, 0);
  if (format == ImageFormat::Tga) decoded = IMG_LoadTGA_RW(stream);
  SDL_RWclose(stream);
  return decoded;
}

// Takes over the surface it is given: that one is freed even when the conversion fails and null
// comes back.
SDL_Surface* ToArgb(SDL_Surface* decoded) {
  if (!decoded) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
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
      // One pixel below full alpha is enough to keep the whole picture as it is, its opaque black
      // included.
      if ((row[x] >> 24) != 0xFF) return;
    }
  }
  for (int y = 0; y < surface->h; ++y) {
    Uint32* row = PixelRow(surface, y);
    for (int x = 0; x < surface->w; ++x) {
      // Only exact black is keyed: 0xFF000000 becomes 0, while 0xFF000001 stays opaque.
      if ((row[x] & 0xFFFFFFu) == 0) row[x] = 0;
    }
  }
}

SDL_Surface* CopyArea(SDL_Surface* source, int x, int y, int w, int h) {
  SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!cell) return nullptr;
  SDL_Rect area{x, y, w, h};
  // With blending on, half-transparent pixels would be mixed with the empty cell and darkened
  // instead of copied. The mode stays set on the source.
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(source, &area, cell, nullptr) != 0) {
    SDL_FreeSurface(cell);
    return nullptr;
  }
  return cell;
}

}  // namespace

const char* ImageRefusal(const ImageFileCheck& check) {
  if (check.format == ImageFormat::Unknown) return "not a BMP, PNG, JPEG, TGA or DDS picture";
  // Size is tested before wholeness, which is checked only for a usable size: an oversized picture
  // would otherwise be called damaged.
  if (!check.SizeUsable()) return "no size, or larger than 4096 on a side";
  if (!check.whole) return "cut short or damaged";
  return nullptr;
}

SDL_Surface* DecodeImageBytes(const unsigned char* data, size_t size) {
  const ImageFileCheck check = CheckImageFile(data, size);
  return check.Acceptable() ? DecodeCheckedImage(data, size, check) : nullptr;
}

SDL_Surface* DecodeCheckedImage(const unsigned char* data, size_t size,
                                const ImageFileCheck& check) {
  SDL_Surface* surface = nullptr;
  if (check.format == ImageFormat::Dds) {
    DecodedImage decoded;
    if (DecodeDds(data, size, &decoded)) surface = SurfaceFromDecoded(decoded);
  } else if (check.format == ImageFormat::Jpeg) {
    surface = DecodeJpeg(data, size);
  } else if (check.format == ImageFormat::Png) {
    surface = DecodePng(data, size);
  } else {
    surface = ToArgb(DecodeBmpOrTga(data, size, check.format));
  }
  if (surface) KeyOutBlackUnlessAlpha(surface);
  return surface;
}

SDL_Surface* ScaledToFit(SDL_Surface* picture, int maxSide) {
  if (!picture || (picture->w <= maxSide && picture->h <= maxSide)) return picture;
  const long long longer = picture->w > picture->h ? picture->w : picture->h;
  // 800 by 600 with maxSide 400 gives 400 by 300. 4000 by 2 with maxSide 100 would give a height
  // of 0, so each side is kept at 1 or more.
  const int width = static_cast<int>(std::max(1LL, picture->w * maxSide / longer));
  const int height = static_cast<int>(std::max(1LL, picture->h * maxSide / longer));
  SDL_Surface* scaled =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  if (scaled && SDL_BlitScaled(picture, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  // Freed even when scaling failed, so the caller must go on with the returned pointer alone, null
  // included.
  SDL_FreeSurface(picture);
  return scaled;
}

bool StripShapeValid(int total, int across, int down, int cellWidth, int cellHeight) {
  return total > 0 && across > 0 && down > 0 && cellWidth > 0 && cellHeight > 0 &&
         total <= static_cast<long long>(across) * down;
}

bool CutStrip(SDL_Surface* whole, int total, int across, int down, int cellWidth, int cellHeight,
              std::vector<SDL_Surface*>* cells) {
  cells->clear();
  if (!whole || !StripShapeValid(total, across, down, cellWidth, cellHeight)) return false;
  // Ten cells, four across, need (10 + 3) / 4 = 3 rows. Three cells, four across, need a picture
  // only three cells wide. `down` limits the total but asks no height of the picture.
  const long long rows = (total + across - 1) / across;
  const long long columns = total < across ? total : across;
  if (columns * cellWidth > whole->w || rows * cellHeight > whole->h) return false;
  for (int k = 0; k < total; ++k) {
    // With four across, cell 6 lies in column 6 % 4 = 2 of row 6 / 4 = 1.
    SDL_Surface* cell =
        CopyArea(whole, (k % across) * cellWidth, (k / across) * cellHeight, cellWidth, cellHeight);
    if (!cell) {
      for (SDL_Surface* made : *cells) SDL_FreeSurface(made);
      cells->clear();
      return false;
    }
    cells->push_back(cell);
  }
  return true;
}

}  // namespace sdlkit
