// One match: the opening fade, then turn after turn of marking the legal
// moves, asking the side to move (or passing), and handing the turn over with
// the turn orb's change, until a full board or two passes in a row call the
// result screen. Q held at a turn's end closes the program; Z held suspends
// play.
#include "board/board.h"
#include "board/rules.h"
#include "flow/screens.h"
#include "platform/platform.h"
#include "players/computer_player.h"
#include "players/human_input.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

// What a turn came to.
enum { OUTCOME_NONE = 0, OUTCOME_MOVE = 1, OUTCOME_PASS = 2 };

enum { PLAYABLE_CELLS = 60 };
enum { ORB_X = 304, ORB_Y = 213 };

// The board comes into view from under a plate of the colour the human plays
// (black when two humans play).
void PlayOpeningFade(int seats) {
  int plate = seats == SEAT_HUMAN_WHITE ? TotalWhiteImage : TotalBlackImage;
  for (int alpha = 245; alpha > -5; alpha -= 10) {
    if (ProcessMessage() == -1) return;
    SelectBackBuffer(TARGET_BACK_BUFFER);
    DrawBoardScene();
    SetBlendMode(BLEND_ALPHA, alpha);
    DrawImage(0, 0, plate, 0);
    SetBlendMode(BLEND_NONE, 0);
    PresentFrame();
    WaitMilliseconds(30);
  }
}

void ShowPlainFrame() {
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  PresentFrame();
}

bool ComputerPlays(int player, int seats) {
  return (seats == SEAT_HUMAN_BLACK && player == PLAYER_WHITE) ||
         (seats == SEAT_HUMAN_WHITE && player == PLAYER_BLACK);
}

// Asks the side to move until it has moved: OUTCOME_MOVE, or OUTCOME_NONE when
// Z is held, the program is closing or a screen was asked for from the pause
// menu. Nothing is drawn between the asks: the screen keeps the scan's frame.
int AskForMove(int player, int seats) {
  for (;;) {
    if (IsKeyDown(KEY_Z) == 1) return OUTCOME_NONE;
    if (ProcessMessage() == -1) return OUTCOME_NONE;
    int outcome = ComputerPlays(player, seats) ? PlayComputerMove(player) : PollHumanMove(player);
    if (ScreenRequested()) return OUTCOME_NONE;
    if (outcome != OUTCOME_NONE) return outcome;
  }
}

// The next player's orb grows over the current one in 8 frames; after a move
// the green bar left by its animations fades out meanwhile.
void PlayTurnOrbChange(int player, int outcome) {
  int nextOrb = Opponent(player) == PLAYER_WHITE ? WhiteOrbImage : BlackOrbImage;
  for (int barAlpha = 255, orbAlpha = 8; barAlpha > 15; barAlpha -= 30, orbAlpha += 30) {
    if (ProcessMessage() == -1) return;
    if (outcome == OUTCOME_MOVE) {
      DrawSceneWithBarHighlight(barAlpha);
    } else {
      SelectBackBuffer(TARGET_BACK_BUFFER);
      DrawBoardScene();
    }
    SetBlendMode(BLEND_ALPHA, orbAlpha);
    DrawImage(ORB_X, ORB_Y, nextOrb, 1);
    SetBlendMode(BLEND_NONE, 0);
    PresentFrame();
    WaitMilliseconds(30);
  }
}

bool BoardIsFull() {
  return BlackCount + WhiteCount == PLAYABLE_CELLS;
}

}  // namespace

int RunMatch(int firstPlayer, int seats) {
  int player = firstPlayer;
  int blackPasses = 0;
  int whitePasses = 0;
  if (firstPlayer == PLAYER_BLACK) PlayOpeningFade(seats);
  ShowPlainFrame();
  if (IsKeyDown(KEY_Q) == 1) {
    EndPlatform();
    return 0;
  }
  while (ProcessMessage() != -1) {
    int outcome;
    if (MarkAllLegalMoves(player) == 0) {
      outcome = OUTCOME_PASS;
      if (player == PLAYER_BLACK)
        blackPasses++;
      else
        whitePasses++;
      if (blackPasses + whitePasses == 2) {
        ShowMatchResult();
        if (ScreenRequested()) return 0;
      }
    } else {
      // A move breaks any run of passes.
      blackPasses = 0;
      whitePasses = 0;
      outcome = AskForMove(player, seats);
      // The pause menu chose another screen: leave for it, the program goes on.
      if (ScreenRequested()) return 0;
    }
    if (outcome != OUTCOME_NONE) {
      PlayTurnOrbChange(player, outcome);
      player = Opponent(player);
      Cell(TURN_ROW, TURN_COLUMN) = player;
    }
    if (BoardIsFull()) {
      ShowMatchResult();
      if (ScreenRequested()) return 0;
    }
    if (IsKeyDown(KEY_Q) == 1) break;
  }
  EndPlatform();
  return 0;
}
