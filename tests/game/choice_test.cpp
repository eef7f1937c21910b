// The loop every waiting screen shares: after each frame that waits for the
// player it sleeps until a window message, and never within an animation.
#include <functional>
#include <string>
#include <vector>

#include "flow_testing.h"

namespace {

using ChoiceTest = ScreenTest;

// The frames after whose present the game waited for a message.
std::vector<int> FramesThatWaited() {
  std::vector<int> found;
  for (const auto& frame : testkit::Frames())
    if (frame.waitedForMessage) found.push_back(frame.index);
  return found;
}

TEST_F(ChoiceTest, EachWaitingFrameAndNoAnimationFrameSleepsUntilAMessage) {
  // The title waits from frame 98, the side choice from 25, the menus from 8.
  const struct {
    const char* name;
    std::function<void()> run;
    std::function<void()> script;
    std::vector<int> waited;
  } cases[] = {
      {"title, closed while waiting",
       [] { RunTitleScreen(); },
       [] { testkit::At(101, [] { testkit::CloseWindow(); }); },
       {98, 99, 100}},
      // The frame of the click leads into the selection's animation at once.
      {"title, an entry chosen",
       [] { RunTitleScreen(); },
       [] { testkit::At(100, [] { ClickAt(300, 300); }); },
       {98}},
      {"side choice, closed while waiting",
       [] { SetUpMatch(Mode::Computer); },
       [] { testkit::At(27, [] { testkit::CloseWindow(); }); },
       {25, 26}},
      {"pause menu, closed by a right-click",
       [] { RunMatchMenu(MENU_PAUSE); },
       [] {
         testkit::At(10, [] {
           testkit::SetMouse(20, 20);
           testkit::Tap(MOUSE_RIGHT);
         });
       },
       {8}},
      {"result menu, closed while waiting",
       [] { RunMatchMenu(MENU_END_OF_MATCH); },
       [] { testkit::At(12, [] { testkit::CloseWindow(); }); },
       {8, 9, 10, 11}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    c.script();
    c.run();
    ASSERT_GE(testkit::FrameCount(), c.waited.back() + 1) << "the screen ended too soon";
    EXPECT_EQ(FramesThatWaited(), c.waited);
  }
}

}  // namespace
