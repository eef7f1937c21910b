// What the title, side-choice and menu screens share: the loop that waits for
// a choice, and the confirmation of a choice.
#pragma once

#include <functional>
#include <vector>

// An area of the screen, bounds inclusive.
struct Area {
  int left, top, right, bottom;
};

bool Holds(const Area& area, int x, int y);

// Evenly spaced buttons: button n (from 1) has the hit box `first` moved by
// n - 1 steps of (stepX, stepY), and the picture *images[n - 1].
struct ButtonRow {
  Area first;
  int stepX, stepY;
  int count;
  int* const* images;

  Area BoxOf(int button) const;
  int ImageOf(int button) const { return *images[button - 1]; }
  // The button whose box holds (x, y), 0 for none; the boxes are tested in order.
  int ButtonAt(int x, int y) const;
};

// When a waiting screen plays "sound/on.eff" as the mouse moves.
enum class HoverSound {
  None,         // never
  OnEntering,   // when the mouse comes onto a spot from none
  OnEveryMove,  // whenever the spot under the mouse changes, none included
};

// What one screen that waits for a choice does differently from the others.
struct ChoiceScreen {
  // The spot under (x, y): an entry, a plate or a region; 0 for none.
  std::function<int(int x, int y)> spotAt;
  // Composes a waiting frame with the mouse over spot (the back buffer is selected).
  std::function<void(int spot)> drawWaiting;
  // The choice a new left-click on spot makes; 0 for none. Without it the
  // spot itself is the choice.
  std::function<int(int spot)> choiceIn;
  // choiceIn may change what the screen shows (a setting): after a click on a
  // spot, the next frame is drawn at once rather than at the next message
  // (after Enter or Space it always is).
  bool choiceInChanges = false;
  // Plays the confirmation of a choice and acts on it.
  std::function<void(int choice)> confirm;
  HoverSound hoverSound = HoverSound::None;
  // The spot taken to lie under the mouse before the first frame.
  int spotBefore = 0;
  // The screen's stored mouse buttons of its last frame.
  int* previousButtons = nullptr;
  // The frame of a choice still plays its hover sound and stores its buttons
  // after the confirmation; otherwise the screen is left as the click is seen.
  bool choiceFrameCompletes = false;
  // A new right-click leaves the screen without a choice.
  bool rightClickCloses = false;
  // A key struck (KEY_ code, KEYMOD_ bits): true leaves the screen without a
  // choice. Without it, keys are dropped.
  std::function<bool(int key, int modifiers)> keyCloses;
  // A key struck that makes a choice at once (O for the options): the choice,
  // or 0 for none.
  std::function<int(int key, int modifiers)> keyChoice;
  // The keyboard's focus goes through these spots in this order: the arrow
  // keys and Tab move it (Shift+Tab, Up and Left back), Enter or Space takes
  // the spot as a left-click on it would. The first has the focus when the
  // screen opens; the first arrow or Tab shows it where it is (moving it only
  // when the mouse already marks it there), and from then on drawWaiting is
  // given it in place of the spot under the mouse, until the mouse comes onto
  // a spot, where the focus follows it. Empty: no focus.
  std::vector<int> focusOrder;
};

// Shows waiting frames until a choice is confirmed (the choice is returned),
// or until the screen ends without one: 0 when the loop may not go on, or a
// right-click or a key closed it. The mouse in the window's letterbox is on
// no spot.
int WaitForChoice(const ChoiceScreen& screen);

// The top-right corner that opens the options on the title and in the pause
// menu. Nothing is drawn there until the pointer is on it: then a small gear.
extern const Area OPTIONS_CORNER;
void DrawOptionsMark();

// The hover mark on a button's box, when a button is hovered (not 0).
void DrawHoverMark(const ButtonRow& row, int hovered);
// The confirmation of a choice: the menu sound, the selection mark on the
// chosen button's box growing opaque over drawPicture's picture, then the
// fade to black.
void PlaySelection(const ButtonRow& row, int chosen, const std::function<void()>& drawPicture);
