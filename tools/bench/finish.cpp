// The end of a match with a crowded records folder: how long the game's
// thread is held between the last move and the next frame. Side by side in
// one run, the finish as it was (the record written, the folder pruned to
// its bound there and then, the statistics counted) and as it is (the
// finish on the game's thread, the pruning started in the background).
//
//   bench_finish [records]      100000 by default
//
// Needs no display: it touches only files, in a temporary folder.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "record/storage.h"

namespace {

double Milliseconds(std::chrono::steady_clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// A match between a human and the computer, each side playing its first
// legal move, to the end.
MatchRecord FinishedMatch(const std::string& id) {
  Match match;
  while (!match.Ended()) {
    const auto& legal = match.LegalMoves();
    match.Apply(legal.empty() ? Ply::Pass(match.ToMove())
                              : Ply::Move(match.ToMove(), legal[0].row, legal[0].column));
  }
  MatchRecord record;
  record.date = "2026-12-18 10:00:00 UTC";
  record.id = id;
  record.whiteIsComputer = true;
  record.plies = match.Plies();
  return record;
}

// count empty files named like records of 2025, one a minute.
void FillRecords(const std::string& folder, int count) {
  std::filesystem::create_directories(folder);
  for (int k = 0; k < count; ++k) {
    char name[40];
    std::snprintf(name, sizeof name, "2025%02d%02d-%02d%02d00-00.txt", 1 + k / 44640,
                  1 + k / 1440 % 31, k / 60 % 24, k % 60);
    FILE* file = std::fopen((folder + "/" + name).c_str(), "w");
    if (file) std::fclose(file);
  }
}

std::size_t CountIn(const std::string& folder) {
  std::size_t count = 0;
  std::error_code ignored;
  for (std::filesystem::directory_iterator entry(folder, ignored), end; entry != end;
       entry.increment(ignored))
    ++count;
  return count;
}

// The finish as it was: record, prune to the bound, count, forget.
double FinishAsItWas(const MatchRecord& record) {
  auto start = std::chrono::steady_clock::now();
  std::string reason;
  WriteFileAtomically(RecordsFolder() + "/20261218-100000-00.txt", FormatRecord(record), &reason);
  PruneRecords(RecordsFolder(), MAX_RECORDS);
  Statistics statistics;
  LoadStatistics(&statistics);
  CountMatch(record, &statistics);
  WriteFileAtomically(StatisticsPath(), FormatStatistics(statistics), &reason);
  ForgetMatchInProgress();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

// The finish as it is: what the game's thread does before the next frame.
double FinishAsItIs(const MatchRecord& record) {
  auto start = std::chrono::steady_clock::now();
  FinishMatch(record);
  StartPruningRecords();
  return Milliseconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
  char pattern[] = "/tmp/hexflip-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string root = pattern;
  UseGameFolders(root + "/state", root + "/data");
  const MatchRecord record = FinishedMatch("20261218-093000-0badcafe");
  MatchRecord inProgress = record;
  inProgress.plies.pop_back();

  FillRecords(RecordsFolder(), records);
  KeepMatchInProgress(inProgress);
  double before = FinishAsItWas(record);
  std::printf("records %d; as it was: the game's thread held %.1f ms, %zu files left\n", records,
              before, CountIn(RecordsFolder()));

  std::filesystem::remove_all(root + "/data");
  FillRecords(RecordsFolder(), records);
  KeepMatchInProgress(inProgress);
  double after = FinishAsItIs(record);
  auto start = std::chrono::steady_clock::now();
  WaitForPruningRecords();
  double background = Milliseconds(std::chrono::steady_clock::now() - start) + after;
  std::printf(
      "records %d; as it is:  the game's thread held %.1f ms, pruned in the background "
      "within %.0f ms, %zu files left\n",
      records, after, background, CountIn(RecordsFolder()));

  ResetGameFolders();
  std::filesystem::remove_all(root);
  return 0;
}
