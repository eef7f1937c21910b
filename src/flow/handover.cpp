// The hand-over between screens, and the flow's program-wide state.
#include "flow/screens.h"

int rememberedMode = MODE_HUMANS;
int TitlePreviousButtons = 0;
int SideChoicePreviousButtons = 0;
int MenuPreviousButtons = 0;

namespace {
int requestedScreen = SCREEN_NONE;
int requestedMode = MODE_HUMANS;
}  // namespace

void RequestScreen(int screen, int mode) {
  requestedScreen = screen;
  requestedMode = mode;
}

bool ScreenRequested() {
  return requestedScreen != SCREEN_NONE;
}

int TakeScreenRequest(int* mode) {
  int screen = requestedScreen;
  if (mode) *mode = requestedMode;
  requestedScreen = SCREEN_NONE;
  requestedMode = MODE_HUMANS;
  return screen;
}
