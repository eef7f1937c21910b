// hexflip-arena: the computer levels measured against each other, the move
// generator's perft count, and exact solving of positions.
//
//   hexflip-arena --black LEVEL --white LEVEL --games N --seed S [--random-plies K]
//   hexflip-arena --ladder --games N --seed S [--random-plies K] [--from LEVEL] [--to LEVEL]
//   hexflip-arena --levels
//   hexflip-arena --perft D
//   hexflip-arena --solve < positions
//   hexflip-arena --think LEVEL < positions
//   hexflip-arena --positions N --empties E --seed S [--random-plies K]
//   hexflip-arena --review N --seed S [--random-plies K]
//
// Matches run on the game's own match model and rules, and Classic is the
// game's own Classic choice, its random draws seeded by S; no platform kit is
// linked. The searching levels get the same time per move as in the game.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "arena_command_line.h"
#include "board/board.h"
#include "engine/bitboard.h"
#include "engine/ratings.h"
#include "engine/search.h"
#include "match/match.h"
#include "plain_search.h"
#include "players/classic_player.h"
#include "players/search_levels.h"
#include "review/review.h"
#include "settings/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

// The most empty cells --solve takes: a full solve from 22 takes up to about
// 10 s, and each cell more multiplies that by about three.
enum { SOLVE_EMPTIES_LIMIT = 24 };
// --positions gives up after this many matches in a row that miss the target.
enum { POSITION_TRIES = 50 };
// --review counts costs by plain alpha-beta too from this many empty cells down.
enum { PLAIN_COUNT_EMPTIES = 12 };
// The longest line --solve and --think read: a position's 62 letters with
// room for spaces between them all, and more.
enum { POSITION_LINE_LIMIT = 256 };

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: hexflip-arena --black LEVEL --white LEVEL --games N --seed S "
               "[--random-plies K]\n"
               "       hexflip-arena --ladder --games N --seed S [--random-plies K] "
               "[--from LEVEL] [--to LEVEL]\n"
               "       hexflip-arena --levels\n"
               "       hexflip-arena --perft D\n"
               "       hexflip-arena --solve < positions\n"
               "       hexflip-arena --think LEVEL < positions\n"
               "       hexflip-arena --positions N --empties E --seed S [--random-plies K]\n"
               "       hexflip-arena --review N --seed S [--random-plies K]\n"
               "One mode at a time. LEVEL is one of --levels (--think: not classic).\n"
               "--ladder plays each level from --from to --to (all by default) against\n"
               "the next, N matches each way, and fits ratings (classic at 1000).\n"
               "--perft counts from the start to depth D, at most %d.\n"
               "A position line holds the 61 cells in row order as x (black), o (white)\n"
               "or - (empty), then the side to move (x or o), in at most %d characters;\n"
               "--solve takes at most %d empty cells. --positions takes 1 to 53 empty\n"
               "cells and gives up after %d matches in a row that end before reaching\n"
               "them (one, with no random plies: those matches are all the same).\n"
               "--review plays N matches of casual against casual, reviews both sides'\n"
               "moves as the game does, and counts each exact cost again with a fresh\n"
               "solver (and a plain alpha-beta from %d empty cells down).\n",
               PERFT_DEPTH_LIMIT, POSITION_LINE_LIMIT, SOLVE_EMPTIES_LIMIT, POSITION_TRIES,
               PLAIN_COUNT_EMPTIES);
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// --- matches ----------------------------------------------------------------------

struct Seat {
  ComputerLevel level;
  std::unique_ptr<engine::Searcher> searcher;  // the searching levels only
};

// How long each level's decisions took, over the whole run.
struct DecisionTimes {
  long count = 0;
  double total = 0, slowest = 0;
};
DecisionTimes TimesOfLevel[LEVEL_COUNT];

// The draws of a run: the opening plies', Classic's (as the game's random
// generator makes them, seeded by S), and the misjudging levels' seeds.
struct Draws {
  std::mt19937 openings;
  std::mt19937 classic;
  std::mt19937_64 decisions;
};

// The move of a seat in the match, where the seat's player is to move and has
// a legal cell.
CellPlace SeatMove(Seat& seat, const Match& match, Draws& draws) {
  if (seat.level == ComputerLevel::Classic) {
    auto draw = [&draws](int n) { return std::uniform_int_distribution<int>(0, n)(draws.classic); };
    return *ChooseClassicCell(match.LegalMoves(), draw, [] { return true; });
  }
  engine::SearchLimits limits = LimitsForLevel(seat.level);
  if (limits.noise) limits.seed = draws.decisions();
  Clock::time_point start = Clock::now();
  engine::SearchResult result =
      seat.searcher->Think(PositionOf(match.Position(), match.ToMove()), limits);
  double seconds = SecondsSince(start);
  DecisionTimes& times = TimesOfLevel[static_cast<int>(seat.level)];
  ++times.count;
  times.total += seconds;
  times.slowest = std::max(times.slowest, seconds);
  int row = 0, column = 0;
  if (!CellOfEngineMove(result.move, &row, &column) || !match.IsLegal(row, column)) {
    std::fprintf(stderr, "hexflip-arena: the engine chose a cell the rules do not allow\n");
    std::exit(1);
  }
  return {row, column};
}

// A random legal cell, for the opening plies.
CellPlace RandomMove(const Match& match, std::mt19937& random) {
  const std::vector<CellPlace>& legal = match.LegalMoves();
  return legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)];
}

// Plays one match on the game's match model: a pass whenever one is due, the
// end at two passes in a row or a full board. The winner's id, 0 for a draw.
int PlayMatch(Seat seats[2], int randomPlies, Draws& draws, int* black, int* white,
              Match* played = nullptr) {
  Match match;
  for (int ply = 0; !match.Ended(); ++ply) {
    int player = match.ToMove();
    if (match.MustPass()) {
      match.Apply(Ply::Pass(player));
      continue;
    }
    CellPlace cell = ply < randomPlies ? RandomMove(match, draws.openings)
                                       : SeatMove(seats[player - 1], match, draws);
    match.Apply(Ply::Move(player, cell.row, cell.column));
  }
  *black = match.Count(PLAYER_BLACK);
  *white = match.Count(PLAYER_WHITE);
  if (played) *played = match;
  return match.Leader();
}

// Wins of black and white, and draws, over a run of matches.
struct Tally {
  long draws = 0, black = 0, white = 0;
};

// N matches of black against white. The opening plies are drawn from the
// seed alone, so that a run with the colours swapped plays the same openings;
// the levels' own draws come from the seed too, apart from them. Each match
// is printed when `eachMatch` is set.
Tally PlayMatches(ComputerLevel black, ComputerLevel white, long games, long seed, long randomPlies,
                  bool eachMatch) {
  Draws draws{std::mt19937(static_cast<unsigned>(seed) ^ 0x5EEDu),
              std::mt19937(static_cast<unsigned>(seed)),
              std::mt19937_64(static_cast<std::uint64_t>(seed) ^ 0xDEC1510Bu)};
  Seat seats[2] = {{black, nullptr}, {white, nullptr}};
  for (Seat& seat : seats)
    if (seat.level != ComputerLevel::Classic)
      seat.searcher = std::make_unique<engine::Searcher>(SEARCH_TABLE_BITS);

  Tally tally;
  for (long game = 1; game <= games; ++game) {
    Clock::time_point start = Clock::now();
    int blackStones = 0, whiteStones = 0;
    int winner = PlayMatch(seats, static_cast<int>(randomPlies), draws, &blackStones, &whiteStones);
    (winner == PLAYER_BLACK ? tally.black : (winner == PLAYER_WHITE ? tally.white : tally.draws))++;
    if (!eachMatch) continue;
    std::printf(
        "match %ld: black %s %d, white %s %d, %s (%.1f s)\n", game, LevelName(black), blackStones,
        LevelName(white), whiteStones,
        winner == PLAYER_BLACK ? "black wins" : (winner == PLAYER_WHITE ? "white wins" : "draw"),
        SecondsSince(start));
    std::fflush(stdout);
  }
  return tally;
}

int RunMatches(ComputerLevel black, ComputerLevel white, long games, long seed, long randomPlies) {
  Tally tally = PlayMatches(black, white, games, seed, randomPlies, true);
  std::printf("black %ld, white %ld, draws %ld\n", tally.black, tally.white, tally.draws);
  return 0;
}

// --- the ladder -------------------------------------------------------------------

int RunLevels() {
  for (ComputerLevel level : ALL_LEVELS) std::printf("%s\n", LevelName(level));
  return 0;
}

// Each level from `from` to `to` against the next one up, N matches with each
// colour on the same openings; then ratings fitted to every match, Classic at
// 1000 (or the lowest level played, when Classic is not).
int RunLadder(int from, int to, long games, long seed, long randomPlies) {
  std::vector<engine::PairResult> results;
  std::printf("%-16s %8s %8s %8s %8s\n", "upper - lower", "matches", "upper", "score", "time");
  for (int lower = from; lower < to; ++lower) {
    ComputerLevel low = ALL_LEVELS[lower], up = ALL_LEVELS[lower + 1];
    Clock::time_point start = Clock::now();
    Tally upBlack = PlayMatches(up, low, games, seed, randomPlies, false);
    Tally upWhite = PlayMatches(low, up, games, seed, randomPlies, false);
    double score = upBlack.black + upWhite.white + 0.5 * (upBlack.draws + upWhite.draws);
    results.push_back({lower + 1, lower, 2.0 * games, score});
    std::string pair = std::string(LevelName(up)) + " - " + LevelName(low);
    std::printf("%-16s %8ld %8.1f %7.1f%% %7.0fs\n", pair.c_str(), 2 * games, score,
                100 * score / (2 * games), SecondsSince(start));
    std::fflush(stdout);
  }
  std::vector<engine::Rating> ratings = engine::FitRatings(LEVEL_COUNT, results, from, 1000);
  std::printf("\n%-8s %8s %8s %14s %14s\n", "level", "rating", "error", "mean decision", "slowest");
  for (int level = from; level <= to; ++level) {
    const DecisionTimes& times = TimesOfLevel[level];
    std::printf("%-8s %8.0f %8.0f", LevelName(ALL_LEVELS[level]), ratings[level].points,
                ratings[level].error);
    if (times.count)
      std::printf(" %12.1fms %12.1fms", 1000 * times.total / times.count, 1000 * times.slowest);
    std::printf("\n");
  }
  std::printf("(error: one standard error; each pair also counts one drawn match)\n");
  return 0;
}

// --- perft ------------------------------------------------------------------------

int RunPerft(long depth) {
  Clock::time_point start = Clock::now();
  std::uint64_t count = engine::Perft(engine::StartingPosition(), static_cast<int>(depth));
  double seconds = SecondsSince(start);
  std::printf("perft %ld: %llu positions in %.3f s (%.1f million a second)\n", depth,
              static_cast<unsigned long long>(count), seconds,
              seconds > 0 ? count / seconds / 1e6 : 0.0);
  return 0;
}

// --- solving ----------------------------------------------------------------------

// Reads "61 cells then the side to move", spaces allowed anywhere. The centre
// cell's letter is ignored: it always counts for the side to move.
bool ParsePosition(const std::string& line, engine::Position* position, char* side) {
  std::string letters;
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') letters += c;
  if (letters.size() != engine::CELL_COUNT + 1) return false;
  char mover = letters.back();
  if (mover != 'x' && mover != 'o') return false;
  char other = mover == 'x' ? 'o' : 'x';
  *position = engine::Position{};
  for (int cell = 0; cell < engine::CELL_COUNT; ++cell) {
    char c = letters[cell];
    if (c != 'x' && c != 'o' && c != '-') return false;
    engine::Bits bit = engine::Bit(engine::CELL_BIT[cell]);
    if (bit == engine::CENTRE) continue;
    if (c == mover) position->mover |= bit;
    if (c == other) position->opponent |= bit;
  }
  *side = mover;
  return true;
}

// Positions for --solve: Strong against itself after the random opening plies,
// stopped when `empties` cells are empty. A match that ends sooner is tried
// again, up to POSITION_TRIES in a row; with no random plies every match is
// the same (each has a fresh searcher), so one miss settles it. False, with a
// line on stderr, when it gave up.
bool RunPositions(long count, long empties, long seed, long randomPlies) {
  std::mt19937 random(static_cast<unsigned>(seed));
  engine::SearchLimits limits = LimitsForLevel(ComputerLevel::Strong);
  limits.timeMs = 60000;  // the depth limit decides: the same positions on any machine
  long triesLeft = randomPlies == 0 ? 1 : POSITION_TRIES;
  for (long made = 0; made < count;) {
    engine::Searcher searcher(SEARCH_TABLE_BITS);
    engine::Position position = engine::StartingPosition();
    char side = 'x';
    for (int ply = 0; position.EmptyCount() > empties && !engine::GameOver(position); ++ply) {
      engine::Bits moves = engine::LegalMoves(position);
      int move = engine::NO_MOVE;
      if (moves && ply < randomPlies) {
        int pick = std::uniform_int_distribution<int>(0, engine::PopCount(moves) - 1)(random);
        for (int i = 0; i < pick; ++i) moves &= moves - 1;
        move = engine::LowestBit(moves);
      } else if (moves) {
        move = searcher.Think(position, limits).move;
      }
      position =
          move == engine::NO_MOVE ? engine::Pass(position) : engine::PlayMove(position, move);
      side = side == 'x' ? 'o' : 'x';
    }
    if (position.EmptyCount() != empties || engine::GameOver(position)) {
      if (--triesLeft > 0) continue;
      std::fprintf(
          stderr,
          "hexflip-arena: made %ld of %ld positions: the matches ended before %ld "
          "empty cells (%s)\n",
          made, count, empties,
          randomPlies == 0 ? "with no random plies every match is the same" : "too many in a row");
      return false;
    }
    triesLeft = randomPlies == 0 ? 1 : POSITION_TRIES;
    std::string line;
    for (int cell = 0; cell < engine::CELL_COUNT; ++cell) {
      engine::Bits bit = engine::Bit(engine::CELL_BIT[cell]);
      char other = side == 'x' ? 'o' : 'x';
      line += (position.mover & bit) ? side : ((position.opponent & bit) ? other : '-');
    }
    std::printf("%s %c\n", line.c_str(), side);
    std::fflush(stdout);
    ++made;
  }
  return true;
}

enum class LineRead { Line, End, TooLong };

// Reads the next line of stdin, without its newline, keeping at most
// POSITION_LINE_LIMIT characters: a longer line is not read further, so a
// stream that is no positions file costs neither time nor memory.
LineRead ReadPositionLine(std::string* line) {
  line->clear();
  int c = 0;
  while ((c = std::getchar()) != EOF && c != '\n') {
    if (line->size() == POSITION_LINE_LIMIT) return LineRead::TooLong;
    *line += static_cast<char>(c);
  }
  return c == EOF && line->empty() ? LineRead::End : LineRead::Line;
}

// Calls `handle` with each position line of stdin (blank lines and lines
// starting with # skipped); false when a line could not be read. Reading
// stops at a line longer than any position line.
template <typename Handle>
bool ForEachPosition(Handle handle) {
  std::string line;
  int lineNumber = 0;
  bool ok = true;
  for (LineRead read; (read = ReadPositionLine(&line)) != LineRead::End;) {
    ++lineNumber;
    if (read == LineRead::TooLong) {
      std::fprintf(stderr,
                   "hexflip-arena: line %d is longer than %d characters: no position line is; "
                   "the rest is not read\n",
                   lineNumber, POSITION_LINE_LIMIT);
      return false;
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
    engine::Position position;
    char side = 'x';
    if (!ParsePosition(line, &position, &side)) {
      std::fprintf(stderr, "hexflip-arena: line %d is not 61 cells of x, o, - and a side\n",
                   lineNumber);
      ok = false;
      continue;
    }
    handle(position, side);
    std::fflush(stdout);
  }
  return ok;
}

std::string MoveName(int move) {
  int row = 0, column = 0;
  if (!CellOfEngineMove(move, &row, &column)) return "pass";
  return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

int RunSolve() {
  bool allTaken = true;
  bool read = ForEachPosition([&allTaken](const engine::Position& position, char side) {
    if (position.EmptyCount() > SOLVE_EMPTIES_LIMIT) {
      std::fprintf(stderr,
                   "hexflip-arena: a position with %d empty cells: --solve takes at most %d\n",
                   position.EmptyCount(), SOLVE_EMPTIES_LIMIT);
      allTaken = false;
      return;
    }
    // A fresh searcher for each line, with the game's table size: no help
    // from the line before, and no more room than the game has.
    engine::Searcher searcher(SEARCH_TABLE_BITS);
    Clock::time_point start = Clock::now();
    engine::SearchResult result = searcher.Solve(position);
    double seconds = SecondsSince(start);
    std::string move = MoveName(result.move);
    if (engine::GameOver(position)) move = "none (the match is over)";
    const char* verdict = result.score > 0 ? "wins" : (result.score < 0 ? "loses" : "draws");
    std::printf("%c to move %s, %+d; best move %s; %d empty, %llu nodes, %.3f s\n", side, verdict,
                result.score, move.c_str(), position.EmptyCount(),
                static_cast<unsigned long long>(result.nodes), seconds);
  });
  return read && allTaken ? 0 : 1;
}

// One decision of a level per line, with the level's own limits, as in a match.
int RunThink(ComputerLevel level) {
  bool ok = ForEachPosition([level](const engine::Position& position, char side) {
    engine::Searcher searcher(SEARCH_TABLE_BITS);
    Clock::time_point start = Clock::now();
    engine::SearchResult result = searcher.Think(position, LimitsForLevel(level));
    double seconds = SecondsSince(start);
    std::printf("%c to move: %s plays %s, %s %+d; %d empty, %llu nodes, %.3f s\n", side,
                LevelName(level), MoveName(result.move).c_str(),
                result.exact ? "exact" : "estimate",
                result.exact ? result.score : result.score / 100, position.EmptyCount(),
                static_cast<unsigned long long>(result.nodes), seconds);
  });
  return ok ? 0 : 1;
}

// --- the review ---------------------------------------------------------------------

// A ply's exact cost counted apart from the review: a fresh searcher for each
// position, so that nothing of the review's tables helps; or a plain count.
int FreshSolve(const engine::Position& position) {
  engine::Searcher searcher(SEARCH_TABLE_BITS);
  return searcher.Solve(position).score;
}

int PlainCount(const engine::Position& position) {
  return PlainFinalDifference(position, -engine::PLAYABLE_COUNT - 1, engine::PLAYABLE_COUNT + 1);
}

// N matches of Casual against itself, each reviewed for both sides as the
// game reviews a match between two players; every exact cost is counted again.
int RunReview(long games, long seed, long randomPlies) {
  Draws draws{std::mt19937(static_cast<unsigned>(seed) ^ 0x5EEDu),
              std::mt19937(static_cast<unsigned>(seed)),
              std::mt19937_64(static_cast<std::uint64_t>(seed) ^ 0xDEC1510Bu)};
  Seat seats[2] = {{ComputerLevel::Casual, nullptr}, {ComputerLevel::Casual, nullptr}};
  for (Seat& seat : seats) seat.searcher = std::make_unique<engine::Searcher>(SEARCH_TABLE_BITS);
  long exact = 0, agree = 0, plain = 0, plainAgree = 0;
  double reviewSeconds = 0;
  for (long game = 1; game <= games; ++game) {
    Match match;
    int blackStones = 0, whiteStones = 0;
    PlayMatch(seats, static_cast<int>(randomPlies), draws, &blackStones, &whiteStones, &match);
    Reviewer reviewer;
    std::vector<PlyReview> reviews;
    long matchExact = 0, matchAgree = 0;
    double slowest = 0;
    Clock::time_point start = Clock::now();
    for (std::size_t ply : PliesToReview(match, true, true)) {
      Clock::time_point plyStart = Clock::now();
      PlyReview review;
      reviewer.Review(match, ply, nullptr, &review);
      slowest = std::max(slowest, SecondsSince(plyStart));
      reviews.push_back(review);
      if (!review.exact) continue;
      Match before = match;
      before.GoBackTo(ply);
      engine::Position position = PositionOf(before.Position(), review.player);
      engine::Position after =
          engine::PlayMove(position, engine::BitIndex(review.played.row, review.played.column));
      int cost = FreshSolve(position) + FreshSolve(after);
      ++matchExact;
      if (cost == review.cost) {
        ++matchAgree;
      } else {
        std::printf("match %ld, move %zu: the review says %d, a fresh solve %d\n", game, ply + 1,
                    review.cost, cost);
      }
      if (position.EmptyCount() <= PLAIN_COUNT_EMPTIES) {
        ++plain;
        int counted = PlainCount(position) + PlainCount(after);
        if (counted == review.cost)
          ++plainAgree;
        else
          std::printf("match %ld, move %zu: the review says %d, a plain count %d\n", game, ply + 1,
                      review.cost, counted);
      }
    }
    double seconds = SecondsSince(start);
    reviewSeconds += seconds;
    std::printf(
        "match %ld: %d-%d, %zu moves reviewed in %.1f s (slowest %.2f s), %ld exact, %ld "
        "agree; %s\n",
        game, blackStones, whiteStones, reviews.size(), seconds, slowest, matchExact, matchAgree,
        SummaryText(reviews).c_str());
    std::fflush(stdout);
    exact += matchExact;
    agree += matchAgree;
  }
  std::printf(
      "exact costs: %ld of %ld agree with a fresh solve, %ld of %ld with a plain count "
      "(%d empty cells down); reviews took %.1f s in all\n",
      agree, exact, plainAgree, plain, PLAIN_COUNT_EMPTIES, reviewSeconds);
  return agree == exact && plainAgree == plain ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const ArenaRequest request = ParseArenaCommandLine(argc, argv);
  switch (request.action) {
    case ArenaRequest::Action::ShowHelp:
      PrintUsage(stdout);
      return 0;
    case ArenaRequest::Action::ShowUsage:
      PrintUsage(stderr);
      return 2;
    case ArenaRequest::Action::Refuse:
      std::fprintf(stderr, "hexflip-arena: %s\n", request.problem.c_str());
      return 2;
    case ArenaRequest::Action::Run:
      break;
  }
  switch (request.mode) {
    case ArenaMode::Solve:
      return RunSolve();
    case ArenaMode::Think:
      return RunThink(request.thinker);
    case ArenaMode::Perft:
      return RunPerft(request.perft);
    case ArenaMode::Levels:
      return RunLevels();
    case ArenaMode::Review:
      return RunReview(request.review, request.seed, request.randomPlies);
    case ArenaMode::Positions:
      return RunPositions(request.positions, request.empties, request.seed, request.randomPlies)
                 ? 0
                 : 1;
    case ArenaMode::Ladder:
      return RunLadder(request.from, request.to, request.games, request.seed, request.randomPlies);
    case ArenaMode::Match:
      break;
  }
  return RunMatches(request.black, request.white, request.games, request.seed, request.randomPlies);
}
