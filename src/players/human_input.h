// A human's move: one look at the mouse per call.
#pragma once

#include "loop/loop.h"  // HumanPreviousButtons: the buttons of the last poll

// A new left-click on a CELL_LEGAL cell plays it (1); a new right-click opens
// the pause menu. 0 when no move was played.
int PollHumanMove(int player);
