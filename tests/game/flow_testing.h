// Shared set-up and helpers for the tests of the entry, the screens and the flow.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/flow_state.h"
#include "board/board.h"
#include "board/rules.h"
#include "flow/screens.h"
#include "platform/platform.h"
#include "platform/testkit/testkit.h"
#include "players/human_input.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

// A fresh kit, not yet started, and the program-wide state of a program
// that has just started.
class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }

  // Restarts the kit and every group of program-wide state: what each case of
  // a table starts from.
  virtual void Restart() {
    testkit::ResetUnstarted();
    ResetProgramState();
  }
};

// For tests of one screen: the kit started and the catalogue loaded as at start-up.
class ScreenTest : public FlowTest {
 protected:
  void Restart() override {
    FlowTest::Restart();
    ASSERT_EQ(InitPlatform(), 0);
    LoadImageCatalogue();
  }

  // A fresh kit with the catalogue loaded again, the rest of the program-wide
  // state kept: what a later visit of a screen finds.
  static void RestartKit() {
    testkit::Reset();
    ForgetImageCatalogue();
    LoadImageCatalogue();
  }
};

inline void ClickAt(int x, int y) {
  testkit::SetMouse(x, y);
  testkit::Tap(MOUSE_LEFT);
}

// Indices of the presented frames that draw path.
inline std::vector<int> FramesDrawing(const std::string& path) {
  std::vector<int> found;
  for (const auto& frame : testkit::Frames())
    if (frame.Draws(path)) found.push_back(frame.index);
  return found;
}

// Indices of the frames in which an effect was started. A sound played after a
// frame's present belongs to the frame composed next.
inline std::vector<int> FramesWithSound(const std::string& path) {
  std::vector<int> found;
  for (const auto& frame : testkit::Frames())
    for (const auto& sound : frame.sounds)
      if (sound == path) found.push_back(frame.index);
  return found;
}

inline std::string PendingRequest() {
  if (!ScreenRequested()) return "none";
  ScreenRequest request = TakeScreenRequest();
  RequestScreen(request);
  switch (request.screen) {
    case Screen::Title:
      return "title";
    case Screen::MatchSetup:
      return "setup mode " + std::to_string(static_cast<int>(request.mode));
    case Screen::Quit:
      return "quit";
    case Screen::None:
      break;
  }
  return "none";
}

// Plays the person at the mouse: a list of steps, each an action taken once,
// at a ProcessMessage call, when its condition on what the game has shown holds.
// Conditions look at the latest presented frame, or at the game polling the
// mouse without drawing (a human's turn in a match).
class Player {
 public:
  struct Step {
    std::function<bool()> when;
    std::function<void()> act;
    // Acts each time `when` holds, until the next step's `when` holds.
    bool repeats = false;
  };

  explicit Player(std::vector<Step> steps) : steps_(std::move(steps)) {
    testkit::OnProcessMessage([this](long) { OnMessage(); });
  }
  ~Player() { testkit::OnProcessMessage(nullptr); }

  bool Done() const { return next_ == steps_.size(); }
  size_t StepsTaken() const { return next_; }

  // The latest presented frame, or an empty one before the first present.
  static const testkit::Frame& Latest() {
    static const testkit::Frame none;
    int count = testkit::FrameCount();
    return count > 0 ? testkit::FrameAt(count - 1) : none;
  }
  // True when nothing was presented since the previous ProcessMessage call.
  static bool Idle() { return idle_; }

 private:
  void OnMessage() {
    int presents = testkit::FrameCount();
    idle_ = presents == presentsAtLastCall_;
    presentsAtLastCall_ = presents;
    // A step never fires before something new was presented after the step
    // before it: the action taken must first have had its effect.
    if (Done() || presents == presentsAtLastStep_) return;
    if (steps_[next_].repeats && next_ + 1 < steps_.size() && steps_[next_ + 1].when()) ++next_;
    Step& step = steps_[next_];
    if (!step.when()) return;
    presentsAtLastStep_ = presents;
    if (!step.repeats) ++next_;
    step.act();
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  int presentsAtLastCall_ = -1;
  int presentsAtLastStep_ = -1;
  static inline bool idle_ = false;
};

// --- what the latest frame shows ------------------------------------------------
inline bool ShowsTitleWaiting() {
  const auto& frame = Player::Latest();
  return frame.Find("image/titlebarexit.img").Text() ==
             "image image/titlebarexit.img at (199, 410) transparent" &&
         !frame.Draws("image/emeraldorb3.img");
}

inline bool ShowsSideChoiceWaiting() {
  const auto& frame = Player::Latest();
  return frame.Draws("image/choice.img") && !frame.Draws("image/totalblack.img") &&
         frame.calls.size() >= 3 && frame.calls.back().op != testkit::Op::Stretched;
}

inline bool ShowsMenuWaiting() {
  const auto& frame = Player::Latest();
  return frame.Find("image/plateexit.img").Text() ==
             "image image/plateexit.img at (413, 253) transparent" &&
         !frame.Draws("image/emeraldorb3.img");
}

inline bool ShowsMatchOpening() {
  const auto& frame = Player::Latest();
  return frame.Draws("image/grid.img") && (frame.Find("image/totalblack.img").alpha == 245 ||
                                           frame.Find("image/totalwhite.img").alpha == 245);
}

// Plays the match on to its end: whenever a human is asked for a move, a click
// on the first cell where the side whose orb shows may play.
inline Player::Step PlayOnToTheEnd() {
  Player::Step step{Player::Idle, [] {
                      std::vector<CellPlace> legal = LegalMoves(SceneStones, OrbPlayer);
                      if (legal.empty()) return;
                      ScreenPoint origin = CellOrigin(legal.front().row, legal.front().column);
                      ClickAt(origin.x + 16, origin.y + 16);
                    }};
  step.repeats = true;
  return step;
}

inline bool ShowsAResult() {
  const auto& frame = Player::Latest();
  return frame.Draws("image/winblack.img") || frame.Draws("image/winwhite.img") ||
         frame.Draws("image/windraw.img");
}

// Frames that show a result plate, whoever won.
inline std::vector<int> FramesShowingAResult() {
  std::vector<int> found;
  for (const auto& frame : testkit::Frames())
    if (frame.Draws("image/winblack.img") || frame.Draws("image/winwhite.img") ||
        frame.Draws("image/windraw.img"))
      found.push_back(frame.index);
  return found;
}
