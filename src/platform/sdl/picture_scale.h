// How many device pixels the kit composes for each of the picture's 640 by
// 480 pixels, and where the pictures drawn for that size are found.
#pragma once

#include <functional>
#include <string>

namespace sdlkit {

constexpr int kLargestPictureFactor = 3;

// The factor for an output of this many device pixels: the largest of 1 to 3
// not above the output's size over 640 by 480, rounded to the nearest (a
// 1920 by 1080 screen takes 2, a 3840 by 2160 one 3). `requested` 1 to 3
// replaces that choice; 0 keeps it. A factor whose pictures are missing
// (hasPictures false) gives way to the next smaller one; 1 always stands.
int ChoosePictureFactor(int outputWidth, int outputHeight, int requested,
                        const std::function<bool(int factor)>& hasPictures);

// The file drawn for `path` at a factor: the folder holding the file takes
// the suffix "@<factor>x" ("image/grid.img" at 2 is "image@2x/grid.img").
// Factor 1 and a path without a folder give the path itself.
std::string PicturePathAt(const std::string& path, int factor);

}  // namespace sdlkit
