// What the player chose and the game remembers between runs: window or full
// screen, music and sound, the computer's level, the aids to play and
// the animations' speed. They live in a small
// text file of "key = value" lines under $XDG_CONFIG_HOME/hexflip/; the
// command line may override any of them for one run without touching it.
#pragma once

#include <atomic>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

enum class DisplayMode { Fullscreen, Window };
// Weakest first; the order of the side choice's strip and of the arena's ladder.
enum class ComputerLevel { Classic, Casual, Steady, Sharp, Strong, Master };
enum { LEVEL_COUNT = 6 };
extern const ComputerLevel ALL_LEVELS[LEVEL_COUNT];

// How fast every animation runs: as designed, or at twice that speed (which
// also lets a click skip the title's opening and keeps a click made while a
// move animates for the next turn).
enum class AnimationSpeed { Normal, Fast };

// Help while playing a match, each off unless the player switches it on.
struct Aids {
  bool legalMoves = false;  // marks on the cells a human may play
  bool lastMove = false;    // a mark on the stone played last
  bool hint = false;        // H marks the move the Strong level would play
  bool passNotice = false;  // a pass is named on the board for a moment
};

struct Settings {
  DisplayMode display = DisplayMode::Fullscreen;
  bool music = true;
  bool sound = true;
  ComputerLevel level = ComputerLevel::Classic;
  Aids aids;
  AnimationSpeed animation = AnimationSpeed::Normal;
};

// What this run uses: the settings file's values with the command line's over them.
extern Settings GameSettings;

// Back to the defaults, with no settings file: nothing is read or written
// until LoadSettings names one.
void ResetSettings();

// "classic", "casual", "steady", "sharp", "strong" or "master".
const char* LevelName(ComputerLevel level);
// The names of every level, weakest first, joined by ", " and a last " or ".
std::string LevelNames();
// The level after this one, weakest again after the strongest.
ComputerLevel NextLevel(ComputerLevel level);
// The level named by text (as LevelName writes it, any case); false otherwise.
bool ParseLevel(const std::string& text, ComputerLevel* level);

// --- the player's changes: this run, and the file ------------------------------
// Each sets its setting for this run and stores it in the settings file,
// leaving every other key as the file holds it (not as the command line set
// it for this run).
void SetComputerLevel(ComputerLevel level);
void SetDisplaySetting(DisplayMode display);
void SetAudioSettings(bool music, bool sound);
void SetAids(const Aids& aids);
void SetAnimationSpeed(AnimationSpeed speed);

// --- the file --------------------------------------------------------------------
// "$XDG_CONFIG_HOME/hexflip/settings", with ~/.config for a missing or relative
// XDG_CONFIG_HOME; "" when there is no home to put it in.
std::string SettingsFilePath();

// Reads the settings file into GameSettings. A missing file leaves the
// defaults silently; an unreadable one, or bad lines, leave the defaults for
// what could not be read, with one line on standard error. The file is not
// written here: only a change by the player writes it.
void LoadSettings(const std::string& path);

// The settings of a file's text: each good line sets its key, later lines
// winning; blank lines and lines starting with '#' are skipped. The number of
// each line that could not be used goes to badLines (counted from 1).
Settings ParseSettings(const std::string& text, std::vector<int>* badLines);

// The file's text for these settings, one "key = value" line for each.
std::string FormatSettings(const Settings& settings);

// Replaces the file at path with text, never leaving it half written: a
// temporary file beside it is written, flushed to disk and renamed over it.
// Creates the missing folders. False, with the reason in error, on failure.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error);

// The file a temporary file of WriteFileAtomically stands for: "match" for
// "match.Xa3k9Q"; "" for any other name.
std::string TemporaryFileOf(const std::string& name);
// Removes from folder the temporary files WriteFileAtomically left behind
// when it was stopped: regular files named after a file that isOwnFile
// accepts, last changed before the time given. Nothing else is touched.
// Stops early once *stop is true.
void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(const std::string&)>& isOwnFile,
                            std::time_t changedBefore, const std::atomic<bool>* stop = nullptr);
// The same for the settings file in use, once it is loaded.
void RemoveStaleSettingsTemporaries(std::time_t changedBefore);
