// The match notation: a match written as a small text file, and read back.
//
//   Hexflip match
//   Date: 2026-12-17 21:04:09 UTC
//   Match: 20261217-203151-5f3a9c01
//   Black: human
//   White: computer
//   Level: steady
//   Scene: 2
//   Result: 35-25 black wins
//
//   1. c4 b4
//   2. b3 b2
//
// The first line names the format. Header lines follow, "Key: value", each
// key once: Date (free text, when the match ended), Match (the match's
// identity, IsMatchId; optional, and left out by records of early versions), Black and White
// ("human" or "computer", never both the computer), Level (a computer level's name; only with a
// computer side), Scene (1 to 4, the board's looks; 1 when left out) and Result
// ("B-W black wins", "B-W white wins", "B-W draw" with the stones counted at
// the end, or "unfinished"). A blank line ends the header. Then the plies in
// the order they were played, black first, separated by spaces or line
// breaks: a cell's name or "pass". A number with a dot ("12.") is a move
// number for the reader and is skipped.
//
// A cell is named by its Board row's letter, a to i, and its place in the
// row counted from 1 (the column + 1): a1 to a5, b1 to b6, ..., e1 to e9,
// ..., i1 to i5. The board shows each row as an upright file, a at the left,
// so the player reads a cell as its file from the left and its place from
// the top. The centre, e5, is never played.
#pragma once

#include <string>
#include <vector>

#include "match/match.h"
#include "settings/settings.h"

// A match as the notation holds it.
struct MatchRecord {
  std::string date;
  std::string id;  // "" for a record written without one
  bool blackIsComputer = false;
  bool whiteIsComputer = false;
  ComputerLevel level = ComputerLevel::Classic;  // meaningful with a computer side
  int sceneSet = 0;                              // 0 to SCENE_SET_COUNT - 1
  std::vector<Ply> plies;

  enum { SCENE_SET_COUNT = 4 };
};

// A match's identity: when it began, to the second in UTC, and eight random
// hexadecimal digits, "20261217-203151-5f3a9c01". It names the match's record,
// so nothing else is ever taken as one.
bool IsMatchId(const std::string& text);

// "a1" to "i5"; "" for a place off the hexagon.
std::string CellName(int row, int column);
// The cell a name stands for; false for anything else, the centre included.
bool ParseCellName(const std::string& name, int* row, int* column);

// The match the record's plies lead to. The plies must be legal (as
// ParseRecord leaves them); a ply that is not stops the replay there.
Match ReplayRecord(const MatchRecord& record);

// The record's text, with the result of where its plies lead.
std::string FormatRecord(const MatchRecord& record);

// Reads a record. A record whose text breaks the notation, whose plies are
// not legal, or whose result disagrees with them is refused: false, with the
// reason in problem, naming the first bad line or ply.
bool ParseRecord(const std::string& text, MatchRecord* record, std::string* problem);

// "35-25 black wins", "30-30 draw" or "unfinished".
std::string ResultText(const Match& match);
