// The board scene drawn under every match-time frame: the position on show,
// its turn orb and its stone counts.
#pragma once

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

// The match's stones, its player to move on the orb, and its counts.
void ShowMatch(const Match& match);
// The stones alone; the orb and the counts stay as they are.
void ShowStones(const Board& stones);
// An empty board with black's orb and no counts, as before a match.
void ResetScene();

// Draws the whole scene into the current target.
void DrawBoardScene();
// Draws one count in digits at its place (both places when the counts are equal).
void DrawCount(int value);
// The green bar laid at alpha over the score bar.
void DrawBarHighlight(int alpha);
// One frame of the scene alone, presented without a wait.
void ShowBoardFrame();
