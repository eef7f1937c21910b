// The replay: a match shown on the board ply by ply, stepped with the keys or
// the mouse.
#include <cstddef>

#include "flow/ply_steps.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "match/match.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

enum { FADE_FIRST_ALPHA = 245, FADE_ALPHA_STEP = -10, FADE_LAST_ALPHA = 5 };

// The buttons held in the pass before, to take only new presses.
struct Held {
  int buttons = 0;
};

// The step a new click (on the picture, not its letterbox) or else a key
// asks for; the held buttons are brought up to date.
int ReadStep(Held* held) {
  int buttons = GetMouseButtons();
  int pressed = GetMousePosition(nullptr, nullptr) == 0 ? buttons & ~held->buttons : 0;
  held->buttons = buttons;
  if (pressed & MOUSE_LEFT) return STEP_ON;
  if (pressed & MOUSE_RIGHT) return STEP_BACK;
  return StepOfKeysStruck(true);
}

// The match after its first plyCount plies, on the scene.
void ShowPly(const Match& match, std::size_t plyCount) {
  Match shown = match;
  shown.GoBackTo(plyCount);
  ShowMatch(shown);
}

}  // namespace

void RunReplay(const Match& match, int sceneSet, int seats) {
  ShowSceneSet(sceneSet);
  const std::size_t last = match.Plies().size();
  std::size_t shown = last;
  ShowPly(match, shown);
  RunTimedFrames(FADE_FIRST_ALPHA, FADE_ALPHA_STEP, FADE_LAST_ALPHA, [](int alpha) {
    DrawBoardScene();
    DrawImageAtAlpha(0, 0, TotalBlackImage, 0, alpha);
  });
  // A button held or a key struck before the replay opens is not a press.
  Held held;
  held.buttons = GetMouseButtons();
  ForgetKeyPresses();
  while (LoopMayGoOn()) {
    ShowBoardFrame();
    int step = ReadStep(&held);
    if (step == STEP_LEAVE) {
      RequestScreen({Screen::Title});
      return;
    }
    if (step == STEP_REVIEW) {
      RunReview(match, seats);
      // What closed the review is no press here.
      held.buttons = GetMouseButtons();
      ForgetKeyPresses();
      continue;
    }
    std::size_t next = Stepped(shown, last, step);
    if (next != shown) {
      shown = next;
      ShowPly(match, shown);
      continue;
    }
    WaitForMessage(WAIT_NO_LIMIT);
  }
}
