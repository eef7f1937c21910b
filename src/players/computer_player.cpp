// The computer's move. It looks only at where the legal cells lie: a legal
// corner is always taken; otherwise a cell is drawn at random, the midpoint of
// each side weighted four times and the cells next to a corner put back (they
// hand the corner to the opponent) up to 30 times in one decision.
#include "players/computer_player.h"

#include "board/board.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/animation.h"

namespace {

// Room for every candidate place; at most 60 cells plus three extra places for
// each of the six midpoints (78) are ever needed, 99 even if all 81 slots held
// a mark.
enum { CANDIDATE_ROOM = 239 };
enum { MIDPOINT_PLACES = 4 };
enum { REJECTION_LIMIT = 30 };

// Cells are named by key 10 * row + column + 1.
const int CORNER_KEYS[] = {1, 5, 41, 49, 81, 85};  // in the order they are tested
const int MIDPOINT_KEYS[] = {3, 21, 27, 61, 67, 83};
const int CORNER_NEIGHBOUR_KEYS[] = {2,  4,  11, 12, 15, 16, 31, 38, 42,
                                     48, 51, 58, 71, 72, 75, 76, 82, 84};

// The legal cells in the order found, numbered 1 to count, a midpoint taking
// four places in a row.
struct Candidates {
  int keys[CANDIDATE_ROOM];
  int count;
  bool cornerLegal;
  int cornerNeighbours;
};

int KeyOf(int row, int column) {
  return 10 * row + column + 1;
}
int RowOfKey(int key) {
  return key / 10;
}
int ColumnOfKey(int key) {
  return key % 10 - 1;
}

template <int N>
bool IsOneOf(int key, const int (&keys)[N]) {
  for (int k : keys)
    if (k == key) return true;
  return false;
}

bool IsLegalKey(int key) {
  return Cell(RowOfKey(key), ColumnOfKey(key)) == CELL_LEGAL;
}

void CollectCandidates(Candidates* list) {
  list->count = 0;
  list->cornerLegal = false;
  list->cornerNeighbours = 0;
  ForEachCell([list](int row, int column) {
    if (Cell(row, column) != CELL_LEGAL) return;
    int key = KeyOf(row, column);
    if (IsOneOf(key, CORNER_KEYS)) list->cornerLegal = true;
    if (IsOneOf(key, CORNER_NEIGHBOUR_KEYS)) list->cornerNeighbours++;
    int places = IsOneOf(key, MIDPOINT_KEYS) ? MIDPOINT_PLACES : 1;
    for (int place = 0; place < places; ++place) list->keys[list->count++] = key;
  });
}

// The last legal corner in the test order.
int ChooseCorner() {
  int choice = 0;
  for (int key : CORNER_KEYS)
    if (IsLegalKey(key)) choice = key;
  return choice;
}

// Draws list places until one is taken; 0 when the loop may not go on.
// A draw of 0 names no place and is drawn again without counting. Corner
// neighbours are put back up to `rejectionLimit` times.
int DrawCandidate(const Candidates& list, int rejectionLimit) {
  int rejections = 0;
  for (;;) {
    if (!LoopMayGoOn()) return 0;
    int place = RandomUpTo(list.count);
    if (place == 0) continue;
    int key = list.keys[place - 1];
    if (rejections < rejectionLimit && IsOneOf(key, CORNER_NEIGHBOUR_KEYS)) {
      rejections++;
      continue;
    }
    return key;
  }
}

int ChooseKey(const Candidates& list) {
  if (list.cornerLegal) return ChooseCorner();
  // When every legal cell touches a corner there is nothing better to draw.
  bool onlyCornerNeighbours = list.cornerNeighbours == list.count;
  return DrawCandidate(list, onlyCornerNeighbours ? 0 : REJECTION_LIMIT);
}

}  // namespace

int PlayComputerMove(int player) {
  return PlayClassicMove(player);
}

int PlayClassicMove(int player) {
  Candidates list;
  CollectCandidates(&list);
  // No legal cell: nothing to draw from (the match loop passes instead).
  if (list.count == 0) return 1;
  int key = ChooseKey(list);
  if (key == 0) return 1;  // the program is closing or leaving the match: no move
  PlayMove(RowOfKey(key), ColumnOfKey(key), player);
  return 1;
}
