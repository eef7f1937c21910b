// The board scene under every match-time frame: backdrop, stones, turn orb,
// score bar and counts, as the match loop last set them.
#include "view/scene.h"

#include <algorithm>

#include "loop/loop.h"
#include "match/match.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"

Board SceneStones = EmptyBoard();
int OrbPlayer = PLAYER_BLACK;
double ShownBlackCount = 0.0;
double ShownWhiteCount = 0.0;
BoardAids SceneAids;

namespace {

// Row 0's file stands at x 144, each next row 40 pixels right; a file's first
// cell stands 24 pixels lower for each row it lies from the middle, and the
// cells of a file are 48 pixels apart.
enum { BOARD_LEFT = 144, ROW_STEP_X = 40, BOARD_TOP = 21, FILE_DROP_Y = 24, COLUMN_STEP_Y = 48 };
enum { BAR_LEFT = 146, BAR_TOP = 464, BAR_SPAN = 347, BAR_BOTTOM = 474 };
enum { HIGHLIGHT_X = 143, HIGHLIGHT_Y = 464 };
enum { DIGIT_Y = 447, DIGIT_WIDTH = 19, BLACK_COUNT_X = 73, WHITE_COUNT_X = 589 };
// The pass notice's plate, centred over the board's top, where it hides one cell at most.
enum { NOTICE_X = 220, NOTICE_Y = 4 };
// The saving notice, in the top-left corner: clear of the pass notice, the
// result plate and every menu plate.
enum { SAVING_NOTICE_X = 8, SAVING_NOTICE_Y = 4 };

void DrawBackdrop() {
  DrawImage(0, 0, BackgroundImage, 0);
  DrawImage(0, 0, BoardOverlayImage, 1);
  DrawImage(0, 0, GridImage, 1);
}

// Every stone, the centre's included: it holds a stone of the orb's player.
void DrawStones() {
  ForEachCell([](int row, int column) {
    ScreenPoint origin = CellOrigin(row, column);
    bool centre = row == TURN_ROW && column == TURN_COLUMN;
    std::int32_t code = centre ? OrbPlayer : SceneStones.At(row, column);
    if (code == CELL_BLACK)
      DrawImage(origin.x, origin.y, BlackStoneImage, 1);
    else if (code == CELL_WHITE)
      DrawImage(origin.x, origin.y, WhiteStoneImage, 1);
  });
}

// The orb lies over the stone drawn on the centre.
void DrawTurnOrb() {
  ScreenPoint origin = CellOrigin(TURN_ROW, TURN_COLUMN);
  if (OrbPlayer == PLAYER_BLACK)
    DrawImage(origin.x, origin.y, BlackOrbImage, 1);
  else if (OrbPlayer == PLAYER_WHITE)
    DrawImage(origin.x, origin.y, WhiteOrbImage, 1);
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

void DrawMarkOn(CellPlace cell, int image) {
  ScreenPoint origin = CellOrigin(cell.row, cell.column);
  DrawImage(origin.x, origin.y, image, 1);
}

// The marks on their cells, the pass notice over them all.
void DrawAids() {
  for (CellPlace cell : SceneAids.legalMoves) DrawMarkOn(cell, LegalMarkImage);
  if (SceneAids.lastMove) DrawMarkOn(*SceneAids.lastMove, LastMoveMarkImage);
  if (SceneAids.hint) DrawMarkOn(*SceneAids.hint, HintMarkImage);
  if (SceneAids.cursor) DrawMarkOn(*SceneAids.cursor, CursorMarkImage);
  if (SceneAids.passedPlayer != 0) {
    int notice = SceneAids.passedPlayer == PLAYER_BLACK ? BlackPassesImage : WhitePassesImage;
    DrawImage(NOTICE_X, NOTICE_Y, notice, 1);
  }
  if (SceneAids.saving != SavingNotice::None) {
    int notice =
        SceneAids.saving == SavingNotice::Failing ? SavingFailsImage : SavingWorksAgainImage;
    DrawImage(SAVING_NOTICE_X, SAVING_NOTICE_Y, notice, 1);
  }
  if (SceneAids.keysShown) DrawKeysOverlay();
}

// The list of keys' top-left corner: in the middle of the screen.
enum { KEYS_X = (SCREEN_WIDTH - 440) / 2, KEYS_Y = (SCREEN_HEIGHT - 372) / 2 };

}  // namespace

void DrawKeysOverlay() {
  DrawImage(KEYS_X, KEYS_Y, KeysImage, 1);
}

ScreenPoint CellOrigin(int row, int column) {
  int fromMiddle = row < TURN_ROW ? TURN_ROW - row : row - TURN_ROW;
  return {BOARD_LEFT + ROW_STEP_X * row,
          BOARD_TOP + FILE_DROP_Y * fromMiddle + COLUMN_STEP_Y * column};
}

void ShowMatch(const Match& match) {
  SceneStones = match.Position();
  OrbPlayer = match.ToMove();
  ShownBlackCount = match.Count(PLAYER_BLACK);
  ShownWhiteCount = match.Count(PLAYER_WHITE);
}

void ShowStones(const Board& stones) {
  SceneStones = stones;
}

void ResetScene() {
  SceneStones = EmptyBoard();
  OrbPlayer = PLAYER_BLACK;
  ShownBlackCount = 0.0;
  ShownWhiteCount = 0.0;
  SceneAids = BoardAids();
}

void DrawBoardScene() {
  ClearScreen();
  DrawBackdrop();
  DrawStones();
  DrawTurnOrb();
  DrawScoreBar(ShownBlackCount, ShownWhiteCount);
  DrawCount(static_cast<int>(ShownBlackCount));
  DrawCount(static_cast<int>(ShownWhiteCount));
  DropEndedAids();
  DrawAids();
}

void DrawCount(int value) {
  if (value < 0) return;  // counts are never negative; a digit cell needs one
  if (value == ShownBlackCount) DrawDigitsAt(BLACK_COUNT_X, value);
  if (value == ShownWhiteCount) DrawDigitsAt(WHITE_COUNT_X, value);
}

void DrawBarHighlight(int alpha) {
  DrawImageAtAlpha(HIGHLIGHT_X, HIGHLIGHT_Y, BarHighlightImage, 1, alpha);
}

void ShowBoardFrame() {
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  PresentFrame();
}

int MsUntilAnAidEnds() {
  int end = WAIT_NO_LIMIT;
  auto take = [&end](bool showing, int endMs) {
    if (showing && (end == WAIT_NO_LIMIT || endMs < end)) end = endMs;
  };
  take(SceneAids.hint.has_value(), SceneAids.hintEndMs);
  take(SceneAids.passedPlayer != 0, SceneAids.noticeEndMs);
  take(SceneAids.saving != SavingNotice::None, SceneAids.savingEndMs);
  if (end == WAIT_NO_LIMIT) return WAIT_NO_LIMIT;
  return std::max(end - GetNowMilliseconds(), 0);
}

bool DropEndedAids() {
  // No look at the clock while nothing timed shows.
  if (!SceneAids.hint && SceneAids.passedPlayer == 0 && SceneAids.saving == SavingNotice::None)
    return false;
  int now = GetNowMilliseconds();
  bool dropped = false;
  if (SceneAids.hint && now >= SceneAids.hintEndMs) {
    SceneAids.hint.reset();
    dropped = true;
  }
  if (SceneAids.passedPlayer != 0 && now >= SceneAids.noticeEndMs) {
    SceneAids.passedPlayer = 0;
    dropped = true;
  }
  if (SceneAids.saving != SavingNotice::None && now >= SceneAids.savingEndMs) {
    SceneAids.saving = SavingNotice::None;
    dropped = true;
  }
  return dropped;
}
