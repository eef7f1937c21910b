// The kit contract's driver for the test kit.
#include "kit_driver.h"
#include "platform/platform.h"
#include "platform/testkit/testkit.h"

namespace kit_driver {

namespace {
// The buttons now down, gathered here because HoldButtons is handed the whole set and not a change
// to it.
int held = 0;
}

void Unstarted() {
  testkit::ResetUnstarted();
  held = 0;
}

void MakeMissing(const char* path) {
  testkit::SetMissing(path);
}

void Press(int bits) {
  held |= bits;
  testkit::HoldButtons(held);
}

void Release(int bits) {
  held &= ~bits;
  testkit::HoldButtons(held);
}

void Tap(int bits) {
  testkit::Tap(bits);
}

void PressKey(int key) {
  testkit::PressKey(key);
}

void CloseWindow() {
  testkit::CloseWindow();
}

int Weight() {
  DrawRectangle(0, 0, 1, 1, 0xFFFFFF, 1);
  // The rectangle just drawn is the last pending call, and back() needs one to exist; without
  // alpha blending it counts as full weight.
  const testkit::DrawCall& call = testkit::Pending().calls.back();
  return call.blendMode == BLEND_ALPHA ? call.alpha : 255;
}

}  // namespace kit_driver
