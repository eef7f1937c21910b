// The rules as a player states them, written independently of the game's
// walks, and helpers to set up and compare Boards. Only the Board and the
// standard library: the rules tests without a kit use it too.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/rules.h"

using CellSet = std::set<std::pair<int, int>>;

struct Stone {
  int row;
  int column;
  int code;
};

// Names a cell in Google Test's messages.
inline void PrintTo(CellPlace cell, std::ostream* out) {
  *out << "(" << cell.row << "," << cell.column << ")";
}

inline bool IsCentre(int row, int column) {
  return row == TURN_ROW && column == TURN_COLUMN;
}

// Every hexagon cell, in row order.
inline std::vector<std::pair<int, int>> HexagonCells() {
  std::vector<std::pair<int, int>> cells;
  for (int row = 0; row < BOARD_SIZE; ++row)
    for (int column = 0; column < RowLength(row); ++column) cells.emplace_back(row, column);
  return cells;
}

// An empty hexagon with the given stones and the centre holding centre.
inline Board PositionWith(const std::vector<Stone>& stones, int centre) {
  Board board = EmptyBoard();
  for (const Stone& stone : stones) board.At(stone.row, stone.column) = stone.code;
  board.At(TURN_ROW, TURN_COLUMN) = centre;
  return board;
}

inline CellSet CellsHolding(const Board& board, int code) {
  CellSet cells;
  for (auto [row, column] : HexagonCells())
    if (board.At(row, column) == code) cells.insert({row, column});
  return cells;
}

inline int SlotsHolding(const Board& board, int code) {
  int count = 0;
  for (std::int32_t slot : board.slots) count += slot == code;
  return count;
}

// The cells of a set as the game lists them: in row order.
inline std::vector<CellPlace> InRowOrder(const CellSet& cells) {
  std::vector<CellPlace> list;
  for (auto [row, column] : cells) list.push_back({row, column});
  return list;
}

// --- the rule as a player would state it, written independently of the game's walks ---

// The opponent stones that a stone of player on (row, column) would enclose in
// one direction: one or more of them, then a stone of player. The centre is
// player's stone, whatever it holds.
inline CellSet EnclosedLine(const Board& board, int row, int column, int direction, int player) {
  CellSet line;
  int r = row, c = column;
  while (StepInDirection(r, c, direction, &r, &c)) {
    int code = IsCentre(r, c) ? player : board.At(r, c);
    if (code == player) return line;
    if (code != Opponent(player)) break;
    line.insert({r, c});
  }
  return {};
}

inline CellSet EnclosedStones(const Board& board, int row, int column, int player) {
  CellSet all;
  for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
    CellSet line = EnclosedLine(board, row, column, direction, player);
    all.insert(line.begin(), line.end());
  }
  return all;
}

// Empty cells where a stone of player would enclose something.
inline CellSet LegalCellsOf(const Board& board, int player) {
  CellSet cells;
  for (auto [row, column] : HexagonCells())
    if (!IsCentre(row, column) && board.At(row, column) == CELL_EMPTY &&
        !EnclosedStones(board, row, column, player).empty())
      cells.insert({row, column});
  return cells;
}

// Stones of player outside the centre.
inline int StonesOf(const Board& board, int player) {
  int count = 0;
  for (auto [row, column] : HexagonCells())
    count += !IsCentre(row, column) && board.At(row, column) == player;
  return count;
}

inline std::string CellText(int row, int column) {
  return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

// board with the stone played on (row, column) and the turned stones in
// player's colour: what a move must leave.
inline Board BoardAfterMove(const Board& board, int row, int column, int player,
                            const CellSet& turned) {
  Board expected = board;
  expected.At(row, column) = player;
  for (auto [r, c] : turned) expected.At(r, c) = player;
  return expected;
}

// Success when actual holds exactly expected; otherwise names every cell that differs.
inline ::testing::AssertionResult BoardIs(const Board& actual, const Board& expected) {
  std::string differences;
  for (int slot = 0; slot < BOARD_SLOTS; ++slot)
    if (actual.slots[slot] != expected.slots[slot])
      differences += " " + CellText(slot / BOARD_SIZE, slot % BOARD_SIZE) + " holds " +
                     std::to_string(actual.slots[slot]) + ", not " +
                     std::to_string(expected.slots[slot]) + ";";
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the board differs:" << differences;
}
