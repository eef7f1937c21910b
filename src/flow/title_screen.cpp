// The title screen: music, the title fading in, three bars sliding in, and the
// choice between a match against the computer, two players, or the exit.
#include "flow/choice.h"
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

void PlayOpening() {
  RunTimedFrames(245, -10, 5, [](int alpha) {
    DrawBackground();
    DrawImageAtAlpha(0, 0, TotalBlackImage, 0, alpha);
  });
  RunTimedFrames(10, 10, 250, [](int alpha) {
    DrawBackground();
    DrawImageAtAlpha(0, 0, TitleImage, 1, alpha);
  });
  for (int entry = 1; entry <= ENTRY_COUNT; ++entry) {
    RunTimedFrames(0, 1, BAR_SLIDE_FRAMES - 1, [entry](int step) {
      DrawTitlePicture(entry - 1);
      DrawImageAtAlpha(BAR_SLIDE_START_X - BAR_SLIDE_STEP * step, BarY(entry),
                       ENTRIES.ImageOf(entry), 1, BAR_FIRST_ALPHA + BAR_ALPHA_STEP * step);
    });
  }
}

void ActOnEntry(int entry) {
  if (entry == ENTRY_COMPUTER || entry == ENTRY_HUMANS) {
    RememberedMode = entry == ENTRY_COMPUTER ? Mode::Computer : Mode::Humans;
    RequestScreen({Screen::MatchSetup, RememberedMode});
  } else {
    RequestScreen({Screen::Quit});
  }
}

// The waiting loop, until an entry is acted on or the program closes. The
// screen is left for good on a choice: its buttons stay those of the frame
// before the click, in which the left button was up.
void WaitForEntry() {
  ChoiceScreen screen;
  screen.spotAt = [](int x, int y) { return ENTRIES.ButtonAt(x, y); };
  screen.drawWaiting = [](int hovered) {
    DrawTitlePicture(ENTRY_COUNT);
    DrawHoverMark(ENTRIES, hovered);
  };
  screen.confirm = [](int entry) {
    PlaySelection(ENTRIES, entry, [] { DrawTitlePicture(ENTRY_COUNT); });
    ActOnEntry(entry);
  };
  screen.hoverSound = HoverSound::OnEntering;
  screen.previousButtons = &TitlePreviousButtons;
  WaitForChoice(screen);
}

}  // namespace

void RunTitleScreen() {
  PlayMusicFile("sound/title.bgm", PLAY_LOOP);
  RefillImageSlot(&BackgroundImage, "image/back00.img");
  PlayOpening();
  WaitForEntry();
}
