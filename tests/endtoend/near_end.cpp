// For the end-to-end check of finishing a match: writes a kept match, human
// black against the Classic computer, one ply from its end: black is to move
// and one of its moves ends the match. Prints where that move is clicked, in
// the 640 by 480 picture's pixels, "X Y".
//
//   near_end FILE IDENTITY
#include <cstdio>
#include <fstream>

#include "../record/record_fixtures.h"
#include "record/notation.h"

int main(int argc, char** argv) {
  if (argc != 3 || !IsMatchId(argv[2])) return 2;
  // A played-out match whose last ply is a move of black's: the match one
  // ply short of it is black's to end.
  for (unsigned seed = 1; seed < 10000; ++seed) {
    const Match whole = PlayedOut(seed);
    const Ply last = whole.Plies().back();
    if (last.IsPass() || last.player != PLAYER_BLACK) continue;
    MatchRecord record =
        RecordOf(PlayedOut(seed, whole.Plies().size() - 1), false, true, ComputerLevel::Classic, 0);
    record.id = argv[2];
    std::ofstream(argv[1]) << FormatRecord(record);
    // The board's cell boxes, 32 pixels wide, as the scene draws them.
    int fromMiddle = last.row < TURN_ROW ? TURN_ROW - last.row : last.row - TURN_ROW;
    std::printf("%d %d\n", 144 + 40 * last.row + 16, 21 + 24 * fromMiddle + 48 * last.column + 16);
    return 0;
  }
  return 1;
}
