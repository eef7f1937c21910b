/*
 * Turns struck keys into steps by table lookup, and a step into a ply count that stops at 0 and at
 * last.
 */
#include "flow/ply_steps.h"

#include "platform/platform.h"

namespace {

struct KeyStep {
  int key;
  int step;
};
const KeyStep KEY_STEPS[] = {{KEY_LEFT, STEP_BACK},     {KEY_RIGHT, STEP_ON},
                             {KEY_HOME, STEP_TO_START}, {KEY_END, STEP_TO_END},
                             {KEY_ESCAPE, STEP_LEAVE},  {KEY_R, STEP_REVIEW}};

}  // namespace

int StepOfKeysStruck(bool reviewKey) {
  // Returning at the first match leaves later presses untaken, so two quick Rights take two calls.
  while (int key = TakeKeyPress(nullptr))
    for (const KeyStep& keyStep : KEY_STEPS)
      if (keyStep.key == key && (reviewKey || keyStep.step != STEP_REVIEW)) return keyStep.step;
  return STEP_NONE;
}

std::size_t Stepped(std::size_t shown, std::size_t last, int step) {
  switch (step) {
    case STEP_BACK:
      // The count is unsigned, so 0 - 1 would wrap to a huge value.
      return shown > 0 ? shown - 1 : 0;
    case STEP_ON:
      return shown < last ? shown + 1 : last;
    case STEP_TO_START:
      return 0;
    case STEP_TO_END:
      return last;
    default:
      return shown;
  }
}
