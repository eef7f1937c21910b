// One match: the opening fade, then turn after turn of asking the side to move
// (or passing), applying its move to the match, animating it and handing the
// turn over with the turn orb's change, until a full board or two passes in a
// row call the result screen. Q held at a turn's end quits; Z held suspends
// play. The aids the player chose are laid on the scene as the turns go.
#include "board/board.h"
#include "flow/aids.h"
#include "flow/keeping.h"
#include "flow/screens.h"
#include "flow/seats.h"
#include "loop/loop.h"
#include "match/match.h"
#include "platform/platform.h"
#include "players/computer_player.h"
#include "players/human_input.h"
#include "view/animation.h"
#include "view/image_catalogue.h"
#include "view/scene.h"

namespace {

enum { ORB_CHANGE_FRAMES = 8, ORB_FIRST_ALPHA = 8, BAR_FIRST_ALPHA = 255, ALPHA_STEP = 30 };
enum { OPENING_FIRST_ALPHA = 245, OPENING_ALPHA_STEP = -10, OPENING_LAST_ALPHA = 5 };

// The board comes into view from under a plate of the colour the human plays
// (black when two humans play).
void PlayOpeningFade(int seats) {
  int plate = seats == SEAT_HUMAN_WHITE ? TotalWhiteImage : TotalBlackImage;
  RunTimedFrames(OPENING_FIRST_ALPHA, OPENING_ALPHA_STEP, OPENING_LAST_ALPHA, [plate](int alpha) {
    DrawBoardScene();
    DrawImageAtAlpha(0, 0, plate, 0, alpha);
  });
}

void OpenPauseMenu() {
  PlaySoundEffect("sound/appear.eff", PLAY_BACKGROUND);
  RunMatchMenu(MENU_PAUSE);
}

// Nothing changes until the player acts, or until a hint or a pass notice
// ends: the frame is then drawn again without it.
void WaitForThePlayer() {
  WaitForMessage(MsUntilAnAidEnds());
  if (DropEndedAids()) ShowBoardFrame();
}

// The keyboard's cursor moved: the frame is drawn again with it.
void ShowCursorAt(CellPlace cell) {
  SceneAids.cursor = cell;
  ShowBoardFrame();
}

// Asks the side to move until it has chosen a move; no move when Z is held or
// the loop may not go on. Nothing is drawn between the asks: the screen keeps
// the scan's frame.
Decision AskForMove(const Match& match, int seats) {
  for (;;) {
    if (IsKeyDown(KEY_Z) == 1) return Decision{};
    if (!LoopMayGoOn()) return Decision{};
    bool computer = ComputerPlays(match.ToMove(), seats);
    Decision decision = computer ? DecideComputerMove(match) : PollHumanMove(match);
    // A hint is searched and shown; an undo asked meanwhile still counts.
    if (decision.kind == Decision::Kind::Hint) decision = ShowHint(match);
    if (decision.kind == Decision::Kind::Move || decision.kind == Decision::Kind::Undo ||
        decision.kind == Decision::Kind::NewMatch)
      return decision;
    if (decision.kind == Decision::Kind::OpenMenu)
      OpenPauseMenu();
    else if (decision.kind == Decision::Kind::CursorMoved)
      ShowCursorAt({decision.row, decision.column});
    else if (!computer)
      WaitForThePlayer();
  }
}

// The next player's orb grows over the current one; after a move the green
// bar left by its animations fades out meanwhile.
void PlayTurnOrbChange(int player, bool afterMove) {
  int nextOrb = Opponent(player) == PLAYER_WHITE ? WhiteOrbImage : BlackOrbImage;
  ScreenPoint orb = CellOrigin(TURN_ROW, TURN_COLUMN);
  RunTimedFrames(0, 1, ORB_CHANGE_FRAMES - 1, [&](int frame) {
    DrawBoardScene();
    if (afterMove) DrawBarHighlight(BAR_FIRST_ALPHA - ALPHA_STEP * frame);
    DrawImageAtAlpha(orb.x, orb.y, nextOrb, 1, ORB_FIRST_ALPHA + ALPHA_STEP * frame);
  });
}

// In fast play a click made while a ply animates counts for the next human
// turn: the animations look at the mouse between their frames.
void WatchForKeptClick() {
  if (FastAnimations()) WatchTimedFrames(KeepClickWhileAnimating);
}

void StopWatching() {
  WatchTimedFrames(nullptr);
}

// The result over the final position: the moment's aids are over.
void ShowResultOf(const Match& match) {
  DropTimedAids();
  ShowMatchResult(match.Leader());
}

// A pass: the orb changes hands, unless it was the second in a row, which
// ends the match at once.
void PlayPass(Match* match) {
  int player = match->ToMove();
  PlyResult pass = *match->Apply(Ply::Pass(player));
  KeepAfterPly(*match);
  if (pass.ended) {
    ShowResultOf(*match);
    return;
  }
  NoticePass(player);
  WatchForKeptClick();
  PlayTurnOrbChange(player, false);
  StopWatching();
  ShowMatchWithAids(*match);
}

// A move: its animations, the settled stones and counts under the mover's
// orb, the pause menu when it was asked for with the move, the orb's change,
// and the result when the board is full.
void PlayChosenMove(Match* match, const Decision& decision) {
  int player = match->ToMove();
  PlyResult move = *match->Apply(Ply::Move(player, decision.row, decision.column));
  KeepAfterPly(*match);
  ClearLastMove();
  WatchForKeptClick();
  PlayMoveAnimation(move);
  StopWatching();
  ShowMatchWithAids(*match);
  OrbPlayer = player;  // the orb changes hands with its own animation
  if (decision.menuAfterMove) OpenPauseMenu();
  WatchForKeptClick();
  PlayTurnOrbChange(player, true);
  StopWatching();
  ShowMatchWithAids(*match);
  if (move.ended) ShowResultOf(*match);
}

// Back to the human's previous turn (UndoPoint), with no animation: the next
// turn's scan shows the position. Nothing when no human has played yet.
void TakeBack(Match* match, int seats) {
  std::optional<std::size_t> point = UndoPoint(*match, seats);
  if (!point) return;
  match->GoBackTo(*point);
  DropKeptClick();
  KeepAfterPly(*match);  // the kept match goes back too
  DropTimedAids();
  ShowMatchWithAids(*match);
}

// One turn: the scan's frame (with the legal cells marked for a human), then
// the pass or the move asked for.
void PlayTurn(Match* match, int seats) {
  if (!ComputerPlays(match->ToMove(), seats) && !match->MustPass()) {
    MarkLegalMoves(*match);
    PlaceBoardCursor(*match);
    SceneAids.cursor = BoardCursor();
  }
  ShowBoardFrame();
  if (match->MustPass()) {
    PlayPass(match);
    return;
  }
  Decision decision = AskForMove(*match, seats);
  ClearLegalMoves();
  SceneAids.cursor.reset();
  if (decision.kind == Decision::Kind::Move) PlayChosenMove(match, decision);
  if (decision.kind == Decision::Kind::Undo) TakeBack(match, seats);
  if (decision.kind == Decision::Kind::NewMatch) StartMatchLikeTheLast();
}

// Q is read at a turn's end, unless a menu has just asked for another screen.
bool QuitKeyHeld() {
  return !ScreenRequested() && IsKeyDown(KEY_Q) == 1;
}

}  // namespace

MatchEnd RunMatch(Match match, int seats) {
  LastMatchSeats = seats;
  DropKeptClick();
  ShowMatchWithAids(match);
  if (match.ToMove() == PLAYER_BLACK) PlayOpeningFade(seats);
  ShowBoardFrame();
  bool quit = false;
  while (!match.Ended() && !(quit = QuitKeyHeld()) && LoopMayGoOn()) PlayTurn(&match, seats);
  if (quit) {
    RequestScreen({Screen::Quit});
    return MatchEnd::QuitKey;
  }
  return ScreenRequested() ? MatchEnd::ScreenAsked : MatchEnd::ProgramClosing;
}
