// Who plays which side, and how far an undo takes a match back for them.
#pragma once

#include <cstddef>
#include <optional>

#include "match/match.h"

// The computer plays player's side under this seat assignment.
bool ComputerPlays(int player, int seats);

// The plies an undo keeps: all of them up to the latest stone a human played,
// which goes with everything after it, so that against the computer the
// human's move and the computer's reply are taken back together, and between
// two players one move is. Passes are never where an undo stops: the player
// to move after one had no choice. None when no human has played a stone.
std::optional<std::size_t> UndoPoint(const Match& match, int seats);
