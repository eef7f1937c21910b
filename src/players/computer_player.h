// The computer's move, at the level chosen. Classic, the game's own player: a
// legal corner by a fixed order, else a weighted random draw.
#pragma once

// Chooses among the CELL_LEGAL cells and plays the choice at the chosen level.
// 1 when the turn is done; 0 when a searching level was broken off (the
// window closing, or Z held) before it played.
int PlayComputerMove(int player);
// The Classic level's choice among the CELL_LEGAL cells, played. Always 1.
int PlayClassicMove(int player);
