// The screens of the game and how they hand over to each other.
//
// The flow only moves forward: title, side choice, match, result, menu, and
// from the menu to a new match or the title. A screen that starts another one
// asks for it (RequestScreen) and returns, and the entry runs the next screen
// asked for; quitting is asked for the same way. The call stack therefore
// stays as deep as one screen however many matches are played. The pause menu
// is the one screen that returns into the screen that opened it (the running
// match).
#pragma once

#include "review/review.h"

class Match;

// ResumeMatch continues the kept match (MatchToResume, flow/keeping.h);
// Replay shows RecordToReplay.
enum class Screen { None, Title, MatchSetup, ResumeMatch, Replay, Quit };
// The values are the title's entries' meaning and stay fixed: 0 two players.
enum class Mode { Humans = 0, Computer = 1 };

enum { SEAT_HUMANS = 0, SEAT_HUMAN_BLACK = 1, SEAT_HUMAN_WHITE = 2, SEATS_TO_CHOOSE = -1 };

struct ScreenRequest {
  Screen screen = Screen::None;
  Mode mode = Mode::Humans;     // for Screen::MatchSetup
  int seats = SEATS_TO_CHOOSE;  // for Screen::MatchSetup against the computer
};

// Asks for the next screen: every loop of the running one ends at its next check.
void RequestScreen(ScreenRequest request);
bool ScreenRequested();
// Takes the pending request; Screen::None when there is none.
ScreenRequest TakeScreenRequest();

// The mode last chosen on the title screen, reused by the menu's play-again plate.
extern Mode RememberedMode;
// The seats of the match played last (SEAT_HUMANS before any).
extern int LastMatchSeats;
// Ctrl+N: the match being played is left and a new one starts with the same
// sides and level, straight onto the board.
void StartMatchLikeTheLast();

enum { MENU_PAUSE = 0, MENU_END_OF_MATCH = 1 };

// Why a match ended.
enum class MatchEnd {
  ProgramClosing,  // the window closed
  QuitKey,         // Q held at a turn's end: quitting is asked for
  ScreenAsked,     // a menu asked for another screen, or to quit
};

// The whole program: start-up, the first screen (the title unless another is
// given), the screens asked for, shut-down. 0, or -1 when the platform cannot
// start.
int RunProgram(Screen first = Screen::Title);
void RunTitleScreen();
// The side choice against the computer unless seats are given, then a fresh match.
void SetUpMatch(Mode mode, int seats = SEATS_TO_CHOOSE);
// The kept match, on its own scene set, from where it was left; the title
// when there is none.
void ResumeMatch();
// Shows a match ply by ply on the board of sceneSet, from its last ply:
// Left and Right (or a right and a left click) step back and on, Home and End
// go to the start and the end; R opens its review (of the human's moves, as
// seats say, both sides' for two players); Escape leaves for the title.
void RunReplay(const Match& match, int sceneSet, int seats = SEAT_HUMANS);
// The review of a finished match, over the board scene: its plies one by one
// with what each of the sides reviewed (seats: the human's, both for two
// players) cost against the best move, counted on a worker thread meanwhile;
// Left and Right (or a left and a right click) step on and back, Home and
// End go to the start and the end, Escape or the close control leave. Z held
// pauses the count. It returns to the screen that opened it, its scene as it
// was.
void RunReview(const Match& match, int seats, ReviewDepths depths = ReviewDepths());
// The player's statistics against the computer, until a click or a key;
// then it returns to the screen that opened it.
void RunStatisticsScreen();
// The options: the aids, music and sound, window or full screen, the
// computer's level (shown but left alone while a match is played: inMatch),
// the animations' speed, and the way to the statistics. Returns to the screen
// that opened it on its back row, a right-click, or the end of the loop.
void RunOptionsScreen(bool inMatch);
// Loads a scene set's background and board overlay and plays its music.
void ShowSceneSet(int sceneSet);
// Plays match from its position until it ends or the match is left.
MatchEnd RunMatch(Match match, int seats);
// The result plate fading in over the board scene, then the end-of-match menu.
void ShowMatchResult(int winner);
// kind MENU_PAUSE or MENU_END_OF_MATCH; winner (0 for a draw) names the
// result plate of the end-of-match menu.
void RunMatchMenu(int kind, int winner = 0);

// Each screen's mouse buttons of its last frame, kept for the whole run to
// tell a new press from a button still held from before; the human player's
// are kept by the player.
extern int TitlePreviousButtons;
extern int SideChoicePreviousButtons;
extern int MenuPreviousButtons;
extern int OptionsPreviousButtons;

// No request pending, the two-player mode remembered and every remembered
// button up: as at start-up.
void ResetHandOver();
