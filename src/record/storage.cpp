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
#include <random>
#include <thread>
#include <vector>

#include "settings/settings.h"

namespace {

// Saving in one folder: failing since a failure was reported, until it works again.
struct Trouble {
  bool failing = false;
};

struct GameFolders {
  std::string state;  // "" when nothing is kept
  std::string data;
  std::time_t openedAt = 0;  // temporary files from before it are leftovers
  Trouble stateTrouble, dataTrouble;
  SavingNews news = SavingNews::None;
  StorageStepHook stepHook = nullptr;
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

// A save failed: said once, until saving in that folder works again.
void SayFailing(Trouble* trouble, const std::string& path, const std::string& reason,
                const char* consequence) {
  if (trouble->failing) return;
  trouble->failing = true;
  Refuse(path, reason, consequence);
  Folders().news = SavingNews::Failing;
}

void SayWorking(Trouble* trouble, const std::string& folder) {
  if (!trouble->failing) return;
  trouble->failing = false;
  std::fprintf(stderr, "hexflip: %s: saving works again\n", folder.c_str());
  GameFolders& folders = Folders();
  if (!folders.stateTrouble.failing && !folders.dataTrouble.failing)
    folders.news = SavingNews::WorksAgain;
}

// Asks the test seam whether the operation may go ahead.
bool MayGoAhead(const std::string& operation, std::string* reason) {
  StorageStepHook hook = Folders().stepHook;
  if (!hook || hook(operation)) return true;
  *reason = std::strerror(EIO);
  return false;
}

bool WriteFile(const std::string& path, const std::string& text, std::string* reason) {
  return MayGoAhead("write " + path, reason) && WriteFileAtomically(path, text, reason);
}

// Removes a file the game put there (a folder in its place is left alone);
// true once it is gone.
bool RemoveFile(const std::string& path, std::string* reason) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (S_ISDIR(info.st_mode)) {
    *reason = "a folder, not a file";
    return false;
  }
  if (!MayGoAhead("remove " + path, reason)) return false;
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  *reason = std::strerror(errno);
  return false;
}

// A record's file name: the match's identity, "20261217-203151-5f3a9c01.txt";
// records of early versions are named after when they were written,
// "20261217-210409-00.txt". Both sort in the order the matches were played.
enum { OLD_RECORD_NAME_LENGTH = 22 };

bool IsRecordName(const std::string& name) {
  const std::string suffix = ".txt";
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
      IsMatchId(name.substr(0, name.size() - suffix.size())))
    return true;
  static const char PATTERN[] = "dddddddd-dddddd-dd.txt";
  if (name.size() != OLD_RECORD_NAME_LENGTH) return false;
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
  if (!MayGoAhead("make folder " + path, reason)) return false;
  std::error_code failure;
  std::filesystem::create_directories(path, failure);
  if (failure) *reason = failure.message();
  return !failure;
}

// "state/finished": the matches that ended and are not yet recorded and counted.
std::string FinishedFolder() {
  return Folders().state.empty() ? "" : Folders().state + "/finished";
}

std::string FinishedPathOf(const std::string& id) {
  return Folders().state.empty() ? "" : FinishedFolder() + "/" + id;
}

// The record, unless an earlier try wrote it; false when it cannot be written.
bool WriteRecordOnce(const MatchRecord& record) {
  const std::string folder = RecordsFolder();
  const std::string path = RecordPathOf(record.id);
  std::string reason;
  if (!IsOrMakeFolder(folder, &reason)) {
    SayFailing(&Folders().dataTrouble, folder, reason,
               "the match is kept until it can be recorded");
    return false;
  }
  if (Exists(path)) return true;
  if (!WriteFile(path, FormatRecord(record), &reason)) {
    SayFailing(&Folders().dataTrouble, path, reason, "the match is kept until it can be recorded");
    return false;
  }
  return true;
}

// Counts the match unless the statistics counted it already; false when
// they cannot be written. A refused statistics file is left as it is, and
// the match goes uncounted: counting from nothing would lose it.
bool CountOnce(const MatchRecord& record) {
  Statistics statistics;
  if (!LoadStatistics(&statistics)) return true;
  Statistics counted = statistics;
  CountMatch(record, &counted);
  if (FormatStatistics(counted) == FormatStatistics(statistics)) return true;
  std::string reason;
  if (!WriteFile(StatisticsPath(), FormatStatistics(counted), &reason)) {
    SayFailing(&Folders().dataTrouble, StatisticsPath(), reason,
               "the match is kept until it can be counted");
    return false;
  }
  return true;
}

// Recorded and counted, each at most once; true when both are done.
bool RecordAndCount(const MatchRecord& record) {
  if (!WriteRecordOnce(record) || !CountOnce(record)) return false;
  SayWorking(&Folders().dataTrouble, Folders().data);
  return true;
}

// Removes a file of the state folder; a failure is said once.
void RemoveStateFile(const std::string& path, const char* consequence) {
  std::string reason;
  if (RemoveFile(path, &reason)) return;
  SayFailing(&Folders().stateTrouble, path, reason, consequence);
}

// The ended match of a file in the finished folder; false, after one line,
// for a file that is not one.
bool LoadFinishedMatch(const std::string& path, const std::string& id, MatchRecord* record) {
  std::string text, reason;
  const FileRead read = ReadKeptFile(path, &text, &reason);
  if (read == FileRead::Missing) return false;
  if (read == FileRead::Read && ParseRecord(text, record, &reason)) {
    if (record->id == id && ReplayRecord(*record).Ended()) return true;
    reason = record->id != id ? "a match other than its name says" : "the match is not over";
  }
  Refuse(path, reason, "it is left as it is");
  return false;
}

// Whether the finish of a kept match began: it waits in the finished
// folder, or was recorded (and is counted now, in case the finish stopped
// before the count). Never for a match kept without an identity.
bool FinishBegan(const MatchRecord& kept) {
  if (kept.id.empty()) return false;
  if (Exists(FinishedPathOf(kept.id))) return true;
  std::string text, reason;
  MatchRecord recorded;
  return ReadKeptFile(RecordPathOf(kept.id), &text, &reason) == FileRead::Read &&
         ParseRecord(text, &recorded, &reason) && recorded.id == kept.id && CountOnce(recorded);
}

// The finished matches waiting, at most a bound of them a start.
std::vector<std::string> FinishedIds() {
  std::vector<std::string> ids;
  std::error_code failure;
  for (std::filesystem::directory_iterator entry(FinishedFolder(), failure), end;
       !failure && entry != end && ids.size() < MAX_RECORDS; entry.increment(failure)) {
    const std::string name = entry->path().filename().string();
    if (IsMatchId(name)) ids.push_back(name);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The background removal of old records.
struct Pruner {
  std::thread thread;
  std::atomic<bool> stop{false};
  std::atomic<bool> working{false};

  ~Pruner() { Stop(); }
  void Stop() {
    stop = true;
    if (thread.joinable()) thread.join();
    stop = false;
  }
};

Pruner& ThePruner() {
  static Pruner pruner;
  return pruner;
}

}  // namespace

std::string DefaultStateFolder() {
  return XdgFolder("XDG_STATE_HOME", ".local/state");
}

std::string DefaultDataFolder() {
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

void UseGameFolders(const std::string& stateFolder, const std::string& dataFolder) {
  StopPruningRecords();
  GameFolders folders;
  folders.state = stateFolder;
  folders.data = dataFolder;
  folders.openedAt = std::time(nullptr);
  folders.stepHook = Folders().stepHook;
  Folders() = folders;
}

void ResetGameFolders() {
  StopPruningRecords();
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
  if (WriteFile(path, FormatRecord(record), &reason))
    SayWorking(&Folders().stateTrouble, Folders().state);
  else
    SayFailing(&Folders().stateTrouble, path, reason, "the match in progress is not kept");
}

void ForgetMatchInProgress() {
  const std::string path = MatchInProgressPath();
  if (path.empty()) return;
  RemoveStateFile(path, "it is left where it is");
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
  if (FinishBegan(read)) {
    ForgetMatchInProgress();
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

std::string NewMatchId(std::time_t began) {
  char stamp[32];
  std::tm parts{};
  gmtime_r(&began, &parts);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  std::random_device random;
  char id[40];
  std::snprintf(id, sizeof id, "%.15s-%08x", stamp, static_cast<unsigned>(random()));
  return id;
}

std::string RecordPathOf(const std::string& id) {
  return RecordsFolder().empty() ? "" : RecordsFolder() + "/" + id + ".txt";
}

void FinishMatch(const MatchRecord& ended) {
  if (Folders().data.empty() || !IsMatchId(ended.id)) return;
  // Kept as finished first: from here on the match cannot be lost, nor be
  // continued and finished a second time.
  const std::string finished = FinishedPathOf(ended.id);
  std::string reason;
  bool kept = false;
  if (!finished.empty()) {
    kept = IsOrMakeFolder(FinishedFolder(), &reason) &&
           WriteFile(finished, FormatRecord(ended), &reason);
    if (kept) {
      SayWorking(&Folders().stateTrouble, Folders().state);
      ForgetMatchInProgress();
    } else {
      SayFailing(&Folders().stateTrouble, finished, reason, "the match is kept as it was");
    }
  }
  if (!RecordAndCount(ended)) return;
  // Recorded: what kept it goes. Without the finished file, the match in
  // progress is all that kept it.
  if (kept)
    RemoveStateFile(finished, "it is taken for recorded at the next start");
  else
    ForgetMatchInProgress();
}

void FinishEarlierMatches() {
  if (Folders().state.empty() || Folders().data.empty()) return;
  for (const std::string& id : FinishedIds()) {
    const std::string path = FinishedPathOf(id);
    MatchRecord record;
    if (!LoadFinishedMatch(path, id, &record) || !RecordAndCount(record)) continue;
    // Said: the match was missing from the records until now.
    std::fprintf(stderr, "hexflip: %s: recorded now\n", RecordPathOf(id).c_str());
    RemoveStateFile(path, "it is taken for recorded at the next start");
  }
}

void StartPruningRecords() {
  const std::string folder = RecordsFolder();
  if (folder.empty()) return;
  Pruner& pruner = ThePruner();
  if (pruner.working) return;
  if (pruner.thread.joinable()) pruner.thread.join();
  pruner.working = true;
  const std::time_t openedAt = Folders().openedAt;
  pruner.thread = std::thread([folder, openedAt, &pruner] {
    RemoveStaleTemporaries(folder, IsRecordName, openedAt, &pruner.stop);
    PruneRecords(folder, MAX_RECORDS, &pruner.stop);
    pruner.working = false;
  });
}

void StopPruningRecords() {
  ThePruner().Stop();
}

void WaitForPruningRecords() {
  Pruner& pruner = ThePruner();
  if (pruner.thread.joinable()) pruner.thread.join();
}

void PruneRecords(const std::string& folder, int keep, const std::atomic<bool>* stop) {
  std::vector<std::string> names;
  std::error_code failure;
  for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    if (stop && *stop) return;
    const std::string name = entry->path().filename().string();
    if (IsRecordName(name) && entry->is_regular_file(failure)) names.push_back(name);
  }
  if (static_cast<int>(names.size()) <= keep) return;
  std::sort(names.begin(), names.end());
  for (std::size_t i = 0; i + keep < names.size(); ++i) {
    if (stop && *stop) return;
    unlink((folder + "/" + names[i]).c_str());
  }
}

void RemoveLeftoverTemporaries() {
  const GameFolders& folders = Folders();
  auto named = [](const char* file) {
    return [file](const std::string& name) { return name == file; };
  };
  if (!folders.state.empty()) {
    RemoveStaleTemporaries(folders.state, named("match"), folders.openedAt);
    RemoveStaleTemporaries(FinishedFolder(), IsMatchId, folders.openedAt);
  }
  if (!folders.data.empty()) {
    RemoveStaleTemporaries(folders.data, named("statistics"), folders.openedAt);
    // The records' folder may hold thousands of files: the background
    // pruning looks through it.
    StartPruningRecords();
  }
  RemoveStaleSettingsTemporaries(folders.openedAt);
}

SavingNews TakeSavingNews() {
  SavingNews news = Folders().news;
  Folders().news = SavingNews::None;
  return news;
}

void SetStorageStepHook(StorageStepHook hook) {
  Folders().stepHook = hook;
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
