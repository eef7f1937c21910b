// Features of a position and their weighted sum.
#include "engine/evaluation.h"

namespace engine {

namespace {

constexpr int CORNER_CELLS[6][2] = {{0, 0}, {0, 4}, {4, 0}, {4, 8}, {8, 0}, {8, 4}};
constexpr int MIDPOINT_CELLS[6][2] = {{0, 2}, {2, 0}, {2, 6}, {6, 0}, {6, 6}, {8, 2}};

// Hex distance from the centre, in the bit layout's (row, q) coordinates.
constexpr int DistanceFromCentre(int index) {
  int dr = index / BIT_STRIDE - 4;
  int dq = index % BIT_STRIDE - 4;
  int ds = dr + dq;
  // The absolute offsets add up to twice the number of steps. Row 0, column 0 is bit 4: dr = -4,
  // dq = 0, ds = -4, so (4 + 0 + 4) / 2 = 4, the edge.
  return ((dr < 0 ? -dr : dr) + (dq < 0 ? -dq : dq) + (ds < 0 ? -ds : ds)) / 2;
}

constexpr Bits Ring(int distance) {
  Bits ring = 0;
  for (int index : CELL_BIT)
    if (DistanceFromCentre(index) == distance) ring |= Bit(index);
  return ring;
}

constexpr Bits EDGE = Ring(4);

// Each corner's neighbours are two edge cells and one cell inside the edge: bit 4 has 5 and 13 on
// the edge and 14 inside.
struct CornerMasks {
  Bits corner[6] = {};
  Bits edgeNext[6] = {};
  Bits innerNext[6] = {};
  Bits all = 0;
};

constexpr CornerMasks CORNERS = [] {
  CornerMasks masks;
  for (int k = 0; k < 6; ++k) {
    Bits corner = Bit(BitIndex(CORNER_CELLS[k][0], CORNER_CELLS[k][1]));
    masks.corner[k] = corner;
    masks.edgeNext[k] = Neighbours(corner) & EDGE;
    masks.innerNext[k] = Neighbours(corner) & ~EDGE;
    masks.all |= corner;
  }
  return masks;
}();

constexpr Bits MIDPOINTS = [] {
  Bits cells = 0;
  for (const auto& cell : MIDPOINT_CELLS) cells |= Bit(BitIndex(cell[0], cell[1]));
  return cells;
}();

constexpr Bits INNER_NEXT_ALL = [] {
  Bits cells = 0;
  for (Bits inner : CORNERS.innerNext) cells |= inner;
  return cells;
}();

constexpr Bits RING_1 = Ring(1);
constexpr Bits RING_2 = Ring(2);
// The inner corner neighbours also lie at distance 3; cutting them leaves 12 of the 18 cells, so
// no stone counts in both features.
constexpr Bits RING_3 = Ring(3) & ~INNER_NEXT_ALL;

// Cells whose neighbour in the direction of shift S is off the board.
template <int S>
constexpr Bits OFF_BOARD_BEYOND = HEXAGON & ~Shift<-S>(HEXAGON);

// Cells from which every cell up to the board's edge in the direction S is occupied.
template <int S>
Bits FilledToEdge(Bits occupied) {
  Bits filled = occupied & OFF_BOARD_BEYOND<S>;
  // Bit i joins when bit i + S is already in and i is occupied. A line has at most nine cells and
  // the seed holds the last, so eight steps reach the far end.
  for (int step = 0; step < 8; ++step) filled |= occupied & Shift<-S>(filled);
  return filled;
}

// One axis's share of stability: the whole line is full, or a neighbour along
// the axis is off the board or already stable.
template <int S>
Bits HeldOnAxis(Bits full, Bits stable) {
  return full | OFF_BOARD_BEYOND<S> | OFF_BOARD_BEYOND<-S> | Shift<-S>(stable) | Shift<S>(stable);
}

int Difference(Bits mover, Bits opponent, Bits cells) {
  return PopCount(mover & cells) - PopCount(opponent & cells);
}

}  // namespace

// Starts from no stable stones and repeats until a pass adds none; the set only grows, so the loop
// ends. A corner stone is held on all three axes in the first pass, and a stone of the same side
// next to it on the edge by the second.
Bits StableStones(Bits stones, Bits occupied) {
  // A cell filled towards both edges lies on a line without an empty cell, where no further stone
  // can be played.
  Bits fullVertical = FilledToEdge<1>(occupied) & FilledToEdge<-1>(occupied);
  Bits fullFalling = FilledToEdge<10>(occupied) & FilledToEdge<-10>(occupied);
  Bits fullRising = FilledToEdge<9>(occupied) & FilledToEdge<-9>(occupied);
  Bits stable = 0;
  for (;;) {
    Bits next = stones & HeldOnAxis<1>(fullVertical, stable) & HeldOnAxis<10>(fullFalling, stable) &
                HeldOnAxis<9>(fullRising, stable);
    if (next == stable) return stable;
    stable = next;
  }
}

void ExtractFeatures(const Position& position, FeatureVector features) {
  Bits mover = position.mover;
  Bits opponent = position.opponent;
  Bits empty = position.Empty();
  features[FEATURE_CORNERS] = Difference(mover, opponent, CORNERS.all);
  int edgeNext = 0, innerNext = 0;
  for (int k = 0; k < 6; ++k) {
    // Once a corner is taken, its neighbours add nothing to these two features.
    if (!(empty & CORNERS.corner[k])) continue;
    edgeNext += Difference(mover, opponent, CORNERS.edgeNext[k]);
    innerNext += Difference(mover, opponent, CORNERS.innerNext[k]);
  }
  features[FEATURE_EDGE_NEXT] = edgeNext;
  features[FEATURE_INNER_NEXT] = innerNext;
  features[FEATURE_MIDPOINTS] = Difference(mover, opponent, MIDPOINTS);
  features[FEATURE_RING_1] = Difference(mover, opponent, RING_1);
  features[FEATURE_RING_2] = Difference(mover, opponent, RING_2);
  features[FEATURE_RING_3] = Difference(mover, opponent, RING_3);
  features[FEATURE_MOBILITY] =
      PopCount(LegalMoves(mover, opponent)) - PopCount(LegalMoves(opponent, mover));
  // The opponent's stones come first here: empty cells beside them count for the mover.
  features[FEATURE_POTENTIAL] =
      PopCount(Neighbours(opponent) & empty) - PopCount(Neighbours(mover) & empty);
  Bits besideEmpty = Neighbours(empty);
  features[FEATURE_FRONTIER] = Difference(mover, opponent, besideEmpty);
  // No stone is ever played on the centre, so without this bit the lines through it would never be
  // full.
  Bits occupied = mover | opponent | CENTRE;
  features[FEATURE_STABLE] =
      PopCount(StableStones(mover, occupied)) - PopCount(StableStones(opponent, occupied));
  features[FEATURE_STONES] = PopCount(mover) - PopCount(opponent);
  features[FEATURE_PARITY] = (position.EmptyCount() & 1) ? 1 : -1;
}

// Parity keeps its sign when the sides swap while the other features change theirs, so the passed
// position need not score the exact negative.
int Evaluate(const Position& position) {
  FeatureVector features;
  ExtractFeatures(position, features);
  // With 54 cells empty, as at the start, the stage is (54 - 1) / 6 = 8.
  const int* weights = EVALUATION_WEIGHTS[StageOf(position.EmptyCount())];
  long sum = 0;
  for (int f = 0; f < FEATURE_COUNT; ++f) sum += static_cast<long>(weights[f]) * features[f];
  int score = static_cast<int>(sum);
  if (score > EVAL_LIMIT) return EVAL_LIMIT;
  if (score < -EVAL_LIMIT) return -EVAL_LIMIT;
  return score;
}

}  // namespace engine
