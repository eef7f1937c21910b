// What the kit contract needs from each kit beyond platform.h: putting the kit
// in a known state and acting as the person at the machine. One implementation
// per kit; the contract's cases are the same source linked against both.
#pragma once

namespace kit_driver {

// The kit as a program finds it before InitPlatform.
void Unstarted();
// Makes LoadImage, PlaySoundEffect and PlayMusicFile fail on this path, as
// for a file that does not exist.
void MakeMissing(const char* path);
// Mouse buttons (MOUSE_LEFT...), seen by the kit at the next ProcessMessage.
void Press(int bits);
void Release(int bits);
// A press and its release, both before the next ProcessMessage.
void Tap(int bits);
// A key struck (KEY_ENTER or KEY_DOWN), seen at the next ProcessMessage.
void PressKey(int key);
// The user closes the window; seen at the next ProcessMessage.
void CloseWindow();
// The weight, 0 to 255, that drawing gets under the blend state in force.
int Weight();

}  // namespace kit_driver
