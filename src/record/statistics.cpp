/*
 * Adds ended matches to the per-level, per-side counts and turns those counts into the kept text,
 * back from it, and into a printed table. Reading goes line by line: ParseStatistics hands each
 * line after the first to one of two readers, which check it and store it in a shared Statistics,
 * answering with a problem text that is empty on success. Counting replays the record to get the
 * stones, and the list of remembered identities is what keeps a repeated match from being added
 * twice. That list travels through the text with the counts, so the guard also holds across runs.
 */
#include "record/statistics.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

const char FORMAT_LINE[] = "Hexflip statistics";
const char COUNTED_WORD[] = "counted";

const char* SideName(int side) {
  return side == 0 ? "black" : "white";
}

// Takes digits only, so a sign or a blank fails, while leading zeros pass. Ten digits at most keep
// the sum well inside long long, and the limit is checked before the cast to int. On failure value
// is left untouched.
bool ParseCount(const std::string& word, int limit, int* value) {
  if (word.empty() || word.size() > 10) return false;
  long long number = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  if (number > limit) return false;
  *value = static_cast<int>(number);
  return true;
}

bool WasCounted(const Statistics& statistics, const std::string& id) {
  return std::find(statistics.counted.begin(), statistics.counted.end(), id) !=
         statistics.counted.end();
}

void RememberCounted(const std::string& id, Statistics* statistics) {
  statistics->counted.push_back(id);
  // Drops from the front, the oldest first: with 101 identities, end() - 100 is the second one, so
  // just one goes.
  if (statistics->counted.size() > MAX_COUNTED_MATCHES)
    statistics->counted.erase(statistics->counted.begin(),
                              statistics->counted.end() - MAX_COUNTED_MATCHES);
}

// A "counted" line into statistics; the problem, "" when none.
std::string ReadCountedLine(const std::string& line, Statistics* statistics) {
  std::istringstream in(line);
  std::string word, id, extra;
  in >> word >> id;
  if (!IsMatchId(id) || (in >> extra)) return "does not name one match counted";
  if (WasCounted(*statistics, id)) return "repeats a match counted";
  RememberCounted(id, statistics);
  return "";
}

// One line of counts into statistics; the problem, "" when none.
std::string ReadLine(const std::string& line, Statistics* statistics, bool seen[][SIDE_COUNT]) {
  std::istringstream in(line);
  std::string level, side, counts[5], extra;
  in >> level >> side;
  for (std::string& count : counts) in >> count;
  // A failed extraction leaves its string empty and makes the later ones fail too, so testing the
  // last count finds any missing word.
  if (counts[4].empty() || (in >> extra))
    return "is not 'level side matches wins losses draws best'";
  ComputerLevel parsed;
  // The second test accepts a level only in the spelling FormatStatistics writes.
  if (!ParseLevel(level, &parsed) || level != LevelName(parsed)) return "names no level";
  if (side != "black" && side != "white") return "names no side";
  int s = side == "black" ? 0 : 1;
  // A separate table is needed because a line of zero matches is valid and would look the same as
  // no line at all.
  if (seen[static_cast<int>(parsed)][s]) return "repeats a level and side";
  seen[static_cast<int>(parsed)][s] = true;
  SideStatistics read;
  if (!ParseCount(counts[0], MAX_MATCHES_COUNTED, &read.matches) ||
      !ParseCount(counts[1], MAX_MATCHES_COUNTED, &read.wins) ||
      !ParseCount(counts[2], MAX_MATCHES_COUNTED, &read.losses) ||
      !ParseCount(counts[3], MAX_MATCHES_COUNTED, &read.draws))
    return "has a count that is not a number of matches from 0 to " +
           std::to_string(MAX_MATCHES_COUNTED);
  if (read.wins + static_cast<long long>(read.losses) + read.draws != read.matches)
    return "has wins, losses and draws that do not add up to the matches";
  bool noWin = counts[4] == "-";
  // "-" must stand exactly when wins is 0, and bestMargin then stays 0; otherwise the margin must
  // be from 1 to PLAYABLE_CELLS.
  if (noWin != (read.wins == 0) ||
      (!noWin &&
       (!ParseCount(counts[4], PLAYABLE_CELLS, &read.bestMargin) || read.bestMargin == 0)))
    return "has a best margin that does not fit its wins";
  statistics->of[static_cast<int>(parsed)][s] = read;
  return "";
}

}  // namespace

void CountMatch(const MatchRecord& record, Statistics* statistics) {
  if (record.blackIsComputer == record.whiteIsComputer) return;
  if (!record.id.empty() && WasCounted(*statistics, record.id)) return;
  const Match match = ReplayRecord(record);
  if (!match.Ended()) return;
  // Remembered before the limit below is tested, so a match past the limit still has its identity
  // listed though no count changes. A record without an identity is not remembered, and counts
  // each time it is passed in.
  if (!record.id.empty()) RememberCounted(record.id, statistics);
  int human = record.blackIsComputer ? PLAYER_WHITE : PLAYER_BLACK;
  SideStatistics& counts = statistics->For(record.level, human);
  if (counts.matches >= MAX_MATCHES_COUNTED) return;
  ++counts.matches;
  // Seen from the human's side: 35-25 gives 10 to a human playing black and -10 to one playing
  // white.
  int margin = match.Count(human) - match.Count(Opponent(human));
  if (margin > 0) {
    ++counts.wins;
    if (margin > counts.bestMargin) counts.bestMargin = margin;
  } else if (margin < 0) {
    ++counts.losses;
  } else {
    ++counts.draws;
  }
}

// Levels and sides come in a fixed order, so equal statistics give equal text; CountOnce in
// storage.cpp relies on this to tell whether counting changed anything.
std::string FormatStatistics(const Statistics& statistics) {
  std::string text = std::string(FORMAT_LINE) + "\n";
  for (int level = 0; level < LEVEL_COUNT; ++level) {
    for (int side = 0; side < SIDE_COUNT; ++side) {
      const SideStatistics& counts = statistics.of[level][side];
      if (counts.matches == 0) continue;
      text += std::string(LevelName(ALL_LEVELS[level])) + " " + SideName(side) + " " +
              std::to_string(counts.matches) + " " + std::to_string(counts.wins) + " " +
              std::to_string(counts.losses) + " " + std::to_string(counts.draws) + " " +
              (counts.wins ? std::to_string(counts.bestMargin) : "-") + "\n";
    }
  }
  for (const std::string& id : statistics.counted)
    text += std::string(COUNTED_WORD) + " " + id + "\n";
  return text;
}

bool ParseStatistics(const std::string& text, Statistics* statistics, std::string* problem) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != FORMAT_LINE) {
    *problem = "not Hexflip's statistics";
    return false;
  }
  // Filled apart from the caller's object, which therefore keeps its old contents when a line is
  // refused.
  Statistics read;
  bool seen[LEVEL_COUNT][SIDE_COUNT] = {};
  // Starts at 2 because the format line is already read; blank lines are skipped but still
  // numbered, so a problem names the line as an editor shows it.
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string wrong = line.rfind(std::string(COUNTED_WORD) + " ", 0) == 0
                            ? ReadCountedLine(line, &read)
                            : ReadLine(line, &read, seen);
    if (!wrong.empty()) {
      *problem = "line " + std::to_string(number) + " " + wrong;
      return false;
    }
  }
  *statistics = read;
  return true;
}

std::string StatisticsReport(const Statistics& statistics) {
  std::string report;
  char line[128];
  for (int level = 0; level < LEVEL_COUNT; ++level) {
    for (int side = 0; side < SIDE_COUNT; ++side) {
      const SideStatistics& counts = statistics.of[level][side];
      if (counts.matches == 0) continue;
      // The widths match the heading below, so both must change together. The temporary string
      // behind c_str() lives until the end of this statement, long enough for the call.
      std::snprintf(line, sizeof line, "%-8s %-6s %8d %6d %6d %6d %6s\n",
                    LevelName(ALL_LEVELS[level]), SideName(side), counts.matches, counts.wins,
                    counts.losses, counts.draws,
                    counts.wins ? std::to_string(counts.bestMargin).c_str() : "-");
      report += line;
    }
  }
  if (report.empty()) return "No match against the computer finished yet.\n";
  return "level    side    matches   wins losses  draws   best\n" + report;
}
