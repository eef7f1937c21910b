// Resets the program-wide state between tests, as a fresh program has it.
#pragma once

#include "loop/handover.h"
#include "loop/loop.h"
#include "settings/settings.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

// The layers below the flow: the scene, the default settings, no hand-over
// pending, the animations as designed and unwatched, and every image handle
// forgotten (a handle of an earlier test's kit would name some other image in
// this one).
inline void ResetViewState() {
  ResetScene();
  ResetSettings();
  EndHandOver();
  ResetTimedFrames();
  ForgetImageCatalogue();
}
