// Image files by content: the format and header checks, the DDS decoder,
// SDL_image's readers behind them, the cut into a strip and the scaling of a
// window icon. Any picture that comes out is within the size limit.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/decoders/dds.h"
#include "platform/sdl/decoders/file_checks.h"
#include "platform/sdl/decoders/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sdlkit::DecodedImage dds;
  if (sdlkit::DecodeDds(data, size, &dds) &&
      (dds.width > sdlkit::kMaxImageSide || dds.height > sdlkit::kMaxImageSide)) {
    __builtin_trap();
  }
  SDL_Surface* picture = sdlkit::DecodeImageBytes(data, size);
  if (!picture) return 0;
  if (picture->w > sdlkit::kMaxImageSide || picture->h > sdlkit::kMaxImageSide) __builtin_trap();
  // The strip's shape from the file's last bytes, so that every input cuts its own way.
  const std::uint8_t* tail = data + size - 5;
  std::vector<SDL_Surface*> cells;
  if (size >= 5 && sdlkit::CutStrip(picture, tail[0] % 12, 1 + tail[1] % 12, tail[2] % 12,
                                    tail[3] % 40, tail[4] % 40, &cells)) {
    for (SDL_Surface* cell : cells) SDL_FreeSurface(cell);
  }
  // As the window's icon: at most 256 on a side.
  picture = sdlkit::ScaledToFit(picture, 256);
  if (picture && (picture->w > 256 || picture->h > 256)) __builtin_trap();
  SDL_FreeSurface(picture);
  return 0;
}
