// The Classic choice. It looks only at where the legal cells lie: a legal
// corner is always taken; otherwise a cell is drawn at random, the midpoint of
// each side weighted four times and the cells next to a corner put back (they
// hand the corner to the opponent) up to 30 times in one decision.
#include "players/classic_player.h"

namespace {

// Room for every candidate place: at most 60 cells plus three extra places for
// each of the six midpoints.
enum { CANDIDATE_ROOM = 78 };
enum { MIDPOINT_PLACES = 4 };
enum { REJECTION_LIMIT = 30 };

// Cells are named by key 10 * row + column + 1.
const int CORNER_KEYS[] = {1, 5, 41, 49, 81, 85};  // in the order they are tested
const int MIDPOINT_KEYS[] = {3, 21, 27, 61, 67, 83};
const int CORNER_NEIGHBOUR_KEYS[] = {2,  4,  11, 12, 15, 16, 31, 38, 42,
                                     48, 51, 58, 71, 72, 75, 76, 82, 84};

// The legal cells in the order given, numbered 1 to count, a midpoint taking
// four places in a row.
struct Candidates {
  int keys[CANDIDATE_ROOM];
  int count;
  int cornerNeighbours;
};

int KeyOf(CellPlace cell) {
  return 10 * cell.row + cell.column + 1;
}
CellPlace CellOfKey(int key) {
  return {key / 10, key % 10 - 1};
}

template <int N>
bool IsOneOf(int key, const int (&keys)[N]) {
  for (int k : keys)
    if (k == key) return true;
  return false;
}

Candidates CollectCandidates(const std::vector<CellPlace>& legal) {
  Candidates list;
  list.count = 0;
  list.cornerNeighbours = 0;
  for (CellPlace cell : legal) {
    int key = KeyOf(cell);
    if (IsOneOf(key, CORNER_NEIGHBOUR_KEYS)) list.cornerNeighbours++;
    int places = IsOneOf(key, MIDPOINT_KEYS) ? MIDPOINT_PLACES : 1;
    for (int place = 0; place < places && list.count < CANDIDATE_ROOM; ++place)
      list.keys[list.count++] = key;
  }
  return list;
}

// The last legal corner in the test order; 0 for none.
int ChooseCorner(const std::vector<CellPlace>& legal) {
  int choice = 0;
  for (int corner : CORNER_KEYS)
    for (CellPlace cell : legal)
      if (KeyOf(cell) == corner) choice = corner;
  return choice;
}

// Draws list places until one is taken; 0 when broken off. A draw of 0 names
// no place and is drawn again without counting. Corner neighbours are put
// back up to `rejectionLimit` times.
int DrawCandidate(const Candidates& list, int rejectionLimit, const std::function<int(int)>& draw,
                  const std::function<bool()>& mayGoOn) {
  int rejections = 0;
  for (;;) {
    if (!mayGoOn()) return 0;
    int place = draw(list.count);
    if (place <= 0 || place > list.count) continue;
    int key = list.keys[place - 1];
    if (rejections < rejectionLimit && IsOneOf(key, CORNER_NEIGHBOUR_KEYS)) {
      rejections++;
      continue;
    }
    return key;
  }
}

}  // namespace

std::optional<CellPlace> ChooseClassicCell(const std::vector<CellPlace>& legal,
                                           const std::function<int(int)>& draw,
                                           const std::function<bool()>& mayGoOn) {
  if (legal.empty()) return std::nullopt;
  if (int corner = ChooseCorner(legal)) return CellOfKey(corner);
  Candidates list = CollectCandidates(legal);
  // When every legal cell touches a corner there is nothing better to draw.
  bool onlyCornerNeighbours = list.cornerNeighbours == list.count;
  int key = DrawCandidate(list, onlyCornerNeighbours ? 0 : REJECTION_LIMIT, draw, mayGoOn);
  if (key == 0) return std::nullopt;
  return CellOfKey(key);
}
