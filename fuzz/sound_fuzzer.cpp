// Sound effect files by content: the format check and the bounded decoders
// (SDL's WAV reader, libvorbisfile, libmpg123). Any effect that comes out is
// no longer than an effect may be.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/decoders/effect_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // 16-bit stereo at the highest rate taken, or a WAV file no larger than read.
  constexpr std::size_t kLargestEffect = 44 + 96000 * 2 * 2 * sdlkit::kMaxEffectSeconds;
  std::vector<unsigned char> wav;
  if (sdlkit::DecodeEffect(data, size, &wav) &&
      wav.size() > std::max(kLargestEffect, sdlkit::kMaxEffectFileBytes)) {
    __builtin_trap();
  }
  return 0;
}
