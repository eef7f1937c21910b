// The board scene under every match-time frame: backdrop, stones, turn orb,
// score bar and counts. Drawing the stones is also the game's only stone tally.
#include "view/scene.h"

#include "board/board.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"

int BlackCount = 0;
int WhiteCount = 0;
double ShownBlackCount = 0.0;
double ShownWhiteCount = 0.0;
int MoveInProgress = 0;

namespace {

// Row 0's file stands at x 144, each next row 40 pixels right; a file's first
// cell stands 24 pixels lower for each row it lies from the middle, and the
// cells of a file are 48 pixels apart.
enum { BOARD_LEFT = 144, ROW_STEP_X = 40, BOARD_TOP = 21, FILE_DROP_Y = 24, COLUMN_STEP_Y = 48 };
enum { BAR_LEFT = 146, BAR_TOP = 464, BAR_SPAN = 347, BAR_BOTTOM = 474 };
enum { HIGHLIGHT_X = 143, HIGHLIGHT_Y = 464 };
enum { DIGIT_Y = 447, DIGIT_WIDTH = 19, BLACK_COUNT_X = 73, WHITE_COUNT_X = 589 };

void DrawBackdrop() {
  DrawImage(0, 0, BackgroundImage, 0);
  DrawImage(0, 0, BoardOverlayImage, 1);
  DrawImage(0, 0, GridImage, 1);
}

// Draws and counts every stone, the centre's included (the orb's turn takes it out).
void DrawStones() {
  ForEachCell([](int row, int column) {
    ScreenPoint origin = CellOrigin(row, column);
    if (Cell(row, column) == CELL_BLACK) {
      DrawImage(origin.x, origin.y, BlackStoneImage, 1);
      ++BlackCount;
    } else if (Cell(row, column) == CELL_WHITE) {
      DrawImage(origin.x, origin.y, WhiteStoneImage, 1);
      ++WhiteCount;
    }
  });
}

// The orb lies over the stone drawn on the centre, and that stone leaves the count.
void DrawTurnOrb() {
  ScreenPoint origin = CellOrigin(TURN_ROW, TURN_COLUMN);
  if (Board[TURN_CELL] == PLAYER_BLACK) {
    DrawImage(origin.x, origin.y, BlackOrbImage, 1);
    --BlackCount;
  } else if (Board[TURN_CELL] == PLAYER_WHITE) {
    DrawImage(origin.x, origin.y, WhiteOrbImage, 1);
    --WhiteCount;
  }
}

// Right edge (exclusive) of black's share of the bar. With no stones at all
// there is no share to show, and the division would have no value.
int BarEnd(double black, double white) {
  if (black + white <= 0.0) return BAR_LEFT;
  return static_cast<int>(BAR_LEFT + static_cast<double>(BAR_SPAN) * black / (black + white));
}

void DrawScoreBar(double black, double white) {
  DrawRectangle(BAR_LEFT, BAR_TOP, BarEnd(black, white), BAR_BOTTOM, MakeColor(7, 7, 7), 1);
}

int PowersOfTenUpTo(int value) {
  int count = 0;
  for (long long power = 10; power <= value; power *= 10) ++count;
  return count;
}

// Most significant digit at base, the number growing to the right.
void DrawDigitsAt(int base, int value) {
  int lastDigit = PowersOfTenUpTo(value);
  int x = base + DIGIT_WIDTH * lastDigit;
  for (int digit = 0; digit <= lastDigit; ++digit) {
    DrawImage(x, DIGIT_Y, DigitImages[value % 10], 1);
    value /= 10;
    x -= DIGIT_WIDTH;
  }
}

}  // namespace

ScreenPoint CellOrigin(int row, int column) {
  int fromMiddle = row < TURN_ROW ? TURN_ROW - row : row - TURN_ROW;
  return {BOARD_LEFT + ROW_STEP_X * row,
          BOARD_TOP + FILE_DROP_Y * fromMiddle + COLUMN_STEP_Y * column};
}

void DrawBoardScene() {
  BlackCount = 0;
  WhiteCount = 0;
  ClearScreen();
  DrawBackdrop();
  DrawStones();
  DrawTurnOrb();
  // While a move plays, its stones are in transition and out of the counts:
  // the display keeps the values from before the move.
  double black = MoveInProgress ? ShownBlackCount : BlackCount;
  double white = MoveInProgress ? ShownWhiteCount : WhiteCount;
  DrawScoreBar(black, white);
  ShownBlackCount = black;
  ShownWhiteCount = white;
  DrawCount(static_cast<int>(black));
  DrawCount(static_cast<int>(white));
}

void DrawCount(int value) {
  if (value < 0) return;  // counts are never negative; a digit cell needs one
  if (value == ShownBlackCount) DrawDigitsAt(BLACK_COUNT_X, value);
  if (value == ShownWhiteCount) DrawDigitsAt(WHITE_COUNT_X, value);
}

void ResetStoneCounters() {
  BlackCount = 0;
  WhiteCount = 0;
  ShownBlackCount = 0.0;
  ShownWhiteCount = 0.0;
  MoveInProgress = 0;
}

void DrawBarHighlight(int alpha) {
  DrawImageAtAlpha(HIGHLIGHT_X, HIGHLIGHT_Y, BarHighlightImage, 1, alpha);
}

void ShowBoardFrame() {
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  PresentFrame();
}
