#include "arena_command_line.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Each option: its name, whether a value follows it, and the mode it names if any.
struct OptionRule {
  const char* name;
  bool takesValue;
  std::optional<ArenaMode> mode;
};

const OptionRule OPTIONS[] = {
    // Those that name a mode.
    {"--black", true, ArenaMode::Match},
    {"--white", true, ArenaMode::Match},
    {"--ladder", false, ArenaMode::Ladder},
    {"--levels", false, ArenaMode::Levels},
    {"--perft", true, ArenaMode::Perft},
    {"--solve", false, ArenaMode::Solve},
    {"--think", true, ArenaMode::Think},
    {"--positions", true, ArenaMode::Positions},
    {"--review", true, ArenaMode::Review},
    // Those that give a mode a value.
    {"--games", true, std::nullopt},
    {"--seed", true, std::nullopt},
    {"--random-plies", true, std::nullopt},
    {"--empties", true, std::nullopt},
    {"--from", true, std::nullopt},
    {"--to", true, std::nullopt},
};

// The options each mode takes (its own included), those it needs, and its
// name in a refusal.
struct ModeRule {
  ArenaMode mode;
  const char* name;
  std::vector<std::string> takes, needs;
};

const std::vector<ModeRule>& ModeRules() {
  static const std::vector<ModeRule> rules = {
      {ArenaMode::Match,
       "a match",
       {"--black", "--white", "--games", "--seed", "--random-plies"},
       {"--black", "--white", "--games"}},
      {ArenaMode::Ladder,
       "--ladder",
       {"--ladder", "--games", "--seed", "--random-plies", "--from", "--to"},
       {"--games"}},
      {ArenaMode::Levels, "--levels", {"--levels"}, {}},
      {ArenaMode::Perft, "--perft", {"--perft"}, {}},
      {ArenaMode::Solve, "--solve", {"--solve"}, {}},
      {ArenaMode::Think, "--think", {"--think"}, {}},
      {ArenaMode::Positions,
       "--positions",
       {"--positions", "--empties", "--seed", "--random-plies"},
       {}},
      {ArenaMode::Review, "--review", {"--review", "--seed", "--random-plies"}, {}},
  };
  return rules;
}

// The numbers each option takes, and why the bounds are where they are when
// that is not plain.
struct CountRule {
  const char* option;
  unsigned long low, high;
  long ArenaRequest::*field;
  const char* why;
};

const CountRule COUNTS[] = {
    {"--games", 1, 1000000, &ArenaRequest::games, ""},
    {"--seed", 0, 4294967295UL, &ArenaRequest::seed, ""},
    {"--random-plies", 0, 60, &ArenaRequest::randomPlies, ""},
    {"--perft", 0, PERFT_DEPTH_LIMIT, &ArenaRequest::perft,
     " (11 takes about a minute, each ply more eight times as long)"},
    {"--positions", 1, 1000000, &ArenaRequest::positions, ""},
    {"--empties", 1, 53, &ArenaRequest::empties, " (0 is a finished match; the start has 54)"},
    {"--review", 1, 1000000, &ArenaRequest::review, ""},
};

// An option as given, with its value ("" for one that takes none).
struct Given {
  std::string option, value;
};

const OptionRule* FindOption(const std::string& name) {
  for (const OptionRule& rule : OPTIONS)
    if (name == rule.name) return &rule;
  return nullptr;
}

const ModeRule& RuleOfMode(ArenaMode mode) {
  for (const ModeRule& rule : ModeRules())
    if (rule.mode == mode) return rule;
  return ModeRules().front();
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

const Given* FindGiven(const std::vector<Given>& given, const std::string& option) {
  for (const Given& each : given)
    if (each.option == option) return &each;
  return nullptr;
}

// The value as a refusal shows it: in quotes, a control character as '?',
// so that the refusal stays one line whatever was typed.
std::string Quoted(const std::string& value) {
  std::string quoted = "'";
  for (char c : value) quoted += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return quoted + "'";
}

// The whole word as a number from low to high: no sign, no space, nothing
// after the digits, no overflow.
bool ParseWholeNumber(const std::string& word, unsigned long low, unsigned long high, long* value) {
  unsigned long parsed = 0;
  const char* end = word.data() + word.size();
  std::from_chars_result read = std::from_chars(word.data(), end, parsed);
  if (read.ec != std::errc() || read.ptr != end || parsed < low || parsed > high) return false;
  *value = static_cast<long>(parsed);
  return true;
}

// The names of the levels from ALL_LEVELS[first] up, joined by ", " and a last " or ".
std::string LevelChoices(int first) {
  std::string names;
  for (int i = first; i < LEVEL_COUNT; ++i) {
    if (i > first) names += i + 1 < LEVEL_COUNT ? ", " : " or ";
    names += LevelName(ALL_LEVELS[i]);
  }
  return names;
}

// Reads an option's value into the request; the problem, "" when none.
std::string TakeValue(const std::string& option, const std::string& value, ArenaRequest* request) {
  for (const CountRule& rule : COUNTS) {
    if (option != rule.option) continue;
    if (ParseWholeNumber(value, rule.low, rule.high, &(request->*rule.field))) return "";
    return option + " takes a whole number from " + std::to_string(rule.low) + " to " +
           std::to_string(rule.high) + rule.why + ", not " + Quoted(value);
  }
  // The rest take a level; Classic does not search, so it cannot think.
  int first = option == "--think" ? 1 : 0;
  ComputerLevel level;
  if (!ParseLevel(value, &level) || static_cast<int>(level) < first)
    return option + " takes " + LevelChoices(first) + ", not " + Quoted(value);
  if (option == "--black") request->black = level;
  if (option == "--white") request->white = level;
  if (option == "--think") request->thinker = level;
  if (option == "--from") request->from = static_cast<int>(level);
  if (option == "--to") request->to = static_cast<int>(level);
  return "";
}

// Takes every option and its value into the request, each noted in given;
// the first problem, "" when none.
std::string ReadOptions(int argc, const char* const* argv, std::vector<Given>* given,
                        ArenaRequest* request) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const OptionRule* rule = FindOption(option);
    if (!rule)
      return (option.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") +
             Quoted(option);
    std::string value;
    if (rule->takesValue) {
      if (i + 1 == argc) return option + " needs a value";
      value = argv[++i];
    }
    if (const Given* earlier = FindGiven(*given, option))
      return option + " is given twice" +
             (rule->takesValue ? ": " + Quoted(earlier->value) + " and " + Quoted(value) : "");
    given->push_back({option, value});
    if (rule->takesValue) {
      std::string problem = TakeValue(option, value, request);
      if (!problem.empty()) return problem;
    }
  }
  return "";
}

// The one mode the options name, each option one it takes, those it needs
// given; the problem, "" when none.
std::string SettleMode(const std::vector<Given>& given, ArenaRequest* request) {
  std::vector<ArenaMode> modes;
  for (const Given& each : given) {
    std::optional<ArenaMode> mode = FindOption(each.option)->mode;
    if (mode && std::find(modes.begin(), modes.end(), *mode) == modes.end()) modes.push_back(*mode);
  }
  if (modes.empty())
    return "no mode given: --black and --white (a match), --ladder, --levels, --perft, --solve, "
           "--think, --positions or --review";
  if (modes.size() > 1) {
    std::string named;
    for (ArenaMode mode : modes)
      named += std::string(named.empty() ? "" : " and ") + RuleOfMode(mode).name;
    return named + " cannot be combined: one mode at a time";
  }
  const ModeRule& rule = RuleOfMode(modes[0]);
  for (const Given& each : given)
    if (!Contains(rule.takes, each.option))
      return each.option + (each.value.empty() ? "" : " " + each.value) + " has no meaning with " +
             rule.name;
  for (const std::string& option : rule.needs)
    if (!FindGiven(given, option)) return std::string(rule.name) + " needs " + option;
  if (request->from >= request->to)
    return std::string("--from ") + LevelName(ALL_LEVELS[request->from]) +
           " must name a weaker level than --to " + LevelName(ALL_LEVELS[request->to]);
  request->mode = rule.mode;
  return "";
}

}  // namespace

ArenaRequest ParseArenaCommandLine(int argc, const char* const* argv) {
  ArenaRequest request;
  if (argc <= 1) {
    request.action = ArenaRequest::Action::ShowUsage;
    return request;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      request.action = ArenaRequest::Action::ShowHelp;
      return request;
    }
  }
  std::vector<Given> given;
  std::string problem = ReadOptions(argc, argv, &given, &request);
  if (problem.empty()) problem = SettleMode(given, &request);
  if (!problem.empty()) {
    request = ArenaRequest();
    request.action = ArenaRequest::Action::Refuse;
    request.problem = problem;
  }
  return request;
}
