// Move generation and flipping by shifts of the cell sets.
#include "engine/bitboard.h"

namespace engine {

namespace {

// The moves of one direction: runs of opponent stones that start next to a
// mover's stone and end next to an empty cell. A line holds at most seven
// opponent stones between two cells of its nine; the run grows by doubling
// (1 + 1 + 2 + 4 cells), so three steps reach that far.
template <int S>
inline Bits MovesAlong(Bits mover, Bits opponent, Bits empty) {
  Bits run = Shift<S>(mover) & opponent;
  run |= opponent & Shift<S>(run);
  Bits chain = opponent & Shift<S>(opponent);  // opponent stones after an opponent stone
  run |= chain & Shift<2 * S>(run);
  chain &= Shift<2 * S>(chain);  // ... after three of them
  run |= chain & Shift<4 * S>(run);
  return Shift<S>(run) & empty;
}

// Per cell, the cells beyond it in each direction up to the board's edge and
// the first of them; per bit, every bit below it.
struct RayTable {
  Bits ray[BIT_ROOM][6] = {};
  Bits next[BIT_ROOM][6] = {};
  Bits below[BIT_ROOM + 1] = {};
};

constexpr RayTable RAYS = [] {
  RayTable table;
  for (int index : CELL_BIT)
    for (int d = 0; d < 6; ++d) {
      int length = 0;
      for (int next = index + DIRECTION_SHIFT[d];
           next >= 0 && next < BIT_ROOM && (HEXAGON & Bit(next)); next += DIRECTION_SHIFT[d]) {
        table.ray[index][d] |= Bit(next);
        ++length;
      }
      // A ray of one cell turns nothing: no first cell to look at.
      if (length > 1) table.next[index][d] = Bit(index + DIRECTION_SHIFT[d]);
    }
  for (int index = 1; index <= BIT_ROOM; ++index)
    table.below[index] = Bit(index - 1) | table.below[index - 1];
  return table;
}();

inline int HighestBit(Bits bits) {
  auto high = static_cast<std::uint64_t>(bits >> 64);
  if (high) return 127 - __builtin_clzll(high);
  return 63 - __builtin_clzll(static_cast<std::uint64_t>(bits));
}

// The stones turned along a ray that runs towards higher bits: the opponent
// stones before the first cell that is not the opponent's, when that cell is
// the mover's. No loop, so no guessing how far a line runs.
inline Bits FlipsUp(Bits ray, Bits own, Bits opponent) {
  Bits stop = ray & ~opponent;
  Bits first = stop & (~stop + 1);
  return (first & own) ? ray & (first - 1) : 0;
}

// The same along a ray towards lower bits: the first stop is the highest one.
inline Bits FlipsDown(Bits ray, Bits own, Bits opponent) {
  Bits stop = ray & ~opponent;
  if (!stop) return 0;
  int first = HighestBit(stop);
  return (own & Bit(first)) ? ray & ~RAYS.below[first + 1] : 0;
}

}  // namespace

bool CellOfBit(int index, int* row, int* column) {
  if (index < 0 || index >= BIT_ROOM || !(HEXAGON & Bit(index))) return false;
  int r = index / BIT_STRIDE;
  int q = index % BIT_STRIDE;
  *row = r;
  *column = q - (r < 4 ? 4 - r : 0);
  return true;
}

Position StartingPosition() {
  Position position;
  position.mover = Bit(BitIndex(3, 3)) | Bit(BitIndex(5, 3)) | Bit(BitIndex(4, 5));
  position.opponent = Bit(BitIndex(3, 4)) | Bit(BitIndex(5, 4)) | Bit(BitIndex(4, 3));
  return position;
}

Bits LegalMoves(Bits mover, Bits opponent) {
  Bits own = mover | CENTRE;
  Bits empty = PLAYABLE & ~(mover | opponent);
  return MovesAlong<-1>(own, opponent, empty) | MovesAlong<+1>(own, opponent, empty) |
         MovesAlong<-10>(own, opponent, empty) | MovesAlong<+10>(own, opponent, empty) |
         MovesAlong<-9>(own, opponent, empty) | MovesAlong<+9>(own, opponent, empty);
}

Bits Flips(const Position& position, int move) {
  Bits own = position.mover | CENTRE;
  Bits opponent = position.opponent;
  const Bits* ray = RAYS.ray[move];
  const Bits* next = RAYS.next[move];
  // Most directions start on a cell that is not the opponent's: nothing to turn there.
  Bits flips = 0;
  if (next[0] & opponent) flips |= FlipsDown(ray[0], own, opponent);
  if (next[1] & opponent) flips |= FlipsUp(ray[1], own, opponent);
  if (next[2] & opponent) flips |= FlipsDown(ray[2], own, opponent);
  if (next[3] & opponent) flips |= FlipsUp(ray[3], own, opponent);
  if (next[4] & opponent) flips |= FlipsDown(ray[4], own, opponent);
  if (next[5] & opponent) flips |= FlipsUp(ray[5], own, opponent);
  return flips;
}

std::uint64_t Perft(const Position& position, int depth) {
  if (depth == 0) return 1;
  Bits moves = LegalMoves(position);
  if (!moves) {
    Position passed = Pass(position);
    if (!LegalMoves(passed)) return 0;  // the match is over
    return Perft(passed, depth - 1);
  }
  if (depth == 1) return static_cast<std::uint64_t>(PopCount(moves));
  std::uint64_t total = 0;
  while (moves) {
    int move = LowestBit(moves);
    moves &= moves - 1;
    total += Perft(PlayMove(position, move), depth - 1);
  }
  return total;
}

}  // namespace engine
