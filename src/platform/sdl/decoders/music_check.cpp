/*
 * Judges a music file by its size and first bytes alone, size first, so an empty file is called
 * "empty" whatever its head holds.
 */
#include "platform/sdl/decoders/music_check.h"

#include "platform/sdl/decoders/effect_decoder.h"

namespace sdlkit {

const char* MusicRefusal(const unsigned char* head, std::size_t headBytes, long long fileBytes) {
  if (fileBytes <= 0) return "empty";
  if (fileBytes > kMaxMusicFileBytes) return "larger than 16 MB";
  if (!head || EffectFormatOf(head, headBytes) != EffectFormat::OggVorbis) return "not Ogg Vorbis";
  return nullptr;
}

}  // namespace sdlkit
