// Music files by content: the check that refuses anything but Ogg Vorbis of
// a bounded size, then SDL_mixer's Ogg reader behind it, as the kit opens a
// music file to stream it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/sdl/decoders/music_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL_mixer reads music for the device it opened.
  if (SDL_Init(SDL_INIT_AUDIO) == 0)
    Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t head = std::min(size, sdlkit::kMusicHeadBytes);
  if (sdlkit::MusicRefusal(data, head, static_cast<long long>(size))) return 0;
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!stream) return 0;
  if (Mix_Music* music = Mix_LoadMUSType_RW(stream, MUS_OGG, 1)) Mix_FreeMusic(music);
  return 0;
}
