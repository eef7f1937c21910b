// The command line: what each option means, what is refused, and how a run
// starts from it: help and version, refusals, the settings file under the
// options, and the switch keys remembered for the next start.
#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_files.h"
#include "flow/launch.h"
#include "flow_testing.h"
#include "settings/command_line.h"
#include "settings/settings.h"

namespace {

// Puts a program name in front as argv[0], since callers give only the arguments themselves. The
// vector is taken by value, so this insertion leaves the tables of cases untouched. No null
// pointer follows the last argument, unlike in main's argv, so parsing must go by the count.
CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "hexflip");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// What the parsed line says, in one line: the action, then each option given.
std::string Describe(const CommandLine& line) {
  // Help, version and a refusal hide whatever else was on the line: "--window --help --bogus" is
  // described as just "help".
  switch (line.action) {
    case CommandLine::Action::ShowHelp:
      return "help";
    case CommandLine::Action::ShowVersion:
      return "version";
    case CommandLine::Action::Refuse:
      return "refuse: " + line.problem;
    case CommandLine::Action::Play:
      break;
  }
  // The options come out in this fixed order whatever their order on the command line, so the
  // expected texts have to follow it: music before sound, the level before the folder.
  std::string text = "play";
  // The display and the level are tested for presence before they are read; a line that names
  // neither gives no word for them, which keeps "not given" apart from a given value.
  if (line.display) text += *line.display == DisplayMode::Window ? " window" : " fullscreen";
  if (line.noMusic) text += " no-music";
  if (line.noSound) text += " no-sound";
  if (line.level) text += std::string(" level ") + LevelName(*line.level);
  // An empty folder and a scale of 0 stand for "not given". Neither can come from an accepted
  // option, as "--data-dir=" and "--scale 0" are both refused.
  if (!line.dataFolder.empty()) text += " data " + line.dataFolder;
  if (line.pictureScale) text += " scale " + std::to_string(line.pictureScale);
  return text;
}

// The last of several equal or opposed options wins: "--scale=3 --scale 1" gives 1. Help and
// version win over errors on either side of them, unless "--help" is taken as the value of --level
// or stands after "--". Level names ignore case, option names do not. Of two unknown options the
// first is reported.
TEST(CommandLineTest, OptionsAndWhatIsRefused) {
  // The folder cases look at the real file system: "/" and "/tmp" have to be folders, while
  // "/etc/hostname" must not be one; a plain file and a missing one give the same refusal.
  const struct {
    std::vector<const char*> arguments;
    std::string meaning;
  } cases[] = {
      {{}, "play"},
      {{"--window"}, "play window"},
      {{"--fullscreen"}, "play fullscreen"},
      {{"--window", "--fullscreen"}, "play fullscreen"},
      {{"--fullscreen", "--window"}, "play window"},
      {{"--no-music", "--no-sound"}, "play no-music no-sound"},
      {{"--level", "master"}, "play level master"},
      {{"--level=strong"}, "play level strong"},
      {{"--level", "Classic"}, "play level classic"},
      {{"--level", "steady"}, "play level steady"},
      {{"--scale", "2"}, "play scale 2"},
      {{"--scale=3", "--scale", "1"}, "play scale 1"},
      {{"--data-dir", "/"}, "play data /"},
      {{"--data-dir=/tmp"}, "play data /tmp"},
      {{"--"}, "play"},
      {{"--window", "--"}, "play window"},
      {{"--help"}, "help"},
      {{"-h"}, "help"},
      {{"--version"}, "version"},
      {{"--window", "--help", "--bogus"}, "help"},
      {{"--bogus", "--version"}, "version"},
      {{"--bogus", "file.txt", "--level", "expert", "--help"}, "help"},
      {{"--level", "--help"},
       "refuse: --level takes classic, casual, steady, sharp, strong or master, not '--help'"},
      {{"--bogus"}, "refuse: unknown option '--bogus'"},
      {{"-w"}, "refuse: unknown option '-w'"},
      {{"-"}, "refuse: unknown option '-'"},
      {{"--Window"}, "refuse: unknown option '--Window'"},
      {{"--window=yes"}, "refuse: option '--window' takes no value"},
      {{"--bogus=1"}, "refuse: option '--bogus' takes no value"},
      {{"file.txt"}, "refuse: unexpected argument 'file.txt'"},
      {{""}, "refuse: unexpected argument ''"},
      {{"--", "--help"}, "refuse: unexpected argument '--help'"},
      {{"--level"}, "refuse: option '--level' needs a value"},
      {{"--data-dir"}, "refuse: option '--data-dir' needs a value"},
      {{"--level", "expert"},
       "refuse: --level takes classic, casual, steady, sharp, strong or master, not 'expert'"},
      {{"--level="},
       "refuse: --level takes classic, casual, steady, sharp, strong or master, not ''"},
      {{"--scale", "4"}, "refuse: --scale takes 1, 2 or 3, not '4'"},
      {{"--scale", "0"}, "refuse: --scale takes 1, 2 or 3, not '0'"},
      {{"--scale", "2x"}, "refuse: --scale takes 1, 2 or 3, not '2x'"},
      {{"--data-dir", "/no/such/folder"}, "refuse: --data-dir: no folder named '/no/such/folder'"},
      {{"--data-dir", "/etc/hostname"}, "refuse: --data-dir: no folder named '/etc/hostname'"},
      {{"--data-dir="}, "refuse: --data-dir: no folder named ''"},
      {{"--window", "--bogus", "--nonsense"}, "refuse: unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    // Rebuilds the command line for the failure message only; an empty argument shows up there as
    // an extra blank.
    std::string shown;
    for (const char* argument : c.arguments) shown += std::string(" ") + argument;
    EXPECT_EQ(Describe(Parse(c.arguments)), c.meaning) << "hexflip" << shown;
  }
}

TEST(CommandLineTest, OptionsGivenWinOverTheSettingsAndTheRestStay) {
  // Music starts on and sound off, so --no-music has something to change, while --no-sound leaves
  // the settings equal to the file's, as the last case expects. The scale in that case touches
  // none of the four fields compared below.
  const Settings file{DisplayMode::Window, true, false, ComputerLevel::Strong, {}};
  const struct {
    std::vector<const char*> arguments;
    Settings run;
  } cases[] = {
      {{}, file},
      {{"--fullscreen"}, {DisplayMode::Fullscreen, true, false, ComputerLevel::Strong, {}}},
      {{"--no-music"}, {DisplayMode::Window, false, false, ComputerLevel::Strong, {}}},
      {{"--level", "master", "--window"},
       {DisplayMode::Window, true, false, ComputerLevel::Master, {}}},
      {{"--no-sound", "--scale", "2"}, file},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy because ApplyCommandLine changes the settings in place.
    Settings run = file;
    ApplyCommandLine(Parse(c.arguments), &run);
    // The number printed on failure is the count of arguments: 1 means the --fullscreen or the
    // --no-music case, 3 the level or the --no-sound case.
    EXPECT_EQ(run.display, c.run.display) << c.arguments.size();
    EXPECT_EQ(run.music, c.run.music) << c.arguments.size();
    EXPECT_EQ(run.sound, c.run.sound) << c.arguments.size();
    EXPECT_EQ(run.level, c.run.level) << c.arguments.size();
  }
}

// Runs the game from a command line, with its settings under a folder of the
// test's own; the window is closed at once unless a test scripts otherwise.
class LaunchTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    testkit::SetCallLimit(2'000'000);
  }
  // A launch leaves its settings in the global GameSettings, so they are reset here before another
  // test can see them.
  void TearDown() override { ResetSettings(); }

  // Runs LaunchGame with both output streams captured and returns its exit code. The captured
  // texts replace those of the previous launch, so a test has to check them before it launches
  // again.
  int Launch(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "hexflip");
    // No test expects -99, so a result that was never set cannot pass for an exit code of 0 or 2.
    int result = -99;
    stderr_ = StandardErrorOf([&] {
      stdout_ = OutputOf(STDOUT_FILENO, [&] {
        result = LaunchGame(static_cast<int>(arguments.size()), arguments.data());
      });
    });
    return result;
  }

  // The events recorded before the platform starts, without "log 0": display, audio, data folder
  // and scale, in that order. Stopping at "init" keeps out whatever happens during play.
  std::vector<std::string> PlatformChoices() const {
    std::vector<std::string> choices;
    for (const auto& event : testkit::Events()) {
      if (event.text == "init") break;
      if (event.text != "log 0") choices.push_back(event.text);
    }
    return choices;
  }

  std::string SettingsFileText() const { return ReadText(settingsFile_); }

  // Has to be declared before the next two members, which are both built from its path; being
  // destroyed last, the folder also outlives the environment setting that points to it.
  TempFolder config_;
  ScopedEnvironment xdg_{"XDG_CONFIG_HOME", config_.Path().c_str()};
  // Only the path is formed here. Tests that write the file create the hexflip folder first, and
  // two others check that a run has not created it.
  const std::string settingsFile_ = config_.File("hexflip/settings");
  std::string stdout_, stderr_;
};

TEST_F(LaunchTest, HelpAndVersionPrintAndEndWithoutStarting) {
  const struct {
    std::vector<const char*> arguments;
    std::string printed;
  } cases[] = {
      {{"--help"}, UsageText()},
      {{"--window", "-h"}, UsageText()},
      {{"--version"}, "hexflip " HEXFLIP_VERSION "\n"},
  };
  for (const auto& c : cases) {
    // Clears the kit between cases, so the count of starts below belongs to this launch alone.
    testkit::Reset();
    EXPECT_EQ(Launch(c.arguments), 0);
    EXPECT_EQ(stdout_, c.printed);
    EXPECT_EQ(stderr_, "");
    EXPECT_EQ(testkit::InitCalls(), 0);
  }
  // The comparisons above hold the usage text against itself and would pass even if it were empty;
  // this checks one piece of its content.
  EXPECT_NE(std::string(UsageText()).find("--data-dir DIR"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(config_.File("hexflip")));
}

TEST_F(LaunchTest, AnUnusableCommandLineSaysWhyWithTheUsageAndEndsWithTwo) {
  EXPECT_EQ(Launch({"--window", "--frobnicate"}), 2);
  EXPECT_EQ(stdout_, "");
  EXPECT_EQ(stderr_, std::string("hexflip: unknown option '--frobnicate'\n") + UsageText());
  EXPECT_EQ(testkit::InitCalls(), 0);
  // Not even "log 0" is recorded, so the refusal comes before the first recorded platform call.
  EXPECT_TRUE(testkit::Events().empty());
}

TEST_F(LaunchTest, TheSettingsFileWithTheOptionsOverItReachThePlatformBeforeItStarts) {
  std::filesystem::create_directories(config_.File("hexflip"));
  // Each source has to show through: the option turns the file's window into full screen, music is
  // off by the file, sound is off by the option.
  const std::string fileText = "display = window\nmusic = off\nlevel = strong\n";
  WriteText(settingsFile_, fileText);
  // Closed before the launch, so the game starts up fully and then ends by itself with code 0.
  testkit::CloseWindow();

  EXPECT_EQ(Launch({"--fullscreen", "--no-sound", "--data-dir", "/", "--scale", "3"}), 0);

  EXPECT_EQ(PlatformChoices(),
            (std::vector<std::string>{"display fullscreen", "audio music 0 sound 0",
                                      "data folder /", "scale 3"}));
  // The level is not among the choices passed to the platform, so it is read from the global
  // settings.
  EXPECT_EQ(GameSettings.level, ComputerLevel::Strong);
  EXPECT_EQ(stderr_, "");
  EXPECT_EQ(SettingsFileText(), fileText);  // read, never written at start
}

TEST_F(LaunchTest, WithoutASettingsFileTheGameStartsFullScreenWithMusicAndSound) {
  testkit::CloseWindow();
  EXPECT_EQ(Launch({}), 0);
  // With no option given the platform still receives all four choices, the folder as an empty text
  // and the scale as 0.
  EXPECT_EQ(PlatformChoices(),
            (std::vector<std::string>{"display fullscreen", "audio music 1 sound 1", "data folder ",
                                      "scale 0"}));
  EXPECT_EQ(stderr_, "");
  EXPECT_FALSE(std::filesystem::exists(config_.File("hexflip")));
}

TEST_F(LaunchTest, AMalformedSettingsFileWarnsOnceAndTheGameStillRuns) {
  std::filesystem::create_directories(config_.File("hexflip"));
  WriteText(settingsFile_, "display = window\nmusic = sometimes\n");
  testkit::CloseWindow();
  EXPECT_EQ(Launch({}), 0);
  EXPECT_EQ(stderr_,
            "hexflip: " + settingsFile_ + ": line 2 not understood; using the defaults there\n");
  EXPECT_EQ(PlatformChoices()[0], "display window");
  EXPECT_EQ(PlatformChoices()[1], "audio music 1 sound 1");
  EXPECT_EQ(testkit::InitCalls(), 1);
}

// F11 and M during play are remembered; the options of this run are not.
TEST_F(LaunchTest, SwitchesDuringPlayAreStoredForTheNextStart) {
  std::filesystem::create_directories(config_.File("hexflip"));
  WriteText(settingsFile_, "level = master\n");
  // Both switches come before the close at frame 12, so the run sees each of them.
  testkit::At(5, [] { testkit::PressDisplaySwitch(); });
  testkit::At(8, [] { testkit::PressAudioSwitch(); });
  testkit::At(12, [] { testkit::CloseWindow(); });

  EXPECT_EQ(Launch({"--window", "--no-music"}), 0);

  EXPECT_EQ(testkit::DisplayModeNow(), DISPLAY_FULLSCREEN);  // F11 left the window
  EXPECT_FALSE(testkit::MusicOn());                          // M: sound was on, so both off
  EXPECT_FALSE(testkit::SoundOn());
  std::vector<int> badLines;
  // Reads the file back with the game's own parser, so the test does not depend on how the lines
  // are laid out.
  Settings stored = ParseSettings(SettingsFileText(), &badLines);
  EXPECT_TRUE(badLines.empty());
  EXPECT_EQ(stored.display, DisplayMode::Fullscreen);
  EXPECT_FALSE(stored.music);
  EXPECT_FALSE(stored.sound);
  // The level came from the file and no switch touched it, so rewriting the file must keep it.
  EXPECT_EQ(stored.level, ComputerLevel::Master);

  // The next start reads them back, and M brings both back.
  testkit::Reset();
  // Music and sound both start off this time, so the switch turns both on, the reverse of the
  // first run.
  testkit::At(3, [] { testkit::PressAudioSwitch(); });
  testkit::At(6, [] { testkit::CloseWindow(); });
  EXPECT_EQ(Launch({}), 0);
  EXPECT_EQ(PlatformChoices()[0], "display fullscreen");
  EXPECT_EQ(PlatformChoices()[1], "audio music 0 sound 0");
  EXPECT_TRUE(testkit::MusicOn());
  stored = ParseSettings(SettingsFileText(), &badLines);
  EXPECT_TRUE(stored.music);
  EXPECT_TRUE(stored.sound);
  // Storing the audio switch must not lose the display stored by the run before.
  EXPECT_EQ(stored.display, DisplayMode::Fullscreen);
}

}  // namespace
