/*
 * Turns the program's arguments into a CommandLine and later lays the chosen options over the
 * settings. ParseCommandLine walks the arguments once and hands each option to TakeValue or
 * TakeFlag, which fill in the same CommandLine. Problems travel as text, with an empty string for
 * none, and a line with a problem ends as Action::Refuse. ApplyCommandLine belongs after the
 * settings are loaded, since loading overwrites them.
 */
#include "settings/command_line.h"

#include <sys/stat.h>

namespace {

bool IsFolder(const std::string& path) {
  struct stat info;
  // stat follows symbolic links, so a link to a folder counts as one; a path that cannot be looked
  // up does not.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Splits "--name=value" into name and value; false without '='.
bool SplitInlineValue(const std::string& argument, std::string* name, std::string* value) {
  // The first '=' divides the argument, so a value may hold more of them: "--data-dir=/a=b" gives
  // "--data-dir" and "/a=b". An empty value is passed on and left to TakeValue to judge.
  std::size_t equals = argument.find('=');
  if (argument.compare(0, 2, "--") != 0 || equals == std::string::npos) return false;
  *name = argument.substr(0, equals);
  *value = argument.substr(equals + 1);
  return true;
}

// Applies an option that takes a value; returns the problem, "" when none.
std::string TakeValue(const std::string& name, const std::string& value, CommandLine* line) {
  // Expects a name that TakesValue accepts; another name would fall through to the end and look
  // like success. An option added here must be added there too.
  if (name == "--data-dir") {
    if (!IsFolder(value)) return "--data-dir: no folder named '" + value + "'";
    line->dataFolder = value;
  } else if (name == "--level") {
    ComputerLevel level;
    // ParseLevel ignores case, so "--level=MASTER" works.
    if (!ParseLevel(value, &level))
      return "--level takes " + LevelNames() + ", not '" + value + "'";
    line->level = level;
  } else if (name == "--scale") {
    // The comparison lets just three one-character strings through, so subtracting '0' from the
    // first character gives the factor: "2" becomes 2.
    if (value != "1" && value != "2" && value != "3")
      return "--scale takes 1, 2 or 3, not '" + value + "'";
    line->pictureScale = value[0] - '0';
  } else if (name == "--replay") {
    // An empty name has to be refused, because an empty replayFile means that the option was not
    // given.
    if (value.empty()) return "--replay needs a file";
    line->replayFile = value;
  }
  return "";
}

// Tells ParseCommandLine whether an option uses up the next argument, and whether "--name=value"
// is allowed for it.
bool TakesValue(const std::string& name) {
  return name == "--data-dir" || name == "--level" || name == "--scale" || name == "--replay";
}

// Applies an option without a value; false when there is no such option.
bool TakeFlag(const std::string& name, CommandLine* line) {
  // A repeated choice overwrites the earlier one: "--window --fullscreen" ends as full screen.
  if (name == "--window") {
    line->display = DisplayMode::Window;
  } else if (name == "--fullscreen") {
    line->display = DisplayMode::Fullscreen;
  } else if (name == "--no-music") {
    line->noMusic = true;
  } else if (name == "--no-sound") {
    line->noSound = true;
  } else if (name == "--resume") {
    line->resume = true;
  } else if (name == "--stats") {
    // Parsing goes on after this, so a later problem still refuses the line and a later --help
    // replaces the action.
    line->action = CommandLine::Action::ShowStatistics;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Keeps the first problem and reads on past it, because a --help or --version further along still
// wins by returning at once. The problem becomes the result after the loop.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  std::string problem;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    // A null entry is read as an empty argument, which is then refused as unexpected.
    const std::string argument = argv[i] ? argv[i] : "";
    if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      line.action = CommandLine::Action::ShowHelp;
      return line;
    }
    if (!optionsEnded && argument == "--version") {
      line.action = CommandLine::Action::ShowVersion;
      return line;
    }
    if (!problem.empty()) continue;  // only looking for --help or --version now
    std::string name, value;
    // The program takes no plain arguments, so whatever follows "--" is refused as well. The test
    // for an empty argument comes before the look at its first character. A lone "-" passes here
    // and ends as an unknown option.
    if (optionsEnded || argument.empty() || argument[0] != '-') {
      problem = "unexpected argument '" + argument + "'";
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (SplitInlineValue(argument, &name, &value)) {
      problem =
          TakesValue(name) ? TakeValue(name, value, &line) : "option '" + name + "' takes no value";
    } else if (TakesValue(argument)) {
      // The increment steps over the value, so the loop does not read it again as an option. The
      // next argument is taken as the value even when it begins with '-'.
      if (i + 1 < argc && argv[i + 1])
        problem = TakeValue(argument, argv[++i], &line);
      else
        problem = "option '" + argument + "' needs a value";
    } else if (!TakeFlag(argument, &line)) {
      problem = "unknown option '" + argument + "'";
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (problem.empty() && line.resume && !line.replayFile.empty())
    problem = "--resume and --replay do not go together";
  if (!problem.empty()) {
    // Starting from a fresh CommandLine drops the options read before the problem, so a refused
    // line carries nothing but its action and message.
    line = CommandLine();
    line.action = CommandLine::Action::Refuse;
    line.problem = problem;
  }
  return line;
}

// Changes just what was given: an empty optional leaves the setting alone, and the two audio flags
// can turn sound off but not on. Nothing is saved here, and the stored copy in settings.cpp is not
// touched, so these choices do not reach the file by themselves. The remaining fields of the line
// are left to the caller.
void ApplyCommandLine(const CommandLine& line, Settings* settings) {
  if (line.display) settings->display = *line.display;
  if (line.noMusic) settings->music = false;
  if (line.noSound) settings->sound = false;
  if (line.level) settings->level = *line.level;
}

const char* UsageText() {
  // The level names are written out by hand here, while the error message for --level builds them
  // with LevelNames(). A change to the levels has to be made in both places.
  return "Usage: hexflip [OPTION]...\n"
         "Reversi on a hexagonal board, against the computer or another player.\n"
         "\n"
         "  --window          play in a window\n"
         "  --fullscreen      play full screen (the default)\n"
         "  --no-music        no music this time\n"
         "  --no-sound        no sound effects this time\n"
         "  --level LEVEL     the computer's strength, weakest first: classic, casual,\n"
         "                    steady, sharp, strong or master\n"
         "  --scale FACTOR    compose the picture at 1, 2 or 3 times 640 by 480\n"
         "  --data-dir DIR    look for image/ and sound/ in DIR first\n"
         "  --resume          continue the match left unfinished, without the title\n"
         "  --replay FILE     show a recorded match ply by ply: Left and Right step,\n"
         "                    Home and End go to the start and the end, Escape leaves\n"
         "  --stats           print the statistics against the computer and exit\n"
         "  -h, --help        show this help and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Keys: F11 or Alt+Enter switches between window and full screen; M switches\n"
         "music and sound off and on. On every screen the arrow keys and Tab move a\n"
         "focus and Enter or Space takes it; O opens the options (title, pause menu);\n"
         "F1 or ? lists the keys; R reviews a finished match. In a match: the arrow\n"
         "keys move a cursor on the board and Enter or Space plays there; Escape opens\n"
         "and closes the pause menu; Ctrl+Z or U takes moves back; H shows a hint\n"
         "(with the hint aid on); Ctrl+N starts a new match with the same sides.\n"
         "Ctrl+Q quits at once; Q held through the end of a turn quits there; holding\n"
         "Z holds play still.\n"
         "\n"
         "The choices of window, sound and level are kept in\n"
         "$XDG_CONFIG_HOME/hexflip/settings (~/.config/hexflip/settings), with the\n"
         "aids: legal_moves, last_move, hint and pass_notice, each on or off, and the\n"
         "animation speed, normal or fast (twice as fast; a click skips the title's\n"
         "opening, and one made while a move plays counts for the next turn); options\n"
         "given here count for this run only. The match in progress is saved after\n"
         "every move in $XDG_STATE_HOME/hexflip/match (~/.local/state/hexflip/), and\n"
         "the title offers to continue it. Every finished match is recorded in\n"
         "$XDG_DATA_HOME/hexflip/matches/ (~/.local/share/hexflip/matches/, the last\n"
         "1000 kept), beside the statistics; see hexflip(6) for the notation.\n";
}
