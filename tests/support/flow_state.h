// Resets every group of program-wide state, the flow's included, for the test
// programs that link the whole game.
#pragma once

#include "flow/screens.h"
#include "game_state.h"

// Everything ResetViewState resets, plus no pending screen, the remembered
// mode and every screen's and the human player's remembered buttons.
inline void ResetProgramState() {
  ResetViewState();
  ResetHandOver();
}
