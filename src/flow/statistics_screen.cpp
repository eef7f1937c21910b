// The statistics screen: the counts of every level and side against the
// computer, drawn with the digit strip over a picture that holds the rest.
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "record/storage.h"
#include "view/image_catalogue.h"

namespace {

// The table of the picture: a row for each level and side, weakest level
// first and black before white, ROW_HEIGHT apart from TABLE_TOP; each count
// right-aligned at its column's right edge. The first column's neighbour on
// the left is the row's stone, which ends at STONES_RIGHT.
enum { TABLE_TOP = 112, ROW_HEIGHT = 29, DIGIT_TOP_IN_ROW = 2, DIGIT_WIDTH = 19 };
enum { COLUMN_COUNT = 5, STONES_RIGHT = 182 };
constexpr int COLUMN_RIGHTS[COLUMN_COUNT] = {300, 380, 460, 540, 612};

constexpr int DigitCount(int value) {
  return value < 10 ? 1 : 1 + DigitCount(value / 10);
}

// The largest count of each column (the matches, wins, losses and draws stop
// at MAX_MATCHES_COUNTED, the best margin at the playable cells) is drawn
// inside it, so no number runs into its neighbour.
constexpr bool EveryCountFitsItsColumn() {
  for (int column = 0; column < COLUMN_COUNT; ++column) {
    int left = column == 0 ? STONES_RIGHT : COLUMN_RIGHTS[column - 1];
    int largest = column == COLUMN_COUNT - 1 ? int{PLAYABLE_CELLS} : int{MAX_MATCHES_COUNTED};
    if (DigitCount(largest) * DIGIT_WIDTH > COLUMN_RIGHTS[column] - left) return false;
  }
  return true;
}
static_assert(EveryCountFitsItsColumn(), "a count the statistics may hold overruns its column");

// value in digits ending at x = right.
void DrawNumber(int right, int y, int value) {
  int x = right;
  do {
    x -= DIGIT_WIDTH;
    DrawImage(x, y, DigitImages[value % 10], 1);
    value /= 10;
  } while (value > 0);
}

void DrawStatistics(int picture, const Statistics& statistics) {
  ClearScreen();
  DrawImage(0, 0, picture, 0);
  for (int level = 0; level < LEVEL_COUNT; ++level) {
    for (int side = 0; side < SIDE_COUNT; ++side) {
      const SideStatistics& counts = statistics.of[level][side];
      int y = TABLE_TOP + ROW_HEIGHT * (SIDE_COUNT * level + side) + DIGIT_TOP_IN_ROW;
      const int values[COLUMN_COUNT] = {counts.matches, counts.wins, counts.losses, counts.draws,
                                        counts.bestMargin};
      // The best margin stays blank until a first win.
      int columns = counts.wins > 0 ? COLUMN_COUNT : COLUMN_COUNT - 1;
      for (int column = 0; column < columns; ++column)
        DrawNumber(COLUMN_RIGHTS[column], y, values[column]);
    }
  }
}

// A new click of any button on the picture, or Escape, Enter or Space struck.
bool AskedToLeave(int* previousButtons) {
  int buttons = GetMouseButtons();
  bool clicked = (buttons & ~*previousButtons) != 0 && GetMousePosition(nullptr, nullptr) == 0;
  *previousButtons = buttons;
  while (int key = TakeKeyPress(nullptr))
    if (key == KEY_ESCAPE || key == KEY_ENTER || key == KEY_SPACE) return true;
  return clicked;
}

}  // namespace

void RunStatisticsScreen() {
  Statistics statistics;
  LoadStatistics(&statistics);  // a refused file shows as none, after its line
  // Loaded for this screen alone: it is seldom shown.
  int picture = LoadImage("image/statistics.img");
  int previousButtons = GetMouseButtons();
  ForgetKeyPresses();
  while (LoopMayGoOn()) {
    SelectBackBuffer(TARGET_BACK_BUFFER);
    DrawStatistics(picture, statistics);
    PresentFrame();
    if (AskedToLeave(&previousButtons)) break;
    WaitForMessage(WAIT_NO_LIMIT);
  }
  ReleaseImage(picture);
}
