// Legal-move marking and the stones a move turns: plain functions on the
// Board, which draw nothing and need no platform.
#pragma once

// Marks CELL_LEGAL every empty cell that closes a line from the source cell
// (a stone of player, or the centre) and returns how many it newly marked.
int MarkLegalMovesFrom(int row, int column, int player);
// Clears the previous turn's marks, marks every legal cell of player and
// returns how many there are.
int MarkAllLegalMoves(int player);
// Puts player's stone on (row, column) and marks every opponent stone that a
// line from it encloses CELL_TO_BLACK or CELL_TO_WHITE; returns how many. The
// centre, holding player, closes a line like one of player's stones.
int PlaceStone(int row, int column, int player);
// The stones marked turning become plain stones of their new colour.
void SettleTurnedStones();
// A whole move at once, for a program without a display: PlaceStone, then
// SettleTurnedStones. Returns how many stones turned.
int ApplyMove(int row, int column, int player);
