// The two animations of a move. Every frame redraws the whole scene with the
// green bar highlight, whose alpha rises by 18 a frame over the move's 15 frames.
#include "view/animation.h"

#include "board/board.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

enum { DROP_IN_FRAMES = 8, FLIP_FRAMES = 7, FRAME_WAIT_MS = 30, CELL_SIZE = 32 };
enum { DROP_IN_FIRST_BAR_ALPHA = 3, FLIP_FIRST_BAR_ALPHA = 147, BAR_ALPHA_STEP = 18 };

// Half the side of a turning stone's square: it swells and settles again.
const int FLIP_HALF_SIDE[FLIP_FRAMES] = {17, 18, 20, 23, 20, 18, 17};
// Picture of a stone turning black (wb0, wb1, wb2); one turning white runs backwards.
const int FLIP_STAGE_TO_BLACK[FLIP_FRAMES] = {0, 0, 1, 1, 1, 2, 2};

int StoneImageOf(int player) {
  return player == PLAYER_BLACK ? BlackStoneImage : WhiteStoneImage;
}

// The stone, 3·(7 − k)² pixels larger on every side than its box, shrinks onto it.
void DrawDroppingStone(int row, int column, int player, int frame) {
  ScreenPoint origin = CellOrigin(row, column);
  int spread = 3 * (DROP_IN_FRAMES - 1 - frame) * (DROP_IN_FRAMES - 1 - frame);
  SetBlendMode(BLEND_ALPHA, 30 * (frame + 1));
  DrawImageStretched(origin.x - spread, origin.y - spread, origin.x + CELL_SIZE + spread,
                     origin.y + CELL_SIZE + spread, StoneImageOf(player), 1);
}

void DrawTurningStones(int frame) {
  int half = FLIP_HALF_SIDE[frame];
  for (int row = 0; row < BOARD_SIZE; ++row) {
    for (int column = 0; column < RowLength(row); ++column) {
      std::int32_t code = Cell(row, column);
      if (code != CELL_TO_BLACK && code != CELL_TO_WHITE) continue;
      int stage = FLIP_STAGE_TO_BLACK[frame];
      if (code == CELL_TO_WHITE) stage = 2 - stage;
      ScreenPoint origin = CellOrigin(row, column);
      int centreX = origin.x + CELL_SIZE / 2;
      int centreY = origin.y + CELL_SIZE / 2;
      DrawImageStretched(centreX - half, centreY - half, centreX + half, centreY + half,
                         TurningStoneImages[stage], 1);
    }
  }
}

}  // namespace

void PlayDropInAnimation(int row, int column, int player) {
  PlaySoundEffect("sound/reverse.eff", PLAY_BACKGROUND);
  for (int frame = 0; frame < DROP_IN_FRAMES; ++frame) {
    if (ProcessMessage() == -1) return;
    DrawSceneWithBarHighlight(DROP_IN_FIRST_BAR_ALPHA + BAR_ALPHA_STEP * frame);
    DrawDroppingStone(row, column, player, frame);
    PresentFrame();
    WaitMilliseconds(FRAME_WAIT_MS);
    SetBlendMode(BLEND_NONE, 0);
  }
}

void PlayFlipAnimation() {
  for (int frame = 0; frame < FLIP_FRAMES; ++frame) {
    if (ProcessMessage() == -1) return;
    DrawSceneWithBarHighlight(FLIP_FIRST_BAR_ALPHA + BAR_ALPHA_STEP * frame);
    DrawTurningStones(frame);
    PresentFrame();
    WaitMilliseconds(FRAME_WAIT_MS);
  }
}
