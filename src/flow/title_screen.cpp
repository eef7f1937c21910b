// The title screen: music, the title fading in, three bars sliding in, and the
// choice between a match against the computer, two players, or the exit.
#include "flow/choice.h"
#include "flow/keeping.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"

int TitlePreviousButtons = 0;

namespace {

// The three entries, top to bottom, and their hit boxes. A box's top-left
// corner is where the hover and selection marks are drawn.
enum { ENTRY_COUNT = 3, ENTRY_COMPUTER = 1, ENTRY_HUMANS = 2 };
int* const BAR_IMAGES[ENTRY_COUNT] = {&TitleBarComputerImage, &TitleBarHumansImage,
                                      &TitleBarExitImage};
const ButtonRow ENTRIES = {{211, 291, 426, 322}, 0, 63, ENTRY_COUNT, BAR_IMAGES};
// An entry's bar rests at BAR_REST_X, BAR_ABOVE_BOX pixels above its hit box,
// and slides in from BAR_SLIDE_START_X, BAR_SLIDE_STEP pixels a frame.
enum { BAR_REST_X = 199, BAR_ABOVE_BOX = 7 };
enum { BAR_SLIDE_START_X = 229, BAR_SLIDE_STEP = 2, BAR_SLIDE_FRAMES = 16 };
enum { BAR_FIRST_ALPHA = 15, BAR_ALPHA_STEP = 16 };

// With a kept match, a strip in the top-left corner offers to continue it,
// away from the three bars; its hit box starts at its socket, where the marks go.
enum { ENTRY_CONTINUE = ENTRY_COUNT + 1, CONTINUE_X = 8, CONTINUE_Y = 8 };
int* const CONTINUE_IMAGE[1] = {&TitleContinueImage};
const ButtonRow CONTINUE = {
    {CONTINUE_X + 12, CONTINUE_Y + 7, CONTINUE_X + 191, CONTINUE_Y + 38}, 0, 0, 1, CONTINUE_IMAGE};

// The top-right corner opens the options.
enum { ENTRY_OPTIONS = ENTRY_CONTINUE + 1 };

int SpotAt(int x, int y) {
  if (MatchToResume && CONTINUE.ButtonAt(x, y)) return ENTRY_CONTINUE;
  if (Holds(OPTIONS_CORNER, x, y)) return ENTRY_OPTIONS;
  return ENTRIES.ButtonAt(x, y);
}

int BarY(int entry) {
  return ENTRIES.BoxOf(entry).top - BAR_ABOVE_BOX;
}

void DrawBackground() {
  ClearScreen();
  DrawImage(0, 0, BackgroundImage, 0);
}

// The background, the title picture and the first `bars` bars at rest.
void DrawTitlePicture(int bars) {
  DrawBackground();
  DrawImage(0, 0, TitleImage, 1);
  for (int entry = 1; entry <= bars; ++entry)
    DrawImage(BAR_REST_X, BarY(entry), ENTRIES.ImageOf(entry), 1);
}

// The waiting picture: the title, and the strip when there is a match to continue.
void DrawWaitingPicture() {
  DrawTitlePicture(ENTRY_COUNT);
  if (MatchToResume) DrawImage(CONTINUE_X, CONTINUE_Y, CONTINUE.ImageOf(1), 1);
}

// With fast animations a new click or a key cuts the opening short; it
// chooses nothing.
bool OpeningSkipped = false;

bool LookForSkip() {
  int buttons = GetMouseButtons();
  if (NewlyPressed(buttons, TitlePreviousButtons, MOUSE_LEFT)) OpeningSkipped = true;
  int modifiers = 0;
  if (TakeKeyPress(&modifiers) != 0) OpeningSkipped = true;
  TitlePreviousButtons = buttons;
  return !OpeningSkipped;
}

void PlayOpeningPhases() {
  RunTimedFrames(245, -10, 5, [](int alpha) {
    DrawBackground();
    DrawImageAtAlpha(0, 0, TotalBlackImage, 0, alpha);
  });
  if (OpeningSkipped) return;
  RunTimedFrames(10, 10, 250, [](int alpha) {
    DrawBackground();
    DrawImageAtAlpha(0, 0, TitleImage, 1, alpha);
  });
  for (int entry = 1; entry <= ENTRY_COUNT && !OpeningSkipped; ++entry) {
    RunTimedFrames(0, 1, BAR_SLIDE_FRAMES - 1, [entry](int step) {
      DrawTitlePicture(entry - 1);
      DrawImageAtAlpha(BAR_SLIDE_START_X - BAR_SLIDE_STEP * step, BarY(entry),
                       ENTRIES.ImageOf(entry), 1, BAR_FIRST_ALPHA + BAR_ALPHA_STEP * step);
    });
  }
}

void PlayOpening() {
  OpeningSkipped = false;
  if (FastAnimations()) WatchTimedFrames(LookForSkip);
  PlayOpeningPhases();
  WatchTimedFrames(nullptr);
}

void ActOnEntry(int entry) {
  if (entry == ENTRY_CONTINUE) {
    RequestScreen({Screen::ResumeMatch});
  } else if (entry == ENTRY_COMPUTER || entry == ENTRY_HUMANS) {
    RememberedMode = entry == ENTRY_COMPUTER ? Mode::Computer : Mode::Humans;
    RequestScreen({Screen::MatchSetup, RememberedMode});
  } else {
    RequestScreen({Screen::Quit});
  }
}

// The waiting loop, until an entry is acted on or the program closes: the
// entry, or 0. The screen is left for good on a choice: its buttons stay
// those of the frame before the click, in which the left button was up. The
// options' corner is no entry: the title waits again when they are left.
int WaitForEntry() {
  ChoiceScreen screen;
  screen.spotAt = SpotAt;
  screen.drawWaiting = [](int hovered) {
    DrawWaitingPicture();
    if (hovered == ENTRY_CONTINUE)
      DrawHoverMark(CONTINUE, 1);
    else if (hovered == ENTRY_OPTIONS)
      DrawOptionsMark();
    else
      DrawHoverMark(ENTRIES, hovered);
  };
  screen.confirm = [](int entry) {
    if (entry == ENTRY_OPTIONS) return;
    if (entry == ENTRY_CONTINUE)
      PlaySelection(CONTINUE, 1, DrawWaitingPicture);
    else
      PlaySelection(ENTRIES, entry, DrawWaitingPicture);
    ActOnEntry(entry);
  };
  screen.hoverSound = HoverSound::OnEntering;
  screen.previousButtons = &TitlePreviousButtons;
  screen.focusOrder = {ENTRY_COMPUTER, ENTRY_HUMANS, ENTRY_COUNT};
  if (MatchToResume) screen.focusOrder.push_back(ENTRY_CONTINUE);
  screen.focusOrder.push_back(ENTRY_OPTIONS);
  screen.keyChoice = [](int key, int modifiers) {
    return key == KEY_O && !(modifiers & KEYMOD_CTRL) ? static_cast<int>(ENTRY_OPTIONS) : 0;
  };
  return WaitForChoice(screen);
}

}  // namespace

void RunTitleScreen() {
  PlayMusicFile("sound/title.bgm", PLAY_LOOP);
  RefillImageSlot(&BackgroundImage, "image/back00.img");
  PlayOpening();
  while (WaitForEntry() == ENTRY_OPTIONS) {
    // The left button still held from the click on the corner is no click there.
    OptionsPreviousButtons = MOUSE_LEFT;
    RunOptionsScreen(false);
    TitlePreviousButtons = OptionsPreviousButtons;
  }
}
