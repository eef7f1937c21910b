#include "players/search_levels.h"

engine::SearchLimits LimitsForLevel(ComputerLevel level) {
  engine::SearchLimits limits;
  switch (level) {
    case ComputerLevel::Master:
      // As deep as a second allows. The solve is tried from 22 empty cells: it
      // finishes within the second from about 20; cut short, it still names a
      // move that holds its win, draw or the best score it proved.
      limits.timeMs = 1000;
      limits.exactEmpties = 22;
      return limits;
    case ComputerLevel::Strong:
      // Five moves ahead and exact over the last fourteen cells: well clear of
      // the levels below, well short of Master, and within its 0.3 s.
      limits.maxDepth = 5;
      limits.exactEmpties = 14;
      return limits;
    // The levels between Classic and Strong see fewer moves ahead and misjudge
    // what they see (by up to ten stones, seven for Sharp; small errors are
    // the common ones), and count the end exactly only over the last few
    // cells. Each wins about four matches in five against the one below
    // (tools/engine/README.md), and each decision takes a few milliseconds.
    case ComputerLevel::Sharp:
      limits.maxDepth = 4;
      limits.noise = 700;
      limits.exactEmpties = 8;
      return limits;
    case ComputerLevel::Steady:
      limits.maxDepth = 3;
      limits.noise = 1000;
      limits.exactEmpties = 6;
      return limits;
    case ComputerLevel::Casual:
    case ComputerLevel::Classic:  // not searched: the game's own player
      limits.maxDepth = 2;
      limits.noise = 1000;
      limits.exactEmpties = 2;
      return limits;
  }
  return limits;
}

engine::Position PositionOf(const Board& board, int player) {
  engine::Position position;
  ForEachCell([&](int row, int column) {
    if (row == TURN_ROW && column == TURN_COLUMN) return;
    engine::Bits bit = engine::Bit(engine::BitIndex(row, column));
    if (board.At(row, column) == player) position.mover |= bit;
    if (board.At(row, column) == Opponent(player)) position.opponent |= bit;
  });
  return position;
}

bool CellOfEngineMove(int move, int* row, int* column) {
  return move != engine::NO_MOVE && engine::CellOfBit(move, row, column);
}
