// Match setup: the side choice against the computer, then a fresh match.
#include "board/board.h"
#include "flow/choice.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

// Regions of the side-choice screen.
enum { REGION_STRIP = 0, REGION_BLACK = 1, REGION_RANDOM = 2, REGION_WHITE = 3 };

// Tested in this order; everything no other region claims, off-screen
// positions included, is white.
int RegionAt(int x, int y) {
  if ((Within(x, 0, 320) && Within(y, 0, 331)) || (Within(x, 0, 192) && Within(y, 332, 420)))
    return REGION_BLACK;
  if (Within(x, 0, 640) && Within(y, 421, 480)) return REGION_STRIP;
  if (Within(x, 193, 446) && Within(y, 332, 420)) return REGION_RANDOM;
  return REGION_WHITE;
}

struct Box {
  int x1, y1, x2, y2;
};

const Box BLACK_FRAME[] = {{0, 0, 4, 420},     {0, 0, 320, 4},       {0, 416, 192, 420},
                           {316, 0, 320, 331}, {188, 327, 320, 331}, {188, 327, 192, 420}};
const Box WHITE_FRAME[] = {{321, 0, 325, 331},   {321, 327, 451, 331}, {447, 332, 451, 420},
                           {447, 416, 640, 420}, {321, 0, 640, 4},     {636, 0, 640, 420}};

void DrawRegionFrame(int region) {
  unsigned green = MakeColor(0, 255, 0);
  if (region == REGION_BLACK)
    for (const Box& box : BLACK_FRAME) DrawRectangle(box.x1, box.y1, box.x2, box.y2, green, 1);
  if (region == REGION_WHITE)
    for (const Box& box : WHITE_FRAME) DrawRectangle(box.x1, box.y1, box.x2, box.y2, green, 1);
  if (region == REGION_RANDOM)
    for (int i = 0; i <= 4; ++i) DrawRectangle(193 + i, 332 + i, 446 - i, 420 - i, green, 0);
}

void DrawChoicePicture() {
  ClearScreen();
  DrawImage(0, 0, ChoiceImage, 0);
}

// The side a click in region takes: a player id, or 0 for none.
int SideTakenIn(int region) {
  switch (region) {
    case REGION_BLACK:
      return PLAYER_BLACK;
    case REGION_WHITE:
      return PLAYER_WHITE;
    case REGION_RANDOM:
      return 1 + RandomUpTo(1);
    default:
      return 0;
  }
}

// The taken side's stone grows from its place on the picture past the screen's edges.
void ZoomStone(int side) {
  RunTimedFrames(0, 1, 31, [side](int i) {
    int g = i * i;
    DrawChoicePicture();
    if (side == PLAYER_BLACK)
      DrawImageStretched(127 - g, 205 - g, 190 + g, 268 + g, BlackStoneImage, 1);
    else
      DrawImageStretched(452 - g, 203 - g, 515 + g, 266 + g, WhiteStoneImage, 1);
  });
}

// Lays the side's colour over whatever the back buffer holds, without redrawing,
// so that the last frame is the solid colour the match fades in from.
void FadeOutToSide(int side) {
  int plate = side == PLAYER_BLACK ? TotalBlackImage : TotalWhiteImage;
  RunTimedFrames(45, 30, 255, [plate](int alpha) { DrawImageAtAlpha(0, 0, plate, 0, alpha); });
}

// The choosing loop: the side taken, or 0 when the screen ended without one.
int ChooseSide() {
  int previousRegion = REGION_STRIP;
  for (;;) {
    if (!LoopMayGoOn()) return 0;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    DrawChoicePicture();
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    int region = RegionAt(x, y);
    DrawRegionFrame(region);
    PresentFrame();

    int buttons = GetMouseButtons();
    int side = 0;
    if (NewlyPressed(buttons, SideChoicePreviousButtons, MOUSE_LEFT)) {
      GetMousePosition(&x, &y);
      side = SideTakenIn(RegionAt(x, y));
    }
    if (side) {
      PlaySoundEffect("sound/menu.eff", PLAY_BACKGROUND);
      ZoomStone(side);
      FadeOutToSide(side);
    }
    if (region != previousRegion) PlaySoundEffect("sound/on.eff", PLAY_BACKGROUND);
    previousRegion = region;
    SideChoicePreviousButtons = buttons;
    if (side) return side;
  }
}

// The side-choice screen against the computer: the seats it leads to.
int RunSideChoice() {
  RunTimedFrames(240, -10, 0, [](int alpha) {
    DrawChoicePicture();
    DrawImageAtAlpha(0, 0, TotalBlackImage, 0, alpha);
  });
  switch (ChooseSide()) {
    case PLAYER_BLACK:
      return SEAT_HUMAN_BLACK;
    case PLAYER_WHITE:
      return SEAT_HUMAN_WHITE;
    default:
      return SEAT_HUMANS;  // the program is closing: the match ends at once
  }
}

struct SceneSet {
  const char* background;
  const char* boardOverlay;
  const char* music;
};

const SceneSet SCENE_SETS[] = {
    {"image/back00.img", "image/back00m.img", "sound/00.bgm"},
    {"image/back01.img", "image/back01m.img", "sound/01.bgm"},
    {"image/back02.img", "image/back02m.img", "sound/02.bgm"},
    {"image/back03.img", "image/back03m.img", "sound/03.bgm"},
};

// Refilling the slots releases the previous match's images.
void PickSceneSet() {
  const SceneSet& set = SCENE_SETS[RandomUpTo(3)];
  RefillImageSlot(&BackgroundImage, set.background);
  RefillImageSlot(&BoardOverlayImage, set.boardOverlay);
  PlayMusicFile(set.music, PLAY_LOOP);
}

}  // namespace

void SetUpMatch(Mode mode) {
  int seats = mode == Mode::Computer ? RunSideChoice() : SEAT_HUMANS;
  ResetBoard();
  ResetStoneCounters();
  PickSceneSet();
  RunMatch(PLAYER_BLACK, seats);
}
