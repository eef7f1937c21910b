/*
 * Turns a match record into text and back. Writing replays the plies to get the result line, then
 * sets out the header, a blank line and the numbered plies. Reading goes through ever stricter
 * steps: characters, first line, header lines one by one, the header as a whole, and the plies
 * played on a fresh Match whose rules judge each one. Last, the stated result must equal the one
 * the plies give. The helpers that read the header and the plies return a problem text, with ""
 * meaning success.
 */
#include "record/notation.h"

#include <cctype>
#include <sstream>

namespace {

const char FORMAT_LINE[] = "Hexflip match";
const char PASS_WORD[] = "pass";
enum { MAX_DATE_LENGTH = 64 };

const char* SideWord(bool computer) {
  return computer ? "computer" : "human";
}

const char* PlayerName(int player) {
  return player == PLAYER_BLACK ? "black" : "white";
}

std::string PlyText(const Ply& ply) {
  return ply.IsPass() ? PASS_WORD : CellName(ply.row, ply.column);
}

// Text as the notation allows it: printable ASCII, tabs and line breaks.
bool IsText(const std::string& text, int* badLine) {
  // Counted from 1, and raised after each line feed, so badLine is the number an editor shows.
  int line = 1;
  for (char c : text) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
    // numbers.
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\n') ++line;
    if (c == '\n' || c == '\r' || c == '\t') continue;
    if (byte < 0x20 || byte >= 0x7f) {
      *badLine = line;
      return false;
    }
  }
  return true;
}

// Splits at line feeds and drops one carriage return before each, so both common line endings read
// alike. The result is never empty: "" gives one empty line, and "a\n" gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ParseSide(const std::string& value, bool* computer) {
  if (value != "human" && value != "computer") return false;
  *computer = value == "computer";
  return true;
}

// Digits and a closing dot, such as "12."; a lone "." is too short. Neither a cell name nor the
// pass word ends in a dot, so neither is taken for a number.
bool IsMoveNumber(const std::string& word) {
  if (word.size() < 2 || word.back() != '.') return false;
  for (std::size_t i = 0; i + 1 < word.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
  return true;
}

// The header's values as read, before they are checked together.
struct Header {
  // The flags tell a missing key from one whose value equals the record's default, and let a
  // repeated key be refused.
  bool hasDate = false, hasBlack = false, hasWhite = false, hasLevel = false, hasScene = false;
  bool hasResult = false, hasId = false;
  std::string result;
};

// One header line into record; the problem, "" when none.
std::string ReadHeaderLine(const std::string& line, Header* header, MatchRecord* record) {
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) return "is not 'Key: value'";
  // Split at the first colon only, so a value may hold colons itself.
  const std::string key = Trim(line.substr(0, colon));
  const std::string value = Trim(line.substr(colon + 1));
  auto once = [&](bool* seen) {
    bool first = !*seen;
    *seen = true;
    return first;
  };
  if (key == "Date") {
    if (!once(&header->hasDate)) return "repeats the date";
    if (value.empty() || value.size() > MAX_DATE_LENGTH) return "has no usable date";
    record->date = value;
  } else if (key == "Match") {
    if (!once(&header->hasId)) return "repeats the match's identity";
    if (!IsMatchId(value)) return "has no usable match identity";
    record->id = value;
  } else if (key == "Black" || key == "White") {
    bool black = key == "Black";
    if (!once(black ? &header->hasBlack : &header->hasWhite)) return "repeats a side";
    if (!ParseSide(value, black ? &record->blackIsComputer : &record->whiteIsComputer))
      return "gives a side other than human or computer";
  } else if (key == "Level") {
    if (!once(&header->hasLevel)) return "repeats the level";
    if (!ParseLevel(value, &record->level)) return "names no level";
  } else if (key == "Scene") {
    if (!once(&header->hasScene)) return "repeats the scene";
    if (value.size() != 1 || value[0] < '1' || value[0] > '0' + MatchRecord::SCENE_SET_COUNT)
      return "gives a scene other than 1 to 4";
    // Scenes count from 1 in the text and from 0 in the record: "3" is stored as 2.
    record->sceneSet = value[0] - '1';
  } else if (key == "Result") {
    if (!once(&header->hasResult)) return "repeats the result";
    header->result = value;
  } else {
    return "has an unknown key '" + key + "'";
  }
  return "";
}

// The header's values together; the problem, "" when none.
std::string CheckHeader(const Header& header, const MatchRecord& record) {
  // The match's identity and the scene may be left out, and the record then keeps its defaults.
  // The level is required only when the computer plays a side.
  if (!header.hasDate) return "the date is missing";
  if (!header.hasBlack || !header.hasWhite) return "a side is missing";
  if (record.blackIsComputer && record.whiteIsComputer) return "both sides are the computer";
  if ((record.blackIsComputer || record.whiteIsComputer) && !header.hasLevel)
    return "the computer's level is missing";
  if (!header.hasResult) return "the result is missing";
  return "";
}

// Plays the words after the header on match; the problem, "" when none.
std::string PlayPlies(const std::string& words, Match* match, MatchRecord* record) {
  std::istringstream in(words);
  std::string word;
  int number = 0;
  while (in >> word) {
    // Move numbers are skipped without being compared with the plies, so a wrong one does no harm.
    if (IsMoveNumber(word)) continue;
    ++number;
    const std::string name = "ply " + std::to_string(number);
    // Taken before Apply, which passes the turn on; the messages below need the player who made
    // this ply.
    int player = match->ToMove();
    Ply ply = Ply::Pass(player);
    if (word != PASS_WORD) {
      int row = 0, column = 0;
      if (!ParseCellName(word, &row, &column)) return name + ": '" + word + "' is not a cell";
      ply = Ply::Move(player, row, column);
    }
    const std::string what = name + " (" + PlayerName(player) + " " + word + ")";
    // Asked before Apply, so that a ply too many gets its own message instead of being called
    // illegal.
    if (match->Ended()) return what + " comes after the end of the match";
    if (!match->Apply(ply)) {
      if (ply.IsPass()) return what + " is not legal: " + PlayerName(player) + " has a move";
      return what + " is not a legal move";
    }
    record->plies.push_back(ply);
  }
  return "";
}

}  // namespace

bool IsMatchId(const std::string& text) {
  static const char PATTERN[] = "dddddddd-dddddd-xxxxxxxx";
  // The array's size counts the closing null, hence the 1 taken off: 24 characters are required.
  if (text.size() != sizeof PATTERN - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // In the pattern d stands for a decimal digit and x for a lower-case hexadecimal one; the
    // hyphens stand for themselves.
    bool fits = PATTERN[i] == 'd'   ? c >= '0' && c <= '9'
                : PATTERN[i] == 'x' ? (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')
                                    : c == PATTERN[i];
    if (!fits) return false;
  }
  return true;
}

// Row 0, column 0 is "a1". A place off the board gives "".
std::string CellName(int row, int column) {
  if (!IsHexagonCell(row, column)) return "";
  return std::string(1, static_cast<char>('a' + row)) + std::to_string(column + 1);
}

bool ParseCellName(const std::string& name, int* row, int* column) {
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'i' || name[1] < '1' || name[1] > '9')
    return false;
  int r = name[0] - 'a', c = name[1] - '1';
  // The centre is refused although CellName can name it, since no stone is ever played there. The
  // outputs are written only on success.
  if (!IsHexagonCell(r, c) || (r == TURN_ROW && c == TURN_COLUMN)) return false;
  *row = r;
  *column = c;
  return true;
}

Match ReplayRecord(const MatchRecord& record) {
  Match match;
  // Stops at the first ply the match refuses; the position reached before it is returned.
  for (const Ply& ply : record.plies)
    if (!match.Apply(ply)) break;
  return match;
}

// Black's count comes first whoever leads. ParseRecord compares this text exactly, so a change of
// wording makes records already written unreadable.
std::string ResultText(const Match& match) {
  if (!match.Ended()) return "unfinished";
  std::string counts =
      std::to_string(match.Count(PLAYER_BLACK)) + "-" + std::to_string(match.Count(PLAYER_WHITE));
  switch (match.Leader()) {
    case PLAYER_BLACK:
      return counts + " black wins";
    case PLAYER_WHITE:
      return counts + " white wins";
    default:
      return counts + " draw";
  }
}

std::string FormatRecord(const MatchRecord& record) {
  std::string text = std::string(FORMAT_LINE) + "\n";
  text += "Date: " + record.date + "\n";
  if (!record.id.empty()) text += "Match: " + record.id + "\n";
  text += std::string("Black: ") + SideWord(record.blackIsComputer) + "\n";
  text += std::string("White: ") + SideWord(record.whiteIsComputer) + "\n";
  if (record.blackIsComputer || record.whiteIsComputer)
    text += std::string("Level: ") + LevelName(record.level) + "\n";
  text += "Scene: " + std::to_string(record.sceneSet + 1) + "\n";
  // The second line break leaves the blank line that ends the header for ParseRecord.
  text += "Result: " + ResultText(ReplayRecord(record)) + "\n\n";
  // Black's ply and white's reply on one numbered line.
  for (std::size_t i = 0; i < record.plies.size(); i += 2) {
    // Plies 0 and 1 go under "1.", plies 4 and 5 under "3."; an odd last ply stands alone.
    text += std::to_string(i / 2 + 1) + ". " + PlyText(record.plies[i]);
    if (i + 1 < record.plies.size()) text += " " + PlyText(record.plies[i + 1]);
    text += "\n";
  }
  return text;
}

bool ParseRecord(const std::string& text, MatchRecord* record, std::string* problem) {
  int badLine = 0;
  if (!IsText(text, &badLine)) {
    *problem = "not a text file (line " + std::to_string(badLine) + ")";
    return false;
  }
  const std::vector<std::string> lines = Lines(text);
  if (lines[0] != FORMAT_LINE) {
    *problem = "not a Hexflip match record";
    return false;
  }
  // Filled aside and copied out only at the end, so a failed read leaves the caller's record as it
  // was.
  MatchRecord read;
  Header header;
  std::size_t line = 1;
  // Ends at the first blank line, spaces and tabs counting as blank. With no such line there are
  // no plies, and only the result "unfinished" can match.
  for (; line < lines.size() && !Trim(lines[line]).empty(); ++line) {
    std::string wrong = ReadHeaderLine(lines[line], &header, &read);
    if (!wrong.empty()) {
      *problem = "line " + std::to_string(line + 1) + " " + wrong;
      return false;
    }
  }
  *problem = CheckHeader(header, read);
  if (!problem->empty()) return false;
  std::string words;
  // The line break keeps the last word of one line apart from the first of the next.
  for (; line < lines.size(); ++line) words += lines[line] + "\n";
  Match match;
  *problem = PlayPlies(words, &match, &read);
  if (!problem->empty()) return false;
  const std::string result = ResultText(match);
  if (header.result != result) {
    *problem = "the result '" + header.result + "' is not where the plies lead ('" + result + "')";
    return false;
  }
  *record = read;
  return true;
}
