// A human's move: one look at the mouse per call.
#pragma once

#include <optional>

#include "match/match.h"
#include "players/decision.h"

// The cell whose hexagonal hit region holds the screen point (x, y); none
// outside the board, in a gap between rows or cells, or on the centre.
std::optional<CellPlace> CellAtPoint(int x, int y);

// A new left-click on a legal cell of the match is a move; a new right-click
// asks for the pause menu (after the move when both came in one look).
Decision PollHumanMove(const Match& match);

// The buttons of the last look, to tell a new press from a held button; kept
// from turn to turn for the whole run.
extern int HumanPreviousButtons;
void ResetHumanInput();
