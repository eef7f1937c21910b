// A turn as the player sees it: the scan's frame, and the move with its two
// animations around the rules' work.
#pragma once

// One frame of the scene as a turn begins, then every legal cell of player
// marked; returns how many there are.
int ScanLegalMoves(int player);
// Plays a CELL_LEGAL cell for player (the centre holding player): the stone
// drops in, every enclosed line turns with the flip animation, and the turned
// stones settle. The rules' steps finish even when the animations are cut
// short. Always 1.
int PlayMove(int row, int column, int player);
// The new stone shrinks onto its cell while it becomes opaque (8 frames);
// starts the move sound.
void PlayDropInAnimation(int row, int column, int player);
// Every CELL_TO_BLACK / CELL_TO_WHITE stone turns over (7 frames).
void PlayFlipAnimation();
