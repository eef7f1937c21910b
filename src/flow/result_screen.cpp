// The result screen and the match menu, both laid over the board scene.
#include "flow/choice.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

const int RESULT_PLATE_X = 93;
const int RESULT_PLATE_Y = 61;

// The three plates, left to right, 160 pixels apart.
const int PLATE_COUNT = 3;
const int MENU_PLAY_AGAIN = 1;
const int MENU_TITLE = 2;
const int PLATE_Y = 253;
// Each plate's hot spot is a 32 by 32 square whose top-left corner is also
// where the hover and selection marks are drawn.
const int MARK_Y = 308;
const int HOT_SPOT_SIZE = 32;

// The result plate that names the winner of the counts the scene last showed.
int ResultPlateImage() {
  if (ShownBlackCount > ShownWhiteCount) return BlackWinsImage;
  if (ShownWhiteCount > ShownBlackCount) return WhiteWinsImage;
  return DrawnMatchImage;
}

int PlateImage(int plate) {
  switch (plate) {
    case MENU_PLAY_AGAIN:
      return PlayAgainPlateImage;
    case MENU_TITLE:
      return TitlePlateImage;
    default:
      return ExitPlateImage;
  }
}

int PlateX(int plate) {
  return 160 * plate - 67;
}

int MarkX(int plate) {
  return 160 * plate - 16;
}

// The plate whose hot spot holds (x, y), 0 for none.
int PlateAt(int x, int y) {
  for (int plate = 1; plate <= PLATE_COUNT; ++plate)
    if (x >= MarkX(plate) && x < MarkX(plate) + HOT_SPOT_SIZE && y >= MARK_Y &&
        y < MARK_Y + HOT_SPOT_SIZE)
      return plate;
  return 0;
}

// The board scene and, at the end of a match, the result plate of the shown counts.
void DrawMenuBase(bool endOfMatch) {
  DrawBoardScene();
  if (endOfMatch) DrawImage(RESULT_PLATE_X, RESULT_PLATE_Y, ResultPlateImage(), 1);
}

void DrawPlates() {
  for (int plate = 1; plate <= PLATE_COUNT; ++plate)
    DrawImage(PlateX(plate), PLATE_Y, PlateImage(plate), 1);
}

void DrawPlatesAtAlpha(int alpha) {
  for (int plate = 1; plate <= PLATE_COUNT; ++plate)
    DrawImageAtAlpha(PlateX(plate), PLATE_Y, PlateImage(plate), 1, alpha);
}

void ActOnPlate(int plate) {
  switch (plate) {
    case MENU_PLAY_AGAIN:
      RequestScreen({Screen::MatchSetup, RememberedMode});
      break;
    case MENU_TITLE:
      RequestScreen({Screen::Title});
      break;
    default:
      EndPlatform();
      break;
  }
}

// The menu's waiting loop. Returns the plate acted on, or 0 when the menu is to
// close (a right-click in the pause menu, or the program closing).
int WaitForPlate(bool endOfMatch) {
  for (;;) {
    if (!LoopMayGoOn()) return 0;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    DrawMenuBase(endOfMatch);
    DrawPlates();
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    int hovered = PlateAt(x, y);
    if (hovered) DrawImage(MarkX(hovered), MARK_Y, HoverMarkImage, 1);
    PresentFrame();

    int buttons = GetMouseButtons();
    bool closeRequested = !endOfMatch && NewlyPressed(buttons, MenuPreviousButtons, MOUSE_RIGHT);
    int chosen = 0;
    if (NewlyPressed(buttons, MenuPreviousButtons, MOUSE_LEFT)) {
      GetMousePosition(&x, &y);
      chosen = PlateAt(x, y);
    }
    if (chosen) {
      // The menu is left for good: its buttons stay those of the frame before the click.
      PlaySelection(MarkX(chosen), MARK_Y, [&] {
        DrawMenuBase(endOfMatch);
        DrawPlates();
      });
      ActOnPlate(chosen);
      return chosen;
    }
    MenuPreviousButtons = buttons;
    if (closeRequested) return 0;
  }
}

}  // namespace

void ShowMatchResult() {
  int plate = ResultPlateImage();
  RunTimedFrames(10, 10, 250, [&](int alpha) {
    DrawBoardScene();
    DrawImageAtAlpha(RESULT_PLATE_X, RESULT_PLATE_Y, plate, 1, alpha);
  });
  RunMatchMenu(MENU_END_OF_MATCH);
}

void RunMatchMenu(int kind) {
  bool endOfMatch = kind == MENU_END_OF_MATCH;
  RunTimedFrames(30, 30, 240, [&](int alpha) {
    DrawMenuBase(endOfMatch);
    DrawPlatesAtAlpha(alpha);
  });
  if (WaitForPlate(endOfMatch)) return;
  RunTimedFrames(240, -30, 0, [](int alpha) {
    DrawBoardScene();
    DrawPlatesAtAlpha(alpha);
  });
}
