// The search and the solver against plain minimax, the evaluation's symmetry
// and the stable-stone rule, on the engine alone.
#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "engine/bitboard.h"
#include "engine/evaluation.h"
#include "engine/search.h"
#include "plain_search.h"

namespace {

using engine::Bits;
using engine::Position;

// A position reached by random moves (passes included) from the start with
// `empties` empty cells, or fewer when the match ends first.
Position RandomPosition(std::mt19937& random, int empties) {
  Position position = engine::StartingPosition();
  while (position.EmptyCount() > empties && !engine::GameOver(position)) {
    Bits moves = engine::LegalMoves(position);
    if (!moves) {
      position = engine::Pass(position);
      continue;
    }
    int pick = std::uniform_int_distribution<int>(0, engine::PopCount(moves) - 1)(random);
    for (int i = 0; i < pick; ++i) moves &= moves - 1;
    position = engine::PlayMove(position, engine::LowestBit(moves));
  }
  return position;
}

// Every line to the end, no pruning: the final stone difference for the mover.
int Minimax(const Position& position) {
  Bits moves = engine::LegalMoves(position);
  if (!moves) {
    Position passed = engine::Pass(position);
    if (!engine::LegalMoves(passed)) return position.StoneDifference();
    return -Minimax(passed);
  }
  int best = -1000;
  while (moves) {
    int move = engine::LowestBit(moves);
    moves &= moves - 1;
    best = std::max(best, -Minimax(engine::PlayMove(position, move)));
  }
  return best;
}

// The value of playing `move` (NO_MOVE: passing) under plain minimax.
int MinimaxAfter(const Position& position, int move) {
  if (move == engine::NO_MOVE) return -Minimax(engine::Pass(position));
  return -Minimax(engine::PlayMove(position, move));
}

TEST(SolverTest, ExactScoreAndMoveEqualMinimax) {
  std::mt19937 random(7);
  engine::Searcher searcher(12);
  // Up to 10 empty cells takes the solver through its table and its shallow
  // search; the random play gives wins, losses, draws and passes.
  for (int sample = 0; sample < 60; ++sample) {
    Position position = RandomPosition(random, 4 + sample % 7);
    int expected = Minimax(position);
    engine::SearchResult result = searcher.Solve(position);
    ASSERT_TRUE(result.exact);
    ASSERT_EQ(result.score, expected) << "sample " << sample;
    if (engine::LegalMoves(position)) {
      ASSERT_TRUE(engine::LegalMoves(position) & engine::Bit(result.move)) << "sample " << sample;
      ASSERT_EQ(MinimaxAfter(position, result.move), expected) << "sample " << sample;
    } else {
      ASSERT_EQ(result.move, engine::NO_MOVE);
    }
  }
}

// Beyond ten empty cells the solver also cuts on stable stones and on replies
// its table already knows.
TEST(SolverTest, ExactScoreEqualsAlphaBetaFurtherFromTheEnd) {
  std::mt19937 random(17);
  engine::Searcher searcher(14);
  for (int sample = 0; sample < 6; ++sample) {
    Position position = RandomPosition(random, 12 + sample % 2);
    int expected = PlainFinalDifference(position, -100, 100);
    EXPECT_EQ(searcher.Solve(position).score, expected) << "sample " << sample;
  }
}

// A position from the 61 cells in row order, `x` the side to move, `o` the
// other, `-` empty (the centre's letter is ignored: it is nobody's stone).
Position PositionOf(const char* cells) {
  Position position;
  for (int cell = 0; cell < engine::CELL_COUNT; ++cell) {
    Bits bit = engine::Bit(engine::CELL_BIT[cell]);
    if (bit == engine::CENTRE) continue;
    if (cells[cell] == 'x') position.mover |= bit;
    if (cells[cell] == 'o') position.opponent |= bit;
  }
  return position;
}

// The solver's last one, two and three cells are counted without playing the
// last move and with passes of their own: each case below meets one of them.
TEST(SolverTest, LastCellsAndPassesEqualMinimax) {
  struct Case {
    const char* name;
    const char* cells;
    int empties;
    bool moverCanMove;
    bool opponentCanMove;
  };
  const Case cases[] = {
      {"one cell, the mover plays it",
       "oxxxo-oxxooxxoxxxooxooxxxooxoo-oooooxooxxxooxooooooxxooooxooo", 1, true, true},
      {"one cell, the mover passes and the opponent plays it",
       "ox-xoooxxxooxoxxxooxoooxxooxxo-oxxxooxooooooooxxoooooxooooooo", 1, false, true},
      {"one cell that nobody can play",
       "oooooooooxooooooooooooooo-xxxx-xooxxxxxoooxxxxxxoxxxxoooxoooo", 1, false, false},
      {"two cells, one for each side",
       "ooooo-oooo-oooxxxxxoxxooxxxoxx-oxoooooooxoooxxoxoooooooooooxo", 2, true, true},
      {"two cells, the mover passes",
       "xxxxooooxxxoxoxox-oxooooxooooo-oxx-oooooxoxxoxoooxxooxxxxoxxx", 2, false, true},
      {"two cells that nobody can play",
       "ooooxooooooxoooxoxxxooxoxxxxxo-ooxxxxxoooxoxxxooxoxx-ooox-ooo", 2, false, false},
      {"three cells, the mover passes",
       "oooooooooooooxxxxxoooxxxxxxoxo-xxxxxoxoxxxxxxx-xxxxxxxxxo-x-x", 3, false, true},
      {"four cells", "oo-oxooxxxxoxoooxxooxxoxoxxoox-xxxxxoooooxxxxoxoxxxxooxo--ox-", 4, true,
       true},
  };
  engine::Searcher searcher(10);
  for (const Case& c : cases) {
    Position position = PositionOf(c.cells);
    ASSERT_EQ(position.EmptyCount(), c.empties) << c.name;
    ASSERT_EQ(engine::LegalMoves(position) != 0, c.moverCanMove) << c.name;
    ASSERT_EQ(engine::LegalMoves(position.opponent, position.mover) != 0, c.opponentCanMove)
        << c.name;
    int expected = Minimax(position);
    engine::SearchResult result = searcher.Solve(position);
    EXPECT_EQ(result.score, expected) << c.name;
    if (c.moverCanMove) {
      EXPECT_EQ(MinimaxAfter(position, result.move), expected) << c.name;
    } else {
      EXPECT_EQ(result.move, engine::NO_MOVE) << c.name;
    }
  }
}

TEST(SolverTest, ThinkSolvesExactlyWithinItsEmptyCells) {
  std::mt19937 random(11);
  engine::Searcher searcher(12);
  engine::SearchLimits limits;
  limits.timeMs = 60000;  // far more than a solve of 9 cells needs: the result is exact
  limits.exactEmpties = 9;
  int solved = 0;
  for (int sample = 0; sample < 20; ++sample) {
    Position position = RandomPosition(random, 9);
    if (engine::PopCount(engine::LegalMoves(position)) < 2) continue;  // nothing to decide
    engine::SearchResult result = searcher.Think(position, limits);
    ASSERT_TRUE(result.exact) << "sample " << sample;
    EXPECT_EQ(result.score, Minimax(position)) << "sample " << sample;
    EXPECT_EQ(MinimaxAfter(position, result.move), result.score) << "sample " << sample;
    ++solved;
  }
  EXPECT_GT(solved, 10);
}

// The midgame value of a position `depth` moves deep by plain alpha-beta, with
// no table and no ordering: the evaluation at the leaves, a finished match
// scored as a win by its stones, a pass costing no depth.
int PlainMidgameValue(const Position& position, int depth, int alpha, int beta) {
  Bits moves = engine::LegalMoves(position);
  if (!moves) {
    Position passed = engine::Pass(position);
    if (engine::LegalMoves(passed)) return -PlainMidgameValue(passed, depth, -beta, -alpha);
    int difference = position.StoneDifference();
    int win = difference > 0 ? engine::WIN_SCORE : (difference < 0 ? -engine::WIN_SCORE : 0);
    return win + engine::STONE_SCORE * difference;
  }
  if (depth == 0) return engine::Evaluate(position);
  for (; moves && alpha < beta; moves &= moves - 1) {
    Position child = engine::PlayMove(position, engine::LowestBit(moves));
    alpha = std::max(alpha, -PlainMidgameValue(child, depth - 1, -beta, -alpha));
  }
  return alpha;
}

// The table, the killer moves, the null windows and their searches again
// change how fast a value is found, never the value: with time to spare, a
// search to a depth scores the position and picks a move exactly as plain
// alpha-beta to that depth does.
TEST(SearchTest, AMidgameSearchToADepthAgreesWithPlainAlphaBeta) {
  enum { INFINITE = 1000000 };
  std::mt19937 random(29);
  for (int sample = 0; sample < 12; ++sample) {
    Position position = RandomPosition(random, 48 - 2 * sample);
    if (engine::PopCount(engine::LegalMoves(position)) < 2) continue;
    for (int depth = 1; depth <= 4; ++depth) {
      engine::SearchLimits limits;
      limits.timeMs = 60000;
      limits.maxDepth = depth;
      limits.exactEmpties = 0;
      engine::SearchResult result = engine::Searcher(12).Think(position, limits);
      int expected = PlainMidgameValue(position, depth, -INFINITE, INFINITE);
      ASSERT_EQ(result.depth, depth) << "sample " << sample;
      EXPECT_EQ(result.score, expected) << "sample " << sample << ", depth " << depth;
      Position after = engine::PlayMove(position, result.move);
      EXPECT_EQ(-PlainMidgameValue(after, depth - 1, -INFINITE, INFINITE), expected)
          << "sample " << sample << ", depth " << depth;
    }
  }
}

TEST(SearchTest, MovesAreLegalPassesAndForcedMovesNeedNoSearch) {
  std::mt19937 random(3);
  engine::Searcher searcher(12);
  engine::SearchLimits limits;
  limits.timeMs = 60000;
  limits.maxDepth = 3;
  limits.exactEmpties = 0;
  for (int sample = 0; sample < 40; ++sample) {
    Position position = RandomPosition(random, 50 - sample);
    Bits moves = engine::LegalMoves(position);
    engine::SearchResult result = searcher.Think(position, limits);
    if (!moves) {
      EXPECT_EQ(result.move, engine::NO_MOVE);
    } else {
      ASSERT_NE(result.move, engine::NO_MOVE);
      EXPECT_TRUE(moves & engine::Bit(result.move)) << "sample " << sample;
      if (engine::PopCount(moves) == 1) {
        EXPECT_EQ(result.nodes, 0u);
      }
    }
  }
}

TEST(SearchTest, ACancelledSearchStillNamesALegalMove) {
  std::mt19937 random(5);
  engine::Searcher searcher(12);
  std::atomic<bool> cancel{true};
  engine::SearchLimits limits;
  limits.timeMs = 60000;  // only the cancel can end this search early
  limits.exactEmpties = 30;
  for (int empties : {50, 25}) {
    Position position = RandomPosition(random, empties);
    engine::SearchResult result = searcher.Think(position, limits, &cancel);
    EXPECT_FALSE(result.exact);
    EXPECT_TRUE(engine::LegalMoves(position) & engine::Bit(result.move)) << empties;
  }
}

// One ply with a misjudgement of N: every move is seen at most N off, so the
// move chosen is never more than 2N worse than the best; the same seed always
// gives the same decision, and different seeds do not always agree.
TEST(SearchTest, AMisjudgingSearchStaysWithinItsNoiseAndFollowsItsSeed) {
  enum { NOISE = 500, SEEDS = 8 };
  std::mt19937 random(9);
  int positionsWithChoices = 0;
  for (int sample = 0; sample < 30; ++sample) {
    Position position = RandomPosition(random, 50 - sample);
    Bits moves = engine::LegalMoves(position);
    if (engine::PopCount(moves) < 2) continue;
    int best = -engine::WIN_SCORE;
    for (Bits rest = moves; rest; rest &= rest - 1)
      best = std::max(best, -engine::Evaluate(engine::PlayMove(position, engine::LowestBit(rest))));
    engine::SearchLimits limits;
    limits.timeMs = 60000;
    limits.maxDepth = 1;
    limits.exactEmpties = 0;
    limits.noise = NOISE;
    Bits chosen = 0;
    for (std::uint64_t seed = 0; seed < SEEDS; ++seed) {
      limits.seed = seed * 0x1234567;
      int move = engine::Searcher(12).Think(position, limits).move;
      EXPECT_EQ(engine::Searcher(12).Think(position, limits).move, move) << "sample " << sample;
      ASSERT_TRUE(moves & engine::Bit(move)) << "sample " << sample;
      EXPECT_GE(-engine::Evaluate(engine::PlayMove(position, move)), best - 2 * NOISE)
          << "sample " << sample << ", seed " << seed;
      chosen |= engine::Bit(move);
    }
    positionsWithChoices += engine::PopCount(chosen) > 1;
  }
  EXPECT_GT(positionsWithChoices, 3);
}

// --- evaluation -------------------------------------------------------------------

// The hexagon turned by 60 degrees about the centre (cube coordinates
// x = q - 4, z = row - 4 become -z, -y), or mirrored across its middle row.
int TurnedBit(int index, bool mirror) {
  int x = index % engine::BIT_STRIDE - 4;
  int z = index / engine::BIT_STRIDE - 4;
  int y = -x - z;
  int nx, nz;
  if (mirror) {
    nx = y;  // swap x and y, z kept
    nz = z;
  } else {
    nx = -z;
    nz = -y;
  }
  return (nz + 4) * engine::BIT_STRIDE + (nx + 4);
}

Bits Turned(Bits cells, bool mirror) {
  Bits turned = 0;
  for (int index : engine::CELL_BIT)
    if (cells & engine::Bit(index)) turned |= engine::Bit(TurnedBit(index, mirror));
  return turned;
}

TEST(EvaluationTest, TheSameInEverySymmetryOfTheHexagon) {
  for (int index : engine::CELL_BIT) {
    ASSERT_TRUE(engine::HEXAGON & engine::Bit(TurnedBit(index, false))) << index;
    ASSERT_TRUE(engine::HEXAGON & engine::Bit(TurnedBit(index, true))) << index;
  }
  std::mt19937 random(21);
  for (int sample = 0; sample < 40; ++sample) {
    Position position = RandomPosition(random, 55 - sample);
    engine::FeatureVector original;
    engine::ExtractFeatures(position, original);
    for (bool mirror : {false, true}) {
      Position turned{Turned(position.mover, mirror), Turned(position.opponent, mirror)};
      engine::FeatureVector features;
      engine::ExtractFeatures(turned, features);
      for (int f = 0; f < engine::FEATURE_COUNT; ++f)
        EXPECT_EQ(features[f], original[f]) << "feature " << f << " sample " << sample;
      EXPECT_EQ(engine::Evaluate(turned), engine::Evaluate(position));
      EXPECT_EQ(engine::Perft(turned, 2), engine::Perft(position, 2));
    }
  }
}

TEST(EvaluationTest, StableStones) {
  auto bit = [](int row, int column) { return engine::Bit(engine::BitIndex(row, column)); };
  Bits full = engine::PLAYABLE | engine::CENTRE;
  struct Case {
    const char* name;
    Bits stones;
    Bits occupied;
    Bits stable;
  };
  const Case cases[] = {
      {"a lone corner", bit(0, 0), bit(0, 0) | engine::CENTRE, bit(0, 0)},
      {"a lone edge midpoint", bit(0, 2), bit(0, 2) | engine::CENTRE, 0},
      {"a corner and its edge neighbour", bit(0, 0) | bit(0, 1),
       bit(0, 0) | bit(0, 1) | engine::CENTRE, bit(0, 0) | bit(0, 1)},
      {"a corner and both its edge neighbours", bit(0, 0) | bit(0, 1) | bit(1, 0),
       bit(0, 0) | bit(0, 1) | bit(1, 0) | engine::CENTRE, bit(0, 0) | bit(0, 1) | bit(1, 0)},
      {"a full board: every stone", engine::PLAYABLE, full, engine::PLAYABLE},
      {"a stone beside the centre, lines open", bit(4, 3), bit(4, 3) | engine::CENTRE, 0},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(engine::StableStones(c.stones, c.occupied) == c.stable) << c.name;
}

}  // namespace
