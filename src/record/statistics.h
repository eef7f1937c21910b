// The player's statistics against the computer: for each level and each side
// the human played, the matches, wins, losses, draws and the largest margin
// of a win. Matches between two players are not counted.
//
// Kept as text: a first line naming the format, then one line for each level
// and side played, "level side matches wins losses draws best", best being
// "-" before the first win, then the identities of the last matches counted,
// "counted" and the match's identity, oldest first:
//
//   Hexflip statistics
//   steady black 3 2 1 0 12
//   counted 20261217-203151-5f3a9c01
//
// The identities make counting a match safe to repeat: a finish cut short
// after the count and done again does not count the match twice.
#pragma once

#include <string>
#include <vector>

#include "record/notation.h"
#include "settings/settings.h"

// How many of the last matches counted are remembered: a finish is only ever
// repeated for the matches that ended last.
enum { SIDE_COUNT = 2, MAX_COUNTED_MATCHES = 100 };
// The most matches counted for a level and side: four digits, as many as the
// statistics screen's columns hold. The file holds no more, and a match past
// them is not counted: the counts stop where the screen can still show them.
enum { MAX_MATCHES_COUNTED = 9999 };

struct SideStatistics {
  int matches = 0, wins = 0, losses = 0, draws = 0;
  int bestMargin = 0;  // the human's stones less the computer's in a win; 0 before one
};

struct Statistics {
  // [level][0 for black, 1 for white]: the side the human played.
  SideStatistics of[LEVEL_COUNT][SIDE_COUNT];
  // The identities of the last matches counted, oldest first.
  std::vector<std::string> counted;

  SideStatistics& For(ComputerLevel level, int player) {
    return of[static_cast<int>(level)][player == PLAYER_BLACK ? 0 : 1];
  }
  const SideStatistics& For(ComputerLevel level, int player) const {
    return of[static_cast<int>(level)][player == PLAYER_BLACK ? 0 : 1];
  }
};

// Counts a finished match against the computer, once: a record whose identity
// was counted already, or any other record, changes nothing.
void CountMatch(const MatchRecord& record, Statistics* statistics);

std::string FormatStatistics(const Statistics& statistics);
// The statistics of a file's text; false, with the first bad line in
// problem, for text that is not statistics (a line repeated, counts that do
// not add up, numbers out of range, an identity that is not one). Of more
// identities than MAX_COUNTED_MATCHES, the last are kept.
bool ParseStatistics(const std::string& text, Statistics* statistics, std::string* problem);

// The table hexflip --stats prints: a line for each level and side played.
std::string StatisticsReport(const Statistics& statistics);
