// The computer's move: a legal corner by a fixed order, else a weighted random draw.
#pragma once

// Chooses among the CELL_LEGAL cells and plays the choice. Always 1.
int PlayComputerMove(int player);
