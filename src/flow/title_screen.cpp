// The title screen: music, the title fading in, three bars sliding in, and the
// choice between a match against the computer, two players, or the exit.
#include "flow/choice.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"

namespace {

// The three entries, top to bottom, 63 pixels apart.
const int ENTRY_COUNT = 3;
const int ENTRY_COMPUTER = 1;
const int ENTRY_HUMANS = 2;
const int BAR_REST_X = 199;
const int BAR_SLIDE_START_X = 229;
// Each hit box spans x 211 to 426 and 32 rows; its top-left corner is where
// the hover and selection marks are drawn.
const int MARK_X = 211;
const int HIT_BOX_RIGHT = 426;
const int HIT_BOX_HEIGHT = 32;

int BarImage(int entry) {
  switch (entry) {
    case ENTRY_COMPUTER:
      return TitleBarComputerImage;
    case ENTRY_HUMANS:
      return TitleBarHumansImage;
    default:
      return TitleBarExitImage;
  }
}

int BarY(int entry) {
  return 221 + 63 * entry;
}

int MarkY(int entry) {
  return 228 + 63 * entry;
}

// The entry whose hit box holds (x, y), 0 for none; the boxes are tested top to bottom.
int EntryAt(int x, int y) {
  for (int entry = 1; entry <= ENTRY_COUNT; ++entry)
    if (x >= MARK_X && x <= HIT_BOX_RIGHT && y >= MarkY(entry) && y < MarkY(entry) + HIT_BOX_HEIGHT)
      return entry;
  return 0;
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
    DrawImage(BAR_REST_X, BarY(entry), BarImage(entry), 1);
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
    RunTimedFrames(0, 1, 15, [entry](int step) {
      DrawTitlePicture(entry - 1);
      DrawImageAtAlpha(BAR_SLIDE_START_X - 2 * step, BarY(entry), BarImage(entry), 1,
                       15 + 16 * step);
    });
  }
}

void ActOnEntry(int entry) {
  if (entry == ENTRY_COMPUTER || entry == ENTRY_HUMANS) {
    RememberedMode = entry == ENTRY_COMPUTER ? Mode::Computer : Mode::Humans;
    RequestScreen({Screen::MatchSetup, RememberedMode});
  } else {
    EndPlatform();
  }
}

// The waiting loop, until an entry is acted on or the program closes.
void WaitForEntry() {
  bool previousHover = false;
  for (;;) {
    if (!LoopMayGoOn()) return;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    DrawTitlePicture(ENTRY_COUNT);
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    int hovered = EntryAt(x, y);
    if (hovered) DrawImage(MARK_X, MarkY(hovered), HoverMarkImage, 1);
    PresentFrame();

    int buttons = GetMouseButtons();
    int chosen = 0;
    if (NewlyPressed(buttons, TitlePreviousButtons, MOUSE_LEFT)) {
      GetMousePosition(&x, &y);
      chosen = EntryAt(x, y);
    }
    if (chosen) {
      // The screen is left for good: its buttons stay those of the frame
      // before the click, in which the left button was up.
      PlaySelection(MARK_X, MarkY(chosen), [] { DrawTitlePicture(ENTRY_COUNT); });
      ActOnEntry(chosen);
      return;
    }
    if (hovered && !previousHover) PlaySoundEffect("sound/on.eff", PLAY_BACKGROUND);
    previousHover = hovered != 0;
    TitlePreviousButtons = buttons;
  }
}

}  // namespace

void RunTitleScreen() {
  PlayMusicFile("sound/title.bgm", PLAY_LOOP);
  RefillImageSlot(&BackgroundImage, "image/back00.img");
  PlayOpening();
  WaitForEntry();
}
