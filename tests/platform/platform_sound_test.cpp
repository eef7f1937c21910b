// Sound on SDL's dummy audio device: effects and music told by content, one
// effect at a time, silence for what cannot be loaded, and a silent game
// when there is no sound device at all.
#include <SDL_mixer.h>

#include <unistd.h>

#include "allocation_counter.h"
#include "platform_support.h"

namespace {

using namespace platform_test;

const std::string kOgg =
    std::string(HEXFLIP_FIXTURE_DIR) + "/platform/tone.ogg";  // 50 ms of 440 Hz
const std::string kMp3 = std::string(HEXFLIP_FIXTURE_DIR) + "/platform/tone.mp3";  // the same

// A mono 16-bit PCM WAV file of the given length.
Bytes Wav(int milliseconds) {
  const std::uint32_t rate = 22050,
                      samples = static_cast<std::uint32_t>(rate * (milliseconds / 1000.0));
  Bytes bytes = {'R', 'I', 'F', 'F'};
  Put32(&bytes, 36 + samples * 2);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(c);
  Put32(&bytes, 16);
  Put16(&bytes, 1);  // PCM
  Put16(&bytes, 1);  // mono
  Put32(&bytes, rate);
  Put32(&bytes, rate * 2);
  Put16(&bytes, 2);
  Put16(&bytes, 16);
  for (char c : std::string("data")) bytes.push_back(c);
  Put32(&bytes, samples * 2);
  for (std::uint32_t k = 0; k < samples; ++k) Put16(&bytes, (k / 25) % 2 ? 0x2000 : 0xE000);
  return bytes;
}

// A standard MIDI file: one quarter-note middle C.
Bytes Midi() {
  Bytes bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  const Bytes track = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
  for (char c : std::string("MTrk")) bytes.push_back(c);
  for (int shift : {24, 16, 8, 0})
    bytes.push_back(static_cast<unsigned char>(track.size() >> shift));
  bytes.insert(bytes.end(), track.begin(), track.end());
  return bytes;
}

// A Creative Voice file: 8 unsigned 8-bit samples at 8 kHz.
Bytes Voc() {
  const std::string magic = "Creative Voice File\x1A";
  Bytes bytes(magic.begin(), magic.end());
  Put16(&bytes, 26);
  Put16(&bytes, 0x010A);
  Put16(&bytes, 0x1129);
  for (unsigned char byte : {1, 10, 0, 0, 131, 0}) bytes.push_back(byte);  // sound block
  for (int k = 0; k < 8; ++k) bytes.push_back(k % 2 ? 0x40 : 0xC0);
  bytes.push_back(0);  // terminator
  return bytes;
}

// An AIFF file: 8 signed 8-bit mono samples at 8 kHz.
Bytes Aiff() {
  Bytes bytes = {'F',  'O',  'R',  'M', 0, 0,  0, 46, 'A', 'I', 'F', 'F', 'C', 'O',
                 'M',  'M',  0,    0,   0, 18, 0, 1,  0,   0,   0,   8,   0,   8,
                 0x40, 0x0B, 0xFA, 0,   0, 0,  0, 0,  0,   0,   'S', 'S', 'N', 'D',
                 0,    0,    0,    16,  0, 0,  0, 0,  0,   0,   0,   0};
  for (int k = 0; k < 8; ++k) bytes.push_back(k % 2 ? 0x40 : 0xC0);
  return bytes;
}

class SoundTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    WriteFile(folder.File("long.eff"), Wav(2000));
    WriteFile(folder.File("short.eff"), Wav(100));
    WriteFile(folder.File("junk.eff"), Bytes{'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'});
    WriteFile(folder.File("empty.eff"), Bytes{});
    WriteFile(folder.File("tune.bgm"), ReadFile(kOgg));
    WriteFile(folder.File("tune.eff"), ReadFile(kOgg));
  }
  std::string Path(const char* name) { return folder.File(name); }
  int Effect(const char* name, int mode = PLAY_BACKGROUND) {
    return PlaySoundEffect(Path(name).c_str(), mode);
  }
  int Music(const char* name, int mode = PLAY_LOOP) {
    return PlayMusicFile(Path(name).c_str(), mode);
  }
};

TEST_F(SoundTest, EffectsAreToldByContent) {
  ASSERT_NE(ReadFile(kOgg).size(), 0u) << kOgg;
  for (const char* name : {"short.eff", "tune.eff"}) {
    EXPECT_EQ(Effect(name), 0) << name;
    EXPECT_EQ(Mix_Playing(-1), 1) << name;
  }
}

// Effects are WAV, Ogg Vorbis or MP3: formats SDL_mixer would also decode as
// a whole effect (MIDI through the synthesiser, VOC, AIFF) are refused.
TEST_F(SoundTest, EffectsAreWavOggVorbisOrMp3Only) {
  const struct {
    const char* name;
    Bytes bytes;
    bool plays;
    bool mixerReadsIt;  // shows the file is sound, not junk
  } cases[] = {
      {"WAV", Wav(100), true, true},       {"Ogg Vorbis", ReadFile(kOgg), true, true},
      {"MP3", ReadFile(kMp3), true, true}, {"MIDI", Midi(), false, false},
      {"VOC", Voc(), false, true},         {"AIFF", Aiff(), false, true},
  };
  for (const auto& c : cases) {
    ASSERT_GT(c.bytes.size(), 20u) << c.name;
    if (c.mixerReadsIt) {
      Mix_Chunk* chunk =
          Mix_LoadWAV_RW(SDL_RWFromConstMem(c.bytes.data(), static_cast<int>(c.bytes.size())), 1);
      EXPECT_NE(chunk, nullptr) << c.name << ": SDL_mixer itself reads it";
      Mix_FreeChunk(chunk);
    }
    const std::string name = std::string(c.name) + ".eff";
    WriteFile(Path(name.c_str()), c.bytes);
    int played = -1;
    const std::string said = StandardErrorOf([&] { played = Effect(name.c_str()); });
    EXPECT_EQ(played == 0, c.plays) << c.name;
    EXPECT_EQ(said, c.plays ? ""
                            : "hexflip: " + Path(name.c_str()) +
                                  ": not a whole WAV, Ogg Vorbis or MP3 sound of at most 3 s\n")
        << c.name << ": a refusal is said in one line naming the file";
  }
}

TEST_F(SoundTest, AnEffectLongerThanThreeSecondsIsRefused) {
  for (int ms : {3000, 3001}) {
    const std::string name = std::to_string(ms) + ".eff";
    WriteFile(Path(name.c_str()), Wav(ms));
    EXPECT_EQ(Effect(name.c_str()) == 0, ms <= 3000) << ms << " ms";
  }
}

// A 16-bit stereo WAV file at 96 kHz of exactly `size` bytes (under three
// seconds for a mebibyte): as many whole samples as fit, then zero bytes.
Bytes WavOfSize(std::uint32_t size) {
  const std::uint32_t rate = 96000, frameBytes = 4, dataBytes = (size - 44) / frameBytes * 4;
  Bytes bytes = {'R', 'I', 'F', 'F'};
  Put32(&bytes, size - 8);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(c);
  Put32(&bytes, 16);
  Put16(&bytes, 1);  // PCM
  Put16(&bytes, 2);  // stereo
  Put32(&bytes, rate);
  Put32(&bytes, rate * frameBytes);
  Put16(&bytes, frameBytes);
  Put16(&bytes, 16);
  for (char c : std::string("data")) bytes.push_back(c);
  Put32(&bytes, dataBytes);
  for (std::uint32_t k = 0; k < dataBytes / 2; ++k) Put16(&bytes, (k / 50) % 2 ? 0x2000 : 0xE000);
  bytes.resize(size, 0);
  return bytes;
}

TEST_F(SoundTest, AnEffectFileOfUpTo1MiBPlaysAndOneByteMoreIsRefused) {
  for (std::uint32_t size : {1u << 20, (1u << 20) + 1}) {
    const std::string name = std::to_string(size) + ".eff";
    WriteFile(Path(name.c_str()), WavOfSize(size));
    EXPECT_EQ(Effect(name.c_str()) == 0, size <= 1u << 20) << size << " bytes";
  }
}

TEST_F(SoundTest, StartingAnEffectStopsTheLastOne) {
  ASSERT_EQ(Effect("long.eff", PLAY_LOOP), 0);
  Mix_Chunk* first = Mix_GetChunk(0);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(Effect("short.eff"), 0);
  Mix_Chunk* second = Mix_GetChunk(0);
  EXPECT_NE(second, first);
  EXPECT_LT(second->alen, first->alen);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // The same file again is decoded once.
  ASSERT_EQ(Effect("short.eff"), 0);
  EXPECT_EQ(Mix_GetChunk(0), second);
}

TEST_F(SoundTest, AnEffectThatCannotBeLoadedIsSilentAndStopsTheLastOne) {
  for (const char* name : {"none.eff", "junk.eff", "empty.eff"}) {
    ASSERT_EQ(Effect("long.eff", PLAY_LOOP), 0);
    EXPECT_EQ(Effect(name), -1) << name;
    EXPECT_EQ(Mix_Playing(-1), 0) << name;
  }
}

TEST_F(SoundTest, MusicIsToldByContentAndReplacesTheLast) {
  ASSERT_EQ(Music("tune.bgm"), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_OGG);
  EXPECT_EQ(Music("none.bgm"), -1);
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "the last music stops even when the new cannot play";
  EXPECT_EQ(Music("junk.eff"), -1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// 26 bytes: a MIDI file whose one track only ends, enough for SDL_mixer to
// start its synthesiser on.
Bytes TinyMidi() {
  return {'M', 'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    0,
          96,  'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
}

// Music is Ogg Vorbis of at most 16 MB, told from the content and refused
// before any decoder runs, in little memory and with one line naming it: a
// tiny MIDI file (a synthesiser can spin on one for good), other formats
// SDL_mixer would stream, and a sparse file of 4 GB that starts as Ogg.
TEST_F(SoundTest, MusicIsOggVorbisOfAtMost16MegabytesOnly) {
  ASSERT_EQ(TinyMidi().size(), 26u);
  WriteFile(Path("midi.bgm"), TinyMidi());
  WriteFile(Path("wav.bgm"), Wav(100));
  WriteFile(Path("mp3.bgm"), ReadFile(kMp3));
  WriteFile(Path("sparse.bgm"), ReadFile(kOgg));
  ASSERT_EQ(truncate(Path("sparse.bgm").c_str(), 4LL << 30), 0);
  WriteFile(Path("largest.bgm"), ReadFile(kOgg));
  ASSERT_EQ(truncate(Path("largest.bgm").c_str(), 16LL << 20), 0);
  const struct {
    const char* name;
    const char* why;  // "" when it plays
  } cases[] = {
      {"midi.bgm", "not Ogg Vorbis"},      {"wav.bgm", "not Ogg Vorbis"},
      {"mp3.bgm", "not Ogg Vorbis"},       {"empty.eff", "empty"},
      {"sparse.bgm", "larger than 16 MB"}, {"largest.bgm", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Music("tune.bgm"), 0);
    int played = 0;
    std::size_t bytes = 0;
    const std::string said = StandardErrorOf([&] {
      AllocationCounter counter;
      played = Music(c.name);
      bytes = counter.Bytes();
    });
    if (*c.why == '\0') {
      EXPECT_EQ(played, 0);
      EXPECT_EQ(Mix_PlayingMusic(), 1);
      EXPECT_EQ(said, "");
    } else {
      EXPECT_EQ(played, -1);
      EXPECT_EQ(Mix_PlayingMusic(), 0);
      EXPECT_EQ(said, "hexflip: " + Path(c.name) + ": " + c.why + "\n");
      EXPECT_LT(bytes, 256u << 10);
    }
  }
}

TEST_F(SoundTest, LoopedMusicRepeatsAndBackgroundMusicEnds) {
  ASSERT_EQ(Music("tune.bgm", PLAY_BACKGROUND), 0);
  for (int waited = 0; waited < 3000 && Mix_PlayingMusic(); waited += 10) WaitMilliseconds(10);
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "50 ms played once should have ended";
  ASSERT_EQ(Music("tune.bgm", PLAY_LOOP), 0);
  WaitMilliseconds(500);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST(SilentGameTest, WithoutASoundDeviceTheGameStartsAndStaysSilent) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::string driver = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  TempFolder folder;
  WriteFile(folder.File("short.eff"), Wav(100));
  int started = -1, effect = 0, music = 0;
  const std::string said = StandardErrorOf([&] {
    started = InitPlatform();
    effect = PlaySoundEffect(folder.File("short.eff").c_str(), PLAY_BACKGROUND);
    music = PlayMusicFile(kOgg.c_str(), PLAY_LOOP);
  });
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(effect, -1);
  EXPECT_EQ(music, -1);
  EXPECT_EQ(said, "");
  EXPECT_EQ(ProcessMessage(), 0);
  EndPlatform();
}

// Without a sound card alsa-lib prints its own complaints when SDL tries it;
// with the log off the game says nothing.
TEST(SilentGameTest, WithTheLogOffAlsaSaysNothing) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  const std::string driver = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  int started = -1;
  const std::string said = StandardErrorOf([&started] {
    SetLogOutput(0);
    started = InitPlatform();
  });
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(said, "");
  EndPlatform();
}

}  // namespace
