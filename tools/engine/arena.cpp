// hexflip-arena: the computer levels measured against each other, the move
// generator's perft count, and exact solving of positions.
//
//   hexflip-arena --black LEVEL --white LEVEL --games N --seed S [--random-plies K]
//   hexflip-arena --perft D
//   hexflip-arena --solve < positions
//   hexflip-arena --think LEVEL < positions
//   hexflip-arena --positions N --empties E --seed S [--random-plies K]
//
// Matches run on the game's own match model and rules, and Classic is the
// game's own Classic choice, its random draws seeded by S; no platform kit is
// linked. The searching levels get the same time per move as in the game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "board/board.h"
#include "engine/bitboard.h"
#include "engine/search.h"
#include "match/match.h"
#include "players/classic_player.h"
#include "players/search_levels.h"
#include "settings/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

int Usage() {
  std::fprintf(stderr,
               "usage: hexflip-arena --black LEVEL --white LEVEL --games N --seed S "
               "[--random-plies K]\n"
               "       hexflip-arena --perft D\n"
               "       hexflip-arena --solve < positions\n"
               "       hexflip-arena --think LEVEL < positions\n"
               "       hexflip-arena --positions N --empties E --seed S [--random-plies K]\n"
               "LEVEL is classic, strong or master (--think: strong or master). A position\n"
               "line holds the 61 cells in row order as x (black), o (white) or - (empty),\n"
               "then the side to move (x or o).\n");
  return 2;
}

bool ParseCount(const char* text, long low, long high, long* value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// --- matches ----------------------------------------------------------------------

struct Seat {
  ComputerLevel level;
  std::unique_ptr<engine::Searcher> searcher;  // the searching levels only
};

// The move of a seat in the match, where the seat's player is to move and
// has a legal cell.
CellPlace SeatMove(Seat& seat, const Match& match, std::mt19937& classicDraws) {
  if (seat.level == ComputerLevel::Classic) {
    auto draw = [&classicDraws](int n) {
      return std::uniform_int_distribution<int>(0, n)(classicDraws);
    };
    return *ChooseClassicCell(match.LegalMoves(), draw, [] { return true; });
  }
  engine::SearchResult result = seat.searcher->Think(PositionOf(match.Position(), match.ToMove()),
                                                     LimitsForLevel(seat.level));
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
int PlayMatch(Seat seats[2], int randomPlies, std::mt19937& random, std::mt19937& classicDraws,
              int* black, int* white) {
  Match match;
  for (int ply = 0; !match.Ended(); ++ply) {
    int player = match.ToMove();
    if (match.MustPass()) {
      match.Apply(Ply::Pass(player));
      continue;
    }
    CellPlace cell = ply < randomPlies ? RandomMove(match, random)
                                       : SeatMove(seats[player - 1], match, classicDraws);
    match.Apply(Ply::Move(player, cell.row, cell.column));
  }
  *black = match.Count(PLAYER_BLACK);
  *white = match.Count(PLAYER_WHITE);
  return match.Leader();
}

int RunMatches(ComputerLevel black, ComputerLevel white, long games, long seed, long randomPlies) {
  std::mt19937 random(static_cast<unsigned>(seed) ^ 0x5EEDu);
  std::mt19937 classicDraws(static_cast<unsigned>(seed));
  Seat seats[2] = {{black, nullptr}, {white, nullptr}};
  for (Seat& seat : seats)
    if (seat.level != ComputerLevel::Classic)
      seat.searcher = std::make_unique<engine::Searcher>(SEARCH_TABLE_BITS);

  long wins[3] = {0, 0, 0};  // draws, black, white
  for (long game = 1; game <= games; ++game) {
    Clock::time_point start = Clock::now();
    int blackStones = 0, whiteStones = 0;
    int winner = PlayMatch(seats, static_cast<int>(randomPlies), random, classicDraws, &blackStones,
                           &whiteStones);
    ++wins[winner];
    std::printf(
        "match %ld: black %s %d, white %s %d, %s (%.1f s)\n", game, LevelName(black), blackStones,
        LevelName(white), whiteStones,
        winner == PLAYER_BLACK ? "black wins" : (winner == PLAYER_WHITE ? "white wins" : "draw"),
        SecondsSince(start));
    std::fflush(stdout);
  }
  std::printf("black %ld, white %ld, draws %ld\n", wins[PLAYER_BLACK], wins[PLAYER_WHITE], wins[0]);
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
// stopped when `empties` cells are empty (matches that end sooner are skipped).
int RunPositions(long count, long empties, long seed, long randomPlies) {
  std::mt19937 random(static_cast<unsigned>(seed));
  engine::Searcher searcher(SEARCH_TABLE_BITS);
  engine::SearchLimits limits = LimitsForLevel(ComputerLevel::Strong);
  limits.timeMs = 60000;  // the depth limit decides: the same positions on any machine
  for (long made = 0; made < count;) {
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
    if (position.EmptyCount() != empties || engine::GameOver(position)) continue;
    std::string line;
    for (int cell = 0; cell < engine::CELL_COUNT; ++cell) {
      engine::Bits bit = engine::Bit(engine::CELL_BIT[cell]);
      char other = side == 'x' ? 'o' : 'x';
      line += (position.mover & bit) ? side : ((position.opponent & bit) ? other : '-');
    }
    std::printf("%s %c\n", line.c_str(), side);
    ++made;
  }
  return 0;
}

// Calls `handle` with each position line of stdin (blank lines and lines
// starting with # skipped); false when a line could not be read.
template <typename Handle>
bool ForEachPosition(Handle handle) {
  std::string line;
  int lineNumber = 0;
  bool ok = true;
  while (std::getline(std::cin, line)) {
    ++lineNumber;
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
  bool ok = ForEachPosition([](const engine::Position& position, char side) {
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
  return ok ? 0 : 1;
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

}  // namespace

int main(int argc, char** argv) {
  ComputerLevel black = ComputerLevel::Classic, white = ComputerLevel::Classic;
  long games = -1, seed = 1, perft = -1, randomPlies = 4, positions = -1, empties = 20;
  ComputerLevel thinker = ComputerLevel::Classic;
  bool haveBlack = false, haveWhite = false, solve = false, think = false;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = true;
    if (option == "--solve") {
      solve = true;
      continue;
    }
    if (!value) return Usage();
    if (option == "--black")
      ok = haveBlack = ParseLevel(value, &black);
    else if (option == "--white")
      ok = haveWhite = ParseLevel(value, &white);
    else if (option == "--think")
      ok = think = ParseLevel(value, &thinker) && thinker != ComputerLevel::Classic;
    else if (option == "--games")
      ok = ParseCount(value, 1, 1000000, &games);
    else if (option == "--seed")
      ok = ParseCount(value, 0, 4294967295L, &seed);
    else if (option == "--random-plies")
      ok = ParseCount(value, 0, 60, &randomPlies);
    else if (option == "--perft")
      ok = ParseCount(value, 0, 60, &perft);
    else if (option == "--positions")
      ok = ParseCount(value, 1, 1000000, &positions);
    else if (option == "--empties")
      ok = ParseCount(value, 0, 53, &empties);
    else
      ok = false;
    if (!ok) return Usage();
    ++i;
  }
  if (solve) return RunSolve();
  if (think) return RunThink(thinker);
  if (perft >= 0) return RunPerft(perft);
  if (positions > 0) return RunPositions(positions, empties, seed, randomPlies);
  if (!haveBlack || !haveWhite || games < 1) return Usage();
  return RunMatches(black, white, games, seed, randomPlies);
}
