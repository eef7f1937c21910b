// The final stone difference by plain alpha-beta to the end: no table, no
// ordering, nothing shared with the engine's solver but the move generator,
// so that the solver's and the levels' exact results are counted apart.
#pragma once

#include <algorithm>

#include "engine/bitboard.h"

// The mover's final stone difference under best play from both sides, within
// the window (alpha, beta): exact inside it, a bound outside.
inline int PlainFinalDifference(const engine::Position& position, int alpha, int beta) {
  engine::Bits moves = engine::LegalMoves(position);
  if (!moves) {
    engine::Position passed = engine::Pass(position);
    if (!engine::LegalMoves(passed)) return position.StoneDifference();
    return -PlainFinalDifference(passed, -beta, -alpha);
  }
  for (; moves && alpha < beta; moves &= moves - 1) {
    engine::Position child = engine::PlayMove(position, engine::LowestBit(moves));
    alpha = std::max(alpha, -PlainFinalDifference(child, -beta, -alpha));
  }
  return alpha;
}
