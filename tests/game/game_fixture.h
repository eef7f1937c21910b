// Shared set-up for the tests of the players and screens: a fresh test kit, the
// image catalogue loaded on it, the starting position and every program-wide
// counter, flag and stored mouse state back at its start value.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

#include "../support/flow_state.h"
#include "board/board.h"
#include "board/rules.h"
#include "flow/screens.h"
#include "match/match.h"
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

  // A fresh kit, every group of program-wide state reset, the catalogue
  // loaded and the starting position set up: what each case of a table starts from.
  void Restart() {
    testkit::Reset();
    // A game caught in a loop fails its test instead of hanging it.
    testkit::SetCallLimit(2'000'000);
    ResetProgramState();
    LoadImageCatalogue();
    board = StartingBoard();
  }

  void TearDown() override { EXPECT_FALSE(testkit::RanAway()) << "the game never stopped"; }

  // Every hexagon cell of the position set up empty.
  void EmptyHexagon() { board = EmptyBoard(); }

  void Put(CellList cells, int code) {
    for (const auto& [row, column] : cells) board.At(row, column) = code;
  }

  // Every hexagon cell but the centre set to code.
  void FillHexagon(int code) {
    ForEachCell([&](int row, int column) {
      if (row != TURN_ROW || column != TURN_COLUMN) board.At(row, column) = code;
    });
  }

  // The match from the position set up, with toMove to play.
  Match MatchFrom(int toMove = PLAYER_BLACK) const { return Match(board, toMove); }

  // Cells of the scene's stones holding code, the centre left out.
  static int SceneCellsHolding(int code) {
    int count = 0;
    ForEachCell([&](int row, int column) {
      if (row != TURN_ROW || column != TURN_COLUMN) count += SceneStones.At(row, column) == code;
    });
    return count;
  }

  // A legal cell for the player whose orb the scene shows.
  static bool LegalOnScene(int row, int column) {
    return IsLegalMove(SceneStones, row, column, OrbPlayer);
  }

  // The position a test sets up before it runs a match or asks a player.
  Board board = StartingBoard();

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
