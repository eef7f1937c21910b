// Set-up for every program that starts the SDL kit (its own tests, the board
// scene's pixels, the kit contract, the golden pictures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform_support.h"

namespace {

using ::TempFolder;

// CTest runs each test in a process of its own, several at a time, and each
// starts the kit: every process gets its own runtime folder, so that their
// single-instance locks never meet (the lock itself is tested with explicit
// paths). Off screen, SDL renders through Mesa's software OpenGL, whose
// libraries leak when unloaded and then cannot be named in a suppression:
// tests present through SDL's own software renderer instead; the canvas, which
// is what the tests read, is the same either way.
class TestSetUp : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<TempFolder>();
    setenv("XDG_RUNTIME_DIR", folder_->Path().c_str(), 1);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  }
  void TearDown() override { folder_.reset(); }

 private:
  std::unique_ptr<TempFolder> folder_;
};
::testing::Environment* const kTestSetUp = ::testing::AddGlobalTestEnvironment(new TestSetUp);

}  // namespace
