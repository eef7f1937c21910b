#include "platform/sdl/decoders/png_decoder.h"

#include <png.h>

namespace sdlkit {

SDL_Surface* DecodePng(const unsigned char* data, std::size_t size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
  // ARGB8888 is one 32-bit word a pixel: B, G, R, A in memory on little-endian machines.
  image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  // Without this, sixteen-bit data counts as linear light and is converted to sRGB.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                     static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    png_image_free(&image);
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace sdlkit
