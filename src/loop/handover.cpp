// The pending hand-over.
#include "loop/handover.h"

namespace {
// A flag, not a count: one EndHandOver clears repeated BeginHandOver calls.
bool pending = false;
}  // namespace

void BeginHandOver() {
  pending = true;
}

bool HandOverPending() {
  return pending;
}

void EndHandOver() {
  pending = false;
}
