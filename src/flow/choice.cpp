#include "flow/choice.h"

#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

bool HoverSounds(HoverSound kind, int spotBefore, int spot) {
  switch (kind) {
    case HoverSound::OnEntering:
      return spot != 0 && spotBefore == 0;
    case HoverSound::OnEveryMove:
      return spot != spotBefore;
    case HoverSound::None:
      break;
  }
  return false;
}

// Where the keyboard's focus is, and whether it is shown.
struct Focus {
  int index = 0;  // in focusOrder
  bool shown = false;
  bool redraw = false;      // moved or acted on since the last frame: drawn at once
  bool keysShown = false;   // the list of keys, after F1 or ?, until the next key or click
  bool underMouse = false;  // its spot is the one under the mouse, which marks it
};

// The focus's step for a key: 1 forward, -1 back, 0 for a key that moves nothing.
int FocusStep(int key, int modifiers) {
  if (key == KEY_TAB) return modifiers & KEYMOD_SHIFT ? -1 : 1;
  if (key == KEY_DOWN || key == KEY_RIGHT) return 1;
  if (key == KEY_UP || key == KEY_LEFT) return -1;
  return 0;
}

// The keys struck since the last frame, until one closes the screen (true)
// or makes a choice (*chosen).
bool ReadKeys(const ChoiceScreen& screen, Focus* focus, int* chosen) {
  const int count = static_cast<int>(screen.focusOrder.size());
  int modifiers = 0;
  while (int key = TakeKeyPress(&modifiers)) {
    if (focus->keysShown || key == KEY_F1 || key == KEY_QUESTION) {
      focus->keysShown = !focus->keysShown;
      focus->redraw = true;
      continue;
    }
    if (screen.keyCloses && screen.keyCloses(key, modifiers)) return true;
    if (screen.keyChoice) *chosen = screen.keyChoice(key, modifiers);
    if (*chosen || count == 0 || (modifiers & KEYMOD_CTRL)) {
      if (*chosen) return false;
      continue;
    }
    if (int step = FocusStep(key, modifiers)) {
      // Shown first where it is, unless the mouse already marks it; every key
      // after that moves it.
      if (focus->shown || focus->underMouse) focus->index = (focus->index + step + count) % count;
      focus->shown = true;
      focus->redraw = true;
    } else if (key == KEY_ENTER || key == KEY_SPACE) {
      int spot = screen.focusOrder[focus->index];
      *chosen = screen.choiceIn ? screen.choiceIn(spot) : spot;
      focus->redraw = true;  // what the key did shows at once
      if (*chosen) return false;
    }
  }
  return false;
}

}  // namespace

bool Holds(const Area& area, int x, int y) {
  return Within(x, area.left, area.right) && Within(y, area.top, area.bottom);
}

Area ButtonRow::BoxOf(int button) const {
  int dx = stepX * (button - 1), dy = stepY * (button - 1);
  return {first.left + dx, first.top + dy, first.right + dx, first.bottom + dy};
}

int ButtonRow::ButtonAt(int x, int y) const {
  for (int button = 1; button <= count; ++button)
    if (Holds(BoxOf(button), x, y)) return button;
  return 0;
}

int WaitForChoice(const ChoiceScreen& screen) {
  int spotBefore = screen.spotBefore;
  Focus focus;
  int x = 0, y = 0;
  int mouseSpotBefore = GetMousePosition(&x, &y) == 0 ? screen.spotAt(x, y) : 0;
  for (;;) {
    if (!LoopMayGoOn()) return 0;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    int mouseSpot = GetMousePosition(&x, &y) == 0 ? screen.spotAt(x, y) : 0;
    if (mouseSpot != mouseSpotBefore && mouseSpot != 0) {
      // The focus follows the mouse onto a spot, and the mouse shows it.
      for (std::size_t k = 0; k < screen.focusOrder.size(); ++k)
        if (screen.focusOrder[k] == mouseSpot) focus.index = static_cast<int>(k);
      focus.shown = false;
    }
    mouseSpotBefore = mouseSpot;
    focus.underMouse =
        !screen.focusOrder.empty() && mouseSpot != 0 && screen.focusOrder[focus.index] == mouseSpot;
    int spot = focus.shown ? screen.focusOrder[focus.index] : mouseSpot;
    screen.drawWaiting(spot);
    if (focus.keysShown) DrawKeysOverlay();
    PresentFrame();

    int buttons = GetMouseButtons();
    bool closing =
        screen.rightClickCloses && NewlyPressed(buttons, *screen.previousButtons, MOUSE_RIGHT);
    int chosen = 0;
    if (focus.keysShown && (buttons & ~*screen.previousButtons) != 0) {
      // A click leaves the list of keys, and chooses nothing.
      focus.keysShown = false;
      focus.redraw = true;
      closing = false;
    } else if (NewlyPressed(buttons, *screen.previousButtons, MOUSE_LEFT) &&
               GetMousePosition(&x, &y) == 0) {
      int clicked = screen.spotAt(x, y);
      chosen = screen.choiceIn ? screen.choiceIn(clicked) : clicked;
      focus.redraw = screen.choiceIn && screen.choiceInChanges;
    }
    if (!chosen) closing = closing || ReadKeys(screen, &focus, &chosen);
    if (chosen) {
      screen.confirm(chosen);
      if (!screen.choiceFrameCompletes) return chosen;
    }
    if (HoverSounds(screen.hoverSound, spotBefore, spot))
      PlaySoundEffect("sound/on.eff", PLAY_BACKGROUND);
    spotBefore = spot;
    *screen.previousButtons = buttons;
    if (chosen) return chosen;
    if (closing) return 0;
    // Nothing on a waiting screen moves by itself: until the player does
    // something, or a notice over the board ends, the frame just shown stays
    // right. A notice that ended under a screen that does not show the board
    // is dropped here, so that it wakes nothing.
    DropEndedAids();
    if (!focus.redraw) WaitForMessage(MsUntilAnAidEnds());
    focus.redraw = false;
  }
}

const Area OPTIONS_CORNER = {576, 0, 639, 47};

namespace {

enum { OPTIONS_MARK_X = 592, OPTIONS_MARK_Y = 4 };

}  // namespace

void DrawOptionsMark() {
  DrawImage(OPTIONS_MARK_X, OPTIONS_MARK_Y, OptionsMarkImage, 1);
}

void DrawHoverMark(const ButtonRow& row, int hovered) {
  if (!hovered) return;
  Area box = row.BoxOf(hovered);
  DrawImage(box.left, box.top, HoverMarkImage, 1);
}

void PlaySelection(const ButtonRow& row, int chosen, const std::function<void()>& drawPicture) {
  Area box = row.BoxOf(chosen);
  int markX = box.left, markY = box.top;
  PlaySoundEffect("sound/menu.eff", PLAY_BACKGROUND);
  RunTimedFrames(45, 30, 255, [&](int alpha) {
    drawPicture();
    DrawImageAtAlpha(markX, markY, SelectionMarkImage, 1, alpha);
  });
  RunTimedFrames(45, 30, 255, [&](int alpha) {
    drawPicture();
    DrawImage(markX, markY, SelectionMarkImage, 1);
    DrawImageAtAlpha(0, 0, TotalBlackImage, 0, alpha);
  });
}
