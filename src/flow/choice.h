// What the title, side-choice and menu screens share.
#pragma once

#include <functional>

// The confirmation of a choice: the menu sound, the selection mark at (markX,
// markY) growing opaque over drawPicture's picture, then the fade to black.
void PlaySelection(int markX, int markY, const std::function<void()>& drawPicture);
