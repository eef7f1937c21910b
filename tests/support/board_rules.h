// The rules as a player states them, written independently of the game's
// walks, and helpers to set up and compare Boards. Only the Board and the
// standard library: the rules tests without a kit use it too.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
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

inline bool IsHexagonCell(int row, int column) {
  return row >= 0 && row < BOARD_SIZE && column >= 0 && column < RowLength(row);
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

// An empty hexagon with the given stones and the centre holding the player to move.
inline void SetUpPosition(const std::vector<Stone>& stones, int toMove) {
  ResetBoard();
  for (auto [row, column] : HexagonCells()) Cell(row, column) = CELL_EMPTY;
  for (const Stone& stone : stones) Cell(stone.row, stone.column) = stone.code;
  Board[TURN_CELL] = toMove;
}

inline CellSet CellsHolding(int code) {
  CellSet cells;
  for (auto [row, column] : HexagonCells())
    if (Cell(row, column) == code) cells.insert({row, column});
  return cells;
}

inline int SlotsHolding(int code) {
  int count = 0;
  for (std::int32_t slot : Board) count += slot == code;
  return count;
}

inline std::array<std::int32_t, BOARD_SLOTS> BoardCopy() {
  std::array<std::int32_t, BOARD_SLOTS> copy{};
  for (int i = 0; i < BOARD_SLOTS; ++i) copy[i] = Board[i];
  return copy;
}

// --- the rule as a player would state it, written independently of the game's walks ---

// The opponent stones that a stone of player on (row, column) would enclose in
// one direction: one or more of them, then a cell holding player (a stone or the centre).
inline CellSet EnclosedLine(int row, int column, int direction, int player) {
  CellSet line;
  int r = row, c = column;
  while (StepInDirection(r, c, direction, &r, &c)) {
    int code = Cell(r, c);
    if (code == player) return line;
    if (code != Opponent(player)) break;
    line.insert({r, c});
  }
  return {};
}

inline CellSet EnclosedStones(int row, int column, int player) {
  CellSet all;
  for (int direction = 0; direction < DIRECTION_COUNT; ++direction) {
    CellSet line = EnclosedLine(row, column, direction, player);
    all.insert(line.begin(), line.end());
  }
  return all;
}

// Empty (or marked) cells where a stone of player would enclose something.
inline CellSet LegalCellsOf(int player) {
  CellSet cells;
  for (auto [row, column] : HexagonCells()) {
    int code = Cell(row, column);
    if ((code == CELL_EMPTY || code == CELL_LEGAL) && !EnclosedStones(row, column, player).empty())
      cells.insert({row, column});
  }
  return cells;
}

inline std::string CellText(int row, int column) {
  return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

using BoardCodes = std::array<std::int32_t, BOARD_SLOTS>;

// The Board as it is now, with the stone played on (row, column) and the
// turned stones in player's colour: what a move must leave.
inline BoardCodes BoardAfterMove(int row, int column, int player, const CellSet& turned) {
  BoardCodes expected = BoardCopy();
  expected[BOARD_SIZE * row + column] = player;
  for (auto [r, c] : turned) expected[BOARD_SIZE * r + c] = player;
  return expected;
}

// Success when the Board holds exactly `expected`; otherwise names every cell that differs.
inline ::testing::AssertionResult BoardIs(const BoardCodes& expected) {
  std::string differences;
  for (int slot = 0; slot < BOARD_SLOTS; ++slot)
    if (Board[slot] != expected[slot])
      differences += " " + CellText(slot / BOARD_SIZE, slot % BOARD_SIZE) + " holds " +
                     std::to_string(Board[slot]) + ", not " + std::to_string(expected[slot]) + ";";
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the board differs:" << differences;
}
