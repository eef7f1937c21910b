// The screen asked for next, and what the screens remember between visits.
#include "loop/handover.h"
#include "flow/screens.h"
#include "players/human_input.h"

Mode RememberedMode = Mode::Humans;

namespace {
ScreenRequest pendingRequest;
}  // namespace

void RequestScreen(ScreenRequest request) {
  pendingRequest = request;
  if (request.screen != Screen::None) BeginHandOver();
}

bool ScreenRequested() {
  return pendingRequest.screen != Screen::None;
}

ScreenRequest TakeScreenRequest() {
  ScreenRequest taken = pendingRequest;
  pendingRequest = ScreenRequest{};
  EndHandOver();
  return taken;
}

void ResetHandOver() {
  pendingRequest = ScreenRequest{};
  EndHandOver();
  RememberedMode = Mode::Humans;
  TitlePreviousButtons = 0;
  SideChoicePreviousButtons = 0;
  MenuPreviousButtons = 0;
  OptionsPreviousButtons = 0;
  ResetHumanInput();
}
