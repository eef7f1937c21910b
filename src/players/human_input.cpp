// A human's move: each poll looks at the mouse once, then at the keys struck.
// A new left-click inside the hexagonal region of a legal cell chooses it; a
// new right-click asks for the pause menu. A click in the window's letterbox
// is on no cell.
#include "players/human_input.h"

#include <cstdlib>
#include <vector>

#include "board/board.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/scene.h"

int HumanPreviousButtons = 0;
std::optional<ScreenPoint> KeptClick;

namespace {
std::optional<CellPlace> Cursor;
// The screen height a run of Left and Right keeps to, as a text editor keeps
// its column: each cell of a row lies between two of the next, so without it
// Right then Left would not come back.
int CursorTrackY = 0;
}  // namespace

namespace {

// Parts of a cell's hit region, relative to its cell origin (X, Y); all bounds
// inclusive. A tall inner part and a shorter part on either side make a stepped
// hexagon around the 32 by 32 cell box.
enum {
  INNER_LEFT = 3,
  INNER_RIGHT = 28,
  INNER_TOP = -5,
  INNER_BOTTOM = 34,
  LEFT_SIDE_LEFT = -3,
  LEFT_SIDE_RIGHT = 2,
  RIGHT_SIDE_LEFT = 29,
  RIGHT_SIDE_RIGHT = 34,
  SIDE_TOP = 3,
  SIDE_BOTTOM = 28,
};

enum { PART_NONE = 0, PART_INNER = 1, PART_SIDE = 2 };

// Which part of row r's regions the x position falls in. Rows are vertical
// files, so x alone picks the row.
int PartOfRowAt(int row, int x) {
  int left = CellOrigin(row, 0).x;
  if (Within(x, left + INNER_LEFT, left + INNER_RIGHT)) return PART_INNER;
  if (Within(x, left + LEFT_SIDE_LEFT, left + LEFT_SIDE_RIGHT) ||
      Within(x, left + RIGHT_SIDE_LEFT, left + RIGHT_SIDE_RIGHT))
    return PART_SIDE;
  return PART_NONE;
}

// The cell clicked at (x, y) when it is legal in the match.
Decision ClickedCell(const Match& match, int x, int y) {
  std::optional<CellPlace> cell = CellAtPoint(x, y);
  if (!cell || !match.IsLegal(cell->row, cell->column)) return Decision{};
  return Decision::Move(cell->row, cell->column);
}

// What a key means at any moment of a match: an undo or a new match.
Decision MatchKey(int key, int modifiers) {
  const bool ctrl = (modifiers & KEYMOD_CTRL) != 0;
  if ((ctrl && key == KEY_Z) || key == KEY_U) return Decision::Of(Decision::Kind::Undo);
  if (ctrl && key == KEY_N) return Decision::Of(Decision::Kind::NewMatch);
  return Decision{};
}

// Squared distance on the screen between two cells' origins.
int ScreenDistance(CellPlace a, CellPlace b) {
  ScreenPoint pa = CellOrigin(a.row, a.column), pb = CellOrigin(b.row, b.column);
  return (pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y);
}

// Of the cells, the one nearest on the screen to `to` (the first of equals).
std::optional<CellPlace> Nearest(const std::vector<CellPlace>& cells, CellPlace to) {
  std::optional<CellPlace> best;
  for (CellPlace cell : cells)
    if (!best || ScreenDistance(cell, to) < ScreenDistance(*best, to)) best = cell;
  return best;
}

// The cell of the row whose origin lies nearest the height y (the upper of two).
CellPlace NearestInRow(int row, int y) {
  CellPlace best = {row, 0};
  for (int column = 1; column < RowLength(row); ++column)
    if (std::abs(CellOrigin(row, column).y - y) < std::abs(CellOrigin(row, best.column).y - y))
      best.column = column;
  return best;
}

void ShowCursorOn(CellPlace cell) {
  Cursor = cell;
  CursorTrackY = CellOrigin(cell.row, cell.column).y;
}

bool IsOrb(CellPlace cell) {
  return cell.row == TURN_ROW && cell.column == TURN_COLUMN;
}

// One step of the cursor; it stays where it is at the board's edge. The orb's
// cell is never played, so a step onto it goes on past it.
void StepCursor(int key) {
  CellPlace to = *Cursor;
  const bool alongRow = key == KEY_UP || key == KEY_DOWN;
  do {
    if (alongRow) {
      int column = to.column + (key == KEY_UP ? -1 : 1);
      if (column < 0 || column >= RowLength(to.row)) return;
      to.column = column;
    } else {
      int row = to.row + (key == KEY_LEFT ? -1 : 1);
      if (row < 0 || row >= BOARD_SIZE) return;
      to = NearestInRow(row, CursorTrackY);
    }
  } while (IsOrb(to));
  if (alongRow)
    ShowCursorOn(to);
  else
    Cursor = to;
}

// The arrows, Enter and Space on the board.
Decision CursorKey(int key, const Match& match) {
  const bool arrow = key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT;
  if (!arrow && key != KEY_ENTER && key != KEY_SPACE) return Decision{};
  if (!Cursor) {  // the first key shows the cursor on a legal cell
    std::optional<CellPlace> start = Nearest(match.LegalMoves(), {TURN_ROW, TURN_COLUMN});
    if (!start) return Decision{};
    ShowCursorOn(*start);
    return Decision::CursorAt(*Cursor);
  }
  if (arrow) {
    StepCursor(key);
    return Decision::CursorAt(*Cursor);
  }
  if (!match.IsLegal(Cursor->row, Cursor->column)) return Decision{};
  return Decision::Move(Cursor->row, Cursor->column);
}

// What a key means on the human's turn.
Decision HumanKey(int key, int modifiers, const Match& match) {
  if (Decision decision = MatchKey(key, modifiers); decision.kind != Decision::Kind::Waiting)
    return decision;
  if (modifiers & KEYMOD_CTRL) return Decision{};
  if (key == KEY_ESCAPE) return Decision::Of(Decision::Kind::OpenMenu);
  if (key == KEY_H) return Decision::Of(Decision::Kind::Hint);
  return CursorKey(key, match);
}

// The first key struck that means something, the keys before it dropped.
template <typename Meaning>
Decision FirstKeyMeaning(Meaning meaning) {
  int modifiers = 0;
  while (int key = TakeKeyPress(&modifiers)) {
    Decision decision = meaning(key, modifiers);
    if (decision.kind != Decision::Kind::Waiting) return decision;
  }
  return Decision{};
}

}  // namespace

// The regions never overlap, so at most one cell holds the point.
std::optional<CellPlace> CellAtPoint(int x, int y) {
  std::optional<CellPlace> found;
  ForEachCell([&](int row, int column) {
    int part = PartOfRowAt(row, x);
    if (part == PART_NONE) return;
    int top = part == PART_INNER ? INNER_TOP : SIDE_TOP;
    int bottom = part == PART_INNER ? INNER_BOTTOM : SIDE_BOTTOM;
    int cellTop = CellOrigin(row, column).y;
    if (!Within(y, cellTop + top, cellTop + bottom)) return;
    if (row == TURN_ROW && column == TURN_COLUMN) return;  // the orb: never played
    found = CellPlace{row, column};
  });
  return found;
}

Decision PollHumanMove(const Match& match) {
  if (KeptClick) {
    ScreenPoint kept = *KeptClick;
    KeptClick.reset();
    Decision decision = ClickedCell(match, kept.x, kept.y);
    if (decision.kind == Decision::Kind::Move) return decision;
  }
  int buttons = GetMouseButtons();
  Decision decision;
  int x, y;
  // A click outside the picture (in the letterbox) is no move.
  if (NewlyPressed(buttons, HumanPreviousButtons, MOUSE_LEFT) && GetMousePosition(&x, &y) == 0)
    decision = ClickedCell(match, x, y);
  if (NewlyPressed(buttons, HumanPreviousButtons, MOUSE_RIGHT)) {
    // After the move: a look with both buttons newly pressed plays first.
    if (decision.kind == Decision::Kind::Move)
      decision.menuAfterMove = true;
    else
      decision = Decision::Of(Decision::Kind::OpenMenu);
  }
  HumanPreviousButtons = buttons;
  // A click leaves the list of keys.
  if (decision.kind != Decision::Kind::Waiting) SceneAids.keysShown = false;
  if (decision.kind == Decision::Kind::Move) Cursor.reset();  // the mouse plays
  if (decision.kind == Decision::Kind::Waiting) {
    decision = FirstKeyMeaning([&match](int key, int modifiers) {
      // F1 or ? shows the keys; any key then hides them again, and is taken.
      if (SceneAids.keysShown || key == KEY_F1 || key == KEY_QUESTION) {
        SceneAids.keysShown = !SceneAids.keysShown;
        ShowBoardFrame();
        return Decision{};
      }
      return HumanKey(key, modifiers, match);
    });
  }
  return decision;
}

bool KeepClickWhileAnimating() {
  int buttons = GetMouseButtons();
  if (NewlyPressed(buttons, HumanPreviousButtons, MOUSE_LEFT)) {
    ScreenPoint place;
    if (GetMousePosition(&place.x, &place.y) == 0) KeptClick = place;
  }
  HumanPreviousButtons = buttons;
  return true;
}

void DropKeptClick() {
  KeptClick.reset();
}

std::optional<CellPlace> BoardCursor() {
  return Cursor;
}

void PlaceBoardCursor(const Match& match) {
  if (!Cursor) return;
  if (std::optional<CellPlace> legal = Nearest(match.LegalMoves(), *Cursor)) ShowCursorOn(*legal);
}

Decision WatchKeysWhileThinking() {
  return FirstKeyMeaning(MatchKey);
}

void ResetHumanInput() {
  HumanPreviousButtons = 0;
  Cursor.reset();
  CursorTrackY = 0;
  KeptClick.reset();
}
