// The searching computer levels: the Board seen as the engine's position, and
// a move chosen by the engine on a worker thread while this thread keeps the
// window alive.
#pragma once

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

// The Board's stones with player to move (the centre belongs to neither set).
engine::Position PositionOnBoard(int player);
// Row and column of an engine move; false for NO_MOVE or a bit that is no cell.
bool CellOfEngineMove(int move, int* row, int* column);

// Searches within `limits` on a worker thread, passing LoopMayGoOn about once
// a frame meanwhile, then plays the move found. A level with noise draws its
// seed with one RandomUpTo first. 1 when a move was played; 0
// when the search was broken off (the window closing, another screen asked
// for, or Z held): nothing is played then.
int PlaySearchedMove(int player, engine::SearchLimits limits);
