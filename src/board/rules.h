// Legal-move marking and playing a move.
#pragma once

// Marks CELL_LEGAL every empty cell that closes a line from the source cell
// (a stone of player, or the centre) and returns how many it newly marked.
int MarkLegalMovesFrom(int row, int column, int player);
// Clears the previous turn's marks, shows one frame of the board scene, marks
// every legal cell of player and returns how many there are.
int MarkAllLegalMoves(int player);
// Plays a CELL_LEGAL cell for player (the centre holding player): the stone
// drops in, every enclosed line turns with the flip animation. Always 1.
int PlayMove(int row, int column, int player);
