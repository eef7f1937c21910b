// Effects and music through SDL_mixer. Without a sound device the game runs
// silent rather than failing to start.
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/decoders/effect_decoder.h"
#include "platform/sdl/decoders/music_check.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

constexpr int kEffectChannel = 0;  // one effect at a time
constexpr size_t kMaxCachedEffects = 32;

struct Sound {
  bool audioStarted = false;  // SDL's audio subsystem, even when no device opened
  bool open = false;
  std::map<std::string, Mix_Chunk*> effects;  // decoded once per file; null: cannot be
  Mix_Music* music = nullptr;
};

Sound& S() {
  static Sound sound;
  return sound;
}

// The player's switches, kept across starts, and the music last asked for,
// which starts again when music is switched back on.
struct AudioSwitches {
  bool music = true;
  bool sound = true;
  std::string lastMusic;
  int lastMusicMode = PLAY_LOOP;
};

AudioSwitches& Switches() {
  static AudioSwitches switches;
  return switches;
}

void DiscardAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card alsa-lib prints its own complaints while
// SDL probes it. With the log off they are silenced through alsa-lib's error
// handler, which holds for the whole process.
void SilenceAlsa() {
  snd_lib_error_set_handler(DiscardAlsaError);
}

void StopMusic() {
  Sound& s = S();
  Mix_HaltMusic();
  if (s.music) Mix_FreeMusic(s.music);
  s.music = nullptr;
}

void ForgetEffects() {
  Sound& s = S();
  Mix_HaltChannel(-1);
  for (auto& entry : s.effects) Mix_FreeChunk(entry.second);
  s.effects.clear();
}

// A file's effect, decoded on its first play; one that cannot be decoded is
// remembered as such (null) and never decoded again, so that a bad file costs
// its decoding once, not at every play.
Mix_Chunk* Effect(const std::string& file) {
  Sound& s = S();
  auto found = s.effects.find(file);
  if (found != s.effects.end()) return found->second;
  if (s.effects.size() >= kMaxCachedEffects) ForgetEffects();
  Mix_Chunk*& chunk = s.effects[file];
  std::vector<unsigned char> bytes, wav;
  if (!ReadWholeFile(file, kMaxEffectFileBytes, &bytes)) {
    SayRefused(file, "cannot be read, is empty or is larger than 1 MB");
  } else if (!DecodeEffect(bytes.data(), bytes.size(), &wav)) {
    SayRefused(file, "not a whole WAV, Ogg Vorbis or MP3 sound of at most 3 s");
  } else {
    // The stream is closed here: SDL_mixer 2.6 leaks it when it gives up.
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (stream) chunk = Mix_LoadWAV_RW(stream, 0);
    if (stream) SDL_RWclose(stream);
  }
  return chunk;
}

// The music file checked by content and size (music_check.h) and handed to
// SDL_mixer as Ogg Vorbis, to stream; null, with one line on stderr, when
// refused. Nothing else of SDL_mixer's formats is ever tried.
Mix_Music* OpenMusic(const std::string& file) {
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (!stream) {
    SayRefused(file, "cannot be read");
    return nullptr;
  }
  unsigned char head[kMusicHeadBytes];
  const long long bytes = SDL_RWsize(stream);
  const size_t got = SDL_RWread(stream, head, 1, sizeof head);
  const char* why = MusicRefusal(head, got, bytes);
  if (why || SDL_RWseek(stream, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(stream);
    SayRefused(file, why ? why : "cannot be read");
    return nullptr;
  }
  Mix_Music* music = Mix_LoadMUSType_RW(stream, MUS_OGG, 1);  // closes the stream
  if (!music) SayRefused(file, "damaged");
  return music;
}

}  // namespace

void OpenSound() {
  Sound& s = S();
  s = Sound();
  Switches().lastMusic.clear();
  if (!LogEnabled()) SilenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // Without a device the subsystem is kept until the end all the same:
  // quitting it waits up to 100 ms for SDL's ALSA device watcher to wake.
  s.audioStarted = true;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
  Mix_AllocateChannels(1);
  s.open = true;
}

void CloseSound() {
  Sound& s = S();
  if (s.open) {
    StopMusic();
    ForgetEffects();
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (s.audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s = Sound();
}

}  // namespace sdlkit

using namespace sdlkit;

int PlaySoundEffect(const char* path, int mode) {
  if (!Running() || !S().open) return -1;
  Mix_HaltChannel(kEffectChannel);
  if (!Switches().sound) return 0;
  std::string file = FindDataFile(path);
  Mix_Chunk* chunk = file.empty() ? nullptr : Effect(file);
  if (!chunk) return -1;
  int loops = mode == PLAY_LOOP ? -1 : 0;
  return Mix_PlayChannel(kEffectChannel, chunk, loops) < 0 ? -1 : 0;
}

int PlayMusicFile(const char* path, int mode) {
  if (!Running() || !S().open) return -1;
  StopMusic();
  Switches().lastMusic = path ? path : "";
  Switches().lastMusicMode = mode;
  if (!Switches().music) return 0;
  std::string file = FindDataFile(path);
  Mix_Music* music = file.empty() ? nullptr : OpenMusic(file);
  if (!music) return -1;
  int loops = mode == PLAY_LOOP ? -1 : 0;
  if (Mix_PlayMusic(music, loops) != 0) {
    Mix_FreeMusic(music);
    return -1;
  }
  S().music = music;
  return 0;
}

int SetAudio(int music, int sound) {
  AudioSwitches& switches = Switches();
  const bool musicWasOn = switches.music;
  switches.music = music != 0;
  switches.sound = sound != 0;
  if (!Running() || !S().open) return 0;
  if (!switches.sound) Mix_HaltChannel(kEffectChannel);
  if (!switches.music) {
    StopMusic();
  } else if (!musicWasOn && !switches.lastMusic.empty()) {
    const std::string last = switches.lastMusic;
    PlayMusicFile(last.c_str(), switches.lastMusicMode);
  }
  return 0;
}

int GetAudio(int* music, int* sound) {
  if (music) *music = Switches().music ? 1 : 0;
  if (sound) *sound = Switches().sound ? 1 : 0;
  return 0;
}
