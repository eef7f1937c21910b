// How one screen hands over to the next. A screen that starts another one does
// not call it: it asks for it (RequestScreen) and returns, and the program's
// entry runs the screen asked for. While a request is pending, every loop ends
// through its LoopMayGoOn check, so that the running screen, and the match it
// lies in, return.
#pragma once

enum class Screen { None, Title, MatchSetup };
// The values are the title's entries' meaning and stay fixed: 0 two players.
enum class Mode { Humans = 0, Computer = 1 };

struct ScreenRequest {
  Screen screen = Screen::None;
  Mode mode = Mode::Humans;  // for Screen::MatchSetup
};

void RequestScreen(ScreenRequest request);
bool ScreenRequested();
// Takes the pending request; Screen::None when there is none.
ScreenRequest TakeScreenRequest();

// The mode last chosen on the title screen, reused by the menu's play-again plate.
extern Mode RememberedMode;

// No request pending, and the two-player mode remembered: as at start-up.
void ResetHandOver();
