// The frame shapes that the title, side-choice, result and menu screens share.
#pragma once

#include <functional>

// The check that opens every frame: ProcessMessage, then false once the
// program is closing or another screen has been asked for.
bool FrameMayBegin();

// A timed animation: one frame for each value from first to last inclusive,
// step apart. Each frame selects the back buffer, lets draw(value) compose the
// picture, presents and waits 30 ms; the animation stops at a failed check.
void RunTimedFrames(int first, int step, int last, const std::function<void(int)>& draw);

// An image laid at alpha (0 to 255), with blending set back to plain after it.
void DrawImageAtAlpha(int x, int y, int image, int transparent, int alpha);

// A button's bit is set in buttons and clear in previousButtons.
bool NewlyPressed(int buttons, int previousButtons, int button);

// The confirmation of a choice: the menu sound, the selection mark at (markX,
// markY) growing opaque over drawPicture's picture, then the fade to black.
void PlaySelection(int markX, int markY, const std::function<void()>& drawPicture);
