// Shared set-up for the tests of the players and screens: a fresh test kit, the
// image catalogue loaded on it, the starting position and every program-wide
// counter, flag and stored mouse state back at its start value.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

#include "../support/game_state.h"
#include "board/board.h"
#include "flow/screens.h"
#include "platform/platform.h"
#include "platform/testkit/testkit.h"
#include "players/human_input.h"
#include "view/animation.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

using CellList = std::initializer_list<std::pair<int, int>>;

inline void PrintTo(MatchEnd end, std::ostream* out) {
  switch (end) {
    case MatchEnd::ProgramClosing:
      *out << "ProgramClosing";
      break;
    case MatchEnd::QuitKey:
      *out << "QuitKey";
      break;
    case MatchEnd::ScreenAsked:
      *out << "ScreenAsked";
      break;
  }
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }

  // A fresh kit, every group of program-wide state reset, and the catalogue
  // loaded: what each case of a table starts from.
  void Restart() {
    testkit::Reset();
    // A game caught in a loop fails its test instead of hanging it.
    testkit::SetCallLimit(2'000'000);
    ResetProgramState();
    LoadImageCatalogue();
  }

  void TearDown() override { EXPECT_FALSE(testkit::RanAway()) << "the game never stopped"; }

  // Every hexagon cell empty but the centre, which keeps black to move.
  static void EmptyHexagon() {
    ResetBoard();
    for (int row = 0; row < BOARD_SIZE; ++row)
      for (int column = 0; column < RowLength(row); ++column) Cell(row, column) = CELL_EMPTY;
    Cell(TURN_ROW, TURN_COLUMN) = PLAYER_BLACK;
  }

  static void Put(CellList cells, int code) {
    for (const auto& [row, column] : cells) Cell(row, column) = code;
  }

  // Every hexagon cell but the centre set to code.
  static void FillHexagon(int code) {
    for (int row = 0; row < BOARD_SIZE; ++row)
      for (int column = 0; column < RowLength(row); ++column)
        if (row != TURN_ROW || column != TURN_COLUMN) Cell(row, column) = code;
  }

  static int CountCells(int code) {
    int count = 0;
    for (int slot = 0; slot < BOARD_SLOTS; ++slot) count += Board[slot] == code;
    return count;
  }

  // The middle of a cell's box, well inside its hit region.
  static ScreenPoint CellCentre(int row, int column) {
    ScreenPoint origin = CellOrigin(row, column);
    return {origin.x + 16, origin.y + 16};
  }

  // The first stretched draw of an image in a frame (the dropping stone, not
  // the stones of the scene); path "(not drawn)" when there is none.
  static testkit::DrawCall StretchedDraw(const testkit::Frame& frame, const char* path) {
    for (const auto& call : frame.DrawsOf(path))
      if (call.op == testkit::Op::Stretched) return call;
    testkit::DrawCall none;
    none.path = "(not drawn)";
    return none;
  }
};
