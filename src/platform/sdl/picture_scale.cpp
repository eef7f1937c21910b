/*
 * Chooses the picture factor from the output size and builds the matching folder name.
 */
#include "platform/sdl/picture_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace sdlkit {

int ChoosePictureFactor(int outputWidth, int outputHeight, int requested,
                        const std::function<bool(int factor)>& hasPictures) {
  int factor = requested;
  if (factor < 1 || factor > kLargestPictureFactor) {
    const double fits = std::min(static_cast<double>(outputWidth) / SCREEN_WIDTH,
                                 static_cast<double>(outputHeight) / SCREEN_HEIGHT);
    // Clamped before the cast, so an output of no size gives 1. For 1920 by 1080 the smaller ratio
    // is 2.25, and floor(2.75) gives 2.
    factor = static_cast<int>(
        std::clamp(std::floor(fits + 0.5), 1.0, static_cast<double>(kLargestPictureFactor)));
  }
  while (factor > 1 && !hasPictures(factor)) --factor;
  return factor;
}

std::string PicturePathAt(const std::string& path, int factor) {
  const size_t slash = path.rfind('/');
  // A file directly under the root has no folder name to take the suffix.
  if (factor == 1 || slash == std::string::npos || slash == 0) return path;
  return path.substr(0, slash) + "@" + std::to_string(factor) + "x" + path.substr(slash);
}

}  // namespace sdlkit
