// For the end-to-end check of the keyboard: reads the kept match and the
// board cursor's cell ("none" before an arrow key has shown it) and prints
// the keys that bring the cursor to black's first legal cell and play there,
// as xdotool names them ("Right Return", "Down Down Left Return"); "wait"
// while white is to move or a pass is due, "over" for an ended match. Then
// the cell the cursor ends on.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "record/notation.h"

namespace {

// The scene's cell boxes: each Board row is a vertical file.
int CellX(CellPlace cell) {
  return 144 + 40 * cell.row;
}
int CellY(CellPlace cell) {
  int fromMiddle = cell.row < TURN_ROW ? TURN_ROW - cell.row : cell.row - TURN_ROW;
  return 21 + 24 * fromMiddle + 48 * cell.column;
}

bool IsCentre(CellPlace cell) {
  return cell.row == TURN_ROW && cell.column == TURN_COLUMN;
}

// The cursor as the game keeps it: its cell, and the height a run of Left
// and Right keeps to.
struct Cursor {
  CellPlace cell;
  int trackY;
};

Cursor On(CellPlace cell) {
  return {cell, CellY(cell)};
}

// Of the legal cells, the first nearest on the screen to `to`.
CellPlace NearestLegal(const Match& match, CellPlace to) {
  std::optional<CellPlace> best;
  auto distance = [to](CellPlace c) {
    int dx = CellX(c) - CellX(to), dy = CellY(c) - CellY(to);
    return dx * dx + dy * dy;
  };
  for (CellPlace cell : match.LegalMoves())
    if (!best || distance(cell) < distance(*best)) best = cell;
  return *best;
}

// The game's cursor steps: Up and Down along the file, Left and Right to the
// next file's cell nearest the kept height (the upper of two); the centre is
// passed over; none past the board's edge.
std::optional<Cursor> Step(Cursor from, const std::string& key) {
  Cursor to = from;
  const bool alongFile = key == "Up" || key == "Down";
  do {
    if (alongFile) {
      int column = to.cell.column + (key == "Up" ? -1 : 1);
      if (!IsHexagonCell(to.cell.row, column)) return std::nullopt;
      to.cell.column = column;
    } else {
      int row = to.cell.row + (key == "Left" ? -1 : 1);
      if (row < 0 || row >= BOARD_SIZE) return std::nullopt;
      CellPlace best = {row, 0};
      for (int column = 1; IsHexagonCell(row, column); ++column)
        if (std::abs(CellY({row, column}) - from.trackY) < std::abs(CellY(best) - from.trackY))
          best.column = column;
      to.cell = best;
    }
  } while (IsCentre(to.cell));
  if (alongFile) to.trackY = CellY(to.cell);
  return to;
}

int Key(Cursor cursor) {
  return (cursor.cell.row * 16 + cursor.cell.column) * 1024 + cursor.trackY;
}

// The shortest run of arrow keys from one cursor to a cell, and the cursor
// it ends as.
std::string PathTo(Cursor from, CellPlace to, Cursor* end) {
  std::map<int, std::string> seen = {{Key(from), ""}};
  std::queue<Cursor> open;
  open.push(from);
  while (!open.empty()) {
    Cursor cursor = open.front();
    open.pop();
    const std::string path = seen[Key(cursor)];
    if (cursor.cell == to) {
      *end = cursor;
      return path;
    }
    for (const char* key : {"Up", "Down", "Left", "Right"}) {
      std::optional<Cursor> next = Step(cursor, key);
      if (!next || seen.count(Key(*next))) continue;
      seen[Key(*next)] = path + key + " ";
      open.push(*next);
    }
  }
  *end = from;
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream in(argv[1]);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MatchRecord record;
  std::string problem;
  if (in.is_open() && !ParseRecord(text, &record, &problem)) {
    std::printf("wait\n");
    return 0;
  }
  Match match = ReplayRecord(record);
  if (match.Ended()) {
    std::printf("over\n");
  } else if (match.ToMove() != PLAYER_BLACK || match.MustPass()) {
    std::printf("wait\n");
  } else {
    CellPlace target = match.LegalMoves().front();
    std::string shown = argv[2];
    // The first arrow key shows the cursor on the legal cell nearest the
    // centre; at a later turn it stands on the legal cell nearest where it was.
    std::string keys = shown == "none" ? "Right " : "";
    CellPlace from = {TURN_ROW, TURN_COLUMN};
    if (shown != "none") from = {std::atoi(shown.c_str()), std::atoi(shown.c_str() + 2)};
    Cursor end{};
    keys += PathTo(On(NearestLegal(match, from)), target, &end);
    std::printf("%sReturn %d,%d\n", keys.c_str(), end.cell.row, end.cell.column);
  }
  return 0;
}
