// The program: start-up, the title, every screen asked for after it, shut-down.
#include "flow/keeping.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "record/storage.h"
#include "settings/settings.h"
#include "view/image_catalogue.h"

namespace {

// Runs the screen each finished screen asked for, one after the other, so that
// the stack stays one screen deep however long the program runs, until
// quitting is asked for or a screen ends with no request (the window closed).
void RunRequestedScreens() {
  for (;;) {
    ScreenRequest next = TakeScreenRequest();
    // The options screen may have changed the speed since the last screen.
    SetFastAnimations(GameSettings.animation == AnimationSpeed::Fast);
    switch (next.screen) {
      case Screen::Title:
        RunTitleScreen();
        break;
      case Screen::MatchSetup:
        SetUpMatch(next.mode, next.seats);
        break;
      case Screen::ResumeMatch:
        ResumeMatch();
        break;
      case Screen::Replay:
        RunReplay(ReplayRecord(RecordToReplay), RecordToReplay.sceneSet, SeatsOf(RecordToReplay));
        break;
      case Screen::Quit:
      case Screen::None:
        return;
    }
  }
}

}  // namespace

int RunProgram(Screen first) {
  SetLogOutput(0);
  if (InitPlatform() < 0) return -1;
  SetCursorVisible(1);
  LoadImageCatalogue();
  LookForMatchToResume();
  RequestScreen({first == Screen::ResumeMatch && !MatchToResume ? Screen::Title : first});
  RunRequestedScreens();
  StopPruningRecords();
  EndPlatform();
  return 0;
}
