// The result screen and the match menu, both laid over the board scene.
#include "flow/choice.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

enum { RESULT_PLATE_X = 93, RESULT_PLATE_Y = 61 };

// The three plates, left to right, and their hot spots. A hot spot's top-left
// corner is where the hover and selection marks are drawn; its plate stands
// PLATE_LEFT_OF_MARK pixels left of it, at PLATE_Y.
enum { PLATE_COUNT = 3, MENU_PLAY_AGAIN = 1, MENU_TITLE = 2 };
int* const PLATE_IMAGES[PLATE_COUNT] = {&PlayAgainPlateImage, &TitlePlateImage, &ExitPlateImage};
const ButtonRow PLATES = {{144, 308, 175, 339}, 160, 0, PLATE_COUNT, PLATE_IMAGES};
enum { PLATE_LEFT_OF_MARK = 51, PLATE_Y = 253 };

// The result plate that names the winner of the counts the scene last showed.
int ResultPlateImage() {
  if (ShownBlackCount > ShownWhiteCount) return BlackWinsImage;
  if (ShownWhiteCount > ShownBlackCount) return WhiteWinsImage;
  return DrawnMatchImage;
}

int PlateX(int plate) {
  return PLATES.BoxOf(plate).left - PLATE_LEFT_OF_MARK;
}

// The board scene and, at the end of a match, the result plate of the shown counts.
void DrawMenuBase(bool endOfMatch) {
  DrawBoardScene();
  if (endOfMatch) DrawImage(RESULT_PLATE_X, RESULT_PLATE_Y, ResultPlateImage(), 1);
}

void DrawPlates() {
  for (int plate = 1; plate <= PLATE_COUNT; ++plate)
    DrawImage(PlateX(plate), PLATE_Y, PLATES.ImageOf(plate), 1);
}

void DrawPlatesAtAlpha(int alpha) {
  for (int plate = 1; plate <= PLATE_COUNT; ++plate)
    DrawImageAtAlpha(PlateX(plate), PLATE_Y, PLATES.ImageOf(plate), 1, alpha);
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
// close (a right-click in the pause menu, or the loop may not go on). The menu
// is left for good on a choice: its buttons stay those of the frame before the click.
int WaitForPlate(bool endOfMatch) {
  ChoiceScreen screen;
  screen.spotAt = [](int x, int y) { return PLATES.ButtonAt(x, y); };
  screen.drawWaiting = [endOfMatch](int hovered) {
    DrawMenuBase(endOfMatch);
    DrawPlates();
    DrawHoverMark(PLATES, hovered);
  };
  screen.confirm = [endOfMatch](int plate) {
    PlaySelection(PLATES, plate, [endOfMatch] {
      DrawMenuBase(endOfMatch);
      DrawPlates();
    });
    ActOnPlate(plate);
  };
  screen.previousButtons = &MenuPreviousButtons;
  screen.rightClickCloses = !endOfMatch;
  return WaitForChoice(screen);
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
