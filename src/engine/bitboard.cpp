// Move generation and flipping by shifts of the cell sets.
#include "engine/bitboard.h"

namespace engine {

namespace {

// The moves of one direction: runs of opponent stones that start next to a
// mover's stone and end next to an empty cell. A line holds at most seven
// opponent stones between two cells of its nine.
template <int S>
inline Bits MovesAlong(Bits mover, Bits opponent, Bits empty) {
  Bits run = Shift<S>(mover) & opponent;
  run |= Shift<S>(run) & opponent;
  run |= Shift<S>(run) & opponent;
  run |= Shift<S>(run) & opponent;
  run |= Shift<S>(run) & opponent;
  run |= Shift<S>(run) & opponent;
  run |= Shift<S>(run) & opponent;
  return Shift<S>(run) & empty;
}

template <int S>
inline Bits FlipsAlong(Bits move, Bits mover, Bits opponent) {
  Bits line = 0;
  Bits next = Shift<S>(move);
  while (next & opponent) {
    line |= next;
    next = Shift<S>(next);
  }
  return (next & mover) ? line : 0;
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
  Bits bit = Bit(move);
  return FlipsAlong<-1>(bit, own, opponent) | FlipsAlong<+1>(bit, own, opponent) |
         FlipsAlong<-10>(bit, own, opponent) | FlipsAlong<+10>(bit, own, opponent) |
         FlipsAlong<-9>(bit, own, opponent) | FlipsAlong<+9>(bit, own, opponent);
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
