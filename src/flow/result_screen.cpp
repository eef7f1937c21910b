// The result screen and the match menu, both laid over the board scene.
#include <algorithm>

#include "board/board.h"
#include "flow/choice.h"
#include "flow/keeping.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

int MenuPreviousButtons = 0;

namespace {

enum { RESULT_PLATE_X = 93, RESULT_PLATE_Y = 61 };

// The three plates, left to right, and their hot spots. A hot spot's top-left
// corner is where the hover and selection marks are drawn; its plate stands
// PLATE_LEFT_OF_MARK pixels left of it, at PLATE_Y.
enum { PLATE_COUNT = 3, MENU_PLAY_AGAIN = 1, MENU_TITLE = 2 };
int* const PLATE_IMAGES[PLATE_COUNT] = {&PlayAgainPlateImage, &TitlePlateImage, &ExitPlateImage};
const ButtonRow PLATES = {{144, 308, 175, 339}, 160, 0, PLATE_COUNT, PLATE_IMAGES};
enum { PLATE_LEFT_OF_MARK = 51, PLATE_Y = 253 };
// The drawn panel of a plate, from its picture's top-left corner: a rounded
// rectangle, bounds inclusive. All of it takes the click.
const Area PLATE_PANEL = {3, 2, 130, 104};
enum { PLATE_CORNER_RADIUS = 14 };
// The top-right corner of the pause menu opens the options over it.
enum { MENU_OPTIONS = PLATE_COUNT + 1 };

// The result plate that names the winner, 0 for a draw.
int ResultPlateImage(int winner) {
  if (winner == PLAYER_BLACK) return BlackWinsImage;
  if (winner == PLAYER_WHITE) return WhiteWinsImage;
  return DrawnMatchImage;
}

// The menu being shown: the pause menu (no plate), or the end of a match and
// its winner's plate.
struct MenuKind {
  bool endOfMatch;
  int winner;
};

// The control that opens the review of the match just ended, right of the
// plates and clear of them; offered only for a match that was kept. R opens
// the review too. REVIEW_SPOT is its spot, after the plates' and the options'.
enum { REVIEW_SPOT = PLATE_COUNT + 2 };
const Area REVIEW_BOX = {546, 400, 633, 433};

bool ReviewOffered(MenuKind menu) {
  return menu.endOfMatch && MatchToReview.has_value();
}

int PlateX(int plate) {
  return PLATES.BoxOf(plate).left - PLATE_LEFT_OF_MARK;
}

// The board scene and, at the end of a match, the result plate.
void DrawMenuBase(MenuKind menu) {
  DrawBoardScene();
  if (menu.endOfMatch) DrawImage(RESULT_PLATE_X, RESULT_PLATE_Y, ResultPlateImage(menu.winner), 1);
  if (ReviewOffered(menu)) DrawImage(REVIEW_BOX.left, REVIEW_BOX.top, ReviewButtonImage, 1);
}

// The match just ended, reviewed; then the menu again.
void ReviewTheMatch() {
  RunReview(ReplayRecord(*MatchToReview), SeatsOf(*MatchToReview));
}

// Within the rounded panel whose top-left picture corner is (left, top).
bool OnPanel(int left, int top, int x, int y) {
  const Area box = {left + PLATE_PANEL.left, top + PLATE_PANEL.top, left + PLATE_PANEL.right,
                    top + PLATE_PANEL.bottom};
  if (!Holds(box, x, y)) return false;
  // Near a corner, the distance to the corner circle's centre decides.
  const int r = PLATE_CORNER_RADIUS;
  int cx = std::clamp(x, box.left + r, box.right - r);
  int cy = std::clamp(y, box.top + r, box.bottom - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The plate whose panel holds (x, y), 0 for none.
int PlateAt(int x, int y) {
  for (int plate = 1; plate <= PLATE_COUNT; ++plate)
    if (OnPanel(PlateX(plate), PLATE_Y, x, y)) return plate;
  return 0;
}

// Escape closes the pause menu; Ctrl+N leaves for a new match like the last.
bool MenuKeyCloses(MenuKind menu, int key, int modifiers) {
  if (key == KEY_N && modifiers & KEYMOD_CTRL) {
    StartMatchLikeTheLast();
    return true;
  }
  return !menu.endOfMatch && key == KEY_ESCAPE && !(modifiers & KEYMOD_CTRL);
}

void DrawPlates() {
  for (int plate = 1; plate <= PLATE_COUNT; ++plate)
    DrawImage(PlateX(plate), PLATE_Y, PLATES.ImageOf(plate), 1);
}

void DrawPlatesAtAlpha(int alpha) {
  for (int plate = 1; plate <= PLATE_COUNT; ++plate)
    DrawImageAtAlpha(PlateX(plate), PLATE_Y, PLATES.ImageOf(plate), 1, alpha);
}

// Leaving a match for another one or for the title abandons it; the exit
// keeps it for the next start.
void ActOnPlate(int plate) {
  switch (plate) {
    case MENU_PLAY_AGAIN:
      AbandonKeptMatch();
      RequestScreen({Screen::MatchSetup, RememberedMode});
      break;
    case MENU_TITLE:
      AbandonKeptMatch();
      RequestScreen({Screen::Title});
      break;
    default:
      RequestScreen({Screen::Quit});
      break;
  }
}

// The menu's waiting loop. Returns the plate acted on, MENU_OPTIONS for the
// pause menu's corner, or 0 when the menu is to close (a right-click in the pause
// menu, or the loop may not go on). The menu is left for good on a choice:
// its buttons stay those of the frame before the click.
int WaitForPlate(MenuKind menu) {
  ChoiceScreen screen;
  screen.spotAt = [menu](int x, int y) {
    if (ReviewOffered(menu) && Holds(REVIEW_BOX, x, y)) return int{REVIEW_SPOT};
    if (!menu.endOfMatch && Holds(OPTIONS_CORNER, x, y)) return static_cast<int>(MENU_OPTIONS);
    return PlateAt(x, y);
  };
  screen.drawWaiting = [menu](int hovered) {
    DrawMenuBase(menu);
    DrawPlates();
    if (hovered == MENU_OPTIONS)
      DrawOptionsMark();
    else if (hovered != REVIEW_SPOT)
      DrawHoverMark(PLATES, hovered);
  };
  screen.confirm = [menu](int plate) {
    // The menu's loop opens the options or the review.
    if (plate == MENU_OPTIONS || plate == REVIEW_SPOT) return;
    PlaySelection(PLATES, plate, [menu] {
      DrawMenuBase(menu);
      DrawPlates();
    });
    ActOnPlate(plate);
  };
  screen.previousButtons = &MenuPreviousButtons;
  screen.rightClickCloses = !menu.endOfMatch;
  bool reviewAsked = false;
  screen.keyCloses = [menu, &reviewAsked](int key, int modifiers) {
    // R leaves the waiting loop for the review, which returns to it.
    if (key == KEY_R && !(modifiers & KEYMOD_CTRL) && ReviewOffered(menu))
      return reviewAsked = true;
    return MenuKeyCloses(menu, key, modifiers);
  };
  screen.focusOrder = {MENU_PLAY_AGAIN, MENU_TITLE, PLATE_COUNT};
  if (!menu.endOfMatch) screen.focusOrder.push_back(MENU_OPTIONS);
  screen.keyChoice = [menu](int key, int modifiers) {
    bool options = !menu.endOfMatch && key == KEY_O && !(modifiers & KEYMOD_CTRL);
    return options ? static_cast<int>(MENU_OPTIONS) : 0;
  };
  for (;;) {
    int plate = WaitForChoice(screen);
    if (plate != REVIEW_SPOT && !reviewAsked) return plate;
    reviewAsked = false;
    ReviewTheMatch();
    // What closed the review is no press for the menu.
    ForgetKeyPresses();
    MenuPreviousButtons = GetMouseButtons();
  }
}

}  // namespace

void ShowMatchResult(int winner) {
  int plate = ResultPlateImage(winner);
  RunTimedFrames(10, 10, 250, [&](int alpha) {
    DrawBoardScene();
    DrawImageAtAlpha(RESULT_PLATE_X, RESULT_PLATE_Y, plate, 1, alpha);
  });
  RunMatchMenu(MENU_END_OF_MATCH, winner);
}

void RunMatchMenu(int kind, int winner) {
  MenuKind menu{kind == MENU_END_OF_MATCH, winner};
  // The review's control is one of its pictures, loaded when first needed.
  if (ReviewOffered(menu)) LoadReviewImages();
  RunTimedFrames(30, 30, 240, [&](int alpha) {
    DrawMenuBase(menu);
    DrawPlatesAtAlpha(alpha);
  });
  int plate = 0;
  // The options return to the menu; the level of the match paused stays.
  while ((plate = WaitForPlate(menu)) == MENU_OPTIONS) {
    // The left button still held from the click on the corner is no click there.
    OptionsPreviousButtons = MOUSE_LEFT;
    RunOptionsScreen(true);
    MenuPreviousButtons = OptionsPreviousButtons;
  }
  if (plate) return;
  RunTimedFrames(240, -30, 0, [](int alpha) {
    DrawBoardScene();
    DrawPlatesAtAlpha(alpha);
  });
}
