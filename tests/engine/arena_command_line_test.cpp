// hexflip-arena's command line: what each mode reads, and every bad line
// refused in one line naming the option and its value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena_command_line.h"

namespace {

// Puts a program name in front, as a real argument list has, so that the cases list only what a
// user types. The vector is taken by value, which leaves the case's own list unchanged for the
// failure message.
ArenaRequest Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "hexflip-arena");
  return ParseArenaCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// What the parsed line asks for, in one line: the mode and the values it uses.
std::string Describe(const ArenaRequest& request) {
  // Help, usage and refusals return here, because the mode and its values matter only for a line
  // that is to be run.
  switch (request.action) {
    case ArenaRequest::Action::ShowHelp:
      return "help";
    case ArenaRequest::Action::ShowUsage:
      return "usage";
    case ArenaRequest::Action::Refuse:
      return "refuse: " + request.problem;
    case ArenaRequest::Action::Run:
      break;
  }
  // The ending shared by the modes that play from random openings. Levels, perft, solve and think
  // leave it out. It also brings defaults to light: a line without --seed and --random-plies reads
  // "seed 1 plies 4".
  const std::string series =
      " seed " + std::to_string(request.seed) + " plies " + std::to_string(request.randomPlies);
  switch (request.mode) {
    case ArenaMode::Match:
      return std::string("match ") + LevelName(request.black) + " " + LevelName(request.white) +
             " games " + std::to_string(request.games) + series;
    case ArenaMode::Ladder:
      // A ladder holds its ends as positions in ALL_LEVELS, whereas a match holds the levels
      // themselves.
      return std::string("ladder ") + LevelName(ALL_LEVELS[request.from]) + " to " +
             LevelName(ALL_LEVELS[request.to]) + " games " + std::to_string(request.games) + series;
    case ArenaMode::Levels:
      return "levels";
    case ArenaMode::Perft:
      return "perft " + std::to_string(request.perft);
    case ArenaMode::Solve:
      return "solve";
    case ArenaMode::Think:
      return std::string("think ") + LevelName(request.thinker);
    case ArenaMode::Positions:
      return "positions " + std::to_string(request.positions) + " empties " +
             std::to_string(request.empties) + series;
    case ArenaMode::Review:
      return "review " + std::to_string(request.review) + series;
  }
  return "no mode";
}

// Compares each line's description with the expected one, which covers both the values given and
// the defaults filled in. The cases touch the ends of the ranges, such as seeds 0 and 4294967295
// and empties 1 and 53, and show that level names ignore case, that options come in any order,
// that a ladder without ends runs from classic to master, and that --help wins even beside a bad
// --games.
TEST(ArenaCommandLineTest, EachModeReadsItsValues) {
  const struct {
    std::vector<const char*> arguments;
    std::string meaning;
  } cases[] = {
      {{"--black", "Strong", "--white", "classic", "--games", "3"},
       "match strong classic games 3 seed 1 plies 4"},
      {{"--white", "casual", "--seed", "4294967295", "--black", "master", "--games", "1000000",
        "--random-plies", "60"},
       "match master casual games 1000000 seed 4294967295 plies 60"},
      {{"--ladder", "--games", "2", "--seed", "0", "--random-plies", "0"},
       "ladder classic to master games 2 seed 0 plies 0"},
      {{"--ladder", "--games", "1", "--from", "casual", "--to", "sharp"},
       "ladder casual to sharp games 1 seed 1 plies 4"},
      {{"--levels"}, "levels"},
      {{"--perft", "0"}, "perft 0"},
      {{"--perft", "11"}, "perft 11"},
      {{"--solve"}, "solve"},
      {{"--think", "casual"}, "think casual"},
      {{"--positions", "24", "--empties", "53", "--seed", "20"},
       "positions 24 empties 53 seed 20 plies 4"},
      {{"--positions", "1", "--empties", "1"}, "positions 1 empties 1 seed 1 plies 4"},
      {{"--review", "4", "--seed", "7", "--random-plies", "2"}, "review 4 seed 7 plies 2"},
      {{}, "usage"},
      {{"--games", "-5", "--help"}, "help"},
      {{"-h"}, "help"},
  };
  for (const auto& each : cases) {
    std::string line;
    // Joins the words back into a command line, so that a failure shows which case it was.
    for (const char* argument : each.arguments) line += std::string(" ") + argument;
    EXPECT_EQ(Describe(Parse(each.arguments)), each.meaning) << line;
  }
}

// The whole text is compared, so a change to the wording of a message must be made here too. The
// "refuse: " in front means that a line which is accepted, or answered with help or usage, fails
// the case.
TEST(ArenaCommandLineTest, EachBadLineIsRefusedInOneLineNamingTheOptionAndValue) {
  // The beginnings of messages that several cases share; each case adds the refused value in
  // quotes.
  const std::string games = "--games takes a whole number from 1 to 1000000, not ";
  // Follows "--black takes ", "--white takes ", "--from takes " or "--to takes ". The case for
  // --think spells out its own list, because that option does not accept classic.
  const std::string levels = "classic, casual, steady, sharp, strong or master, not ";
  const std::string perft =
      "--perft takes a whole number from 0 to 11 (11 takes about a minute, each ply more eight "
      "times as long), not ";
  // Each line has one fault to report or shows which of several is reported first. "--levels
  // --seed -1" is refused for the number, although a valid seed would have no meaning with a mode
  // such as --perft, and "--ladder --from x" for the level, although --games is absent too. The
  // 23-digit number is too large for 64 bits and must be refused, not wrapped into range. A line
  // break inside a value is shown as '?', which keeps the message on one line. In the last case
  // --to is left at master, and an equal level is not a weaker one.
  const struct {
    std::vector<const char*> arguments;
    std::string problem;
  } cases[] = {
      // Numbers: the whole word, no sign, space or junk, within the bounds.
      {{"--ladder", "--games", "-5"}, games + "'-5'"},
      {{"--ladder", "--games", "0"}, games + "'0'"},
      {{"--ladder", "--games", "1000001"}, games + "'1000001'"},
      {{"--ladder", "--games", " 3"}, games + "' 3'"},
      {{"--ladder", "--games", "3 "}, games + "'3 '"},
      {{"--ladder", "--games", "+2"}, games + "'+2'"},
      {{"--ladder", "--games", "3x"}, games + "'3x'"},
      {{"--ladder", "--games", "0x10"}, games + "'0x10'"},
      {{"--ladder", "--games", ""}, games + "''"},
      {{"--ladder", "--games", "99999999999999999999999"}, games + "'99999999999999999999999'"},
      {{"--levels", "--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
      {{"--ladder", "--games", "1", "--seed", "4294967296"},
       "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--ladder", "--games", "1", "--random-plies", "61"},
       "--random-plies takes a whole number from 0 to 60, not '61'"},
      {{"--perft", "61"}, perft + "'61'"},
      {{"--perft", "12"}, perft + "'12'"},
      {{"--positions", "0"}, "--positions takes a whole number from 1 to 1000000, not '0'"},
      {{"--positions", "1", "--empties", "0"},
       "--empties takes a whole number from 1 to 53 (0 is a finished match; the start has 54), "
       "not '0'"},
      {{"--positions", "1", "--empties", "54"},
       "--empties takes a whole number from 1 to 53 (0 is a finished match; the start has 54), "
       "not '54'"},
      {{"--review", "0"}, "--review takes a whole number from 1 to 1000000, not '0'"},
      // Levels.
      {{"--black", "god"}, "--black takes " + levels + "'god'"},
      {{"--black", "strong", "--white", "strongest"}, "--white takes " + levels + "'strongest'"},
      {{"--ladder", "--from", "x"}, "--from takes " + levels + "'x'"},
      {{"--ladder", "--to", ""}, "--to takes " + levels + "''"},
      {{"--think", "classic"},
       "--think takes casual, steady, sharp, strong or master, not 'classic'"},
      {{"--black", "a\nb"}, "--black takes " + levels + "'a?b'"},
      // Options themselves.
      {{"--black", "strong", "--white", "classic", "--games"}, "--games needs a value"},
      {{"--perft"}, "--perft needs a value"},
      {{"--solve", "--verbose"}, "unknown option '--verbose'"},
      {{"--games=3"}, "unknown option '--games=3'"},
      {{"--levels", "5"}, "unexpected argument '5'"},
      {{"--ladder", "--games", "1", "--seed", "1", "--seed", "2"},
       "--seed is given twice: '1' and '2'"},
      {{"--black", "strong", "--black", "casual"}, "--black is given twice: 'strong' and 'casual'"},
      {{"--solve", "--solve"}, "--solve is given twice"},
      // Modes.
      {{"--seed", "3"},
       "no mode given: --black and --white (a match), --ladder, --levels, --perft, --solve, "
       "--think, --positions or --review"},
      {{"--solve", "--perft", "3"}, "--solve and --perft cannot be combined: one mode at a time"},
      {{"--black", "strong", "--white", "classic", "--games", "1", "--think", "strong"},
       "a match and --think cannot be combined: one mode at a time"},
      {{"--perft", "2", "--seed", "3"}, "--seed 3 has no meaning with --perft"},
      {{"--positions", "1", "--games", "3"}, "--games 3 has no meaning with --positions"},
      {{"--black", "strong", "--white", "classic"}, "a match needs --games"},
      {{"--white", "classic", "--games", "2"}, "a match needs --black"},
      {{"--ladder"}, "--ladder needs --games"},
      {{"--ladder", "--games", "1", "--from", "strong", "--to", "casual"},
       "--from strong must name a weaker level than --to casual"},
      {{"--ladder", "--games", "1", "--from", "master"},
       "--from master must name a weaker level than --to master"},
  };
  for (const auto& each : cases) {
    std::string line;
    // Puts a space before each word, so an empty value or one with its own spaces shows up in the
    // failure message only as extra spaces.
    for (const char* argument : each.arguments) line += std::string(" ") + argument;
    // The check is not fatal, so one run lists all the messages that differ.
    EXPECT_EQ(Describe(Parse(each.arguments)), "refuse: " + each.problem) << line;
  }
}

}  // namespace
