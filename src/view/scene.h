// The board scene drawn under every match-time frame, and the stone counters.
#pragma once

struct ScreenPoint {
  int x;
  int y;
};

// The side of the square box a stone is drawn in.
enum { STONE_BOX = 32 };

// Top-left corner of a cell's stone box: each Board row is a vertical file.
ScreenPoint CellOrigin(int row, int column);

// Stones outside the centre, as counted by the latest DrawBoardScene.
extern int BlackCount;
extern int WhiteCount;
// The counts that the score bar and digits showed in the latest scene.
extern double ShownBlackCount;
extern double ShownWhiteCount;
// 1 while PlayMove runs: the score display keeps its values from before the move.
extern int MoveInProgress;

// Every counter above at zero and no move in progress, as before a match.
void ResetStoneCounters();

// Draws the whole scene into the current target and recounts the stones.
void DrawBoardScene();
// Draws one count in digits at its place (both places when the counts are equal).
void DrawCount(int value);
// The green bar laid at alpha over the score bar.
void DrawBarHighlight(int alpha);
// One frame of the scene alone, presented without a wait.
void ShowBoardFrame();
