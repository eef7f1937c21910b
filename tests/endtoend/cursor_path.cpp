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
int CellY(CellPlace cell) {
  int fromMiddle = cell.row < TURN_ROW ? TURN_ROW - cell.row : cell.row - TURN_ROW;
  return 21 + 24 * fromMiddle + 48 * cell.column;
}

bool IsCentre(int row, int column) {
  return row == TURN_ROW && column == TURN_COLUMN;
}

// The game's cursor steps: Up and Down along the file over the centre, Left
// and Right to the nearest cell of the next file, the upper of two.
std::optional<CellPlace> Step(CellPlace from, const std::string& key) {
  if (key == "Up" || key == "Down") {
    int step = key == "Up" ? -1 : 1;
    for (int column = from.column + step; IsHexagonCell(from.row, column); column += step)
      if (!IsCentre(from.row, column)) return CellPlace{from.row, column};
    return std::nullopt;
  }
  int row = from.row + (key == "Left" ? -1 : 1);
  std::optional<CellPlace> nearest;
  int nearestDistance = 0;
  for (int column = 0; IsHexagonCell(row, column); ++column) {
    int distance = std::abs(CellY({row, column}) - CellY(from));
    if (IsCentre(row, column) || (nearest && distance >= nearestDistance)) continue;
    nearest = CellPlace{row, column};
    nearestDistance = distance;
  }
  return nearest;
}

// The shortest run of arrow keys from one cell to another.
std::string PathBetween(CellPlace from, CellPlace to) {
  std::map<int, std::string> seen = {{from.row * 16 + from.column, ""}};
  std::queue<CellPlace> open;
  open.push(from);
  while (!open.empty()) {
    CellPlace cell = open.front();
    open.pop();
    const std::string path = seen[cell.row * 16 + cell.column];
    if (cell == to) return path;
    for (const char* key : {"Up", "Down", "Left", "Right"}) {
      std::optional<CellPlace> next = Step(cell, key);
      if (!next || seen.count(next->row * 16 + next->column)) continue;
      seen[next->row * 16 + next->column] = path + key + " ";
      open.push(*next);
    }
  }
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
    std::string cursor = argv[2];
    // The first arrow key shows the cursor on that very cell.
    std::string keys =
        cursor == "none"
            ? "Right "
            : PathBetween({std::atoi(cursor.c_str()), std::atoi(cursor.c_str() + 2)}, target);
    std::printf("%sReturn %d,%d\n", keys.c_str(), target.row, target.column);
  }
  return 0;
}
