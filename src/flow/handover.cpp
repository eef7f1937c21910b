// The screen asked for next, and what the screens remember between visits.
#include "loop/handover.h"
#include "flow/keeping.h"
#include "flow/screens.h"
#include "players/human_input.h"

Mode RememberedMode = Mode::Humans;
int LastMatchSeats = SEAT_HUMANS;

namespace {
ScreenRequest pendingRequest;
}  // namespace

void RequestScreen(ScreenRequest request) {
  // One slot only: a later request replaces one not yet taken, and a request for None empties it.
  pendingRequest = request;
  if (request.screen != Screen::None) BeginHandOver();
}

bool ScreenRequested() {
  return pendingRequest.screen != Screen::None;
}

ScreenRequest TakeScreenRequest() {
  ScreenRequest taken = pendingRequest;
  // Emptied as it is taken; otherwise ScreenRequested would stay true and the next screen's first
  // frame check would fail.
  pendingRequest = ScreenRequest{};
  EndHandOver();
  return taken;
}

void StartMatchLikeTheLast() {
  AbandonKeptMatch();
  // The mode is derived from the seats: SEAT_HUMANS gives Humans, either seating with a computer
  // gives Computer.
  Mode mode = LastMatchSeats == SEAT_HUMANS ? Mode::Humans : Mode::Computer;
  RequestScreen({Screen::MatchSetup, mode, LastMatchSeats});
}

void ResetHandOver() {
  pendingRequest = ScreenRequest{};
  EndHandOver();
  RememberedMode = Mode::Humans;
  LastMatchSeats = SEAT_HUMANS;
  TitlePreviousButtons = 0;
  SideChoicePreviousButtons = 0;
  MenuPreviousButtons = 0;
  OptionsPreviousButtons = 0;
  ResetHumanInput();
}
