// For the end-to-end check of kept matches: reads a match in the notation
// (the kept match) and prints where the human playing black clicks next, in
// the 640 by 480 picture's pixels: "X Y" at the centre of black's first
// legal cell, "wait" while white is to move or a pass is due, "over" for an
// ended match, "none" for a file that is not a match; no file is a match
// before its first ply. Then the plies played so far.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "record/notation.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1]);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MatchRecord record;
  std::string problem;
  if (in.is_open() && !ParseRecord(text, &record, &problem)) {
    std::printf("none 0\n");
    return 0;
  }
  Match match = ReplayRecord(record);
  const std::size_t plies = match.Plies().size();
  if (match.Ended()) {
    std::printf("over %zu\n", plies);
  } else if (match.ToMove() != PLAYER_BLACK || match.MustPass()) {
    std::printf("wait %zu\n", plies);
  } else {
    // The board's cell boxes, 32 pixels wide, as the scene draws them.
    CellPlace cell = match.LegalMoves().front();
    int fromMiddle = cell.row < TURN_ROW ? TURN_ROW - cell.row : cell.row - TURN_ROW;
    std::printf("%d %d %zu\n", 144 + 40 * cell.row + 16,
                21 + 24 * fromMiddle + 48 * cell.column + 16, plies);
  }
  return 0;
}
