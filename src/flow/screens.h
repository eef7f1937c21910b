// The screens of the game and how they hand over to each other.
//
// The flow only moves forward: title, side choice, match, result, menu, and
// from the menu to a new match or the title. A screen that starts another one
// does not call it: it asks for it (RequestScreen) and returns, and the entry
// runs the next screen asked for. The call stack therefore stays as deep as
// one screen however many matches are played. The pause menu is the one
// screen that returns into the screen that opened it (the running match).
#pragma once

enum { MODE_HUMANS = 0, MODE_COMPUTER = 1 };
enum { SEAT_HUMANS = 0, SEAT_HUMAN_BLACK = 1, SEAT_HUMAN_WHITE = 2 };
enum { MENU_PAUSE = 0, MENU_END_OF_MATCH = 1 };
enum { SCREEN_NONE = 0, SCREEN_TITLE = 1, SCREEN_MATCH_SETUP = 2 };

// The mode last chosen on the title screen, reused by the menu's play-again plate.
extern int rememberedMode;
// Each interactive screen's mouse-button bits of its last frame, kept for the
// whole run, to tell a new press from a held button.
extern int TitlePreviousButtons;
extern int SideChoicePreviousButtons;
extern int MenuPreviousButtons;

// --- hand-over ------------------------------------------------------------------
// Asks for the next screen (with the match mode for SCREEN_MATCH_SETUP).
void RequestScreen(int screen, int mode = MODE_HUMANS);
// True while a request is pending: the running screen and the match it lies
// in end their loops and return, as they do when the program is closing.
bool ScreenRequested();
// Takes the pending request (SCREEN_NONE when there is none) and its mode.
int TakeScreenRequest(int* mode);

// --- the screens ------------------------------------------------------------------
// The whole program: start-up, title, the screens asked for, shut-down. 0, or
// -1 when the platform cannot start.
int RunProgram();
void RunTitleScreen();
void SetUpMatch(int mode);
int RunMatch(int firstPlayer, int seats);
void ShowMatchResult();
void RunMatchMenu(int kind);
