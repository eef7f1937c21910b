// SDL_mixer and SDL_image are opened at run time: without either the game
// still starts, silent without SDL_mixer, drawing no TGA picture without
// SDL_image, and nothing crashes.
#include "platform/sdl/runtime_libraries.h"

#include <algorithm>

#include "platform_support.h"

namespace {

using namespace platform_test;

// Whatever a test opened in their place, the next one has the usual
// libraries and the log on.
class RuntimeLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EndPlatform();
    sdlkit::UseMixerLibraryFile(nullptr);
    sdlkit::UseImageLibraryFile(nullptr);
    SetLogOutput(1);
  }

  TempFolder folder;
};

TEST_F(RuntimeLibraryTest, WithoutSdlMixerTheGameStartsAndStaysSilent) {
  const std::string effect = std::string(HEXFLIP_FIXTURE_DIR) + "/platform/tone.ogg";
  const struct {
    const char* name;
    const char* file;
    bool log;
    const char* said;  // the start of what stderr shows, or "" for nothing
  } cases[] = {
      {"no such library", "libhexflip-no-such-mixer.so", true, "hexflip: no sound: "},
      {"a library without SDL_mixer's functions", "libSDL2-2.0.so.0", true,
       "hexflip: no sound: libSDL2-2.0.so.0 has no Mix_OpenAudio\n"},
      {"no such library, the log off", "libhexflip-no-such-mixer.so", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdlkit::UseMixerLibraryFile(c.file);
    SetLogOutput(c.log);
    int started = -1, played = 0, music = 0, switched = -1, read = -1, musicOn = 0, soundOn = 0;
    const std::string said = StandardErrorOf([&] {
      started = InitPlatform();
      played = PlaySoundEffect(effect.c_str(), PLAY_LOOP);
      music = PlayMusicFile(effect.c_str(), PLAY_LOOP);
      switched = SetAudio(0, 1) | SetAudio(1, 1);
      read = GetAudio(&musicOn, &soundOn);
    });
    EXPECT_EQ(started, 0);
    EXPECT_EQ(played, -1);
    EXPECT_EQ(music, -1);
    EXPECT_EQ(switched, 0);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(musicOn, 1);
    EXPECT_EQ(soundOn, 1);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(EndPlatform(), 0);
    if (*c.said) {
      EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

TEST_F(RuntimeLibraryTest, WithoutSdlImageTgaPicturesDrawNothingAndTheRestLoad) {
  sdlkit::UseImageLibraryFile("libhexflip-no-such-image.so");
  ASSERT_EQ(InitPlatform(), 0);
  const Picture picture = Picture::Solid(4, 3, 0xFF336699);
  WriteFile(folder.File("picture.tga"), TgaOf(picture, false));
  SaveBmp(picture, folder.File("picture.bmp"));
  EXPECT_EQ(LoadImage(folder.File("picture.tga").c_str()), -1);
  EXPECT_NE(LoadImage(folder.File("picture.bmp").c_str()), -1) << "BMP needs no SDL_image";
}

}  // namespace
