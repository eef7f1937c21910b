// The options screen: a row for each of the player's settings, a click on a
// row changing it at once and keeping it in the settings file, a row that
// shows the statistics, and one that goes back.
#include "flow/aids.h"
#include "flow/choice.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "settings/settings.h"
#include "view/image_catalogue.h"

int OptionsPreviousButtons = 0;

namespace {

// The rows, top to bottom, as the picture names them.
enum {
  ROW_LEGAL_MOVES = 1,
  ROW_LAST_MOVE,
  ROW_HINT,
  ROW_PASS_NOTICE,
  ROW_MUSIC,
  ROW_SOUND,
  ROW_DISPLAY,
  ROW_LEVEL,
  ROW_ANIMATION,
  ROW_STATISTICS,
  ROW_BACK,
  ROW_COUNT = ROW_BACK
};

// A row's hit box starts at its socket, where the marks are drawn, and runs
// to the panel's right edge; the rows are ROW_STEP apart, with a gap of a
// pixel between them.
enum { ROW_STEP = 35 };
const ButtonRow ROWS = {{36, 85, 611, 117}, 0, ROW_STEP, ROW_COUNT, nullptr};
// Where a row's value is drawn: a value picture, or the level's name.
enum { VALUE_X = 420, VALUE_TOP_IN_BOX = 0 };
// The level's name is dimmed while a match is being played: its level stays.
enum { DIMMED_ALPHA = 96 };

// The name of each level, in ComputerLevel's order.
int* const LEVEL_NAME_IMAGES[] = {&LevelClassicImage, &LevelCasualImage, &LevelSteadyImage,
                                  &LevelSharpImage,   &LevelStrongImage, &LevelMasterImage};
static_assert(sizeof LEVEL_NAME_IMAGES / sizeof LEVEL_NAME_IMAGES[0] == LEVEL_COUNT,
              "a name picture for every level");

int SwitchImage(bool on) {
  return on ? OptionOnImage : OptionOffImage;
}

// The picture of a row's value; -1 for the back row.
int ValueImage(int row) {
  const Settings& settings = GameSettings;
  switch (row) {
    case ROW_LEGAL_MOVES:
      return SwitchImage(settings.aids.legalMoves);
    case ROW_LAST_MOVE:
      return SwitchImage(settings.aids.lastMove);
    case ROW_HINT:
      return SwitchImage(settings.aids.hint);
    case ROW_PASS_NOTICE:
      return SwitchImage(settings.aids.passNotice);
    case ROW_MUSIC:
      return SwitchImage(settings.music);
    case ROW_SOUND:
      return SwitchImage(settings.sound);
    case ROW_DISPLAY:
      return settings.display == DisplayMode::Window ? OptionWindowImage : OptionFullscreenImage;
    case ROW_LEVEL:
      return *LEVEL_NAME_IMAGES[static_cast<int>(settings.level)];
    case ROW_ANIMATION:
      return settings.animation == AnimationSpeed::Fast ? OptionFastImage : OptionNormalImage;
    case ROW_STATISTICS:
      return OptionShowImage;
    default:
      return -1;
  }
}

// The picture with every row's value; the level dimmed while a match is played.
void DrawOptions(int picture, bool inMatch) {
  ClearScreen();
  DrawImage(0, 0, picture, 0);
  for (int row = 1; row <= ROW_COUNT; ++row) {
    Area box = ROWS.BoxOf(row);
    int y = box.top + VALUE_TOP_IN_BOX;
    if (row == ROW_LEVEL && inMatch)
      DrawImageAtAlpha(VALUE_X, y, ValueImage(row), 1, DIMMED_ALPHA);
    else
      DrawImage(VALUE_X, y, ValueImage(row), 1);
  }
}

void ChangeAids(bool Aids::*aid) {
  Aids aids = GameSettings.aids;
  aids.*aid = !(aids.*aid);
  SetAids(aids);
  // An aid switched off in a paused match leaves the board at once.
  if (!aids.legalMoves) ClearLegalMoves();
  if (!aids.lastMove) ClearLastMove();
  if (!aids.hint || !aids.passNotice) DropTimedAids();
}

void ChangeAudio(bool music, bool sound) {
  SetAudioSettings(music, sound);
  SetAudio(music ? 1 : 0, sound ? 1 : 0);
}

// Changes the row's setting, for this run and the next ones.
void ChangeRow(int row) {
  switch (row) {
    case ROW_LEGAL_MOVES:
      ChangeAids(&Aids::legalMoves);
      break;
    case ROW_LAST_MOVE:
      ChangeAids(&Aids::lastMove);
      break;
    case ROW_HINT:
      ChangeAids(&Aids::hint);
      break;
    case ROW_PASS_NOTICE:
      ChangeAids(&Aids::passNotice);
      break;
    case ROW_MUSIC:
      ChangeAudio(!GameSettings.music, GameSettings.sound);
      break;
    case ROW_SOUND:
      ChangeAudio(GameSettings.music, !GameSettings.sound);
      break;
    case ROW_DISPLAY: {
      bool window = GameSettings.display != DisplayMode::Window;
      SetDisplaySetting(window ? DisplayMode::Window : DisplayMode::Fullscreen);
      SetDisplayMode(window ? DISPLAY_WINDOW : DISPLAY_FULLSCREEN);
      break;
    }
    case ROW_LEVEL:
      SetComputerLevel(NextLevel(GameSettings.level));
      break;
    case ROW_ANIMATION: {
      bool fast = GameSettings.animation != AnimationSpeed::Fast;
      SetAnimationSpeed(fast ? AnimationSpeed::Fast : AnimationSpeed::Normal);
      SetFastAnimations(fast);
      break;
    }
    default:
      break;
  }
}

// Acts on a row taken: a setting changes, the statistics are shown and left;
// the back row is the one choice that leaves.
int ActOnRow(int row) {
  if (row == ROW_BACK) return row;
  if (row == ROW_STATISTICS) {
    RunStatisticsScreen();
  } else if (row != 0) {
    ChangeRow(row);
    PlaySoundEffect("sound/on.eff", PLAY_BACKGROUND);
  }
  return 0;
}

}  // namespace

// Waits on the rows until the back row, a right-click, Escape or the end of
// the loop. The focus stays where it was through every change.
void RunOptionsScreen(bool inMatch) {
  // Loaded for this screen alone, as the statistics' picture.
  int picture = LoadImage("image/options.img");
  ChoiceScreen screen;
  screen.spotAt = [inMatch](int x, int y) {
    int row = ROWS.ButtonAt(x, y);
    return row == ROW_LEVEL && inMatch ? 0 : row;
  };
  screen.drawWaiting = [picture, inMatch](int hovered) {
    DrawOptions(picture, inMatch);
    DrawHoverMark(ROWS, hovered);
  };
  screen.choiceIn = ActOnRow;
  screen.choiceInChanges = true;
  screen.confirm = [](int) { PlaySoundEffect("sound/menu.eff", PLAY_BACKGROUND); };
  screen.hoverSound = HoverSound::OnEntering;
  screen.previousButtons = &OptionsPreviousButtons;
  // The buttons of the click are stored: the screen it returns to must not
  // take a button still held for a new click.
  screen.choiceFrameCompletes = true;
  screen.rightClickCloses = true;
  screen.keyCloses = [](int key, int modifiers) {
    return key == KEY_ESCAPE && !(modifiers & KEYMOD_CTRL);
  };
  for (int row = 1; row <= ROW_COUNT; ++row)
    if (row != ROW_LEVEL || !inMatch) screen.focusOrder.push_back(row);
  WaitForChoice(screen);
  ReleaseImage(picture);
}
