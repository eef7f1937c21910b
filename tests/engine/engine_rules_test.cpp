// The engine's bit-set rules against the game's own rules library: the same
// legal cells, the same turned stones, the same passes and the same ends,
// over many random matches, and the same perft counts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/board.h"
#include "board/rules.h"
#include "engine/bitboard.h"

namespace {

using engine::Bits;

std::string CellName(int row, int column) {
  return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

// The rules library's legal cells of player as engine bits.
Bits LegalCells(const Board& board, int player) {
  Bits cells = 0;
  for (CellPlace cell : LegalMoves(board, player))
    cells |= engine::Bit(engine::BitIndex(cell.row, cell.column));
  return cells;
}

// Compares every cell of board with the engine's position (mover = player).
::testing::AssertionResult SameStones(const Board& board, const engine::Position& position,
                                      int player) {
  std::string differences;
  for (int row = 0; row < BOARD_SIZE; ++row) {
    for (int column = 0; column < RowLength(row); ++column) {
      if (row == TURN_ROW && column == TURN_COLUMN) continue;
      Bits bit = engine::Bit(engine::BitIndex(row, column));
      int engineCode = (position.mover & bit)      ? player
                       : (position.opponent & bit) ? Opponent(player)
                                                   : CELL_EMPTY;
      int boardCode = board.At(row, column);
      if (engineCode != boardCode)
        differences += " " + CellName(row, column) + " board " + std::to_string(boardCode) +
                       " engine " + std::to_string(engineCode) + ";";
    }
  }
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the stones differ:" << differences;
}

class EngineRulesTest : public ::testing::Test {};

// Stones on board outside the centre.
int StonesOnBoard(const Board& board) {
  return CountStones(board, PLAYER_BLACK) + CountStones(board, PLAYER_WHITE);
}

// The rules library's count of move sequences from board.
std::uint64_t RulesPerft(const Board& board, int player, int depth, bool opponentJustPassed) {
  if (depth == 0) return 1;
  std::vector<CellPlace> moves = LegalMoves(board, player);
  if (moves.empty()) {
    if (opponentJustPassed) return 0;
    // A pass is a ply only when the opponent can move.
    if (LegalMoves(board, Opponent(player)).empty()) return 0;
    return RulesPerft(board, Opponent(player), depth - 1, true);
  }
  std::uint64_t total = 0;
  for (CellPlace move : moves) {
    Board next = board;
    ApplyMove(next, move.row, move.column, player);
    total += RulesPerft(next, Opponent(player), depth - 1, false);
  }
  return total;
}

TEST_F(EngineRulesTest, PerftMatchesTheRulesLibrary) {
  for (int depth = 0; depth <= 4; ++depth) {
    EXPECT_EQ(engine::Perft(engine::StartingPosition(), depth),
              RulesPerft(StartingBoard(), PLAYER_BLACK, depth, false))
        << "depth " << depth;
  }
}

TEST_F(EngineRulesTest, StartingPositionIsTheBoards) {
  EXPECT_TRUE(SameStones(StartingBoard(), engine::StartingPosition(), PLAYER_BLACK));
  EXPECT_EQ(engine::PopCount(engine::LegalMoves(engine::StartingPosition())), 9);
}

TEST_F(EngineRulesTest, CellBitsAreTheHexagonInRowOrder) {
  int cell = 0;
  for (int row = 0; row < BOARD_SIZE; ++row)
    for (int column = 0; column < RowLength(row); ++column, ++cell) {
      int r = -1, c = -1;
      ASSERT_TRUE(engine::CellOfBit(engine::CELL_BIT[cell], &r, &c)) << CellName(row, column);
      EXPECT_EQ(CellName(r, c), CellName(row, column));
    }
  EXPECT_EQ(engine::PopCount(engine::HEXAGON), 61);
  EXPECT_EQ(engine::PopCount(engine::PLAYABLE), 60);
  int row = 0, column = 0;
  EXPECT_FALSE(engine::CellOfBit(engine::BitIndex(0, 5), &row, &column)) << "(0,5) is off";
  EXPECT_FALSE(engine::CellOfBit(9, &row, &column)) << "bit 9 is padding";
  EXPECT_FALSE(engine::CellOfBit(-1, &row, &column));
  EXPECT_FALSE(engine::CellOfBit(engine::BIT_ROOM, &row, &column));
}

// Random matches, one turn at a time on both rule books: the legal cells
// equal the engine's moves, the same cell turns the same stones, a pass
// happens on both sides and the match ends on both sides at once.
TEST_F(EngineRulesTest, RandomMatchesAgreeTurnByTurn) {
  std::mt19937 random(14);
  int passesSeen = 0, fullBoards = 0;
  for (int match = 0; match < 300; ++match) {
    // The centre keeps black's code: the rules count it as either side's stone.
    Board board = StartingBoard();
    engine::Position position = engine::StartingPosition();
    int player = PLAYER_BLACK;
    int passesInARow = 0;
    for (int turn = 0;; ++turn) {
      ASSERT_LT(turn, 200) << "match " << match << " does not end";
      int legal = static_cast<int>(LegalMoves(board, player).size());
      Bits moves = engine::LegalMoves(position);
      ASSERT_EQ(LegalCells(board, player), moves) << "match " << match << " turn " << turn;
      ASSERT_EQ(legal, engine::PopCount(moves));
      if (legal == 0) {
        ++passesSeen;
        position = engine::Pass(position);
        if (++passesInARow == 2) {
          ASSERT_TRUE(engine::GameOver(position));
          break;
        }
      } else {
        passesInARow = 0;
        ASSERT_FALSE(engine::GameOver(position));
        int pick = std::uniform_int_distribution<int>(0, legal - 1)(random);
        Bits rest = moves;
        for (int i = 0; i < pick; ++i) rest &= rest - 1;
        int move = engine::LowestBit(rest);
        int row = 0, column = 0;
        ASSERT_TRUE(engine::CellOfBit(move, &row, &column));
        ApplyMove(board, row, column, player);
        position = engine::PlayMove(position, move);
        // The engine's position now has the opponent to move.
        ASSERT_TRUE(SameStones(board, engine::Pass(position), player))
            << "match " << match << " turn " << turn << " move " << CellName(row, column);
        if (StonesOnBoard(board) == 60) {
          ASSERT_EQ(position.EmptyCount(), 0);
          ASSERT_TRUE(engine::GameOver(position));
          ++fullBoards;
          break;
        }
        ASSERT_GT(position.EmptyCount(), 0);
      }
      player = Opponent(player);
    }
  }
  // The sample reached every kind of turn it is meant to compare.
  EXPECT_GT(passesSeen, 0);
  EXPECT_GT(fullBoards, 0);
}

// Random matches almost never end with empty cells (the centre gives both
// sides a stone to close lines on), so that end is set up by hand: one empty
// cell on no line through the centre, every other cell black.
TEST_F(EngineRulesTest, BothSidesBlockedWithAnEmptyCell) {
  Board board = EmptyBoard();
  engine::Position position;
  for (int row = 0; row < BOARD_SIZE; ++row)
    for (int column = 0; column < RowLength(row); ++column) {
      if (row == TURN_ROW && column == TURN_COLUMN) continue;
      bool empty = row == 0 && column == 1;
      board.At(row, column) = empty ? CELL_EMPTY : CELL_BLACK;
      if (!empty) position.mover |= engine::Bit(engine::BitIndex(row, column));
    }
  for (int player : {PLAYER_BLACK, PLAYER_WHITE})
    EXPECT_TRUE(LegalMoves(board, player).empty()) << "player " << player;
  EXPECT_EQ(engine::LegalMoves(position), Bits(0));
  EXPECT_EQ(engine::LegalMoves(engine::Pass(position)), Bits(0));
  EXPECT_TRUE(engine::GameOver(position));
  EXPECT_EQ(engine::Perft(position, 1), 0u) << "a finished match counts nothing";
  EXPECT_EQ(position.EmptyCount(), 1);
}

// Black (the centre alone) cannot move; white can, once, and then the match
// is over: a pass is a ply, and sequences cut short by the end count nothing.
TEST_F(EngineRulesTest, PerftCountsAPassAsAPlyAndNothingAfterTheEnd) {
  auto bit = [](int row, int column) { return engine::Bit(engine::BitIndex(row, column)); };
  engine::Position blackToMove{bit(0, 1), bit(0, 0)};
  const std::uint64_t expected[] = {1, 1, 1, 0};
  Board board = EmptyBoard();
  board.At(0, 1) = CELL_BLACK;
  board.At(0, 0) = CELL_WHITE;
  for (int depth = 0; depth <= 3; ++depth) {
    EXPECT_EQ(engine::Perft(blackToMove, depth), expected[depth]) << "depth " << depth;
    EXPECT_EQ(RulesPerft(board, PLAYER_BLACK, depth, false), expected[depth]) << "depth " << depth;
  }
}

}  // namespace
