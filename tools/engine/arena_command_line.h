// hexflip-arena's command line: the one mode it asks for with its values, or
// the one line that says what is wrong with it.
#pragma once

#include <string>

#include "settings/settings.h"

// The deepest --perft: depth 11 from the start takes about a minute on the
// project's machine (tools/engine/README.md), and each ply more about eight
// times as long.
enum { PERFT_DEPTH_LIMIT = 11 };

enum class ArenaMode { Match, Ladder, Levels, Perft, Solve, Think, Positions, Review };

struct ArenaRequest {
  // ShowHelp for --help or -h, ShowUsage for no argument at all.
  enum class Action { Run, ShowHelp, ShowUsage, Refuse };
  Action action = Action::Run;
  ArenaMode mode = ArenaMode::Match;
  ComputerLevel black = ComputerLevel::Classic, white = ComputerLevel::Classic;
  ComputerLevel thinker = ComputerLevel::Strong;
  int from = 0, to = LEVEL_COUNT - 1;  // indices in ALL_LEVELS
  long games = 0, seed = 1, perft = 0, randomPlies = 4, positions = 0, empties = 20, review = 0;
  std::string problem;  // with Refuse: what is wrong, in one line naming the option and value
};

// Reads argv[1..argc-1]. Each option is given at most once, with its value
// as the next argument; a number is taken only when the whole word is one.
// --help or -h anywhere wins; otherwise the first problem refuses the line.
ArenaRequest ParseArenaCommandLine(int argc, const char* const* argv);
