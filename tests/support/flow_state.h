// Resets every group of program-wide state, the flow's included, for the test
// programs that link the whole game.
#pragma once

#include "flow/keeping.h"
#include "flow/screens.h"
#include "game_state.h"
#include "record/storage.h"

// Everything ResetViewState resets, plus no pending screen, the remembered
// mode and every screen's and the human player's remembered buttons, and no
// match kept, to resume or to replay, with no folder to keep one in.
inline void ResetProgramState() {
  ResetViewState();
  ResetHandOver();
  ResetMatchKeeping();
  ResetGameFolders();
}
