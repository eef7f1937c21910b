// One match: the opening fade, then turn after turn of marking the legal
// moves, asking the side to move (or passing), and handing the turn over with
// the turn orb's change, until a full board or two passes in a row call the
// result screen. Q held at a turn's end closes the program; Z held suspends
// play.
#include "board/board.h"
#include "flow/screens.h"
#include "loop/loop.h"
#include "platform/platform.h"
#include "players/computer_player.h"
#include "players/human_input.h"
#include "view/animation.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

// What a turn came to.
enum { OUTCOME_NONE = 0, OUTCOME_MOVE = 1, OUTCOME_PASS = 2 };

enum { PLAYABLE_CELLS = 60 };
enum { ORB_CHANGE_FRAMES = 8, ORB_FIRST_ALPHA = 8, BAR_FIRST_ALPHA = 255, ALPHA_STEP = 30 };
enum { OPENING_FIRST_ALPHA = 245, OPENING_ALPHA_STEP = -10, OPENING_LAST_ALPHA = 5 };

struct Turns {
  int player;
  int seats;
  int blackPasses;
  int whitePasses;
};

// The board comes into view from under a plate of the colour the human plays
// (black when two humans play).
void PlayOpeningFade(int seats) {
  int plate = seats == SEAT_HUMAN_WHITE ? TotalWhiteImage : TotalBlackImage;
  RunTimedFrames(OPENING_FIRST_ALPHA, OPENING_ALPHA_STEP, OPENING_LAST_ALPHA, [plate](int alpha) {
    DrawBoardScene();
    DrawImageAtAlpha(0, 0, plate, 0, alpha);
  });
}

bool ComputerPlays(int player, int seats) {
  return (seats == SEAT_HUMAN_BLACK && player == PLAYER_WHITE) ||
         (seats == SEAT_HUMAN_WHITE && player == PLAYER_BLACK);
}

// Asks the side to move until it has moved: OUTCOME_MOVE, or OUTCOME_NONE when
// Z is held or the loop may not go on. Nothing is drawn between the asks: the
// screen keeps the scan's frame.
int AskForMove(int player, int seats) {
  for (;;) {
    if (IsKeyDown(KEY_Z) == 1) return OUTCOME_NONE;
    if (!LoopMayGoOn()) return OUTCOME_NONE;
    int outcome = ComputerPlays(player, seats) ? PlayComputerMove(player) : PollHumanMove(player);
    if (outcome != OUTCOME_NONE) return outcome;
  }
}

// The next player's orb grows over the current one; after a move the green
// bar left by its animations fades out meanwhile.
void PlayTurnOrbChange(int player, int outcome) {
  int nextOrb = Opponent(player) == PLAYER_WHITE ? WhiteOrbImage : BlackOrbImage;
  ScreenPoint orb = CellOrigin(TURN_ROW, TURN_COLUMN);
  RunTimedFrames(0, 1, ORB_CHANGE_FRAMES - 1, [&](int frame) {
    DrawBoardScene();
    if (outcome == OUTCOME_MOVE) DrawBarHighlight(BAR_FIRST_ALPHA - ALPHA_STEP * frame);
    DrawImageAtAlpha(orb.x, orb.y, nextOrb, 1, ORB_FIRST_ALPHA + ALPHA_STEP * frame);
  });
}

bool BoardIsFull() {
  return BlackCount + WhiteCount == PLAYABLE_CELLS;
}

// A pass counts for its side; two in a row end the match.
int Pass(Turns* turns) {
  if (turns->player == PLAYER_BLACK)
    turns->blackPasses++;
  else
    turns->whitePasses++;
  if (turns->blackPasses + turns->whitePasses == 2) ShowMatchResult();
  return OUTCOME_PASS;
}

// One turn: the scan, the move or the pass, the orb's change to the next
// player, and the result when the board is full.
void PlayTurn(Turns* turns) {
  int outcome;
  if (ScanLegalMoves(turns->player) == 0) {
    outcome = Pass(turns);
  } else {
    // A move breaks any run of passes.
    turns->blackPasses = 0;
    turns->whitePasses = 0;
    outcome = AskForMove(turns->player, turns->seats);
  }
  if (outcome != OUTCOME_NONE) {
    PlayTurnOrbChange(turns->player, outcome);
    turns->player = Opponent(turns->player);
    Cell(TURN_ROW, TURN_COLUMN) = turns->player;
  }
  if (BoardIsFull()) ShowMatchResult();
}

// Q is read at a turn's end, unless a menu has just asked for another screen.
bool QuitKeyHeld() {
  return !ScreenRequested() && IsKeyDown(KEY_Q) == 1;
}

}  // namespace

MatchEnd RunMatch(int firstPlayer, int seats) {
  if (firstPlayer == PLAYER_BLACK) PlayOpeningFade(seats);
  ShowBoardFrame();
  Turns turns{firstPlayer, seats, 0, 0};
  bool quit = false;
  while (!(quit = QuitKeyHeld()) && LoopMayGoOn()) PlayTurn(&turns);
  if (ScreenRequested()) return MatchEnd::ScreenAsked;
  EndPlatform();
  return quit ? MatchEnd::QuitKey : MatchEnd::ProgramClosing;
}
