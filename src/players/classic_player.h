// The Classic level, the game's own computer player: a legal corner by a
// fixed order, else a weighted random draw. A pure choice, so that a tool can
// run it without a platform.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "board/board.h"

// The choice among the legal cells (in row order). draw(n) gives an integer
// from 0 to n inclusive; mayGoOn is asked before every draw, and false breaks
// the choice off. No cell when there is nothing to choose or it was broken off.
std::optional<CellPlace> ChooseClassicCell(const std::vector<CellPlace>& legal,
                                           const std::function<int(int)>& draw,
                                           const std::function<bool()>& mayGoOn);
