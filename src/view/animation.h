// The two animations of a move, called by PlayMove.
#pragma once

// The new stone shrinks onto its cell while it becomes opaque (8 frames);
// starts the move sound.
void PlayDropInAnimation(int row, int column, int player);
// Every CELL_TO_BLACK / CELL_TO_WHITE stone turns over (7 frames).
void PlayFlipAnimation();
