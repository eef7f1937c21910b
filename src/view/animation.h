// A move as the player sees it: the stone dropping in, then every stone it
// turned flipping over.
#pragma once

#include "match/match.h"

// Plays the move of result on the scene that shows the position before it:
// the stone drops in (8 frames), then the turned stones flip (7 frames). The
// counts keep their values from before the move. The scene is left showing
// the new stone and not the turned ones: the match loop shows the match after
// the move next.
void PlayMoveAnimation(const PlyResult& result);
// The new stone shrinks onto its cell while it becomes opaque; starts the move sound.
void PlayDropInAnimation(int row, int column, int player);
// Every stone in turned turns over to player's colour.
void PlayFlipAnimation(const std::vector<CellPlace>& turned, int player);
