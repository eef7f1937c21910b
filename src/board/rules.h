// The rules on a Board: where a player may play, and which stones a move
// turns. Plain functions that draw nothing and need no platform. The centre
// counts as a stone of the player they are asked about, whatever it holds.
#pragma once

#include <vector>

#include "board/board.h"

// The opponent stones that a stone of player on (row, column) encloses, in
// row order; none when the cell is not empty or encloses nothing.
std::vector<CellPlace> TurnedStones(const Board& board, int row, int column, int player);
// An empty cell where a stone of player encloses at least one line.
bool IsLegalMove(const Board& board, int row, int column, int player);
// Every cell where player may play, in row order.
std::vector<CellPlace> LegalMoves(const Board& board, int player);
// Puts player's stone on (row, column) and turns every stone it encloses;
// returns the turned stones, in row order. The caller checks legality.
std::vector<CellPlace> ApplyMove(Board& board, int row, int column, int player);
// Stones of player outside the centre.
int CountStones(const Board& board, int player);
