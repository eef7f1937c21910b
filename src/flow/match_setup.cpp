// Match setup: the side choice against the computer, then a fresh match.
#include "board/board.h"
#include "flow/choice.h"
#include "flow/keeping.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "match/match.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

int SideChoicePreviousButtons = 0;

namespace {

// Regions of the side-choice screen. The keyboard's focus has one more
// stop, the level control in the strip, which the mouse finds as the strip.
enum { REGION_STRIP = 0, REGION_BLACK = 1, REGION_RANDOM = 2, REGION_WHITE = 3, LEVEL_FOCUS = 4 };

// Black's side is the upper left of the picture and a step below it; the
// random choice is the box right of that step; the bottom strip lies under
// them all. White takes everything else.
const Area BLACK_UPPER = {0, 0, 320, 331};
const Area BLACK_STEP = {0, 332, 192, 420};
const Area BOTTOM_STRIP = {0, 421, 640, 480};
const Area RANDOM_BOX = {193, 332, 446, 420};

// Tested in this order; everything no other region claims, off-screen
// positions included, is white.
int RegionAt(int x, int y) {
  if (Holds(BLACK_UPPER, x, y) || Holds(BLACK_STEP, x, y)) return REGION_BLACK;
  if (Holds(BOTTOM_STRIP, x, y)) return REGION_STRIP;
  if (Holds(RANDOM_BOX, x, y)) return REGION_RANDOM;
  return REGION_WHITE;
}

// Filled bars (right and bottom edges exclusive) outlining black's and white's sides.
struct Box {
  int x1, y1, x2, y2;
};

const Box BLACK_FRAME[] = {{0, 0, 4, 420},     {0, 0, 320, 4},       {0, 416, 192, 420},
                           {316, 0, 320, 331}, {188, 327, 320, 331}, {188, 327, 192, 420}};
const Box WHITE_FRAME[] = {{321, 0, 325, 331},   {321, 327, 451, 331}, {447, 332, 451, 420},
                           {447, 416, 640, 420}, {321, 0, 640, 4},     {636, 0, 640, 420}};
// The random box, and the level control when the keyboard's focus is on
// it, are outlined by this many nested one-pixel borders.
enum { RANDOM_FRAME_LINES = 5 };
const Area LEVEL_CONTROL = {434, 428, 627, 471};

void DrawNestedFrame(const Area& area, unsigned color) {
  for (int i = 0; i < RANDOM_FRAME_LINES; ++i)
    DrawRectangle(area.left + i, area.top + i, area.right - i, area.bottom - i, color, 0);
}

void DrawRegionFrame(int region) {
  unsigned green = MakeColor(0, 255, 0);
  if (region == REGION_BLACK)
    for (const Box& box : BLACK_FRAME) DrawRectangle(box.x1, box.y1, box.x2, box.y2, green, 1);
  if (region == REGION_WHITE)
    for (const Box& box : WHITE_FRAME) DrawRectangle(box.x1, box.y1, box.x2, box.y2, green, 1);
  if (region == REGION_RANDOM) DrawNestedFrame(RANDOM_BOX, green);
  if (region == LEVEL_FOCUS) DrawNestedFrame(LEVEL_CONTROL, green);
}

// The level control's place in the bottom strip: the picture leaves a slot
// there, and the name of the level chosen is drawn into it.
enum { LEVEL_NAME_X = 441, LEVEL_NAME_Y = 434 };

// The name of each level, in ComputerLevel's order.
int* const LEVEL_NAME_IMAGES[] = {&LevelClassicImage, &LevelCasualImage, &LevelSteadyImage,
                                  &LevelSharpImage,   &LevelStrongImage, &LevelMasterImage};
static_assert(sizeof LEVEL_NAME_IMAGES / sizeof LEVEL_NAME_IMAGES[0] == LEVEL_COUNT,
              "a name picture for every level");

// The picture with the current level's name in the strip.
void DrawChoicePicture() {
  ClearScreen();
  DrawImage(0, 0, ChoiceImage, 0);
  DrawImage(LEVEL_NAME_X, LEVEL_NAME_Y, *LEVEL_NAME_IMAGES[static_cast<int>(GameSettings.level)],
            1);
}

// A click on the strip moves to the next level, for this run and the next ones.
void ChangeLevel() {
  SetComputerLevel(NextLevel(GameSettings.level));
  PlaySoundEffect("sound/on.eff", PLAY_BACKGROUND);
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

// Where each side's stone lies on the picture.
const Box BLACK_STONE = {127, 205, 190, 268};
const Box WHITE_STONE = {452, 203, 515, 266};
enum { ZOOM_FRAMES = 32 };

// The taken side's stone grows from its place on the picture past the screen's
// edges, by i² pixels on every side in frame i.
void ZoomStone(int side) {
  const Box& stone = side == PLAYER_BLACK ? BLACK_STONE : WHITE_STONE;
  int image = side == PLAYER_BLACK ? BlackStoneImage : WhiteStoneImage;
  RunTimedFrames(0, 1, ZOOM_FRAMES - 1, [&](int i) {
    int g = i * i;
    DrawChoicePicture();
    DrawImageStretched(stone.x1 - g, stone.y1 - g, stone.x2 + g, stone.y2 + g, image, 1);
  });
}

// Lays the side's colour over whatever the back buffer holds, without redrawing,
// so that the last frame is the solid colour the match fades in from.
void FadeOutToSide(int side) {
  int plate = side == PLAYER_BLACK ? TotalBlackImage : TotalWhiteImage;
  RunTimedFrames(45, 30, 255, [plate](int alpha) { DrawImageAtAlpha(0, 0, plate, 0, alpha); });
}

// The choosing loop: the side taken, or 0 when the screen ended without one.
// The frame of the click still plays its hover sound and stores its buttons.
int ChooseSide() {
  ChoiceScreen screen;
  screen.spotAt = RegionAt;
  screen.drawWaiting = [](int region) {
    DrawChoicePicture();
    DrawRegionFrame(region);
  };
  screen.choiceIn = [](int clicked) {
    if (clicked == REGION_STRIP || clicked == LEVEL_FOCUS) ChangeLevel();
    return SideTakenIn(clicked);
  };
  screen.confirm = [](int side) {
    PlaySoundEffect("sound/menu.eff", PLAY_BACKGROUND);
    ZoomStone(side);
    FadeOutToSide(side);
  };
  screen.hoverSound = HoverSound::OnEveryMove;
  screen.spotBefore = REGION_STRIP;
  screen.previousButtons = &SideChoicePreviousButtons;
  screen.choiceFrameCompletes = true;
  screen.focusOrder = {REGION_BLACK, REGION_RANDOM, REGION_WHITE, LEVEL_FOCUS};
  return WaitForChoice(screen);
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

static_assert(sizeof SCENE_SETS / sizeof SCENE_SETS[0] == MatchRecord::SCENE_SET_COUNT,
              "a record names every scene set");

}  // namespace

// Refilling the slots releases the previous match's images.
void ShowSceneSet(int sceneSet) {
  const SceneSet& set = SCENE_SETS[sceneSet];
  RefillImageSlot(&BackgroundImage, set.background);
  RefillImageSlot(&BoardOverlayImage, set.boardOverlay);
  PlayMusicFile(set.music, PLAY_LOOP);
}

void SetUpMatch(Mode mode, int seats) {
  if (mode == Mode::Humans)
    seats = SEAT_HUMANS;
  else if (seats == SEATS_TO_CHOOSE)
    seats = RunSideChoice();
  int sceneSet = RandomUpTo(MatchRecord::SCENE_SET_COUNT - 1);
  ShowSceneSet(sceneSet);
  // The new match replaces the kept one at its first ply.
  MatchToResume.reset();
  StartKeepingMatch(seats, sceneSet);
  RunMatch(Match(), seats);
}

void ResumeMatch() {
  if (!MatchToResume) {
    RequestScreen({Screen::Title});
    return;
  }
  const MatchRecord record = *MatchToResume;
  MatchToResume.reset();
  int seats = SeatsOf(record);
  RememberedMode = seats == SEAT_HUMANS ? Mode::Humans : Mode::Computer;
  // The level it was played at, for this run only.
  if (seats != SEAT_HUMANS) GameSettings.level = record.level;
  ShowSceneSet(record.sceneSet);
  StartKeepingMatch(seats, record.sceneSet, record.id);
  RunMatch(ReplayRecord(record), seats);
}
