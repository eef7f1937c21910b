// Resets the program-wide game state between tests, as a fresh program has it.
#pragma once

#include "board/board.h"
#include "flow/screens.h"
#include "players/human_input.h"
#include "settings/settings.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

// The starting position and every stone counter at zero.
inline void ResetBoardAndCounters() {
  ResetBoard();
  BlackCount = 0;
  WhiteCount = 0;
  ShownBlackCount = 0.0;
  ShownWhiteCount = 0.0;
  MoveInProgress = 0;
}

// Everything above, plus the screens' stored buttons, the remembered mode, no
// pending screen, and the two refilled image slots forgotten: a handle of an
// earlier test's kit would name some other image in this one.
inline void ResetProgramState() {
  ResetBoardAndCounters();
  ResetSettings();
  rememberedMode = MODE_HUMANS;
  TitlePreviousButtons = 0;
  SideChoicePreviousButtons = 0;
  MenuPreviousButtons = 0;
  HumanPreviousButtons = 0;
  int mode = 0;
  TakeScreenRequest(&mode);
  BackgroundImage = -1;
  BoardOverlayImage = -1;
}
