#include "players/search_levels.h"

engine::SearchLimits LimitsForLevel(ComputerLevel level) {
  engine::SearchLimits limits;
  if (level == ComputerLevel::Master) {
    // As deep as a second allows. The solve is tried from 22 empty cells: it
    // finishes within the second from about 20; cut short, it still names a
    // move that holds its win, draw or the best score it proved.
    limits.timeMs = 1000;
    limits.exactEmpties = 22;
  } else {
    // Five moves ahead and exact over the last twelve cells: well clear of
    // Classic, well short of Master, and usually much quicker than its 0.3 s.
    limits.timeMs = 300;
    limits.maxDepth = 5;
    limits.exactEmpties = 12;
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
