// The rules as fast value types: a position is two bit sets of the hexagon's
// cells, one for the side to move and one for its opponent. The centre cell is
// in neither set: it counts as a stone of whoever is to move, so move
// generation and flipping add it to the mover's stones.
//
// Bit layout: cell (row, column) of the Board sits at bit 10 * row + q, where
// q = column + (4 - row) for rows 0 to 3 and q = column from row 4 on. In these
// coordinates each of the six directions is one constant shift (1, 9 or 10
// bits), and a step off the hexagon always lands on a bit that is no cell
// (q = 9 is never a cell), so masking with a set of cells stops every line.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

using Bits = unsigned __int128;

enum { CELL_COUNT = 61, PLAYABLE_COUNT = 60, BIT_STRIDE = 10, BIT_ROOM = 90 };

constexpr Bits Bit(int index) {
  return Bits(1) << index;
}

constexpr int BitIndex(int row, int column) {
  return BIT_STRIDE * row + column + (row < 4 ? 4 - row : 0);
}

constexpr int RowLength(int row) {
  return row <= 4 ? 5 + row : 13 - row;
}

// Bit index of every cell in row order (row 0 column 0 first).
inline constexpr std::array<std::int8_t, CELL_COUNT> CELL_BIT = [] {
  std::array<std::int8_t, CELL_COUNT> bits{};
  int cell = 0;
  for (int row = 0; row < 9; ++row)
    for (int column = 0; column < RowLength(row); ++column)
      bits[cell++] = static_cast<std::int8_t>(BitIndex(row, column));
  return bits;
}();

constexpr Bits CENTRE = Bit(BitIndex(4, 4));
// The 61 cells, and the 60 that can hold a stone.
inline constexpr Bits HEXAGON = [] {
  Bits cells = 0;
  for (int index : CELL_BIT) cells |= Bit(index);
  return cells;
}();
inline constexpr Bits PLAYABLE = HEXAGON & ~CENTRE;

// Row and column of a bit index; false when the index is no cell.
bool CellOfBit(int index, int* row, int* column);

// Shift offsets of the six directions, in the rules' direction order: up, down,
// up-left, down-right, down-left, up-right.
constexpr int DIRECTION_SHIFT[6] = {-1, +1, -10, +10, -9, +9};

template <int S>
constexpr Bits Shift(Bits bits) {
  if constexpr (S > 0)
    return bits << S;
  else
    return bits >> -S;
}

// The cells beside any of `cells`.
constexpr Bits Neighbours(Bits cells) {
  return (Shift<-1>(cells) | Shift<+1>(cells) | Shift<-10>(cells) | Shift<+10>(cells) |
          Shift<-9>(cells) | Shift<+9>(cells)) &
         HEXAGON;
}

inline int PopCount(std::uint64_t x) {
#if defined(__POPCNT__)
  return __builtin_popcountll(x);
#else
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
}

inline int PopCount(Bits bits) {
  return PopCount(static_cast<std::uint64_t>(bits)) +
         PopCount(static_cast<std::uint64_t>(bits >> 64));
}

// Index of the lowest set bit; bits must not be 0.
inline int LowestBit(Bits bits) {
  auto low = static_cast<std::uint64_t>(bits);
  if (low) return __builtin_ctzll(low);
  return 64 + __builtin_ctzll(static_cast<std::uint64_t>(bits >> 64));
}

struct Position {
  Bits mover = 0;     // stones of the side to move
  Bits opponent = 0;  // stones of the other side

  bool operator==(const Position& other) const {
    return mover == other.mover && opponent == other.opponent;
  }
  Bits Empty() const { return PLAYABLE & ~(mover | opponent); }
  int EmptyCount() const { return PLAYABLE_COUNT - PopCount(mover | opponent); }
  // Stones of the mover minus those of the opponent, the centre counting for neither.
  int StoneDifference() const { return PopCount(mover) - PopCount(opponent); }
};

// The starting position, black to move.
Position StartingPosition();

// The cells where the mover may play.
Bits LegalMoves(Bits mover, Bits opponent);
inline Bits LegalMoves(const Position& position) {
  return LegalMoves(position.mover, position.opponent);
}

// The opponent stones a mover's stone on bit index `move` turns.
Bits Flips(const Position& position, int move);

// The position after the mover plays `move`, the other side to move.
inline Position PlayMove(const Position& position, int move, Bits flips) {
  return Position{position.opponent ^ flips, position.mover | flips | Bit(move)};
}
inline Position PlayMove(const Position& position, int move) {
  return PlayMove(position, move, Flips(position, move));
}
// The position after the mover passes.
inline Position Pass(const Position& position) {
  return Position{position.opponent, position.mover};
}

// Neither side can move: the match is over (a full board included).
inline bool GameOver(const Position& position) {
  return LegalMoves(position) == 0 && LegalMoves(position.opponent, position.mover) == 0;
}

// The number of move sequences of exactly `depth` plies; a pass is a ply when
// the mover has no move and the opponent has one, and a match that ends before
// `depth` plies counts nothing.
std::uint64_t Perft(const Position& position, int depth);

}  // namespace engine
