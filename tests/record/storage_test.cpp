// The files the game keeps: the match in progress, the records and the
// statistics, written and read back, and every hostile file in their place
// refused with one line, nothing lost or overwritten.
#include "record/storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "../support/temp_files.h"
#include "record_fixtures.h"

namespace {

namespace fs = std::filesystem;

const char FIRST_ID[] = "20260617-203151-5f3a9c01";
const char SECOND_ID[] = "20260617-211502-0b7d44e2";

// A finished match's record, with the identity a kept match has.
MatchRecord Identified(MatchRecord record, const std::string& id) {
  record.id = id;
  return record;
}

// The number of entries in a folder; 0 for none there.
std::ptrdiff_t EntriesIn(const std::string& folder) {
  std::error_code ignored;
  return std::distance(fs::directory_iterator(folder, ignored), fs::directory_iterator());
}

// The game's folders in a private place.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override { UseGameFolders(folder.File("state"), folder.File("data")); }
  void TearDown() override { ResetGameFolders(); }

  // Lines written to standard error while action runs.
  static std::vector<std::string> ErrorLines(const std::function<void()>& action) {
    std::vector<std::string> lines;
    std::string text = StandardErrorOf(action);
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  }

  std::vector<std::string> Records() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(RecordsFolder(), ignored))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
};

TEST_F(StorageTest, TheMatchInProgressIsKeptAndForgotten) {
  MatchRecord none;
  EXPECT_FALSE(LoadMatchInProgress(&none));
  const MatchRecord kept = RecordOf(PlayedOut(4, 21), true, false, ComputerLevel::Strong, 1);
  std::vector<std::string> said = ErrorLines([&] { KeepMatchInProgress(kept); });
  EXPECT_TRUE(said.empty());
  MatchRecord read;
  ASSERT_TRUE(LoadMatchInProgress(&read));
  EXPECT_EQ(read.plies, kept.plies);
  EXPECT_TRUE(read.blackIsComputer);
  EXPECT_EQ(read.level, ComputerLevel::Strong);
  EXPECT_EQ(read.sceneSet, 1);
  // Nothing but the file itself is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("state")), fs::directory_iterator()),
            1);
  ForgetMatchInProgress();
  EXPECT_FALSE(LoadMatchInProgress(&read));
  EXPECT_FALSE(fs::exists(MatchInProgressPath()));
}

TEST_F(StorageTest, NothingIsReadOrWrittenWithoutFolders) {
  ResetGameFolders();
  KeepMatchInProgress(RecordOf(PlayedOut(4, 21)));
  FinishMatch(Identified(RecordOf(PlayedOut(4)), FIRST_ID));
  FinishEarlierMatches();
  RemoveLeftoverTemporaries();
  MatchRecord read;
  EXPECT_FALSE(LoadMatchInProgress(&read));
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// Puts something hostile where a kept file belongs.
struct Hostile {
  const char* what;
  std::function<void(const std::string& path, const TempFolder& folder)> make;
  const char* reason;            // in place of the match in progress
  const char* statisticsReason;  // in place of the statistics
};

const std::string& GoodRecordText() {
  static const std::string text = FormatRecord(RecordOf(PlayedOut(4, 21)));
  return text;
}

const Hostile HOSTILE_FILES[] = {
    {"a truncated file",
     [](const std::string& path, const TempFolder&) {
       WriteText(path, GoodRecordText().substr(0, 60));
     },
     "line 4 is not 'Key: value'", "not Hexflip's statistics"},
    {"a huge file",
     [](const std::string& path, const TempFolder&) {
       WriteText(path, GoodRecordText());
       // Sparse: a huge size without the disk it would take.
       ASSERT_EQ(truncate(path.c_str(), 3'000'000'000LL), 0);
     },
     "too large (3000000000 bytes)", "too large (3000000000 bytes)"},
    {"a file one byte over the bound",
     [](const std::string& path, const TempFolder&) {
       WriteText(path, GoodRecordText());
       ASSERT_EQ(truncate(path.c_str(), MAX_KEPT_FILE_BYTES + 1), 0);
     },
     "too large (65537 bytes)", "too large (65537 bytes)"},
    {"a binary file",
     [](const std::string& path, const TempFolder&) {
       WriteText(path, std::string("Hexflip match\n\x7f"
                                   "ELF\x02\x01\x01\0\0",
                                   23));
     },
     "not a text file (line 2)", "not Hexflip's statistics"},
    {"a symbolic link to a good record",
     [](const std::string& path, const TempFolder& folder) {
       WriteText(folder.File("elsewhere"), GoodRecordText());
       fs::create_symlink(folder.File("elsewhere"), path);
     },
     "a symbolic link", "a symbolic link"},
    {"a folder",
     [](const std::string& path, const TempFolder&) {
       fs::create_directories(path + "/inside");
       WriteText(path + "/inside/keep", "mine");
     },
     "a folder, not a file", "a folder, not a file"},
    {"a pipe",
     [](const std::string& path, const TempFolder&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
     "not a regular file", "not a regular file"},
    {"a foreign file",
     [](const std::string& path, const TempFolder&) { WriteText(path, "[Desktop Entry]\n"); },
     "not a Hexflip match record", "not Hexflip's statistics"},
};

// What a path holds, to tell that it was left as it was.
std::string Snapshot(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return "missing";
  std::string kind = S_ISLNK(info.st_mode)   ? "link to " + fs::read_symlink(path).string()
                     : S_ISDIR(info.st_mode) ? "folder"
                                             : "file";
  return kind + " of " + std::to_string(info.st_size) + " bytes, inode " +
         std::to_string(info.st_ino);
}

TEST_F(StorageTest, AHostileMatchInProgressIsRefusedWithOneLineAndLeftAsItIs) {
  for (const Hostile& hostile : HOSTILE_FILES) {
    TempFolder place;
    UseGameFolders(place.File("state"), place.File("data"));
    fs::create_directories(place.File("state"));
    const std::string path = MatchInProgressPath();
    hostile.make(path, place);
    const std::string before = Snapshot(path);
    MatchRecord read;
    bool loaded = true;
    std::vector<std::string> said = ErrorLines([&] { loaded = LoadMatchInProgress(&read); });
    EXPECT_FALSE(loaded) << hostile.what;
    EXPECT_EQ(said, std::vector<std::string>{"hexflip: " + path + ": " + hostile.reason +
                                             "; no match to continue"})
        << hostile.what;
    EXPECT_EQ(Snapshot(path), before) << hostile.what;
  }
}

// The bound itself is allowed: a kept file of exactly 64 KiB is read whole.
TEST_F(StorageTest, AKeptFileOfExactlyTheBoundIsRead) {
  const std::string path = folder.File("at-the-bound");
  WriteText(path, std::string(MAX_KEPT_FILE_BYTES, 'x'));
  std::string text, reason;
  EXPECT_EQ(ReadKeptFile(path, &text, &reason), FileRead::Read) << reason;
  EXPECT_EQ(text.size(), std::size_t{MAX_KEPT_FILE_BYTES});
}

TEST_F(StorageTest, KeepingAMatchReplacesALinkNotItsTargetAndLeavesAFolderAlone) {
  fs::create_directories(folder.File("state"));
  WriteText(folder.File("target"), "someone's file");
  fs::create_symlink(folder.File("target"), MatchInProgressPath());
  const MatchRecord kept = RecordOf(PlayedOut(4, 9));
  KeepMatchInProgress(kept);
  EXPECT_EQ(ReadText(folder.File("target")), "someone's file");
  EXPECT_FALSE(fs::is_symlink(MatchInProgressPath()));
  MatchRecord read;
  ASSERT_TRUE(LoadMatchInProgress(&read));
  EXPECT_EQ(read.plies, kept.plies);

  fs::remove(MatchInProgressPath());
  fs::create_directories(MatchInProgressPath() + "/inside");
  // Reported once a run, however many plies follow.
  std::vector<std::string> said = ErrorLines([&] {
    for (int ply = 0; ply < 5; ++ply) KeepMatchInProgress(kept);
    ForgetMatchInProgress();
  });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("hexflip: " + MatchInProgressPath() + ": ", 0), 0u) << said[0];
  EXPECT_TRUE(fs::is_directory(MatchInProgressPath() + "/inside"));
  // No temporary file is left behind by the failed saves.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("state")), fs::directory_iterator()),
            1);
}

TEST_F(StorageTest, AFinishedMatchIsRecordedAndCountedOnceUnderItsIdentity) {
  const Match played = PlayedOut(6);
  const MatchRecord finished =
      Identified(RecordOf(played, false, true, ComputerLevel::Casual), FIRST_ID);
  MatchRecord inProgress = finished;
  inProgress.plies.pop_back();
  KeepMatchInProgress(inProgress);
  std::vector<std::string> said = ErrorLines([&] { FinishMatch(finished); });
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(DateText(1781730249), "2026-06-17 21:04:09 UTC");
  ASSERT_EQ(Records(), std::vector<std::string>{std::string(FIRST_ID) + ".txt"});
  MatchRecord read;
  ASSERT_TRUE(LoadRecordFile(RecordPathOf(FIRST_ID), &read));
  EXPECT_EQ(read.plies, finished.plies);
  EXPECT_EQ(read.id, FIRST_ID);
  EXPECT_FALSE(LoadMatchInProgress(&read)) << "the match in progress is forgotten";
  EXPECT_EQ(EntriesIn(folder.File("state")), 1) << "the finished folder alone is left";
  EXPECT_EQ(EntriesIn(folder.File("state/finished")), 0);

  // Finished again, it changes nothing; another match has a record of its own.
  FinishMatch(finished);
  FinishMatch(Identified(finished, SECOND_ID));
  EXPECT_EQ(Records(), (std::vector<std::string>{std::string(FIRST_ID) + ".txt",
                                                 std::string(SECOND_ID) + ".txt"}));
  Statistics statistics;
  ASSERT_TRUE(LoadStatistics(&statistics));
  EXPECT_EQ(statistics.For(ComputerLevel::Casual, PLAYER_BLACK).matches, 2);
}

TEST_F(StorageTest, AtMostAThousandRecordsAreKeptTheOldestRemovedFirst) {
  fs::create_directories(RecordsFolder());
  // A thousand records of 2025, one an hour from 1 January, named as early
  // versions named them, and files of the player's own.
  for (int hour = 0; hour < MAX_RECORDS; ++hour) {
    std::tm date{};
    date.tm_year = 125;
    date.tm_mday = 1;
    date.tm_hour = hour;
    std::time_t when = timegm(&date);
    char name[32];
    std::strftime(name, sizeof name, "%Y%m%d-%H%M%S-00.txt", gmtime(&when));
    WriteText(RecordsFolder() + "/" + name, "");
  }
  WriteText(RecordsFolder() + "/00000000-my-notes.txt", "mine");
  WriteText(RecordsFolder() + "/19990101-000000-00.txt.bak", "mine too");

  FinishMatch(Identified(RecordOf(PlayedOut(6)), FIRST_ID));
  EXPECT_EQ(Records().size(), MAX_RECORDS + 3u) << "the finish itself removes nothing";
  StartPruningRecords();
  WaitForPruningRecords();
  std::vector<std::string> names = Records();
  EXPECT_EQ(names.size(), MAX_RECORDS + 2u);
  EXPECT_EQ(names.front(), "00000000-my-notes.txt");
  EXPECT_EQ(names[1], "19990101-000000-00.txt.bak");
  EXPECT_EQ(names[2], "20250101-010000-00.txt") << "the oldest record went";
  EXPECT_EQ(names.back(), std::string(FIRST_ID) + ".txt");
}

// The removal of old records stops at once when asked, the folder left sound.
TEST_F(StorageTest, PruningStopsWhenAsked) {
  fs::create_directories(RecordsFolder());
  for (int k = 0; k < MAX_RECORDS + 50; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "20250101-%06d-00.txt", k);
    WriteText(RecordsFolder() + "/" + name, "");
  }
  std::atomic<bool> stop{true};
  PruneRecords(RecordsFolder(), MAX_RECORDS, &stop);
  EXPECT_EQ(Records().size(), MAX_RECORDS + 50u);
  stop = false;
  PruneRecords(RecordsFolder(), MAX_RECORDS, &stop);
  EXPECT_EQ(Records().size(), std::size_t{MAX_RECORDS});
}

TEST_F(StorageTest, HostileFilesInTheDataFolderAreRefusedAndLeftAsTheyAre) {
  const MatchRecord finished = RecordOf(PlayedOut(6), false, true, ComputerLevel::Casual);
  for (const Hostile& hostile : HOSTILE_FILES) {
    TempFolder place;
    UseGameFolders(place.File("state"), place.File("data"));
    fs::create_directories(place.File("data"));
    const std::string path = StatisticsPath();
    hostile.make(path, place);
    const std::string before = Snapshot(path);
    std::vector<std::string> said =
        ErrorLines([&] { FinishMatch(Identified(finished, FIRST_ID)); });
    EXPECT_EQ(said, std::vector<std::string>{"hexflip: " + path + ": " + hostile.statisticsReason +
                                             "; the statistics are left as they are"})
        << hostile.what;
    EXPECT_EQ(Snapshot(path), before) << hostile.what;
    EXPECT_EQ(Records().size(), 1u) << hostile.what << ": the record is still written";
  }
}

TEST_F(StorageTest, AMatchThatCannotBeRecordedStaysKeptUntilItIs) {
  fs::create_directories(folder.File("data"));
  fs::create_directories(folder.File("elsewhere"));
  fs::create_symlink(folder.File("elsewhere"), RecordsFolder());
  const MatchRecord finished = Identified(RecordOf(PlayedOut(6)), FIRST_ID);
  TakeSavingNews();
  std::vector<std::string> said = ErrorLines([&] { FinishMatch(finished); });
  EXPECT_EQ(said, std::vector<std::string>{"hexflip: " + RecordsFolder() +
                                           ": a symbolic link, not a folder; the match is kept "
                                           "until it can be recorded"});
  EXPECT_EQ(TakeSavingNews(), SavingNews::Failing);
  EXPECT_TRUE(fs::is_empty(folder.File("elsewhere")));
  // Said once, however often it is tried again.
  said = ErrorLines([&] { FinishEarlierMatches(); });
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(TakeSavingNews(), SavingNews::None);

  // Once the folder can be made, the next try records it, and says so.
  fs::remove(RecordsFolder());
  said = ErrorLines([&] { FinishEarlierMatches(); });
  EXPECT_EQ(said,
            (std::vector<std::string>{"hexflip: " + folder.File("data") + ": saving works again",
                                      "hexflip: " + RecordPathOf(FIRST_ID) + ": recorded now"}));
  EXPECT_EQ(TakeSavingNews(), SavingNews::WorksAgain);
  EXPECT_EQ(Records(), std::vector<std::string>{std::string(FIRST_ID) + ".txt"});
  EXPECT_EQ(EntriesIn(folder.File("state/finished")), 0);
}

TEST_F(StorageTest, AKeptMatchWhoseFinishBeganIsNotOfferedAgain) {
  const MatchRecord finished = Identified(RecordOf(PlayedOut(6)), FIRST_ID);
  MatchRecord inProgress = finished;
  inProgress.plies.pop_back();
  // Recorded by a finish that could not remove the match in progress.
  KeepMatchInProgress(inProgress);
  fs::create_directories(RecordsFolder());
  WriteText(RecordPathOf(FIRST_ID), FormatRecord(finished));
  MatchRecord read;
  EXPECT_FALSE(LoadMatchInProgress(&read));
  EXPECT_FALSE(fs::exists(MatchInProgressPath()));
  Statistics statistics;
  ASSERT_TRUE(LoadStatistics(&statistics));
  EXPECT_EQ(statistics.For(ComputerLevel::Steady, PLAYER_BLACK).matches, 1)
      << "a finish stopped before the count is counted now";
  // A match kept without an identity, by an early version, is offered as ever.
  KeepMatchInProgress(Identified(inProgress, ""));
  EXPECT_TRUE(LoadMatchInProgress(&read));
}

TEST_F(StorageTest, OnlyOldTemporaryFilesOfTheGamesOwnNamingAreRemoved) {
  fs::create_directories(folder.File("state/finished"));
  fs::create_directories(RecordsFolder());
  const std::string leftovers[] = {
      MatchInProgressPath() + ".a1B2c3",
      folder.File("state/finished/") + FIRST_ID + ".Zz9yX8",
      StatisticsPath() + ".q0W9e8",
      RecordPathOf(FIRST_ID) + ".r5T6y7",
      RecordsFolder() + "/20250101-000000-00.txt.u1I2o3",
  };
  const std::string others[] = {
      MatchInProgressPath() + ".a1B2c",   // not six characters
      folder.File("state/notes.a1B2c3"),  // not the game's file
      RecordsFolder() + "/my-notes.txt.a1B2c3",
      StatisticsPath() + ".a1-2c3",
      RecordPathOf(SECOND_ID),  // a record
  };
  // An hour old: before this run opened its folders.
  const struct timeval hourAgo[2] = {{std::time(nullptr) - 3600, 0},
                                     {std::time(nullptr) - 3600, 0}};
  for (const std::string& path : leftovers) WriteText(path, "half");
  for (const std::string& path : others) WriteText(path, "keep");
  for (const std::string& path : leftovers) ASSERT_EQ(utimes(path.c_str(), hourAgo), 0);
  for (const std::string& path : others) ASSERT_EQ(utimes(path.c_str(), hourAgo), 0);
  // Written by this run: in use, perhaps.
  const std::string fresh = StatisticsPath() + ".n3w0n3";
  WriteText(fresh, "mine");
  // A link of the same naming is not the game's own file.
  fs::create_symlink(folder.File("elsewhere"), MatchInProgressPath() + ".l1nk00");
  ASSERT_EQ(lutimes((MatchInProgressPath() + ".l1nk00").c_str(), hourAgo), 0);

  RemoveLeftoverTemporaries();
  WaitForPruningRecords();
  for (const std::string& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : others) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(fs::is_symlink(MatchInProgressPath() + ".l1nk00"));
}

TEST_F(StorageTest, ARecordsFolderThatIsNotAFolderIsNeitherFollowedNorReplaced) {
  fs::create_directories(folder.File("data"));
  WriteText(RecordsFolder(), "a file where the records' folder belongs");
  std::vector<std::string> said =
      ErrorLines([&] { FinishMatch(Identified(RecordOf(PlayedOut(6)), FIRST_ID)); });
  EXPECT_EQ(said, std::vector<std::string>{"hexflip: " + RecordsFolder() +
                                           ": not a folder; the match is kept until it can be "
                                           "recorded"});
  EXPECT_EQ(ReadText(RecordsFolder()), "a file where the records' folder belongs");
  EXPECT_EQ(EntriesIn(folder.File("state/finished")), 1);
}

// The finish cut short before each of its file operations in turn: the
// process ended there, or the operation failing as a full or read-only disk
// makes it fail. Whatever the step, the next start (and, when it offers the
// match to continue, its last ply played again) leaves the match recorded
// once and counted once, and nothing kept.
int StepsBeforeTheCut = 0;
int StepsTaken = 0;

bool EndProcessAtTheCut(const std::string&) {
  if (StepsTaken++ == StepsBeforeTheCut) _exit(0);
  return true;
}

bool FailAtTheCut(const std::string&) {
  return StepsTaken++ != StepsBeforeTheCut;
}

enum class Cut { EndProcess, FailOperation };

// Plays the finish with the cut at step k; false once k is past the last step.
bool FinishCutAt(Cut cut, int k, const MatchRecord& finished) {
  StepsBeforeTheCut = k;
  StepsTaken = 0;
  if (cut == Cut::FailOperation) {
    SetStorageStepHook(FailAtTheCut);
    StandardErrorOf([&] { FinishMatch(finished); });
    SetStorageStepHook(nullptr);
    return StepsTaken > k;
  }
  pid_t child = fork();
  if (child == 0) {
    SetStorageStepHook(EndProcessAtTheCut);
    FinishMatch(finished);
    _exit(3);  // the cut never came: k is past the last step
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FinishCutShort, EveryStepLeavesOneRecordAndOneCountAfterTheNextStart) {
  const MatchRecord finished = Identified(RecordOf(PlayedOut(6)), FIRST_ID);
  MatchRecord inProgress = finished;
  inProgress.plies.pop_back();
  for (Cut cut : {Cut::EndProcess, Cut::FailOperation}) {
    const char* how = cut == Cut::EndProcess ? "ended before step " : "failed at step ";
    int steps = 0;
    for (int k = 0;; ++k) {
      TempFolder place;
      UseGameFolders(place.File("state"), place.File("data"));
      KeepMatchInProgress(inProgress);
      if (!FinishCutAt(cut, k, finished)) break;
      ++steps;

      // The next start.
      UseGameFolders(place.File("state"), place.File("data"));
      StandardErrorOf([] {
        RemoveLeftoverTemporaries();
        FinishEarlierMatches();
      });
      // Offered to continue only when the process ended before the match
      // was kept as finished: the finish had not begun.
      MatchRecord offered;
      const bool wasOffered = LoadMatchInProgress(&offered);
      EXPECT_EQ(wasOffered, cut == Cut::EndProcess && k < 2) << how << k;
      if (wasOffered) {
        EXPECT_EQ(offered.plies, inProgress.plies) << how << k;
        FinishMatch(finished);  // its last ply played again
      }
      std::error_code ignored;
      std::vector<std::string> records;
      for (const auto& entry : fs::directory_iterator(RecordsFolder(), ignored))
        records.push_back(entry.path().filename().string());
      EXPECT_EQ(records, std::vector<std::string>{std::string(FIRST_ID) + ".txt"}) << how << k;
      Statistics statistics;
      ASSERT_TRUE(LoadStatistics(&statistics));
      EXPECT_EQ(statistics.For(ComputerLevel::Steady, PLAYER_BLACK).matches, 1) << how << k;
      EXPECT_FALSE(LoadMatchInProgress(&offered)) << how << k;
      EXPECT_EQ(EntriesIn(place.File("state/finished")), 0) << how << k;
    }
    // Making the finished folder, keeping the match there, forgetting the
    // match in progress, making the records' folder, writing the record and
    // the statistics, forgetting the finished match.
    EXPECT_EQ(steps, 7) << how;
  }
  ResetGameFolders();
}

TEST_F(StorageTest, AReplayOfABadRecordNamesTheFileAndTheFirstBadPly) {
  const std::string path = folder.File("match.txt");
  WriteText(path,
            "Hexflip match\nDate: x\nBlack: human\nWhite: human\nResult: unfinished\n\n"
            "1. c4 b4\n2. b3 e9\n");
  MatchRecord read;
  bool loaded = true;
  std::vector<std::string> said = ErrorLines([&] { loaded = LoadRecordFile(path, &read); });
  EXPECT_FALSE(loaded);
  EXPECT_EQ(said, std::vector<std::string>{"hexflip: " + path +
                                           ": ply 4 (white e9) is not a legal move; nothing to "
                                           "replay"});
  said = ErrorLines([&] { loaded = LoadRecordFile(folder.File("none.txt"), &read); });
  EXPECT_EQ(said, std::vector<std::string>{"hexflip: " + folder.File("none.txt") +
                                           ": no such file; nothing to replay"});
}

}  // namespace
