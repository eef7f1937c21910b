#include "flow/choice.h"

#include "loop/loop.h"
#include "platform/platform.h"
#include "view/image_catalogue.h"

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

// The keys struck since the last frame, until one closes the screen.
bool KeyCloses(const ChoiceScreen& screen) {
  int modifiers = 0;
  while (int key = TakeKeyPress(&modifiers))
    if (screen.keyCloses && screen.keyCloses(key, modifiers)) return true;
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
  for (;;) {
    if (!LoopMayGoOn()) return 0;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    int x = 0, y = 0;
    int spot = GetMousePosition(&x, &y) == 0 ? screen.spotAt(x, y) : 0;
    screen.drawWaiting(spot);
    PresentFrame();

    int buttons = GetMouseButtons();
    bool closing =
        screen.rightClickCloses && NewlyPressed(buttons, *screen.previousButtons, MOUSE_RIGHT);
    int chosen = 0;
    if (NewlyPressed(buttons, *screen.previousButtons, MOUSE_LEFT) &&
        GetMousePosition(&x, &y) == 0) {
      int clicked = screen.spotAt(x, y);
      chosen = screen.choiceIn ? screen.choiceIn(clicked) : clicked;
    }
    if (!chosen) closing = closing || KeyCloses(screen);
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
    // something, the frame just shown stays right.
    WaitForMessage(WAIT_NO_LIMIT);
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
