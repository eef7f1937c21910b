// The searching computer levels: how long each thinks, and the match seen as
// the engine's position. Pure functions, for the game and the tools alike.
#pragma once

#include "board/board.h"
#include "engine/bitboard.h"
#include "engine/search.h"
#include "settings/settings.h"

// 2^18 entries in each of the engine's two tables: 8 MB in all. The arena
// uses the same size, so that its figures are the game's.
enum { SEARCH_TABLE_BITS = 18 };

// How long and how deep each searching level thinks, how much it misjudges,
// and from how many empty cells it tries to solve the match exactly. The
// decision's seed is left 0: whoever asks for a decision sets it.
engine::SearchLimits LimitsForLevel(ComputerLevel level);

// The board's stones with player to move (the centre belongs to neither set).
engine::Position PositionOf(const Board& board, int player);
// Row and column of an engine move; false for NO_MOVE or a bit that is no cell.
bool CellOfEngineMove(int move, int* row, int* column);
