/*
 * Turns the command line into either a short printed answer or a full run of the game. Help,
 * version and refused lines return before any folder is set up, and statistics need only the
 * folders. A run then picks its first screen, loads the settings, lays the command line over them
 * and hands the result to the platform before RunProgram starts it.
 */
#include "flow/launch.h"

#include <sys/stat.h>

#include <cstdio>

#include "flow/keeping.h"
#include "flow/screens.h"
#include "platform/platform.h"
#include "record/storage.h"
#include "settings/command_line.h"
#include "settings/settings.h"

namespace {

// Called by the platform after F11, Alt+Enter or M: the new choice is kept
// for the next start.
void RememberSwitch(int switched) {
  // The argument tells only which kind of switch happened, so the new state is read back from the
  // platform.
  if (switched == SWITCHED_DISPLAY) {
    SetDisplaySetting(GetDisplayMode() == DISPLAY_WINDOW ? DisplayMode::Window
                                                         : DisplayMode::Fullscreen);
  } else if (switched == SWITCHED_AUDIO) {
    int music = 1, sound = 1;
    GetAudio(&music, &sound);
    SetAudioSettings(music != 0, sound != 0);
  }
}

void HandSettingsToPlatform(const CommandLine& line) {
  SetDisplayMode(GameSettings.display == DisplayMode::Window ? DISPLAY_WINDOW : DISPLAY_FULLSCREEN);
  SetAudio(GameSettings.music ? 1 : 0, GameSettings.sound ? 1 : 0);
  SetDataFolder(line.dataFolder.c_str());
  SetPictureScale(line.pictureScale);
  SetSwitchListener(RememberSwitch);
}

// The screen the run starts on, after the command line; -1 when the record
// to replay is refused (its line said why).
int FirstScreen(const CommandLine& line, Screen* first) {
  *first = Screen::Title;
  // A replay file wins over resume when both are given.
  if (!line.replayFile.empty()) {
    if (!LoadRecordFile(line.replayFile, &RecordToReplay)) return -1;
    *first = Screen::Replay;
  } else if (line.resume) {
    struct stat info;
    // This check only decides the message. The first screen stays ResumeMatch, and RunProgram
    // changes it to the title when no kept match was loaded.
    if (lstat(MatchInProgressPath().c_str(), &info) != 0)
      std::fprintf(stderr, "hexflip: no match to continue; the title instead\n");
    *first = Screen::ResumeMatch;
  }
  return 0;
}

}  // namespace

int LaunchGame(int argc, const char* const* argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::ShowHelp:
      std::fputs(UsageText(), stdout);
      return 0;
    case CommandLine::Action::ShowVersion:
      std::printf("hexflip %s\n", HEXFLIP_VERSION);
      return 0;
    case CommandLine::Action::Refuse:
      std::fprintf(stderr, "hexflip: %s\n%s", line.problem.c_str(), UsageText());
      return 2;
    case CommandLine::Action::ShowStatistics:
    case CommandLine::Action::Play:
      break;
  }
  // Must come before anything that reads the statistics, the kept match or the settings file.
  UseGameFolders(DefaultStateFolder(), DefaultDataFolder());
  if (line.action == CommandLine::Action::ShowStatistics) {
    Statistics statistics;
    if (!LoadStatistics(&statistics)) return 1;
    std::fputs(StatisticsReport(statistics).c_str(), stdout);
    return 0;
  }
  Screen first;
  if (FirstScreen(line, &first) < 0) return 1;
  LoadSettings(SettingsFilePath());
  // Applied after the file is loaded, so that the command line's choices override the stored ones.
  ApplyCommandLine(line, &GameSettings);
  HandSettingsToPlatform(line);
  return RunProgram(first);
}
