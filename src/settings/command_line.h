// The game's command line: options that override the settings for one run,
// the data folder, and --help and --version.
#pragma once

#include <optional>
#include <string>

#include "settings/settings.h"

struct CommandLine {
  enum class Action { Play, ShowHelp, ShowVersion, ShowStatistics, Refuse };
  Action action = Action::Play;
  std::optional<DisplayMode> display;
  bool noMusic = false;
  bool noSound = false;
  std::optional<ComputerLevel> level;
  std::string dataFolder;  // "" when not given
  int pictureScale = 0;    // 0 when not given
  bool resume = false;     // straight to the kept match
  std::string replayFile;  // the record to show; "" when not given
  std::string problem;     // with Refuse: what is wrong, in one line
};

// Reads argv[1..argc-1]. Options take their value as the next argument or
// after '='; "--" ends the options. --help or --version anywhere wins over
// everything else; otherwise the first problem refuses the whole line.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The run's settings: the file's, with what the command line says over them.
void ApplyCommandLine(const CommandLine& line, Settings* settings);

// What --help prints.
const char* UsageText();
