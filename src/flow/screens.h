// The screens of the game and how they hand over to each other.
//
// The flow only moves forward: title, side choice, match, result, menu, and
// from the menu to a new match or the title. A screen that starts another one
// asks for it (RequestScreen, loop/handover.h) and returns, and the entry runs
// the next screen asked for. The call stack therefore stays as deep as one
// screen however many matches are played. The pause menu is the one screen
// that returns into the screen that opened it (the running match).
#pragma once

#include "loop/handover.h"

enum { SEAT_HUMANS = 0, SEAT_HUMAN_BLACK = 1, SEAT_HUMAN_WHITE = 2 };
enum { MENU_PAUSE = 0, MENU_END_OF_MATCH = 1 };

// Why a match ended.
enum class MatchEnd {
  ProgramClosing,  // the window closed, or the exit plate was chosen
  QuitKey,         // Q held at a turn's end: the program is closed
  ScreenAsked,     // a menu asked for another screen; the program goes on
};

// The whole program: start-up, title, the screens asked for, shut-down. 0, or
// -1 when the platform cannot start.
int RunProgram();
void RunTitleScreen();
void SetUpMatch(Mode mode);
MatchEnd RunMatch(int firstPlayer, int seats);
void ShowMatchResult();
void RunMatchMenu(int kind);
