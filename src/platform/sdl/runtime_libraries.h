// SDL_mixer and SDL_image are opened with dlopen rather than linked: linked,
// the dynamic linker maps and relocates them and the twenty-odd libraries
// they bring (FluidSynth, GLib, libsndfile, FLAC...) on every start, before
// main runs. Their headers still give every function's type, so a table slot
// has exactly the type of the function it holds.
#pragma once

#include <SDL_image.h>
#include <SDL_mixer.h>

namespace sdlkit {

// The SDL_mixer functions the kit uses.
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_SetSoundFonts) SetSoundFonts = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
};

// The SDL_image functions the kit uses.
struct ImageLibrary {
  decltype(&IMG_LoadTGA_RW) LoadTGA_RW = nullptr;
  decltype(&IMG_Quit) Quit = nullptr;
};

// Starts opening SDL_mixer on a thread of its own, so that it overlaps the
// start of the display; nothing when it is opened or being opened already.
void StartOpeningMixer();
// Waits for SDL_mixer: its functions, or null when the library or one of
// them is missing (said in one line on stderr while the log is on).
const MixerLibrary* Mixer();

// SDL_image, opened on first use (from any thread): its functions, or null
// when the library or one of them is missing.
const ImageLibrary* ImageReader();
// IMG_Quit, when SDL_image has been opened.
void QuitImageReader();

// For tests: the files opened from the next open on (null: the usual ones).
// Forgets what was opened before, once any open under way has ended.
void UseMixerLibraryFile(const char* file);
void UseImageLibraryFile(const char* file);

}  // namespace sdlkit
