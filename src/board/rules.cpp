// Legal moves and the stones a move turns, walked along the six directions.
#include "board/rules.h"

#include <algorithm>

namespace {

// What a rule sees on a cell: the centre is always the asking player's stone.
std::int32_t CodeSeenBy(const Board& board, int row, int column, int player) {
  if (row == TURN_ROW && column == TURN_COLUMN) return player;
  return board.At(row, column);
}

// Appends the opponent stones from (row, column) in direction up to the first
// stone of player; a line that ends anywhere else adds nothing.
void AddEnclosedLine(const Board& board, int row, int column, int direction, int player,
                     std::vector<CellPlace>* turned) {
  std::size_t lineStart = turned->size();
  int r = row, c = column;
  while (StepInDirection(r, c, direction, &r, &c)) {
    std::int32_t code = CodeSeenBy(board, r, c, player);
    if (code == player) return;
    if (code != Opponent(player)) break;
    turned->push_back({r, c});
  }
  turned->resize(lineStart);
}

// At least one opponent stone, then a stone of player, from (row, column) on.
bool EnclosesInDirection(const Board& board, int row, int column, int direction, int player) {
  int r = row, c = column;
  bool opponentSeen = false;
  while (StepInDirection(r, c, direction, &r, &c)) {
    std::int32_t code = CodeSeenBy(board, r, c, player);
    if (code == player) return opponentSeen;
    if (code != Opponent(player)) return false;
    opponentSeen = true;
  }
  return false;
}

bool InRowOrder(CellPlace a, CellPlace b) {
  return a.row != b.row ? a.row < b.row : a.column < b.column;
}

}  // namespace

std::vector<CellPlace> TurnedStones(const Board& board, int row, int column, int player) {
  std::vector<CellPlace> turned;
  if (!IsHexagonCell(row, column) || (row == TURN_ROW && column == TURN_COLUMN)) return turned;
  if (board.At(row, column) != CELL_EMPTY) return turned;
  for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    AddEnclosedLine(board, row, column, direction, player, &turned);
  std::sort(turned.begin(), turned.end(), InRowOrder);
  return turned;
}

bool IsLegalMove(const Board& board, int row, int column, int player) {
  if (!IsHexagonCell(row, column) || (row == TURN_ROW && column == TURN_COLUMN)) return false;
  if (board.At(row, column) != CELL_EMPTY) return false;
  for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    if (EnclosesInDirection(board, row, column, direction, player)) return true;
  return false;
}

// Walks from every stone of player (the centre among them) over runs of
// opponent stones: the empty cell that ends a run is legal.
std::vector<CellPlace> LegalMoves(const Board& board, int player) {
  bool endsARun[BOARD_SLOTS] = {};
  ForEachCell([&](int row, int column) {
    if (CodeSeenBy(board, row, column, player) != player) return;
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
      int r = row, c = column;
      bool opponentSeen = false;
      while (StepInDirection(r, c, direction, &r, &c) &&
             CodeSeenBy(board, r, c, player) == Opponent(player))
        opponentSeen = true;
      if (opponentSeen && IsHexagonCell(r, c) && board.At(r, c) == CELL_EMPTY &&
          !(r == TURN_ROW && c == TURN_COLUMN))
        endsARun[BOARD_SIZE * r + c] = true;
    }
  });
  std::vector<CellPlace> legal;
  ForEachCell([&](int row, int column) {
    if (endsARun[BOARD_SIZE * row + column]) legal.push_back({row, column});
  });
  return legal;
}

std::vector<CellPlace> ApplyMove(Board& board, int row, int column, int player) {
  std::vector<CellPlace> turned = TurnedStones(board, row, column, player);
  board.At(row, column) = player;
  for (CellPlace stone : turned) board.At(stone.row, stone.column) = player;
  return turned;
}

int CountStones(const Board& board, int player) {
  int count = 0;
  ForEachCell([&](int row, int column) {
    if (row == TURN_ROW && column == TURN_COLUMN) return;
    count += board.At(row, column) == player;
  });
  return count;
}
