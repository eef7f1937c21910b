// A human's move: one look at the mouse per call.
#pragma once

#include <optional>

#include "match/match.h"
#include "players/decision.h"
#include "view/scene.h"

// The cell whose hexagonal hit region holds the screen point (x, y); none
// outside the board, in a gap between rows or cells, or on the centre.
std::optional<CellPlace> CellAtPoint(int x, int y);

// A new left-click on a legal cell of the match is a move; a new right-click
// asks for the pause menu (after the move when both came in one look).
// Without either, the keys struck are read: Escape asks for the pause menu,
// Ctrl+Z or U for an undo, H for a hint, Ctrl+N for a new match, the arrows,
// Enter and Space move and play the board's cursor (BoardCursor), and F1 or
// ? lays the list of keys over the board until the next key or click. A click
// kept while a move animated is taken first: a move when its cell is legal
// now, otherwise it is dropped.
Decision PollHumanMove(const Match& match);

// The keyboard's cursor on the board: none until an arrow key, Enter or
// Space is struck in a human's turn; then the arrows move it (Up and Down
// along a row of the board, which runs down the screen, Left and Right to the
// nearest cell of the next row), and Enter or Space plays where it stands
// when that cell is legal. It stays shown until the mouse plays a move.
std::optional<CellPlace> BoardCursor();
// At the start of a human's turn the cursor, when shown, moves to the legal
// cell nearest it.
void PlaceBoardCursor(const Match& match);

// While the computer thinks or a hint is searched: Ctrl+Z or U asks for an
// undo and Ctrl+N for a new match; other keys struck meanwhile are dropped.
Decision WatchKeysWhileThinking();

// One look at the mouse between the frames of an animation: a new left-click
// on the picture is kept, where it was made (a later one replaces it), for
// the next human turn. Always true: the animation goes on.
bool KeepClickWhileAnimating();
// Forgets the kept click (a match starts, or moves are taken back).
void DropKeptClick();

// The buttons of the last look, to tell a new press from a held button; kept
// from turn to turn for the whole run; and the click kept while a move animated.
extern int HumanPreviousButtons;
extern std::optional<ScreenPoint> KeptClick;
void ResetHumanInput();
