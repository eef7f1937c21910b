// How well each searching level plays and how long it may think, as a player
// meets them: positions where the right move is clear, the end counted exactly
// from as many empty cells as the level promises, and each level's time read
// from a clock that moves only as the search reads it, so that every decision
// here is the same on any machine, however busy.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/bitboard.h"
#include "engine/search.h"
#include "match/match.h"
#include "plain_search.h"
#include "players/classic_player.h"
#include "players/search_levels.h"
#include "settings/settings.h"

namespace {

using engine::Bits;
using engine::Position;
using Clock = engine::Searcher::Clock;

const ComputerLevel SEARCHING_LEVELS[] = {ComputerLevel::Casual, ComputerLevel::Steady,
                                          ComputerLevel::Sharp, ComputerLevel::Strong,
                                          ComputerLevel::Master};

// A clock that moves a few milliseconds each time the search reads it, about
// every thousand positions: a level's time becomes a number of positions, as
// many as a slow machine would look at.
class CountingClock {
 public:
  enum { MS_PER_READING = 2 };
  engine::Searcher::ClockReading Reading() {
    return [this] {
      now_ += std::chrono::milliseconds(MS_PER_READING);
      if (!read_) first_ = now_;
      read_ = true;
      return now_;
    };
  }
  // From the first reading, when the decision began, to the last.
  long long ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - first_).count();
  }

 private:
  Clock::time_point now_, first_;
  bool read_ = false;
};

// The level's decision as a fresh game's first, its time read from a counting clock.
engine::SearchResult Decide(ComputerLevel level, const Position& position,
                            long long* elapsedMs = nullptr) {
  CountingClock clock;
  engine::Searcher searcher(SEARCH_TABLE_BITS, clock.Reading());
  engine::SearchResult result = searcher.Think(position, LimitsForLevel(level));
  if (elapsedMs) *elapsedMs = clock.ElapsedMs();
  return result;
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

std::string CellName(int move) {
  int row = 0, column = 0;
  if (!engine::CellOfBit(move, &row, &column)) return "no cell";
  return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

// Whether some reply of the opponent turns every stone of the side that played `move`.
bool OpensAWipeOut(const Position& position, int move) {
  Position after = engine::PlayMove(position, move);
  for (Bits replies = engine::LegalMoves(after); replies; replies &= replies - 1) {
    Position replied = engine::PlayMove(after, engine::LowestBit(replies));
    if (replied.mover == 0) return true;
  }
  return false;
}

TEST(LevelsTest, EachSearchingLevelTakesACornerThatIsClearlyBest) {
  // Found by searching each position 1 to 7 moves deep: the corner is the
  // best move at every depth, by 11 stones or more at the deepest. The levels
  // that misjudge take it too, with the misjudgement of seed 0.
  struct Case {
    const char* cells;
    const char* corner;
  };
  const Case cases[] = {
      {"-ox----ox---x-oooo--xoo------o.o-----oxxxx--o---------------", "(0,0)"},
      {"--------x--xxxxxxxoxoox-----ox.x----ooooo----oxx-----xx------", "(4,0)"},
      {"----------x--oxxx----xxx---xxx.xx---xoox-x-xxoxo--ooooo-ooox-", "(8,4)"},
  };
  for (ComputerLevel level : SEARCHING_LEVELS) {
    for (const Case& c : cases) {
      EXPECT_EQ(CellName(Decide(level, PositionOf(c.cells)).move), c.corner)
          << LevelName(level) << " in " << c.cells;
    }
  }
}

TEST(LevelsTest, EachSearchingLevelAvoidsAMoveThatLetsTheOpponentTurnEveryStone) {
  // A look one move deep plays (6,5) here, after which the opponent can turn
  // every stone of the mover's; searches 2 to 8 moves deep all avoid it.
  const char* cells = "--------o-----oo----ooxo-----o.xo-----oooo-----o-------------";
  Position position = PositionOf(cells);
  ASSERT_TRUE(OpensAWipeOut(position, engine::BitIndex(6, 5)));
  for (ComputerLevel level : SEARCHING_LEVELS) {
    int move = Decide(level, position).move;
    EXPECT_FALSE(OpensAWipeOut(position, move)) << LevelName(level) << " plays " << CellName(move);
  }
}

TEST(LevelsTest, FromItsExactCellsEachLevelPlaysTheBestWin) {
  // From 12 to 16 empty cells, positions with one best move, a win, where a
  // search five moves deep picks a losing one: only a count to the end finds it.
  const char* const positions[] = {
      "--xo--xxxo-oxxxx--ooooxx--oxox.xoooxxoxxx--xxxxoooxxxoo-xxooo",
      "x-o--xxooxxoxoooxxooxxoxx-ooox.xxxx--xoxoxx--oxoo--ooooo-xo--",
      "-xxxo-xxxoo-oxoooo--xxxooooooo.xoo---xxxoo-ooooo---xxx--ooooo",
      "oo---oooooo-ooxooxooooxooxoxoo.xox-x-ooxxx---ooxx--ooox-o---x",
      "--ooo-xooo-xxxxxx-ooooox--xooo.oxx-xoxooo--xoxooxx-oooo--o---",
  };
  for (const char* cells : positions) {
    Position position = PositionOf(cells);
    int empties = position.EmptyCount();
    for (ComputerLevel level : SEARCHING_LEVELS) {
      if (empties > LimitsForLevel(level).exactEmpties) continue;
      SCOPED_TRACE(std::string(LevelName(level)) + " with " + std::to_string(empties) +
                   " empty cells: " + cells);
      engine::SearchResult result = Decide(level, position);
      ASSERT_TRUE(engine::LegalMoves(position) & engine::Bit(result.move));
      // The move wins by what the level says, and no move wins by more: each
      // counted to the end in a window around that figure.
      int won = result.score;
      EXPECT_TRUE(result.exact);
      EXPECT_GT(won, 0) << CellName(result.move);
      for (Bits moves = engine::LegalMoves(position); moves; moves &= moves - 1) {
        int move = engine::LowestBit(moves);
        Position after = engine::PlayMove(position, move);
        EXPECT_GE(PlainFinalDifference(after, -won - 1, -won), -won)
            << CellName(move) << " wins by more";
        if (move == result.move) {
          EXPECT_LE(PlainFinalDifference(after, -won, -won + 1), -won)
              << CellName(move) << " wins less";
        }
      }
    }
  }
}

// The mover's final stone difference after `move`, by the engine's exact
// solver (checked against plain alpha-beta in the engine's tests).
int ExactAfter(const Position& position, int move) {
  engine::SearchLimits solve;
  solve.timeMs = 1'000'000;
  solve.exactEmpties = engine::CELL_COUNT;
  Position after = engine::PlayMove(position, move);
  if (!engine::LegalMoves(after)) {
    Position passed = engine::Pass(after);
    if (!engine::LegalMoves(passed)) return -after.StoneDifference();
    engine::Searcher searcher(SEARCH_TABLE_BITS);
    return searcher.Think(passed, solve).score;
  }
  engine::Searcher searcher(SEARCH_TABLE_BITS);
  return -searcher.Think(after, solve).score;
}

// Positions of 16 empty cells, beyond Strong's exact count, where the move
// chosen by looking five moves ahead ends better than the one a look of four
// moves chooses (found by comparing the two and solving both to the end): a
// Strong that looks less far plays worse here.
TEST(LevelsTest, StrongFindsTheMovesALookOneMoveShorterMisses) {
  struct Case {
    const char* cells;
    int atLeast;  // the final difference of the five-move choice
  };
  const Case CASES[] = {
      {"-----o----o-oox-o-oooxxo--oxxx-xxx-oxoooxx-oxxxoxooxxxxxxxxxo", 18},  // four: 2
      {"-xxx---xx-----xxxx---xxxx---oo-ooo-xoxxxxooxooxxooxoooooxxxxx", 2},   // four: -2
      {"--xx-ooxx--ooxxxxxooxoooxx-o-o-ooox--ooxxox-xoxxxx--ooxx--o--", 10},  // four: 4
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cells);
    const Position position = PositionOf(c.cells);
    ASSERT_EQ(position.EmptyCount(), 16);
    engine::SearchResult result = Decide(ComputerLevel::Strong, position);
    ASSERT_TRUE(engine::LegalMoves(position) & engine::Bit(result.move));
    EXPECT_GE(ExactAfter(position, result.move), c.atLeast) << CellName(result.move);
  }
}

// An open position early in a match, where a level with no depth limit thinks
// until its time is up, and one with a single legal move, where nothing is
// left to think about.
TEST(LevelsTest, EachLevelThinksWithinItsTimeAndNotAtAllOverAForcedMove) {
  const Position open = PositionOf("-------------xo------oo------o.o-----oxo----o-o--------------");
  const Position forced =
      PositionOf("--------------x------xxxx---xx.oooo---xxxoo----xoo---x-------");
  ASSERT_EQ(engine::PopCount(engine::LegalMoves(forced)), 1);
  for (ComputerLevel level : SEARCHING_LEVELS) {
    SCOPED_TRACE(LevelName(level));
    long long elapsed = 0;
    Decide(level, open, &elapsed);
    int limit = LimitsForLevel(level).timeMs;
    EXPECT_LE(elapsed, limit);
    // Master thinks up to a second; it starts no deeper look past half of it.
    if (level == ComputerLevel::Master) {
      EXPECT_EQ(limit, 1000);
      EXPECT_GE(elapsed, limit / 2);
    }
    Decide(level, forced, &elapsed);
    EXPECT_EQ(elapsed, 0);
  }
}

// One match from a few random opening plies, each level's time read from a
// counting clock and its misjudgement and Classic's draws seeded: the same
// match on any machine. The winner's id, 0 for a draw.
int PlaySeededMatch(ComputerLevel black, ComputerLevel white, unsigned seed) {
  enum { OPENING_PLIES = 4 };
  std::mt19937 random(seed);
  CountingClock clocks[2];
  engine::Searcher blackSearcher(SEARCH_TABLE_BITS, clocks[0].Reading());
  engine::Searcher whiteSearcher(SEARCH_TABLE_BITS, clocks[1].Reading());
  engine::Searcher* searchers[2] = {&blackSearcher, &whiteSearcher};
  Match match;
  for (int ply = 0; !match.Ended(); ++ply) {
    int player = match.ToMove();
    if (match.MustPass()) {
      match.Apply(Ply::Pass(player));
      continue;
    }
    const std::vector<CellPlace>& legal = match.LegalMoves();
    ComputerLevel level = player == PLAYER_BLACK ? black : white;
    CellPlace cell{};
    if (ply < OPENING_PLIES) {
      cell = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)];
    } else if (level == ComputerLevel::Classic) {
      auto draw = [&random](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
      cell = *ChooseClassicCell(legal, draw, [] { return true; });
    } else {
      engine::SearchLimits limits = LimitsForLevel(level);
      limits.seed = random();
      engine::SearchResult result =
          searchers[player - 1]->Think(::PositionOf(match.Position(), player), limits);
      EXPECT_TRUE(CellOfEngineMove(result.move, &cell.row, &cell.column));
    }
    if (!match.Apply(Ply::Move(player, cell.row, cell.column))) {
      ADD_FAILURE() << LevelName(level) << " chose a cell the rules do not allow";
      return 0;
    }
  }
  return match.Leader();
}

// A short seeded series, each level against the one below with both colours
// on the same openings: a level that plays much worse than before loses its
// edge here. Each level scores about four in five against the one below
// (tools/engine/README.md), so a change of play that keeps its strength
// leaves it at half or less over sixteen matches less than once in a
// hundred (over six, once in ten). Master is left to the arena's ladder:
// its second a move is too long for the suite.
TEST(LevelsTest, InASeededSeriesEachLevelBeatsTheOneBelow) {
  const unsigned SEEDS[] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int lower = 0; ALL_LEVELS[lower + 1] != ComputerLevel::Master; ++lower) {
    ComputerLevel low = ALL_LEVELS[lower], up = ALL_LEVELS[lower + 1];
    double upperScore = 0;
    int matches = 0;
    for (unsigned seed : SEEDS) {
      for (int upperPlays : {PLAYER_BLACK, PLAYER_WHITE}) {
        int winner = upperPlays == PLAYER_BLACK ? PlaySeededMatch(up, low, seed)
                                                : PlaySeededMatch(low, up, seed);
        upperScore += winner == upperPlays ? 1 : (winner == 0 ? 0.5 : 0);
        ++matches;
      }
    }
    EXPECT_GT(upperScore, matches / 2.0) << LevelName(up) << " scores " << upperScore << " of "
                                         << matches << " against " << LevelName(low);
  }
}

}  // namespace
