#include "record/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "settings/settings.h"

namespace {

struct GameFolders {
  std::string state;  // "" when nothing is kept
  std::string data;
  bool warnedKeep = false;  // a failed save of the match in progress is reported once a run
};

GameFolders& Folders() {
  static GameFolders folders;
  return folders;
}

// $variable when it is an absolute path, else $HOME/fallback; "" without either.
std::string XdgFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  const char* home = std::getenv("HOME");
  if (value && value[0] == '/') return std::string(value) + "/hexflip";
  if (home && home[0] == '/') return std::string(home) + "/" + fallback + "/hexflip";
  return "";
}

void Refuse(const std::string& path, const std::string& reason, const char* consequence) {
  std::fprintf(stderr, "hexflip: %s: %s; %s\n", path.c_str(), reason.c_str(), consequence);
}

// A record's file name: "20261217-210409-00.txt", sorting in the order written.
enum { RECORD_NAME_LENGTH = 22, MAX_SAME_SECOND = 100 };

bool IsRecordName(const std::string& name) {
  static const char PATTERN[] = "dddddddd-dddddd-dd.txt";
  if (name.size() != RECORD_NAME_LENGTH) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (PATTERN[i] == 'd' ? (name[i] < '0' || name[i] > '9') : name[i] != PATTERN[i]) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The folder, created when missing; false for anything else in its place.
bool IsOrMakeFolder(const std::string& path, std::string* reason) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    *reason = S_ISLNK(info.st_mode) ? "a symbolic link, not a folder" : "not a folder";
    return false;
  }
  std::error_code failure;
  std::filesystem::create_directories(path, failure);
  if (failure) *reason = failure.message();
  return !failure;
}

void WriteRecord(const MatchRecord& record, std::time_t when) {
  const std::string folder = RecordsFolder();
  std::string reason;
  if (!IsOrMakeFolder(folder, &reason)) {
    Refuse(folder, reason, "the match is not recorded");
    return;
  }
  char stamp[32];
  std::tm parts{};
  gmtime_r(&when, &parts);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  for (int same = 0; same < MAX_SAME_SECOND; ++same) {
    char name[RECORD_NAME_LENGTH + 1];
    std::snprintf(name, sizeof name, "%.15s-%02d.txt", stamp, same);
    const std::string path = folder + "/" + name;
    if (Exists(path)) continue;
    if (!WriteFileAtomically(path, FormatRecord(record), &reason))
      Refuse(path, reason, "the match is not recorded");
    PruneRecords(folder, MAX_RECORDS);
    return;
  }
  Refuse(folder, "too many records in one second", "the match is not recorded");
}

void CountInStatistics(const MatchRecord& record) {
  Statistics statistics;
  // A refused file stays as it is: counting from nothing would lose it.
  if (!LoadStatistics(&statistics)) return;
  Statistics counted = statistics;
  CountMatch(record, &counted);
  if (FormatStatistics(counted) == FormatStatistics(statistics)) return;
  std::string reason;
  if (!WriteFileAtomically(StatisticsPath(), FormatStatistics(counted), &reason))
    Refuse(StatisticsPath(), reason, "the statistics are not updated");
}

}  // namespace

std::string DefaultStateFolder() {
  return XdgFolder("XDG_STATE_HOME", ".local/state");
}

std::string DefaultDataFolder() {
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

void UseGameFolders(const std::string& stateFolder, const std::string& dataFolder) {
  Folders() = GameFolders{stateFolder, dataFolder, false};
}

void ResetGameFolders() {
  Folders() = GameFolders();
}

std::string MatchInProgressPath() {
  return Folders().state.empty() ? "" : Folders().state + "/match";
}

std::string RecordsFolder() {
  return Folders().data.empty() ? "" : Folders().data + "/matches";
}

std::string StatisticsPath() {
  return Folders().data.empty() ? "" : Folders().data + "/statistics";
}

FileRead ReadKeptFile(const std::string& path, std::string* text, std::string* reason) {
  // O_NOFOLLOW: a link put in the file's place is not followed; O_NONBLOCK: a
  // FIFO there does not hang the game.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::Missing;
    *reason = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
    return FileRead::Refused;
  }
  struct stat info;
  FileRead result = FileRead::Refused;
  if (fstat(fd, &info) != 0) {
    *reason = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    *reason = "a folder, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    *reason = "not a regular file";
  } else if (info.st_size > MAX_KEPT_FILE_BYTES) {
    *reason = "too large (" + std::to_string(info.st_size) + " bytes)";
  } else {
    text->clear();
    char buffer[4096];
    result = FileRead::Read;
    for (;;) {
      ssize_t got = read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        *reason = std::strerror(errno);
        result = FileRead::Refused;
        break;
      }
      if (got == 0) break;
      text->append(buffer, static_cast<std::size_t>(got));
      // It grew while being read.
      if (text->size() > MAX_KEPT_FILE_BYTES) {
        *reason = "too large";
        result = FileRead::Refused;
        break;
      }
    }
  }
  close(fd);
  return result;
}

bool LoadRecordFile(const std::string& path, MatchRecord* record) {
  std::string text, reason;
  switch (ReadKeptFile(path, &text, &reason)) {
    case FileRead::Missing:
      Refuse(path, "no such file", "nothing to replay");
      return false;
    case FileRead::Refused:
      Refuse(path, reason, "nothing to replay");
      return false;
    case FileRead::Read:
      break;
  }
  if (!ParseRecord(text, record, &reason)) {
    Refuse(path, reason, "nothing to replay");
    return false;
  }
  return true;
}

void KeepMatchInProgress(const MatchRecord& record) {
  const std::string path = MatchInProgressPath();
  if (path.empty()) return;
  std::string reason;
  if (!WriteFileAtomically(path, FormatRecord(record), &reason) && !Folders().warnedKeep) {
    Refuse(path, reason, "the match in progress is not kept");
    Folders().warnedKeep = true;
  }
}

void ForgetMatchInProgress() {
  const std::string path = MatchInProgressPath();
  if (path.empty()) return;
  struct stat info;
  // Only a file (or a link) the game could have put there: never a folder.
  if (lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(path.c_str());
}

bool LoadMatchInProgress(MatchRecord* record) {
  const std::string path = MatchInProgressPath();
  if (path.empty()) return false;
  std::string text, reason;
  switch (ReadKeptFile(path, &text, &reason)) {
    case FileRead::Missing:
      return false;
    case FileRead::Refused:
      Refuse(path, reason, "no match to continue");
      return false;
    case FileRead::Read:
      break;
  }
  MatchRecord read;
  if (!ParseRecord(text, &read, &reason)) {
    Refuse(path, reason, "no match to continue");
    return false;
  }
  if (ReplayRecord(read).Ended()) {
    Refuse(path, "the match is over", "no match to continue");
    return false;
  }
  *record = read;
  return true;
}

std::string DateText(std::time_t when) {
  char text[32];
  std::tm parts{};
  gmtime_r(&when, &parts);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}

void StoreFinishedMatch(const MatchRecord& record, std::time_t when) {
  if (Folders().data.empty()) return;
  WriteRecord(record, when);
  CountInStatistics(record);
}

void PruneRecords(const std::string& folder, int keep) {
  std::vector<std::string> names;
  std::error_code failure;
  for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::string name = entry->path().filename().string();
    if (IsRecordName(name) && entry->is_regular_file(failure)) names.push_back(name);
  }
  if (static_cast<int>(names.size()) <= keep) return;
  std::sort(names.begin(), names.end());
  for (std::size_t i = 0; i + keep < names.size(); ++i)
    std::filesystem::remove(folder + "/" + names[i], failure);
}

bool LoadStatistics(Statistics* statistics) {
  *statistics = Statistics();
  const std::string path = StatisticsPath();
  if (path.empty()) return true;
  std::string text, reason;
  switch (ReadKeptFile(path, &text, &reason)) {
    case FileRead::Missing:
      return true;
    case FileRead::Refused:
      Refuse(path, reason, "the statistics are left as they are");
      return false;
    case FileRead::Read:
      break;
  }
  if (!ParseStatistics(text, statistics, &reason)) {
    Refuse(path, reason, "the statistics are left as they are");
    return false;
  }
  return true;
}
