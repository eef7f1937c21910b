// Mouse and keys: the game's button bits, quick taps, the cursor in picture
// pixels through the letterbox, and the keyboard scan codes.
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/sdl_kit.h"
#include "platform_support.h"

namespace {

using namespace platform_test;
using sdlkit::FitPicture;
using sdlkit::Letterbox;
using sdlkit::OutputToPicture;

TEST(ButtonBitTest, GameBitsAreLeftRightMiddleNotSdlsOrder) {
  // SDL numbers the buttons left, middle, right, so shifting its number would swap the game's
  // middle and right. Buttons without a game bit give 0, which leaves a mask unchanged when it is
  // combined with others.
  const struct {
    int sdlButton, bit;
  } cases[] = {{SDL_BUTTON_LEFT, MOUSE_LEFT},
               {SDL_BUTTON_RIGHT, MOUSE_RIGHT},
               {SDL_BUTTON_MIDDLE, MOUSE_MIDDLE},
               {SDL_BUTTON_X1, 0},
               {SDL_BUTTON_X2, 0},
               {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(sdlkit::ButtonBit(c.sdlButton), c.bit) << c.sdlButton;
  // Together the three make 7, so they are the three lowest bits and none of them overlap.
  EXPECT_EQ(MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE, 7);
}

TEST(ScancodeOfKeyTest, GameScanCodesArePhysicalKeys) {
  // The later rows hold codes that have no key, among them a negative one and the largest int.
  // They must come back as SDL_SCANCODE_UNKNOWN, so a caller may pass any int.
  const struct {
    int key, scancode;
  } cases[] = {{KEY_Q, SDL_SCANCODE_Q},         {KEY_Z, SDL_SCANCODE_Z},
               {0x01, SDL_SCANCODE_ESCAPE},     {0x0B, SDL_SCANCODE_0},
               {0x1C, SDL_SCANCODE_RETURN},     {0x1E, SDL_SCANCODE_A},
               {0x32, SDL_SCANCODE_M},          {0x39, SDL_SCANCODE_SPACE},
               {0x44, SDL_SCANCODE_F10},        {KEY_LEFT, SDL_SCANCODE_LEFT},
               {KEY_RIGHT, SDL_SCANCODE_RIGHT}, {KEY_HOME, SDL_SCANCODE_HOME},
               {KEY_END, SDL_SCANCODE_END},     {KEY_UP, SDL_SCANCODE_UP},
               {KEY_DOWN, SDL_SCANCODE_DOWN},   {0xC9, SDL_SCANCODE_UNKNOWN},
               {0x00, SDL_SCANCODE_UNKNOWN},    {0x45, SDL_SCANCODE_UNKNOWN},
               {-1, SDL_SCANCODE_UNKNOWN},      {0x7FFFFFFF, SDL_SCANCODE_UNKNOWN}};
  for (const auto& c : cases) EXPECT_EQ(sdlkit::ScancodeOfKey(c.key), c.scancode) << c.key;
}

SDL_Keysym Keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  // The braces set to zero whatever is not assigned below, so no test depends on leftover memory.
  SDL_Keysym keysym{};
  keysym.scancode = scancode;
  keysym.sym = sym;
  keysym.mod = mod;
  return keysym;
}

// Letters follow the layout (the key marked Z undoes on any keyboard), other
// keys their place; what the kit switches itself never reaches the game.
TEST(KeyPressOfTest, TheGameTakesItsKeysAndLeavesTheKitsOwn) {
  // A key of 0 means the press is not for the game, and then the modifiers are 0 as well. Held
  // arrows repeat, but Enter and H do not. Shift is reported with Tab, while for "?" it is already
  // part of the key and is not reported. Ctrl also decides between owners: Ctrl+M goes to the game
  // but M alone does not, and for Q it is the reverse.
  const struct {
    const char* what;
    SDL_Keysym keysym;
    bool repeat;
    int key, modifiers;
  } cases[] = {
      {"Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), false, KEY_ENTER, 0},
      {"keypad Enter", Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), false, KEY_ENTER, 0},
      {"Space", Keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), false, KEY_SPACE, 0},
      {"Escape", Keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), false, KEY_ESCAPE, 0},
      {"Tab", Keysym(SDL_SCANCODE_TAB, SDLK_TAB), false, KEY_TAB, 0},
      {"Shift+Tab", Keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), false, KEY_TAB, KEYMOD_SHIFT},
      {"F1", Keysym(SDL_SCANCODE_F1, SDLK_F1), false, KEY_F1, 0},
      {"Up", Keysym(SDL_SCANCODE_UP, SDLK_UP), false, KEY_UP, 0},
      {"Down held", Keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), true, KEY_DOWN, 0},
      {"Left held", Keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), true, KEY_LEFT, 0},
      {"Ctrl+Z", Keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL), false, KEY_Z, KEYMOD_CTRL},
      {"Ctrl+Z where Z is on the Y key", Keysym(SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL), false, KEY_Z,
       KEYMOD_CTRL},
      {"H", Keysym(SDL_SCANCODE_H, SDLK_h), false, KEY_H, 0},
      {"U", Keysym(SDL_SCANCODE_U, SDLK_u), false, KEY_U, 0},
      {"Ctrl+N", Keysym(SDL_SCANCODE_N, SDLK_n, KMOD_LCTRL), false, KEY_N, KEYMOD_CTRL},
      {"Ctrl+Q", Keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL), false, 0, 0},
      {"Q", Keysym(SDL_SCANCODE_Q, SDLK_q), false, KEY_Q, 0},
      {"Ctrl+M", Keysym(SDL_SCANCODE_M, SDLK_m, KMOD_LCTRL), false, 0x32, KEYMOD_CTRL},
      {"?", Keysym(SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT), false, KEY_QUESTION, 0},
      {"/", Keysym(SDL_SCANCODE_SLASH, SDLK_SLASH), false, KEY_SLASH, 0},
      {"Enter held", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), true, 0, 0},
      {"H held", Keysym(SDL_SCANCODE_H, SDLK_h), true, 0, 0},
      {"Alt+Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false, 0, 0},
      {"Alt+Z", Keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_RALT), false, 0, 0},
      {"system key+Q", Keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LGUI), false, 0, 0},
      {"F11", Keysym(SDL_SCANCODE_F11, SDLK_F11), false, 0, 0},
      {"M", Keysym(SDL_SCANCODE_M, SDLK_m), false, 0, 0},
      {"Ctrl alone", Keysym(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL), false, 0, 0},
      {"Shift alone", Keysym(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT), false, 0, 0},
      {"Page Up", Keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), false, 0, 0},
      {"unknown", Keysym(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN), false, 0, 0},
  };
  for (const auto& c : cases) {
    // Starts at -1, which no case expects, so the function has to write the modifiers even when it
    // returns 0.
    int modifiers = -1;
    EXPECT_EQ(sdlkit::KeyPressOf(c.keysym, c.repeat, &modifiers), c.key) << c.what;
    EXPECT_EQ(modifiers, c.modifiers) << c.what;
  }
}

TEST(LetterboxTest, ThePictureFillsTheOutputWithItsAspectKept) {
  // The picture is 640 by 480, so the tighter side sets the scale and the other is rounded. At
  // 1000 by 602 the width is 602 * 4 / 3 = 802.7, rounded to 803, and the left bar is (1000 - 803)
  // / 2 = 98, rounded down. An output with a side of zero or less gives an empty box.
  const struct {
    int w, h;
    Letterbox box;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1280, 720, {160, 0, 960, 720}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1366, 768, {171, 0, 1024, 768}},
      {800, 800, {0, 100, 800, 600}},
      {641, 481, {0, 0, 641, 481}},
      {1000, 602, {98, 0, 803, 602}},
      {1, 1, {0, 0, 1, 1}},
      {0, 480, {0, 0, 0, 0}},
      {640, -1, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Letterbox box = FitPicture(c.w, c.h);
    EXPECT_EQ((std::vector<int>{box.x, box.y, box.w, box.h}),
              (std::vector<int>{c.box.x, c.box.y, c.box.w, c.box.h}))
        << c.w << " by " << c.h;
  }
}

// A position beside the picture reads as the nearest pixel on its edge: a
// click in the bar left of the picture lands on its left edge, never off it.
TEST(LetterboxTest, OutputPositionsMapToPicturePixelsAndTheLetterboxToTheEdge) {
  const Letterbox wide = FitPicture(1280, 720);  // picture at x 160..1119
  const Letterbox tall = FitPicture(800, 800);   // picture at y 100..699
  // A position loses the box's offset, is scaled and rounded down, and is then held to the
  // picture. In the wide box x = 162 gives 2 * 640 / 960 = 1.3, so column 1, and x = 161 gives
  // column 0. The far values times 640 do not fit in 32 bits, so the arithmetic must not wrap
  // before the limit is applied.
  const struct {
    const char* what;
    Letterbox box;
    int x, y, px, py;
  } cases[] = {
      {"top-left pixel", wide, 160, 0, 0, 0},
      {"inside", wide, 161, 1, 0, 0},
      {"inside", wide, 162, 2, 1, 1},
      {"centre", wide, 640, 360, 320, 240},
      {"bottom-right pixel", wide, 1119, 719, 639, 479},
      {"just left of the picture", wide, 159, 300, 0, 200},
      {"left edge of the output", wide, 0, 0, 0, 0},
      {"just right of the picture", wide, 1120, 300, 639, 200},
      {"right edge of the output", wide, 1279, 719, 639, 479},
      {"outside the output", wide, -40, 900, 0, 479},
      {"far outside the output", wide, 2000000000, -2000000000, 639, 0},
      {"bar above the picture", tall, 400, 99, 320, 0},
      {"bar below the picture", tall, 400, 700, 320, 479},
      {"inside a tall output", tall, 0, 100, 0, 0},
  };
  for (const auto& c : cases) {
    // 99999 is no picture position, so a coordinate left unwritten would be noticed.
    int px = 99999, py = 99999;
    OutputToPicture(c.box, c.x, c.y, &px, &py);
    EXPECT_EQ(px, c.px) << c.what << ": x " << c.x;
    EXPECT_EQ(py, c.py) << c.what << ": y " << c.y;
  }
}

// Across odd sizes, walking the output's pixels passes every picture column
// in order; the letterbox on either side reads as the edge column.
TEST(LetterboxTest, OddSizesReachEveryPictureColumnInOrder) {
  // With a height of 700 each of these boxes is at least 640 wide, so no column has to be skipped.
  // At 641 the scale is barely above one, and a single column takes two output pixels.
  for (int width : {641, 997, 1001, 1366, 2559}) {
    const Letterbox box = FitPicture(width, 700);
    int before = -1, ignored = 0;
    OutputToPicture(box, box.x - 1, 0, &before, &ignored);
    EXPECT_EQ(before, 0) << width;
    std::vector<int> reached;
    for (int x = box.x; x < box.x + box.w; ++x) {
      int px = 0;
      OutputToPicture(box, x, 0, &px, &ignored);
      // Repeats of a column are collapsed, but any change is recorded, a step back included.
      // Exactly 640 entries that equal their own index therefore prove that no column is missed or
      // out of order.
      if (reached.empty() || reached.back() != px) reached.push_back(px);
    }
    ASSERT_EQ(reached.size(), 640u) << width;
    for (int k = 0; k < 640; ++k) ASSERT_EQ(reached[static_cast<size_t>(k)], k) << width;
    int after = 0;
    // box.x + box.w is the first position past the picture, and it must still read as the last
    // column.
    OutputToPicture(box, box.x + box.w, 0, &after, &ignored);
    EXPECT_EQ(after, 639) << width;
  }
}

// --- buttons and cursor from real events --------------------------------------------

void PushButton(Uint32 type, Uint8 button, int x = 0, int y = 0) {
  // The event waits in SDL's queue until ProcessMessage takes it, so a press and a release pushed
  // together arrive in the same call. It carries the id of the kit's window, as a real click in
  // that window would.
  SDL_Event event{};
  event.type = type;
  event.button.windowID = SDL_GetWindowID(sdlkit::Window());
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

using MouseTest = KitTest;

TEST_F(MouseTest, AClickBetweenTwoReadsIsReportedOnce) {
  // A first pass with nothing pushed shows that no button is down before the click.
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), 0);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  // Press and release are both handled here, so the button is already up when it is read. The tap
  // has to be remembered apart from the held state, and the first read uses it up.
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
  EXPECT_EQ(GetMouseButtons(), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), 0);
}

TEST_F(MouseTest, AClickIsKeptOverOneFrameButNotThroughAnAnimationThatReadsNoInput) {
  // An interactive frame: the click arrives as the frame begins, the buttons
  // are read after its present.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  ASSERT_EQ(ProcessMessage(), 0);
  PresentFrame();
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);

  // An animation presents frame after frame without reading: the click is gone.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  ASSERT_EQ(ProcessMessage(), 0);
  // One present is allowed between the click and its read, as in the frame above; the second one
  // without a read drops the tap. Otherwise a click made during an animation would act after it.
  PresentFrame();
  PresentFrame();
  EXPECT_EQ(GetMouseButtons(), 0);

  // A button still held through the animation is still reported.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  ASSERT_EQ(ProcessMessage(), 0);
  // The same two presents as before, but no release was pushed. They drop remembered taps and not
  // the held state.
  PresentFrame();
  PresentFrame();
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
}

TEST_F(MouseTest, AHeldButtonIsReportedUntilReleased) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), MOUSE_RIGHT);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), MOUSE_RIGHT);
  // A tap of one button while another is held is reported with it, and reading the tap must not
  // clear the held one.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), MOUSE_RIGHT | MOUSE_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), 0);
}

// The release of a button held as the window loses the focus happens over
// another window and never reaches the game: the button must not stay down.
TEST_F(MouseTest, AButtonHeldAsTheWindowLosesTheFocusIsReleased) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
  // No release is pushed at all. The press has been read already, so what the loss of focus has to
  // clear is the held state and not a waiting tap.
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.windowID = SDL_GetWindowID(sdlkit::Window());
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focusLost);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetMouseButtons(), 0);
}

TEST_F(MouseTest, EachButtonSetsItsGameBit) {
  const struct {
    Uint8 button;
    int bit;
  } cases[] = {{SDL_BUTTON_LEFT, MOUSE_LEFT},
               {SDL_BUTTON_RIGHT, MOUSE_RIGHT},
               {SDL_BUTTON_MIDDLE, MOUSE_MIDDLE},
               {SDL_BUTTON_X1, 0}};
  for (const auto& c : cases) {
    PushButton(SDL_MOUSEBUTTONDOWN, c.button);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseButtons(), c.bit) << int(c.button);
    // Released in each turn, so that the next button is read alone.
    PushButton(SDL_MOUSEBUTTONUP, c.button);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetMouseButtons(), 0) << int(c.button);
  }
}

TEST_F(MouseTest, TheCursorIsReadInPicturePixelsOfTheWindow) {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdlkit::Window(), &w, &h);
  // The window's size is asked for and not assumed, and the box is worked out from it, so the
  // corners below are right for whatever size the window has.
  const Letterbox box = FitPicture(w, h);
  const struct {
    // `outside` is the expected result of GetMousePosition: 0 on the picture, 1 beside it. The
    // position is written in both cases, held to the nearest edge.
    int x, y, px, py, outside;
  } cases[] = {{box.x, box.y, 0, 0, 0},
               {box.x + box.w - 1, box.y + box.h - 1, 639, 479, 0},
               {box.x - 1, box.y - 1, 0, 0, 1},
               {box.x + box.w, box.y + box.h, 639, 479, 1}};
  for (const auto& c : cases) {
    PushMotion(c.x, c.y);
    ASSERT_EQ(ProcessMessage(), 0);
    int px = 99999, py = 99999;
    EXPECT_EQ(GetMousePosition(&px, &py), c.outside) << "window " << c.x << ", " << c.y;
    EXPECT_EQ(px, c.px) << "window x " << c.x << " of " << w;
    EXPECT_EQ(py, c.py) << "window y " << c.y << " of " << h;
  }
  // A click moves the cursor too.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, box.x, box.y);
  ASSERT_EQ(ProcessMessage(), 0);
  int px = 99999, py = 99999;
  GetMousePosition(&px, &py);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
}

// --- key presses from real events ---------------------------------------------------

void PushKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  // Goes through SDL's queue like a real press, so these tests cover the path from ProcessMessage
  // to TakeKeyPress and not only the mapping of keys.
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(sdlkit::Window());
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym = Keysym(scancode, sym, mod);
  SDL_PushEvent(&event);
}

using KeyPressTest = KitTest;

TEST_F(KeyPressTest, PressesComeInOrderWithTheirModifiersOnce) {
  PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  // Of the four events three are kept: a held arrow counts as another press, while the repeated
  // Ctrl+Z below is dropped, so that holding it does not undo again and again.
  PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, true);
  PushKey(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL);
  PushKey(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, true);
  ASSERT_EQ(ProcessMessage(), 0);
  int modifiers = -1;
  EXPECT_EQ(TakeKeyPress(&modifiers), KEY_RIGHT);
  EXPECT_EQ(modifiers, 0);
  // The modifiers may be left out by passing null. The press is still taken, which is why the next
  // call gives Z.
  EXPECT_EQ(TakeKeyPress(nullptr), KEY_RIGHT);
  EXPECT_EQ(TakeKeyPress(&modifiers), KEY_Z);
  EXPECT_EQ(modifiers, KEYMOD_CTRL);
  // With nothing waiting the result is 0, and the modifiers are set to 0 instead of keeping those
  // of the last press.
  EXPECT_EQ(TakeKeyPress(&modifiers), 0);
  EXPECT_EQ(modifiers, 0);
}

// As with a tap: kept over the frame it came in, not through an animation,
// and never more than 16 waiting however long a key is held.
TEST_F(KeyPressTest, PressesAreDroppedThroughAnAnimationForgottenAndBounded) {
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
  ASSERT_EQ(ProcessMessage(), 0);
  PresentFrame();
  EXPECT_EQ(TakeKeyPress(nullptr), KEY_ENTER);

  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
  ASSERT_EQ(ProcessMessage(), 0);
  PresentFrame();
  PresentFrame();
  EXPECT_EQ(TakeKeyPress(nullptr), 0);

  PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE);
  ASSERT_EQ(ProcessMessage(), 0);
  // Drops what is waiting at once, without a present or a read.
  ForgetKeyPresses();
  EXPECT_EQ(TakeKeyPress(nullptr), 0);

  // The first is a fresh press and the other 39 are repeats, all in one pass. Arrows accept
  // repeats, so the bound of 16 alone limits how many are left to take.
  for (int k = 0; k < 40; ++k) PushKey(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, k > 0);
  ASSERT_EQ(ProcessMessage(), 0);
  int taken = 0;
  while (TakeKeyPress(nullptr) == KEY_DOWN) ++taken;
  EXPECT_EQ(taken, 16);
}

TEST_F(KeyPressTest, CtrlQClosesTheProgramAsTheWindowsCloseDoes) {
  PushKey(SDL_SCANCODE_Q, SDLK_q);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(TakeKeyPress(nullptr), KEY_Q);  // Q alone is the game's
  PushKey(SDL_SCANCODE_Q, SDLK_q, KMOD_RCTRL);
  EXPECT_EQ(ProcessMessage(), -1);
  // No second event is pushed, so the request to close lasts: each later call reports it again,
  // and a loop that missed the first -1 still ends.
  EXPECT_EQ(ProcessMessage(), -1);
  // The Q that closed the program is not passed on to the game as a key press as well.
  EXPECT_EQ(TakeKeyPress(nullptr), 0);
}

}  // namespace
