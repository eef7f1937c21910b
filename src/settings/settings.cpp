/*
 * Keeps the game's settings in memory and in a small "key = value" text file. There are two
 * copies: GameSettings holds what is in force now, and File().stored holds what the file should
 * say, so an override for one run can differ from what is saved. LoadSettings fills both, and each
 * Set function changes both and rewrites the whole file through WriteFileAtomically. That function
 * writes a temporary file and renames it; the functions at the end clear away temporaries that an
 * interrupted save left behind. The shared state has no lock of its own.
 */
#include "settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// The values in force. Assigning here directly, as a command line override does, changes this run
// and not the file.
Settings GameSettings;

namespace {

// A real settings file is a few dozen bytes; anything past this is not one.
constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

// Kept apart from GameSettings so that saving one change does not save overrides too: with the
// music off for this run, SetComputerLevel still writes "music = on" if that is what was stored.
struct SettingsFile {
  std::string path;         // "" when no file is used
  Settings stored;          // what the file holds (defaults for what it lacks)
  bool warnedSave = false;  // a failed save is reported once a run
};

SettingsFile& File() {
  // Built on the first call, so it is ready whichever function asks first.
  static SettingsFile file;
  return file;
}

std::string Trim(const std::string& text) {
  // The carriage return is among the blanks so that files with CRLF line ends read the same; the
  // newline is cut off by ParseSettings.
  const char* blanks = " \t\r";
  std::size_t first = text.find_first_not_of(blanks);
  // Text of nothing but blanks must leave here, since substr throws when it starts at npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
  // the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Expects trimmed lower-case text, as ParseLine passes it. On an unknown word it returns false and
// leaves the output as it was; ParseDisplay and ParseAnimation do the same.
bool ParseSwitch(const std::string& value, bool* on) {
  static const char* const kOn[] = {"on", "yes", "true", "1"};
  static const char* const kOff[] = {"off", "no", "false", "0"};
  for (const char* word : kOn) {
    if (value == word) {
      *on = true;
      return true;
    }
  }
  for (const char* word : kOff) {
    if (value == word) {
      *on = false;
      return true;
    }
  }
  return false;
}

bool ParseDisplay(const std::string& value, DisplayMode* display) {
  if (value == "fullscreen") {
    *display = DisplayMode::Fullscreen;
    return true;
  }
  if (value == "window") {
    *display = DisplayMode::Window;
    return true;
  }
  return false;
}

bool ParseAnimation(const std::string& value, AnimationSpeed* speed) {
  if (value == "normal") {
    *speed = AnimationSpeed::Normal;
    return true;
  }
  if (value == "fast") {
    *speed = AnimationSpeed::Fast;
    return true;
  }
  return false;
}

// A switch's "key = on" or "key = off" line.
std::string SwitchLine(const char* key, bool on) {
  // The words written must be among those ParseSwitch reads, or the file would not load again.
  return std::string(key) + " = " + (on ? "on" : "off") + "\n";
}

// One "key = value" line into settings; false when it cannot be used.
bool ParseLine(const std::string& line, Settings* settings) {
  std::size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  // Key and value are both lowered, so "Level = Sharp" reads as "level" and "sharp". The keys
  // compared below must match the ones FormatSettings writes.
  std::string key = Lower(Trim(line.substr(0, equals)));
  std::string value = Lower(Trim(line.substr(equals + 1)));
  if (key == "display") return ParseDisplay(value, &settings->display);
  if (key == "music") return ParseSwitch(value, &settings->music);
  if (key == "sound") return ParseSwitch(value, &settings->sound);
  if (key == "level") return ParseLevel(value, &settings->level);
  if (key == "legal_moves") return ParseSwitch(value, &settings->aids.legalMoves);
  if (key == "last_move") return ParseSwitch(value, &settings->aids.lastMove);
  if (key == "hint") return ParseSwitch(value, &settings->aids.hint);
  if (key == "pass_notice") return ParseSwitch(value, &settings->aids.passNotice);
  if (key == "animation") return ParseAnimation(value, &settings->animation);
  // An unknown key counts as a bad line, and LoadSettings reports its number.
  return false;
}

// Missing is kept apart from Unreadable because a first run has no file yet: LoadSettings passes
// over it in silence and warns about the other.
enum class ReadResult { Read, Missing, Unreadable };

// Reads the whole file into text, and gives a reason for each Unreadable result. After such a
// result text may hold a part of the file and should not be used.
ReadResult ReadSmallFile(const std::string& path, std::string* text, std::string* reason) {
  // O_NONBLOCK: a FIFO put in the file's place must not hang the start.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    *reason = std::strerror(errno);
    return ReadResult::Unreadable;
  }
  struct stat info;
  // Asking the open descriptor rather than the path makes sure that the file checked is the one
  // read.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    *reason = "not a regular file";
    return ReadResult::Unreadable;
  }
  text->clear();
  char buffer[4096];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    // A signal can interrupt a read before any data arrives; that is no error, so the read is
    // repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *reason = std::strerror(errno);
      close(fd);
      return ReadResult::Unreadable;
    }
    if (got == 0) break;
    text->append(buffer, static_cast<std::size_t>(got));
    // Checked after every piece, so a file that grows while it is read is caught too, at most one
    // buffer past the limit.
    if (text->size() > MAX_SETTINGS_BYTES) {
      close(fd);
      *reason = "too large";
      return ReadResult::Unreadable;
    }
  }
  close(fd);
  return ReadResult::Read;
}

std::string LineList(const std::vector<int>& lines) {
  std::string list;
  // The separator goes before each number but the first: 3 and 7 give "3, 7".
  for (int line : lines) list += (list.empty() ? "" : ", ") + std::to_string(line);
  return list;
}

// Stores the file's new values; the caller has already changed one key in it.
void SaveStoredSettings() {
  SettingsFile& file = File();
  // Without a file a change still holds for this run; it is just not kept.
  if (file.path.empty()) return;
  std::string error;
  // The write comes first in the condition, so each change tries to save again even after the
  // warning has been printed.
  if (!WriteFileAtomically(file.path, FormatSettings(file.stored), &error) && !file.warnedSave) {
    std::fprintf(stderr, "hexflip: cannot save the settings in %s: %s\n", file.path.c_str(),
                 error.c_str());
    file.warnedSave = true;
  }
}

// write may take fewer bytes than offered, so the loop goes on from where it stopped. A result of
// 0 counts as failure, because repeating it might never end. On failure errno is left for the
// caller to read.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

// Also forgets the path, so nothing is saved until LoadSettings sets one again.
void ResetSettings() {
  GameSettings = Settings();
  File() = SettingsFile();
}

// The order must follow the enum's values, because NextLevel uses a level's value as its index
// here. LevelNames lists the levels in the same order.
const ComputerLevel ALL_LEVELS[LEVEL_COUNT] = {ComputerLevel::Classic, ComputerLevel::Casual,
                                               ComputerLevel::Steady,  ComputerLevel::Sharp,
                                               ComputerLevel::Strong,  ComputerLevel::Master};

// These names go into the file and into messages, and ParseLevel matches them against lowered
// text, so they must be in lower case. Renaming one makes files with the old name unreadable on
// that line.
const char* LevelName(ComputerLevel level) {
  switch (level) {
    case ComputerLevel::Classic:
      return "classic";
    case ComputerLevel::Casual:
      return "casual";
    case ComputerLevel::Steady:
      return "steady";
    case ComputerLevel::Sharp:
      return "sharp";
    case ComputerLevel::Strong:
      return "strong";
    case ComputerLevel::Master:
      return "master";
  }
  // Reached just for a value that is none of the enumerators.
  return "classic";
}

std::string LevelNames() {
  std::string names;
  for (int i = 0; i < LEVEL_COUNT; ++i) {
    // The last name is joined with " or ", the others with commas, which gives "classic, casual,
    // steady, sharp, strong or master".
    if (i > 0) names += i + 1 < LEVEL_COUNT ? ", " : " or ";
    names += LevelName(ALL_LEVELS[i]);
  }
  return names;
}

ComputerLevel NextLevel(ComputerLevel level) {
  // The remainder wraps the last level round to the first: after Master comes Classic.
  return ALL_LEVELS[(static_cast<int>(level) + 1) % LEVEL_COUNT];
}

// Goes through ALL_LEVELS, so a level missing from that table cannot be read. The output is
// untouched when no name matches.
bool ParseLevel(const std::string& text, ComputerLevel* level) {
  const std::string name = Lower(text);
  for (ComputerLevel each : ALL_LEVELS) {
    if (name == LevelName(each)) {
      *level = each;
      return true;
    }
  }
  return false;
}

void SetComputerLevel(ComputerLevel level) {
  // One assignment sets both copies, so the choice takes effect now and is in what
  // SaveStoredSettings writes next. The other setters follow the same pattern.
  GameSettings.level = File().stored.level = level;
  SaveStoredSettings();
}

void SetDisplaySetting(DisplayMode display) {
  GameSettings.display = File().stored.display = display;
  SaveStoredSettings();
}

// Stores both switches, including one the caller passes unchanged, and writes the file once for
// the two.
void SetAudioSettings(bool music, bool sound) {
  GameSettings.music = File().stored.music = music;
  GameSettings.sound = File().stored.sound = sound;
  SaveStoredSettings();
}

void SetAids(const Aids& aids) {
  GameSettings.aids = File().stored.aids = aids;
  SaveStoredSettings();
}

void SetAnimationSpeed(AnimationSpeed speed) {
  GameSettings.animation = File().stored.animation = speed;
  SaveStoredSettings();
}

// An empty result means that there is no usable folder, and LoadSettings then works without a
// file. With XDG_CONFIG_HOME set to "/cfg" the path is "/cfg/hexflip/settings"; with just HOME set
// to "/h" it is "/h/.config/hexflip/settings".
std::string SettingsFilePath() {
  std::string folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_CONFIG_HOME is to be ignored, as if it were not set.
  if (config && config[0] == '/') {
    folder = config;
  } else if (home && home[0] == '/') {
    folder = std::string(home) + "/.config";
  } else {
    return "";
  }
  return folder + "/hexflip/settings";
}

void LoadSettings(const std::string& path) {
  // Resetting first means that each early return below leaves the defaults in force. It also
  // clears the path, so the path is set after it.
  ResetSettings();
  SettingsFile& file = File();
  // Set before the file is read, so that a missing file is created by the first change saved.
  file.path = path;
  if (path.empty()) return;
  std::string text, reason;
  switch (ReadSmallFile(path, &text, &reason)) {
    case ReadResult::Missing:
      return;
    case ReadResult::Unreadable:
      std::fprintf(stderr, "hexflip: cannot read the settings in %s (%s); using the defaults\n",
                   path.c_str(), reason.c_str());
      return;
    case ReadResult::Read:
      break;
  }
  std::vector<int> badLines;
  file.stored = ParseSettings(text, &badLines);
  // Replaces all values in force, so overrides for the run have to be applied after loading.
  GameSettings = file.stored;
  if (!badLines.empty()) {
    std::fprintf(stderr, "hexflip: %s: line%s %s not understood; using the defaults there\n",
                 path.c_str(), badLines.size() > 1 ? "s" : "", LineList(badLines).c_str());
  }
}

Settings ParseSettings(const std::string& text, std::vector<int>* badLines) {
  // Starts from the defaults, so a key that the text lacks keeps its default.
  Settings settings;
  std::size_t start = 0;
  // Blank lines and comments are counted too, so the numbers agree with what an editor shows. A
  // newline at the very end starts no further line.
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    // '#' marks a comment just at the start of a line: "music = on # loud" has the value "on #
    // loud" and is a bad line.
    if (line.empty() || line[0] == '#') continue;
    // A bad line keeps whatever an earlier good line set.
    Settings parsed = settings;
    if (ParseLine(line, &parsed))
      settings = parsed;
    else if (badLines)
      badLines->push_back(number);
  }
  return settings;
}

// Writes every setting from scratch, so comments and unknown keys in an existing file do not
// survive a save. A new setting needs a line here and a matching key in ParseLine.
std::string FormatSettings(const Settings& settings) {
  std::string text = "# Hexflip's settings, rewritten whenever one is changed in the game.\n";
  text += std::string("display = ") +
          (settings.display == DisplayMode::Window ? "window" : "fullscreen") + "\n";
  text += SwitchLine("music", settings.music);
  text += SwitchLine("sound", settings.sound);
  text += std::string("level = ") + LevelName(settings.level) + "\n";
  text += SwitchLine("legal_moves", settings.aids.legalMoves);
  text += SwitchLine("last_move", settings.aids.lastMove);
  text += SwitchLine("hint", settings.aids.hint);
  text += SwitchLine("pass_notice", settings.aids.passNotice);
  text += std::string("animation = ") +
          (settings.animation == AnimationSpeed::Fast ? "fast" : "normal") + "\n";
  return text;
}

// Writes a temporary file beside the target and renames it over the target, so a reader finds
// either the old text or the new, not a half-written one. Being in the same folder keeps the
// rename within one file system. On failure the target stays as it was and the error says why.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
  std::error_code failure;
  const std::filesystem::path target(path);
  // Folders that already exist are no failure here.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), failure);
  if (failure) {
    *error = failure.message();
    return false;
  }
  std::string temporary = path + ".XXXXXX";
  // mkstemp replaces the six X's in the string itself, so temporary holds the real name from here
  // on. The pattern must fit what TemporaryFileOf recognises.
  int fd = mkstemp(temporary.data());
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  // The data is flushed to disk before the rename, so that a crash does not leave the final name
  // on a file whose contents were never stored.
  bool written = WriteAll(fd, text) && fsync(fd) == 0;
  int savedErrno = errno;
  // close can report a late write error, so it counts as well. If writing had already failed, the
  // first error is kept, since it is the cause.
  if (close(fd) != 0 && written) {
    written = false;
    savedErrno = errno;
  }
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  // Taken before remove, which may change errno itself.
  if (written) savedErrno = errno;
  std::remove(temporary.c_str());
  *error = std::strerror(savedErrno);
  return false;
}

std::string TemporaryFileOf(const std::string& name) {
  // mkstemp's six characters, from letters and digits.
  enum { SUFFIX_LENGTH = 7 };
  // Gives the target's name for a temporary one: in "settings.a1B2c3" the dot is at 15 - 7 = 8,
  // which leaves "settings". The size test also rules out a name with nothing before the dot.
  if (name.size() <= SUFFIX_LENGTH || name[name.size() - SUFFIX_LENGTH] != '.') return "";
  for (std::size_t i = name.size() - SUFFIX_LENGTH + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return "";
  return name.substr(0, name.size() - SUFFIX_LENGTH);
}

void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(const std::string&)>& isOwnFile,
                            std::time_t changedBefore, const std::atomic<bool>* stop) {
  // Deletes regular files in the folder that look like leftovers of WriteFileAtomically, belong to
  // a file isOwnFile accepts and are older than changedBefore. A folder that cannot be read ends
  // the loop quietly.
  if (folder.empty()) return;
  std::error_code failure;
  for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    if (stop && *stop) return;
    const std::string name = entry->path().filename().string();
    const std::string of = TemporaryFileOf(name);
    // The pattern alone is not enough: "notes.backup" fits it too, so the caller must confirm the
    // target's name.
    if (of.empty() || !isOwnFile(of)) continue;
    struct stat info;
    const std::string path = folder + "/" + name;
    // lstat looks at a link itself, so links are left alone. The age test spares a temporary that
    // a save may still be writing, provided changedBefore lies far enough back.
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < changedBefore)
      unlink(path.c_str());
  }
}

void RemoveStaleSettingsTemporaries(std::time_t changedBefore) {
  // The path comes from LoadSettings, so this does nothing before that has run with a file.
  const std::string& path = File().path;
  if (path.empty()) return;
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  RemoveStaleTemporaries(
      file.parent_path().string(), [&name](const std::string& of) { return of == name; },
      changedBefore);
}
