// Shared set-up and helpers for the board-scene and move tests on the test kit.
#pragma once

#include "../support/board_rules.h"
#include "../support/frame_checks.h"
#include "../support/game_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/rules.h"
#include "match/match.h"
#include "platform/platform.h"
#include "platform/testkit/testkit.h"
#include "view/animation.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

// A fresh kit with the catalogue and a scene set loaded, and the scene as
// before a match: an empty board and no counts.
class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }

  // Every group of program-wide state reset, then RestartKit.
  static void Restart() {
    ResetViewState();
    RestartKit();
  }

  // A fresh kit with the catalogue and the first scene set loaded, the scene
  // kept.
  static void RestartKit() {
    testkit::Reset();
    ForgetImageCatalogue();
    LoadImageCatalogue();
    BackgroundImage = LoadImage("image/back00.img");
    BoardOverlayImage = LoadImage("image/back00m.img");
  }
};

// The digit draws of a frame, in order, as "digit@x" ("3@73"); all stand at y 447.
inline std::vector<std::string> DigitDraws(const testkit::Frame& frame) {
  std::vector<std::string> draws;
  const std::string strip = "image/numbers.img[";
  for (const testkit::DrawCall& call : frame.calls) {
    if (call.path.compare(0, strip.size(), strip) != 0) continue;
    EXPECT_EQ(call.y1, 447);
    EXPECT_EQ(call.flag, 1);
    draws.push_back(call.path.substr(strip.size(), 1) + "@" + std::to_string(call.x1));
  }
  return draws;
}
