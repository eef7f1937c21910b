// The two animations of a move. Every frame redraws the whole scene with the
// green bar highlight, whose alpha rises by 18 a frame over the move's 15 frames.
#include "view/animation.h"

#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

enum { DROP_IN_FRAMES = 8, FLIP_FRAMES = 7 };
enum { DROP_IN_FIRST_BAR_ALPHA = 3, FLIP_FIRST_BAR_ALPHA = 147, BAR_ALPHA_STEP = 18 };

// Half the side of a turning stone's square: it swells and settles again.
const int FLIP_HALF_SIDE[FLIP_FRAMES] = {17, 18, 20, 23, 20, 18, 17};
// Picture of a stone turning black (wb0, wb1, wb2); one turning white runs backwards.
const int FLIP_STAGE_TO_BLACK[FLIP_FRAMES] = {0, 0, 1, 1, 1, 2, 2};
int* const TURNING_STONE_IMAGES[3] = {&TurningStoneImage0, &TurningStoneImage1,
                                      &TurningStoneImage2};

int StoneImageOf(int player) {
  return player == PLAYER_BLACK ? BlackStoneImage : WhiteStoneImage;
}

// The stone, 3·(7 − k)² pixels larger on every side than its box, shrinks onto it.
void DrawDroppingStone(int row, int column, int player, int frame) {
  ScreenPoint origin = CellOrigin(row, column);
  int spread = 3 * (DROP_IN_FRAMES - 1 - frame) * (DROP_IN_FRAMES - 1 - frame);
  SetBlendMode(BLEND_ALPHA, 30 * (frame + 1));
  DrawImageStretched(origin.x - spread, origin.y - spread, origin.x + STONE_BOX + spread,
                     origin.y + STONE_BOX + spread, StoneImageOf(player), 1);
  SetBlendMode(BLEND_NONE, 0);
}

// The turned stones, in row order.
void DrawTurningStones(const std::vector<CellPlace>& turned, int player, int frame) {
  int half = FLIP_HALF_SIDE[frame];
  int stage = FLIP_STAGE_TO_BLACK[frame];
  if (player == PLAYER_WHITE) stage = 2 - stage;
  for (CellPlace cell : turned) {
    ScreenPoint origin = CellOrigin(cell.row, cell.column);
    int centreX = origin.x + STONE_BOX / 2;
    int centreY = origin.y + STONE_BOX / 2;
    DrawImageStretched(centreX - half, centreY - half, centreX + half, centreY + half,
                       *TURNING_STONE_IMAGES[stage], 1);
  }
}

}  // namespace

void PlayMoveAnimation(const PlyResult& result) {
  const Ply& move = result.ply;
  // The cell is still empty on the scene: the dropping stone is the only
  // picture drawn on it.
  PlayDropInAnimation(move.row, move.column, move.player);
  // While they turn, the stones are drawn only by the flip.
  Board stones = SceneStones;
  stones.At(move.row, move.column) = move.player;
  for (CellPlace cell : result.turned) stones.At(cell.row, cell.column) = CELL_EMPTY;
  ShowStones(stones);
  PlayFlipAnimation(result.turned, move.player);
}

void PlayDropInAnimation(int row, int column, int player) {
  PlaySoundEffect("sound/reverse.eff", PLAY_BACKGROUND);
  RunTimedFrames(0, 1, DROP_IN_FRAMES - 1, [&](int frame) {
    DrawBoardScene();
    DrawBarHighlight(DROP_IN_FIRST_BAR_ALPHA + BAR_ALPHA_STEP * frame);
    DrawDroppingStone(row, column, player, frame);
  });
}

void PlayFlipAnimation(const std::vector<CellPlace>& turned, int player) {
  RunTimedFrames(0, 1, FLIP_FRAMES - 1, [&](int frame) {
    DrawBoardScene();
    DrawBarHighlight(FLIP_FIRST_BAR_ALPHA + BAR_ALPHA_STEP * frame);
    DrawTurningStones(turned, player, frame);
  });
}
