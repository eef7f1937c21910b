// A human's move: each poll looks at the mouse once, then at the keys struck.
// A new left-click inside the hexagonal region of a legal cell chooses it; a
// new right-click asks for the pause menu. A click in the window's letterbox
// is on no cell.
#include "players/human_input.h"

#include <cstdlib>
#include <functional>

#include "board/board.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "view/scene.h"

int HumanPreviousButtons = 0;
std::optional<ScreenPoint> KeptClick;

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

// What a key means on the human's turn.
Decision HumanKey(int key, int modifiers) {
  if (Decision decision = MatchKey(key, modifiers); decision.kind != Decision::Kind::Waiting)
    return decision;
  if (modifiers & KEYMOD_CTRL) return Decision{};
  if (key == KEY_ESCAPE) return Decision::Of(Decision::Kind::OpenMenu);
  if (key == KEY_H) return Decision::Of(Decision::Kind::Hint);
  return Decision{};
}

bool IsCentre(int row, int column) {
  return row == TURN_ROW && column == TURN_COLUMN;
}

// The cell an arrow key moves the cursor to from `from`: Up and Down along
// its file (Board rows are vertical files), the centre stepped over; Left and
// Right to the nearest cell of the next file, the upper one when two are as
// near. None past the board's edge.
std::optional<CellPlace> CursorStep(CellPlace from, int key) {
  if (key == KEY_UP || key == KEY_DOWN) {
    int step = key == KEY_UP ? -1 : 1;
    for (int column = from.column + step; IsHexagonCell(from.row, column); column += step)
      if (!IsCentre(from.row, column)) return CellPlace{from.row, column};
    return std::nullopt;
  }
  int row = from.row + (key == KEY_LEFT ? -1 : 1);
  int y = CellOrigin(from.row, from.column).y;
  std::optional<CellPlace> nearest;
  int nearestDistance = 0;
  for (int column = 0; IsHexagonCell(row, column); ++column) {
    int distance = std::abs(CellOrigin(row, column).y - y);
    if (IsCentre(row, column) || (nearest && distance >= nearestDistance)) continue;
    nearest = CellPlace{row, column};
    nearestDistance = distance;
  }
  return nearest;
}

// The arrow keys move the keyboard's cursor (shown first on a legal cell),
// Enter or Space plays where it stands when that cell is legal. The scene
// shows it at once.
Decision CursorKey(const Match& match, int key) {
  const bool arrow = key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT;
  const bool take = key == KEY_ENTER || key == KEY_SPACE;
  std::optional<CellPlace>& cursor = SceneAids.cursor;
  if (take && cursor && match.IsLegal(cursor->row, cursor->column))
    return Decision::Move(cursor->row, cursor->column);
  if (!arrow) return Decision{};
  if (!cursor) {
    if (match.LegalMoves().empty()) return Decision{};
    cursor = match.LegalMoves().front();
  } else if (std::optional<CellPlace> next = CursorStep(*cursor, key)) {
    cursor = next;
  }
  ShowBoardFrame();
  return Decision{};
}

// The first key struck that means something, the keys before it dropped.
Decision FirstKeyMeaning(const std::function<Decision(int key, int modifiers)>& meaning) {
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
  if (decision.kind == Decision::Kind::Waiting) {
    decision = FirstKeyMeaning([&match](int key, int modifiers) {
      // F1 or ? shows the keys; any key then hides them again, and is taken.
      if (SceneAids.keysShown || key == KEY_F1 || key == KEY_QUESTION) {
        SceneAids.keysShown = !SceneAids.keysShown;
        ShowBoardFrame();
        return Decision{};
      }
      if (modifiers & KEYMOD_CTRL) return HumanKey(key, modifiers);
      Decision cursor = CursorKey(match, key);
      return cursor.kind != Decision::Kind::Waiting ? cursor : HumanKey(key, modifiers);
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

Decision WatchKeysWhileThinking() {
  return FirstKeyMeaning(MatchKey);
}

void ResetHumanInput() {
  HumanPreviousButtons = 0;
  KeptClick.reset();
}
