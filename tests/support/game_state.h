// Resets the program-wide game state between tests, as a fresh program has it.
#pragma once

#include "board/board.h"
#include "loop/handover.h"
#include "loop/loop.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

// The starting position and every stone counter at zero.
inline void ResetBoardAndCounters() {
  ResetBoard();
  ResetStoneCounters();
}

// Everything above, plus the screens' stored buttons, the remembered mode, no
// pending screen, and every image handle forgotten: a handle of an earlier
// test's kit would name some other image in this one.
inline void ResetProgramState() {
  ResetBoardAndCounters();
  ResetHandOver();
  ResetRememberedButtons();
  ForgetImageCatalogue();
}
