// The hand-over between screens.
#include "loop/handover.h"

Mode RememberedMode = Mode::Humans;

namespace {
ScreenRequest pendingRequest;
}  // namespace

void RequestScreen(ScreenRequest request) {
  pendingRequest = request;
}

bool ScreenRequested() {
  return pendingRequest.screen != Screen::None;
}

ScreenRequest TakeScreenRequest() {
  ScreenRequest taken = pendingRequest;
  pendingRequest = ScreenRequest{};
  return taken;
}

void ResetHandOver() {
  pendingRequest = ScreenRequest{};
  RememberedMode = Mode::Humans;
}
