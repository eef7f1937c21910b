// Effects and music through SDL_mixer. Without a sound device the game runs
// silent rather than failing to start.
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/decoders/effect_decoder.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

constexpr int kEffectChannel = 0;  // one effect at a time
constexpr size_t kMaxCachedEffects = 32;

// General MIDI soundfonts from Debian, the small quick-loading one first.
const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                   "/usr/share/sounds/sf2/default-GM.sf2"};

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

void UseGeneralMidiSoundFont() {
  for (const char* font : kSoundFonts) {
    struct stat info;
    if (stat(font, &info) == 0 && S_ISREG(info.st_mode)) {
      Mix_SetSoundFonts(font);
      return;
    }
  }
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
  if (ReadWholeFile(file, kMaxEffectFileBytes, &bytes) &&
      DecodeEffect(bytes.data(), bytes.size(), &wav)) {
    // The stream is closed here: SDL_mixer 2.6 leaks it when it gives up.
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (stream) chunk = Mix_LoadWAV_RW(stream, 0);
    if (stream) SDL_RWclose(stream);
  }
  return chunk;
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
  UseGeneralMidiSoundFont();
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
  if (file.empty()) return -1;
  Mix_Music* music = Mix_LoadMUS(file.c_str());  // MIDI, Ogg, MP3, WAV... by content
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
