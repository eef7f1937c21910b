// The settings file: its lines, where it lives, reading it whole or in part,
// and writing only what the player changed, never half a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_files.h"
#include "settings/settings.h"

namespace {

// The text holds display, music, sound and level in that order, so the defaults read "fullscreen
// music sound classic". The aids and the animation speed are not in it: a test that cares about
// them has to check them separately, and two settings that differ only there compare equal here.
std::string Describe(const Settings& s) {
  return std::string(s.display == DisplayMode::Window ? "window" : "fullscreen") +
         (s.music ? " music" : " -") + (s.sound ? " sound" : " -") + " " + LevelName(s.level);
}

// The four aids, each named when on, "-" when off.
std::string DescribeAids(const Aids& a) {
  // The order is fixed as legal, last, hint, pass, so {true, false, false, true} gives "legal - -
  // pass".
  return std::string(a.legalMoves ? "legal" : "-") + (a.lastMove ? " last" : " -") +
         (a.hint ? " hint" : " -") + (a.passNotice ? " pass" : " -");
}

// Names come in the iterator's order, which is unspecified. The tests expect at most one entry, so
// nothing is sorted; a test expecting more would have to sort. Hidden files are listed too, so a
// leftover temporary file shows up whatever its name.
std::vector<std::string> FolderContents(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// The settings under test are global, so they are reset on both sides of each test: nothing leaks
// in from an earlier test or out to a later one. Each test gets its own folder, with "hexflip"
// already made but no settings file in it yet.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  void TearDown() override { ResetSettings(); }

  // A settings file holding text, read as the game reads it at start; what
  // it said on standard error.
  std::string Load(const std::string& text) {
    // Replaces whatever the file held before. The load also makes path_ the file that later Set...
    // calls write to, which the tests of stored changes depend on.
    WriteText(path_, text);
    return StandardErrorOf([this] { LoadSettings(path_); });
  }

  // Members are initialized in the order they are declared, so the folder has to come before the
  // two members built from it.
  TempFolder folder_;
  const std::string path_ = folder_.File("hexflip/settings");
  // Wanted for what its initializer does: the folder exists before the test body runs.
  const bool madeFolder_ = std::filesystem::create_directories(folder_.File("hexflip"));
};

TEST(SettingsParseTest, EachLineSetsItsKeyAndBadLinesAreNamed) {
  const struct {
    std::string text;
    const char* settings;
    std::vector<int> badLines;
  } cases[] = {
      {"", "fullscreen music sound classic", {}},
      {"display = window\nmusic = off\nsound = off\nlevel = master\n", "window - - master", {}},
      {"display=window\nlevel=strong", "window music sound strong", {}},
      {"  DISPLAY =  Window \r\n\tLevel\t=\tMASTER\r\n", "window music sound master", {}},
      {"# display = window\n\n   \nmusic = no\n", "fullscreen - sound classic", {}},
      {"music = yes\nsound = false\n", "fullscreen music - classic", {}},
      {"music = 1\nsound = 0\n", "fullscreen music - classic", {}},
      {"display = window\ndisplay = fullscreen\n", "fullscreen music sound classic", {}},
      {"display = sideways\nmusic = off\n", "fullscreen - sound classic", {1}},
      {"music = loud\n", "fullscreen music sound classic", {1}},
      {"music = off\nmusic = maybe\n", "fullscreen - sound classic", {2}},
      {"level = grandmaster\n", "fullscreen music sound classic", {1}},
      {"colour = blue\nmusic\n= off\nsound = off = on\n",
       "fullscreen music sound classic",
       {1, 2, 3, 4}},
      {"display = window\ngarbage\nlevel = strong\n", "window music sound strong", {2}},
      {std::string("music = off\n\0\n", 14), "fullscreen - sound classic", {2}},
  };
  for (const auto& c : cases) {
    std::vector<int> badLines;
    EXPECT_EQ(Describe(ParseSettings(c.text, &badLines)), c.settings) << c.text;
    EXPECT_EQ(badLines, c.badLines) << c.text;
  }
}

TEST(SettingsParseTest, WhatIsWrittenReadsBackTheSame) {
  // Goes through every combination of these four settings, so a value that is written in a form
  // the parser does not accept cannot hide behind a default.
  for (DisplayMode display : {DisplayMode::Fullscreen, DisplayMode::Window})
    for (bool music : {false, true})
      for (bool sound : {false, true})
        for (ComputerLevel level : ALL_LEVELS) {
          // The values are matched to the members by position. Music and sound are both bool, so
          // swapping those members in Settings would still compile but change what this means.
          Settings written{display, music, sound, level, {}};
          std::vector<int> badLines;
          EXPECT_EQ(Describe(ParseSettings(FormatSettings(written), &badLines)), Describe(written));
          // Equal values alone would not be enough: a written line the parser refuses could still
          // match when its value is the default.
          EXPECT_TRUE(badLines.empty());
        }
}

// Each aid is a switch of its own, off unless a line says otherwise; a bad
// value keeps it off and names its line.
TEST(SettingsParseTest, EachAidIsASwitchOfItsOwnOffByDefault) {
  // Keys and values ignore case, but the key must be spelled exactly: "legal moves" and "lastmove"
  // are unknown keys. An empty value, as in "hint =", is a bad line as well. As with the other
  // keys, a bad line after a good one keeps the good value.
  const struct {
    std::string text;
    const char* aids;
    std::vector<int> badLines;
  } cases[] = {
      {"", "- - - -", {}},
      {"legal_moves = on\n", "legal - - -", {}},
      {"last_move = yes\nhint = 1\n", "- last hint -", {}},
      {"PASS_NOTICE = True\n Legal_Moves=ON\n", "legal - - pass", {}},
      {"hint = on\nhint = off\n", "- - - -", {}},
      {"hint = sometimes\nlast_move = on\n", "- last - -", {1}},
      {"pass_notice = on\npass_notice = loud\n", "- - - pass", {2}},
      {"legal moves = on\nlastmove = on\nhint =\n", "- - - -", {1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<int> badLines;
    Settings parsed = ParseSettings(c.text, &badLines);
    EXPECT_EQ(DescribeAids(parsed.aids), c.aids) << c.text;
    EXPECT_EQ(badLines, c.badLines) << c.text;
    // Lines about aids, good or bad, must leave the other settings at their defaults.
    EXPECT_EQ(Describe(parsed), Describe(Settings())) << c.text;
  }
}

TEST(SettingsParseTest, WrittenAidsReadBackTheSame) {
  // Each bit stands for one aid, so 0 to 15 covers every combination: 6 has bits 2 and 4 set and
  // gives "- last hint -".
  for (int bits = 0; bits < 16; ++bits) {
    Settings written;
    // Not the default level, so the comparison below also shows that the level survives next to
    // the aids.
    written.level = ComputerLevel::Sharp;
    written.aids = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    std::vector<int> badLines;
    Settings read = ParseSettings(FormatSettings(written), &badLines);
    EXPECT_EQ(DescribeAids(read.aids), DescribeAids(written.aids));
    EXPECT_EQ(Describe(read), Describe(written));
    EXPECT_TRUE(badLines.empty());
  }
}

// The animations run as designed unless a line asks for them fast; a bad
// value keeps them as designed and names its line.
TEST(SettingsParseTest, AnimationSpeedIsNormalUnlessALineSaysFast) {
  const struct {
    std::string text;
    AnimationSpeed speed;
    std::vector<int> badLines;
  } cases[] = {
      {"", AnimationSpeed::Normal, {}},
      {"animation = fast\n", AnimationSpeed::Fast, {}},
      {" Animation = FAST \n", AnimationSpeed::Fast, {}},
      {"animation = fast\nanimation = normal\n", AnimationSpeed::Normal, {}},
      {"animation = quick\n", AnimationSpeed::Normal, {1}},
      {"animation = fast\nanimation = on\n", AnimationSpeed::Fast, {2}},
      {"animation =\nanimations = fast\n", AnimationSpeed::Normal, {1, 2}},
  };
  for (const auto& c : cases) {
    std::vector<int> badLines;
    Settings parsed = ParseSettings(c.text, &badLines);
    EXPECT_EQ(parsed.animation, c.speed) << c.text;
    EXPECT_EQ(badLines, c.badLines) << c.text;
    EXPECT_EQ(Describe(parsed), Describe(Settings())) << c.text;
  }
  // Both speeds must also survive being written and read back, since Describe would not notice a
  // lost one.
  for (AnimationSpeed speed : {AnimationSpeed::Normal, AnimationSpeed::Fast}) {
    Settings written;
    written.animation = speed;
    std::vector<int> badLines;
    EXPECT_EQ(ParseSettings(FormatSettings(written), &badLines).animation, speed);
    EXPECT_TRUE(badLines.empty());
  }
}

TEST(SettingsParseTest, LevelsByName) {
  // Case is ignored but spaces are not: " strong" is unknown here, although a settings line may
  // have spaces around its value. Unknown names are listed with Strong because that is what the
  // variable holds before the call.
  const struct {
    const char* text;
    bool known;
    ComputerLevel level;
  } cases[] = {{"classic", true, ComputerLevel::Classic}, {"casual", true, ComputerLevel::Casual},
               {"Steady", true, ComputerLevel::Steady},   {"SHARP", true, ComputerLevel::Sharp},
               {"strong", true, ComputerLevel::Strong},   {"sharper", false, ComputerLevel::Strong},
               {"master", true, ComputerLevel::Master},   {"Master", true, ComputerLevel::Master},
               {"", false, ComputerLevel::Strong},        {"masters", false, ComputerLevel::Strong},
               {" strong", false, ComputerLevel::Strong}, {"2", false, ComputerLevel::Strong}};
  for (const auto& c : cases) {
    // A name that is not known must leave the caller's value alone, so the variable starts with a
    // level that can be recognized afterwards.
    ComputerLevel level = ComputerLevel::Strong;
    EXPECT_EQ(ParseLevel(c.text, &level), c.known) << c.text;
    EXPECT_EQ(level, c.level) << c.text;
  }
  for (ComputerLevel level : ALL_LEVELS) {
    ComputerLevel parsed = ComputerLevel::Classic;
    EXPECT_TRUE(ParseLevel(LevelName(level), &parsed));
    EXPECT_EQ(parsed, level);
  }
}

TEST(SettingsPathTest, UnderTheConfigurationFolder) {
  // Only an absolute path counts. An unset, empty or relative XDG_CONFIG_HOME falls back to
  // .config under HOME, and if HOME is no use either the result is empty, meaning there is no
  // settings file.
  const struct {
    const char* config;
    const char* home;
    const char* path;
  } cases[] = {
      {"/cfg", "/home/ann", "/cfg/hexflip/settings"},
      {nullptr, "/home/ann", "/home/ann/.config/hexflip/settings"},
      {"", "/home/ann", "/home/ann/.config/hexflip/settings"},
      {"relative/cfg", "/home/ann", "/home/ann/.config/hexflip/settings"},
      {"/cfg", nullptr, "/cfg/hexflip/settings"},
      {nullptr, nullptr, ""},
      {"relative", "also/relative", ""},
  };
  for (const auto& c : cases) {
    // Both variables are set for each case, so the environment the tests are started from does not
    // decide the result.
    ScopedEnvironment config("XDG_CONFIG_HOME", c.config);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(SettingsFilePath(), c.path)
        << (c.config ? c.config : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
}

TEST_F(SettingsTest, AGoodFileIsReadSilently) {
  EXPECT_EQ(Load("display = window\nmusic = off\nlevel = strong\n"), "");
  EXPECT_EQ(Describe(GameSettings), "window - sound strong");
}

TEST_F(SettingsTest, AMissingFileGivesTheDefaultsSilentlyAndIsNotCreated) {
  GameSettings.level = ComputerLevel::Master;  // left over from an earlier load
  std::string said = StandardErrorOf([this] { LoadSettings(path_); });
  EXPECT_EQ(said, "");
  EXPECT_EQ(Describe(GameSettings), Describe(Settings()));
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(SettingsTest, BadLinesGetTheDefaultsWithOneWarningAndTheFileIsKept) {
  const std::string text = "display = window\nmusic = perhaps\nvolume = 11\nlevel = strong\n";
  std::string said = Load(text);
  EXPECT_EQ(said, "hexflip: " + path_ + ": lines 2, 3 not understood; using the defaults there\n");
  EXPECT_EQ(Describe(GameSettings), "window music sound strong");
  // Loading never tidies the file: the player's text stays as it was until a setting is changed.
  EXPECT_EQ(ReadText(path_), text);

  said = Load("music = perhaps\n");
  EXPECT_EQ(said, "hexflip: " + path_ + ": line 1 not understood; using the defaults there\n");
}

TEST_F(SettingsTest, AnUnreadableFileGivesTheDefaultsWithOneWarning) {
  // Opening a pipe for reading normally blocks until something opens it for writing, so a loader
  // that did so before looking at the file type would hang here instead of failing. The huge file
  // is one long comment, so only its size can be the reason to refuse it.
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "not a regular file"},
      {"a pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"a huge file", [](const std::string& p) { WriteText(p, std::string(100000, '#')); },
       "too large"},
  };
  for (const auto& c : cases) {
    std::error_code ignored;
    // Clears what the previous case left, which may be a folder or a pipe. The error code keeps
    // this from throwing.
    std::filesystem::remove_all(path_, ignored);
    c.make(path_);
    // Differs from the default, so the check below fails if a refused file leaves the old settings
    // in place.
    GameSettings.display = DisplayMode::Window;
    std::string said = StandardErrorOf([this] { LoadSettings(path_); });
    EXPECT_EQ(said, "hexflip: cannot read the settings in " + path_ + " (" + c.reason +
                        "); using the defaults\n")
        << c.what;
    EXPECT_EQ(Describe(GameSettings), Describe(Settings())) << c.what;
  }
}

// A settings file may hold up to 64 KiB (comments, say); a byte more and it
// is no settings file.
TEST_F(SettingsTest, AFileOfTheLargestSizeIsReadAndOneByteMoreIsNot) {
  const std::string line = "display = window\n";
  const std::size_t largest = 64 * 1024;
  for (std::size_t size : {largest, largest + 1}) {
    // The line is 17 characters and the final newline 1, so the largest file gets 65536 - 17 - 1 =
    // 65518 "#" characters. The first line sets a value that differs from the default, which shows
    // whether the file was used.
    std::string text = line + std::string(size - line.size() - 1, '#') + "\n";
    ASSERT_EQ(text.size(), size);
    std::string said = Load(text);
    if (size == largest) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(GameSettings.display, DisplayMode::Window);
    } else {
      EXPECT_EQ(said, "hexflip: cannot read the settings in " + path_ +
                          " (too large); using the defaults\n");
      EXPECT_EQ(GameSettings.display, DisplayMode::Fullscreen);
    }
  }
}

TEST_F(SettingsTest, AFileWithoutReadPermissionGivesTheDefaults) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  // Writes the file while that is still allowed, and sets the display to window so that the return
  // to fullscreen is visible.
  Load("display = window\n");
  chmod(path_.c_str(), 0);
  std::string said = StandardErrorOf([this] { LoadSettings(path_); });
  EXPECT_EQ(said, "hexflip: cannot read the settings in " + path_ +
                      " (Permission denied); using the defaults\n");
  EXPECT_EQ(GameSettings.display, DisplayMode::Fullscreen);
}

// A change by the player stores that key; every other key keeps what the
// file holds, not what the command line set for this run.
TEST_F(SettingsTest, AChangeStoresOnlyItsKeyOverWhatTheFileHolds) {
  Load("display = window\nmusic = off\n");
  // Assigning directly changes this run only; the Set... functions are what store a value.
  GameSettings.display = DisplayMode::Fullscreen;  // as --fullscreen would
  GameSettings.sound = false;                      // as --no-sound would

  SetComputerLevel(ComputerLevel::Master);
  EXPECT_EQ(Describe(GameSettings), "fullscreen - - master");
  std::vector<int> badLines;
  // The file still says window and sound on, though this run has fullscreen and no sound: only the
  // level was taken over.
  EXPECT_EQ(Describe(ParseSettings(ReadText(path_), &badLines)), "window - sound master");

  // This run is already fullscreen, but the file says window. The call must store the value even
  // though it changes nothing in GameSettings.
  SetDisplaySetting(DisplayMode::Fullscreen);
  EXPECT_EQ(Describe(ParseSettings(ReadText(path_), &badLines)), "fullscreen - sound master");

  SetAudioSettings(true, false);
  EXPECT_EQ(Describe(GameSettings), "fullscreen music - master");
  EXPECT_EQ(Describe(ParseSettings(ReadText(path_), &badLines)), "fullscreen music - master");
  EXPECT_TRUE(badLines.empty());
}

TEST_F(SettingsTest, ChangedAidsAreStoredOverWhatTheFileHolds) {
  Load("display = window\nhint = on\n");
  GameSettings.display = DisplayMode::Fullscreen;  // as --fullscreen would

  // The aids are stored as a group: hint was on in the file and is now off.
  SetAids({true, false, false, true});
  EXPECT_EQ(DescribeAids(GameSettings.aids), "legal - - pass");
  std::vector<int> badLines;
  Settings stored = ParseSettings(ReadText(path_), &badLines);
  EXPECT_EQ(DescribeAids(stored.aids), "legal - - pass");
  EXPECT_EQ(Describe(stored), "window music sound classic");
  EXPECT_TRUE(badLines.empty());

  LoadSettings(path_);  // the next start
  EXPECT_EQ(DescribeAids(GameSettings.aids), "legal - - pass");
}

TEST_F(SettingsTest, AChangedAnimationSpeedIsStoredAndReadAtTheNextStart) {
  Load("animation = sideways\nlevel = sharp\n");
  EXPECT_EQ(GameSettings.animation, AnimationSpeed::Normal);
  SetAnimationSpeed(AnimationSpeed::Fast);
  EXPECT_EQ(GameSettings.animation, AnimationSpeed::Fast);
  // The text is read before Load writes it back, so this loads exactly what the change stored.
  EXPECT_EQ(Load(ReadText(path_)), "");  // the next start, silent: the bad line is gone
  EXPECT_EQ(GameSettings.animation, AnimationSpeed::Fast);
  EXPECT_EQ(Describe(GameSettings), "fullscreen music sound sharp");
}

TEST_F(SettingsTest, AChangeRewritesAMalformedFileWithTheDefaultsForItsBadLines) {
  Load("level = strong\nmusic = perhaps\n");
  // The change concerns only the display, yet the whole file is written anew: level keeps its
  // value, and the unreadable music line becomes the default.
  SetDisplaySetting(DisplayMode::Window);
  std::vector<int> badLines;
  EXPECT_EQ(Describe(ParseSettings(ReadText(path_), &badLines)), "window music sound strong");
  EXPECT_TRUE(badLines.empty());
}

TEST_F(SettingsTest, TheFirstChangeCreatesTheFolderAndLeavesNoTemporaryFile) {
  // A second folder, because the one in the fixture already contains "hexflip". Here several
  // levels are missing, and loading must not create them; the first change does.
  TempFolder home;
  const std::string path = home.File("deep/er/hexflip/settings");
  LoadSettings(path);
  EXPECT_FALSE(std::filesystem::exists(path));
  SetComputerLevel(ComputerLevel::Strong);
  std::vector<int> badLines;
  EXPECT_EQ(Describe(ParseSettings(ReadText(path), &badLines)), "fullscreen music sound strong");
  EXPECT_EQ(FolderContents(home.File("deep/er/hexflip")), std::vector<std::string>{"settings"});
}

TEST_F(SettingsTest, AnUnwritableFolderKeepsTheChangeForThisRunWithOneWarning) {
  Load("music = off\n");
  // A file where the folder should be makes the folder unwritable even for root.
  TempFolder home;
  WriteText(home.File("hexflip"), "not a folder");
  const std::string path = home.File("hexflip/settings");
  // Unlike a file that is simply missing, a path that runs through a file is reported.
  EXPECT_EQ(
      StandardErrorOf([&path] { LoadSettings(path); }),
      "hexflip: cannot read the settings in " + path + " (Not a directory); using the defaults\n");
  // Two saves fail, but the player is told once.
  std::string said = StandardErrorOf([] {
    SetComputerLevel(ComputerLevel::Master);
    SetDisplaySetting(DisplayMode::Window);
  });
  // The prefix must stand at the very start; the reason after it is left open. The next check
  // finds the first newline at the very end, so there is exactly one line.
  EXPECT_EQ(said.find("hexflip: cannot save the settings in " + path + ": "), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  // Music is on again because loading the second path replaced the settings read from the first.
  EXPECT_EQ(Describe(GameSettings), "window music sound master");
  EXPECT_EQ(ReadText(home.File("hexflip")), "not a folder");
}

TEST_F(SettingsTest, AFailedWriteLeavesWhatWasThereAndNoTemporaryFile) {
  // A folder with something in it stands where the file should go, so the new file cannot take its
  // place and the write fails at that point.
  std::filesystem::create_directories(path_ + "/in the way");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(path_, "display = fullscreen\n", &error));
  EXPECT_EQ(error, "Is a directory");
  // The folder holds only what was there before, so the failed write has removed its temporary
  // file.
  EXPECT_EQ(FolderContents(folder_.File("hexflip")), std::vector<std::string>{"settings"});
  EXPECT_EQ(FolderContents(path_), std::vector<std::string>{"in the way"});
}

TEST_F(SettingsTest, WithoutAFileNothingIsWritten) {
  // Points the default location at the test's folder, so a setter that fell back to it would leave
  // a file where the last check looks.
  ScopedEnvironment config("XDG_CONFIG_HOME", folder_.Path().c_str());
  SetComputerLevel(ComputerLevel::Master);  // no LoadSettings: no file named
  EXPECT_EQ(GameSettings.level, ComputerLevel::Master);
  EXPECT_EQ(FolderContents(folder_.File("hexflip")), std::vector<std::string>{});
}

}  // namespace
