// The board scene drawn under every match-time frame: the position on show,
// its turn orb, its stone counts and the aids laid over it.
#pragma once

#include <optional>
#include <vector>

#include "board/board.h"

class Match;

struct ScreenPoint {
  int x;
  int y;
};

// The side of the square box a stone is drawn in.
enum { STONE_BOX = 32 };

// Top-left corner of a cell's stone box: each Board row is a vertical file.
ScreenPoint CellOrigin(int row, int column);

// What the scene shows: set by the match loop, drawn by every frame. The orb
// (and the stone under it on the centre) is that of OrbPlayer, whatever the
// stones' centre holds; the score display shows the two counts.
extern Board SceneStones;
extern int OrbPlayer;
extern double ShownBlackCount;
extern double ShownWhiteCount;

// Whether the match could be saved, told for a moment when that changes.
enum class SavingNotice { None, Failing, WorksAgain };

// The aids laid over the board, as the match loop sets them; none unless it
// does. The hint, the pass notice and the saving notice show until their end
// on the kit's clock (GetNowMilliseconds) and are dropped then.
struct BoardAids {
  std::vector<CellPlace> legalMoves;  // the cells the human to move may play
  std::optional<CellPlace> lastMove;  // the stone played last
  std::optional<CellPlace> hint;      // the move suggested, until hintEndMs
  int hintEndMs = 0;
  int passedPlayer = 0;  // the player whose pass is named, until noticeEndMs; 0 for none
  int noticeEndMs = 0;
  SavingNotice saving = SavingNotice::None;  // until savingEndMs
  int savingEndMs = 0;
  std::optional<CellPlace> cursor;  // the keyboard's cursor, in a human's turn
  bool keysShown = false;           // the list of keys (F1 or ?) over the board
};
extern BoardAids SceneAids;

// The match's stones, its player to move on the orb, and its counts.
void ShowMatch(const Match& match);
// The stones alone; the orb and the counts stay as they are.
void ShowStones(const Board& stones);
// An empty board with black's orb, no counts and no aids, as before a match.
void ResetScene();

// Draws the whole scene into the current target.
void DrawBoardScene();
// The list of keys, over the middle of the screen.
void DrawKeysOverlay();
// Draws one count in digits at its place (both places when the counts are equal).
void DrawCount(int value);
// The green bar laid at alpha over the score bar.
void DrawBarHighlight(int alpha);
// One frame of the scene alone, presented without a wait.
void ShowBoardFrame();

// Milliseconds until the first of the hint and the notices on show ends;
// WAIT_NO_LIMIT when none shows.
int MsUntilAnAidEnds();
// Drops the hint and the notices once their end has come; true when one
// was on show until now.
bool DropEndedAids();
