// The evaluation: a weighted sum of features of the position, seen from the
// side to move, with one set of weights per stage of the match. The weights
// are fitted by tools/engine/tune (see tools/engine/README.md) and kept in
// weights.cpp.
#pragma once

#include "engine/bitboard.h"

namespace engine {

// Every feature is the mover's figure minus the opponent's, except parity.
enum Feature {
  FEATURE_CORNERS,     // the six corners
  FEATURE_EDGE_NEXT,   // edge cells beside an empty corner
  FEATURE_INNER_NEXT,  // the inner cell beside an empty corner
  FEATURE_MIDPOINTS,   // the middle cell of each side
  FEATURE_RING_1,      // the six cells around the centre
  FEATURE_RING_2,      // the twelve cells of the next ring
  FEATURE_RING_3,      // the ring inside the edge, inner corner cells left out
  FEATURE_MOBILITY,    // legal moves
  FEATURE_POTENTIAL,   // empty cells beside the other side's stones
  FEATURE_FRONTIER,    // stones beside an empty cell
  FEATURE_STABLE,      // stones that can never turn
  FEATURE_STONES,      // all stones
  FEATURE_PARITY,      // +1 when an odd number of cells is empty, else -1
  FEATURE_COUNT
};

enum { STAGE_COUNT = 10 };

// Scores are hundredths of a stone; a finished match scores WIN_SCORE plus
// the stone difference, so any win outranks any estimate.
enum { STONE_SCORE = 100, WIN_SCORE = 10000, EVAL_LIMIT = 9000 };

using FeatureVector = int[FEATURE_COUNT];

// The stage a number of empty cells (1 to 60) falls into.
inline int StageOf(int empties) {
  int stage = (empties - 1) / 6;
  return stage < 0 ? 0 : (stage >= STAGE_COUNT ? STAGE_COUNT - 1 : stage);
}

void ExtractFeatures(const Position& position, FeatureVector features);
// Stones of `stones` that no move can ever turn (occupied = every stone and the centre).
Bits StableStones(Bits stones, Bits occupied);
int Evaluate(const Position& position);

extern const int EVALUATION_WEIGHTS[STAGE_COUNT][FEATURE_COUNT];

}  // namespace engine
