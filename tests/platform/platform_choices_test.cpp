// The player's choices in the SDL kit: window or full screen and the keys
// that switch them, music and sound switched off and on, the data folder
// searched first and the picture scale; and the picture filling whatever
// window the game has.
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/data_path.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/sdl_kit.h"
#include "platform_support.h"

namespace {

using namespace platform_test;

const std::string kTone = std::string(HEXFLIP_FIXTURE_DIR) + "/platform/tone.ogg";

// The listener is registered as a bare function with nothing to carry a test's state, so what it
// hears is gathered in a global that SetUp empties before each test.
std::vector<int> switchesHeard;
void HearSwitch(int switched) {
  switchesHeard.push_back(switched);
}

// Every choice is kept across starts of the kit: each test puts them back.
class ChoicesTest : public ::testing::Test {
 protected:
  void SetUp() override { switchesHeard.clear(); }
  // The kit is ended first, so that the setters below change only the kept choices and no longer
  // act on an open window or playing music. Tests that ended the kit themselves reach EndPlatform
  // a second time here.
  void TearDown() override {
    EndPlatform();
    SetDisplayMode(DISPLAY_FULLSCREEN);
    SetAudio(1, 1);
    SetDataFolder("");
    SetPictureScale(0);
    SetSwitchListener(nullptr);
  }

  // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and includes SDL_WINDOW_FULLSCREEN.
  // The masked value is therefore compared with the whole flag, since a test for nonzero would
  // also accept exclusive full screen.
  static bool FullScreen() {
    return (SDL_GetWindowFlags(sdlkit::Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  static std::string WindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlkit::Window(), &w, &h);
    return std::to_string(w) + "x" + std::to_string(h);
  }
  // Queues a key press for the kit's window and lets ProcessMessage handle it, so the effects of
  // the key can be checked as soon as this returns. No release is sent. A failed assertion leaves
  // only this helper, and the calling test runs on.
  static void PressKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mods = KMOD_NONE,
                       bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(sdlkit::Window());
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mods;
    SDL_PushEvent(&event);
    ASSERT_EQ(ProcessMessage(), 0);
  }
};

// Here the factor is rounded down, not to the nearest, because the window must fit: 1920 x 1053
// allows 3 across but only 2 down, giving 2. The result is at least 1 even when the area is
// smaller than 640 x 480, empty or negative.
TEST(WindowFactorTest, TheLargestWholeFactorThatFits) {
  const struct {
    int w, h, factor;
  } cases[] = {{640, 480, 1},   {1279, 960, 1},  {1280, 959, 1},  {1280, 960, 2},
               {1920, 1053, 2}, {1920, 1440, 3}, {2560, 1400, 2}, {3840, 2120, 4},
               {100, 100, 1},   {0, 0, 1},       {-5, 4000, 1},   {1000000, 2000, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(sdlkit::LargestFactorThatFits(c.w, c.h), c.factor) << c.w << "x" << c.h;
}

TEST_F(ChoicesTest, TheKitOpensInTheModeChosenBeforeTheStart) {
  ASSERT_EQ(InitPlatform(), 0);
  EXPECT_TRUE(FullScreen());
  EXPECT_EQ(GetDisplayMode(), DISPLAY_FULLSCREEN);
  // With the kit ended, the next SetDisplayMode can only store the mode, and the second start has
  // to pick it up.
  EndPlatform();

  ASSERT_EQ(SetDisplayMode(DISPLAY_WINDOW), 0);
  ASSERT_EQ(InitPlatform(), 0);
  EXPECT_FALSE(FullScreen());
  EXPECT_EQ(GetDisplayMode(), DISPLAY_WINDOW);
  EXPECT_NE(SDL_GetWindowFlags(sdlkit::Window()) & SDL_WINDOW_RESIZABLE, 0u);
  SDL_Rect usable;
  // The usable bounds leave out the space taken by a taskbar or dock. A usable area of 1920 x
  // 1053, for example, must open a window of 1280 x 960.
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  const int factor = sdlkit::LargestFactorThatFits(usable.w, usable.h);
  EXPECT_EQ(WindowSize(), std::to_string(640 * factor) + "x" + std::to_string(480 * factor));

  // A refused mode must leave the earlier one in force, which the check after these two calls
  // confirms.
  EXPECT_EQ(SetDisplayMode(2), -1);
  EXPECT_EQ(SetDisplayMode(-1), -1);
  EXPECT_EQ(GetDisplayMode(), DISPLAY_WINDOW);
}

TEST_F(ChoicesTest, SwitchingBringsTheWindowBackAtTheSizeThePlayerGaveIt) {
  SetDisplayMode(DISPLAY_WINDOW);
  ASSERT_EQ(InitPlatform(), 0);
  // 800 x 500 is no whole multiple of 640 x 480, so finding it again later shows that the player's
  // size was remembered and not worked out anew.
  SDL_SetWindowSize(sdlkit::Window(), 800, 500);
  // The resize is handled before the switch, as it would be in a running game.
  ASSERT_EQ(ProcessMessage(), 0);

  ASSERT_EQ(SetDisplayMode(DISPLAY_FULLSCREEN), 0);
  EXPECT_TRUE(FullScreen());
  SDL_Rect bounds;
  // Full screen is measured against the whole display, not against the usable part that limits a
  // window.
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  EXPECT_EQ(WindowSize(), std::to_string(bounds.w) + "x" + std::to_string(bounds.h));

  ASSERT_EQ(SetDisplayMode(DISPLAY_WINDOW), 0);
  EXPECT_FALSE(FullScreen());
  EXPECT_EQ(WindowSize(), "800x500");
  EXPECT_EQ(ProcessMessage(), 0) << "the game goes on";
}

TEST_F(ChoicesTest, F11AndAltEnterSwitchTheDisplayAndMSwitchesMusicAndSound) {
  SetSwitchListener(HearSwitch);
  ASSERT_EQ(InitPlatform(), 0);
  // The modifiers and the key symbol decide, not the key's place: M counts at the semicolon's
  // scancode too. Caps Lock does not matter, Ctrl keeps M from switching, and a held key's repeats
  // are ignored so that the choice does not flicker.
  const struct {
    const char* key;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mods;
    bool repeat;
    int heard;  // 0: nothing switched
  } cases[] = {
      {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, false, SWITCHED_DISPLAY},
      {"F11 held", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, true, 0},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, false, SWITCHED_DISPLAY},
      {"Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, false,
       SWITCHED_DISPLAY},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, false, 0},
      {"M", SDL_SCANCODE_M, SDLK_m, KMOD_NONE, false, SWITCHED_AUDIO},
      {"M with Caps Lock", SDL_SCANCODE_M, SDLK_m, KMOD_CAPS, false, SWITCHED_AUDIO},
      {"M held", SDL_SCANCODE_M, SDLK_m, KMOD_NONE, true, 0},
      {"Ctrl+M", SDL_SCANCODE_M, SDLK_m, KMOD_LCTRL, false, 0},
      {"M on an AZERTY keyboard", SDL_SCANCODE_SEMICOLON, SDLK_m, KMOD_NONE, false, SWITCHED_AUDIO},
      {"Q", SDL_SCANCODE_Q, SDLK_q, KMOD_NONE, false, 0},
  };
  for (const auto& c : cases) {
    // The choices carry over from one row to the next, so each row compares with the state just
    // before its own key press and not with a fixed value.
    const int modeBefore = GetDisplayMode();
    int musicBefore = -1, soundBefore = -1;
    GetAudio(&musicBefore, &soundBefore);
    switchesHeard.clear();
    PressKey(c.scancode, c.sym, c.mods, c.repeat);
    int music = -1, sound = -1;
    GetAudio(&music, &sound);
    // The whole list is compared, so a switch reported twice fails just as one not reported at
    // all.
    EXPECT_EQ(switchesHeard, c.heard ? std::vector<int>{c.heard} : std::vector<int>{}) << c.key;
    EXPECT_EQ(GetDisplayMode() != modeBefore, c.heard == SWITCHED_DISPLAY) << c.key;
    // The mode the kit reports and the real state of the window must agree after each key,
    // including the keys that switch nothing.
    EXPECT_EQ(FullScreen(), GetDisplayMode() == DISPLAY_FULLSCREEN) << c.key;
    EXPECT_EQ(music != musicBefore, c.heard == SWITCHED_AUDIO) << c.key;
    EXPECT_EQ(music, sound) << c.key;
  }
}

TEST_F(ChoicesTest, MSwitchesBothOffWhenEitherIsOnAndBothOnWhenBothAreOff) {
  ASSERT_EQ(InitPlatform(), 0);
  const struct {
    // One press always leaves music and sound equal. From music on and sound off it gives both
    // off, and only from both off does it give both on.
    int music, sound, musicAfter, soundAfter;
  } cases[] = {{1, 1, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}};
  for (const auto& c : cases) {
    SetAudio(c.music, c.sound);
    PressKey(SDL_SCANCODE_M, SDLK_m);
    int music = -1, sound = -1;
    GetAudio(&music, &sound);
    EXPECT_EQ(music, c.musicAfter) << c.music << c.sound;
    EXPECT_EQ(sound, c.soundAfter) << c.music << c.sound;
  }
}

TEST_F(ChoicesTest, MusicSwitchedOffStopsAndSwitchedOnStartsTheLastMusicAgain) {
  ASSERT_EQ(InitPlatform(), 0);
  // The tone loops so that it cannot run out between the checks. A stop seen below is then the
  // work of SetAudio.
  ASSERT_EQ(PlayMusicFile(kTone.c_str(), PLAY_LOOP), 0);
  ASSERT_EQ(Mix_PlayingMusic(), 1);

  SetAudio(0, 1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // Asking for music while it is switched off reports success and stays silent, so a caller need
  // not look at the player's choice first.
  EXPECT_EQ(PlayMusicFile(kTone.c_str(), PLAY_LOOP), 0) << "asked for while off";
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  SetAudio(1, 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  SetAudio(1, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "switching sound leaves the music";
}

TEST_F(ChoicesTest, SoundSwitchedOffStopsTheEffectAndPlaysNoOther) {
  ASSERT_EQ(InitPlatform(), 0);
  ASSERT_EQ(PlaySoundEffect(kTone.c_str(), PLAY_LOOP), 0);
  // Channel -1 makes Mix_Playing count the busy channels, so 1 means that exactly one effect is
  // sounding.
  ASSERT_EQ(Mix_Playing(-1), 1);
  SetAudio(1, 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(PlaySoundEffect(kTone.c_str(), PLAY_BACKGROUND), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Unlike music, an effect belongs to a moment that has passed. Switching sound on only lets
  // later effects play, even though the one cut off was looping.
  SetAudio(1, 1);
  EXPECT_EQ(Mix_Playing(-1), 0) << "an effect is not started again";
  EXPECT_EQ(PlaySoundEffect(kTone.c_str(), PLAY_BACKGROUND), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(ChoicesTest, AudioChosenBeforeTheStartHoldsFromTheFirstNote) {
  // Both are switched off while no kit is running, so the start itself has to honour the kept
  // choice.
  SetAudio(0, 0);
  ASSERT_EQ(InitPlatform(), 0);
  EXPECT_EQ(PlayMusicFile(kTone.c_str(), PLAY_LOOP), 0);
  EXPECT_EQ(PlaySoundEffect(kTone.c_str(), PLAY_BACKGROUND), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  // Music of an earlier run is not started by switching on in a new one.
  EndPlatform();
  ASSERT_EQ(InitPlatform(), 0);
  // The choice to have both off survived the restart, so this call really switches music on. The
  // file asked for in the earlier run must have been forgotten by then.
  SetAudio(1, 1);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(ChoicesTest, ThePictureScaleIsKeptForTheCanvas) {
  // 0 is a valid request too: it leaves the factor to be chosen from the output size.
  for (int factor : {1, 2, 3, 0}) {
    EXPECT_EQ(SetPictureScale(factor), 0);
    EXPECT_EQ(sdlkit::RequestedPictureScale(), factor);
  }
  // A known value is set first, so that the last check can show that neither the refused factors
  // nor the start of the kit changed it.
  EXPECT_EQ(SetPictureScale(2), 0);
  for (int factor : {-1, 4, 100}) EXPECT_EQ(SetPictureScale(factor), -1) << factor;
  ASSERT_EQ(InitPlatform(), 0);
  EXPECT_EQ(sdlkit::RequestedPictureScale(), 2);
}

TEST_F(ChoicesTest, TheDataFolderIsSearchedBeforeTheWorkingDirectory) {
  // The tests run in the source tree, whose image/ holds the game's data.
  const std::string name = "image/grid.img";
  ASSERT_TRUE(std::filesystem::exists(name));
  TempFolder data;
  std::filesystem::create_directories(data.File("image"));
  // One byte is enough, since the test compares only the paths found and never loads the picture.
  WriteFile(data.File(name), Bytes{1});

  SetDataFolder(data.Path().c_str());
  EXPECT_EQ(sdlkit::FindDataFile(name.c_str()), data.File(name));
  EXPECT_EQ(sdlkit::FindDataFile("image/black.img"), "image/black.img") << "the rest as before";
  // The data folder does hold a grid.img that this path would reach, yet a path with ".." is not
  // looked up there and comes back as it was given.
  EXPECT_EQ(sdlkit::FindDataFile("image/../image/grid.img"), "image/../image/grid.img")
      << "no way out of the data folder";
  SetDataFolder("");
  EXPECT_EQ(sdlkit::FindDataFile(name.c_str()), name);
  // A null folder is accepted and means the same as an empty one: no data folder is searched.
  SetDataFolder(nullptr);
  EXPECT_EQ(sdlkit::FindDataFile(name.c_str()), name);
}

// A game started with --data-dir draws that folder's larger pictures, not
// its 1x pictures enlarged, wherever it is started from.
TEST_F(ChoicesTest, TheLargerPicturesAreFoundInTheDataFolderToo) {
  // Started from an empty working directory, the kit can find these pictures only through the data
  // folder.
  TempFolder working, data;  // the working directory holds no data
  for (const char* folder : {"image", "sound", "image@2x", "image@3x"})
    std::filesystem::create_directories(data.File(folder));
  // The 1x picture is red and the larger ones are blue, so a single pixel tells which file was
  // drawn. An enlarged 1x picture would show red.
  SaveBmp(Picture::Solid(2, 1, 0xFFFF0000), data.File("image/dot.img"));
  for (int factor : {2, 3}) {
    // The larger pictures keep the shape of the 2 x 1 original: 4 x 2 at factor 2 and 6 x 3 at
    // factor 3.
    SaveBmp(Picture::Solid(2 * factor, factor, 0xFF0000FF),
            data.File("image@" + std::to_string(factor) + "x/dot.img"));
  }
  InWorkingDirectory inside(working.Path());
  SetDataFolder(data.Path().c_str());
  for (int factor : {2, 3}) {
    SCOPED_TRACE(factor);
    ASSERT_EQ(SetPictureScale(factor), 0);
    ASSERT_EQ(InitPlatform(), 0);
    EXPECT_EQ(CanvasFactor(), factor);
    SelectBackBuffer(TARGET_BACK_BUFFER);
    DrawImage(0, 0, LoadImage("image/dot.img"), 0);
    EXPECT_EQ(BackBufferDevicePixel(0, 0), 0x0000FFu) << "the larger picture's blue";
    // The kit is ended in each round so that the next factor is taken up by a fresh start.
    EndPlatform();
  }
}

TEST(DataFoldersTest, AnInstalledTreeFindsItsShareFolderInEitherLayout) {
  const std::vector<std::string>& folders = sdlkit::DataFolders();
  // The list must be long enough before it is indexed. Later entries are allowed, but the first
  // three have a fixed order.
  ASSERT_GE(folders.size(), 3u);
  const std::string beside = folders[0];
  EXPECT_EQ(folders[1], beside + "/../share/hexflip");
  EXPECT_EQ(folders[2], beside + "/../share/games/hexflip");
}

// The picture fills the window the game has, whatever its size, and follows
// it when it changes: a white picture shows white exactly over its letterbox.
TEST_F(ChoicesTest, ThePictureFillsAWindowOfAnotherSizeLetterboxed) {
  SetDisplayMode(DISPLAY_WINDOW);
  ASSERT_EQ(InitPlatform(), 0);
  // The first two sizes leave bars at the sides and then above and below, and the third leaves
  // none. The odd 333 x 251 is close to 4:3 without matching it, which brings rounding into play.
  for (auto [w, h] :
       {std::pair{1000, 500}, std::pair{500, 1000}, std::pair{640, 480}, std::pair{333, 251}}) {
    SDL_SetWindowSize(sdlkit::Window(), w, h);
    ASSERT_EQ(ProcessMessage(), 0);
    ASSERT_EQ(WindowSize(), std::to_string(w) + "x" + std::to_string(h));
    SelectBackBuffer(TARGET_BACK_BUFFER);
    DrawRectangle(0, 0, 640, 480, 0xFFFFFF, 1);
    ASSERT_EQ(PresentFrame(), 0);

    // The expected edges come from the kit's own FitPicture, so the pixels show that the frame was
    // really drawn into that box. The check on two touching sides further down guards the box
    // itself.
    const sdlkit::Letterbox box = sdlkit::FitPicture(w, h);
    auto white = [](int x, int y) { return WindowPixel(x, y) == 0xFFFFFFu; };
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const int midX = box.x + box.w / 2, midY = box.y + box.h / 2;
    // Each edge of the picture, and the letterbox just beyond it where there is one.
    const struct {
      int x, y;
      bool inside;
    } points[] = {{box.x, midY, true},      {box.x + box.w - 1, midY, true},
                  {midX, box.y, true},      {midX, box.y + box.h - 1, true},
                  {box.x - 1, midY, false}, {box.x + box.w, midY, false},
                  {midX, box.y - 1, false}, {midX, box.y + box.h, false}};
    for (const auto& p : points) {
      // Where the picture touches the window's edge there is no bar to look at. At 640 x 480 the
      // point left of the picture would have x = -1 and is skipped.
      if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
      EXPECT_EQ(white(p.x, p.y), p.inside) << size << " at " << p.x << ", " << p.y;
    }
    EXPECT_TRUE(box.w == w || box.h == h) << size << ": the picture touches two sides";

    // The cursor is read through the letterbox of the window as it is now.
    for (auto [windowX, windowY] : {std::pair{w - 1, h / 2}, std::pair{w / 2, h - 1}}) {
      PushMotion(windowX, windowY);
      ASSERT_EQ(ProcessMessage(), 0);
      // The two pairs start from different values, so the comparison fails if neither call writes
      // a position.
      int x = -1, y = -1, wantX = -2, wantY = -2;
      GetMousePosition(&x, &y);
      sdlkit::OutputToPicture(box, windowX, windowY, &wantX, &wantY);
      EXPECT_EQ(x, wantX) << size;
      EXPECT_EQ(y, wantY) << size;
    }
  }
}

}  // namespace
