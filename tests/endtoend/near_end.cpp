// For the end-to-end check of finishing a match: writes a kept match, human
// black against the Classic computer, one ply from its end: black is to move
// and one of its moves ends the match. Prints where that move is clicked, in
// the 640 by 480 picture's pixels, "X Y".
//
//   near_end FILE IDENTITY
#include <cstdio>
#include <fstream>
#include <random>

#include "record/notation.h"

namespace {

// The move of black's that ends the match, if any.
bool EndingMove(const Match& match, CellPlace* ending) {
  if (match.Ended() || match.ToMove() != PLAYER_BLACK) return false;
  for (CellPlace cell : match.LegalMoves()) {
    Match after = match;
    after.Apply(Ply::Move(PLAYER_BLACK, cell.row, cell.column));
    if (after.Ended()) {
      *ending = cell;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !IsMatchId(argv[2])) return 2;
  for (unsigned seed = 1; seed < 10000; ++seed) {
    std::mt19937 draws(seed);
    Match match;
    CellPlace ending{};
    while (!match.Ended() && !EndingMove(match, &ending)) {
      if (match.MustPass()) {
        match.Apply(Ply::Pass(match.ToMove()));
        continue;
      }
      const auto& legal = match.LegalMoves();
      CellPlace cell = legal[draws() % legal.size()];
      match.Apply(Ply::Move(match.ToMove(), cell.row, cell.column));
    }
    if (match.Ended()) continue;
    MatchRecord record;
    record.date = "2026-12-18 09:00:00 UTC";
    record.id = argv[2];
    record.whiteIsComputer = true;
    record.plies = match.Plies();
    std::ofstream(argv[1]) << FormatRecord(record);
    // The board's cell boxes, 32 pixels wide, as the scene draws them.
    int fromMiddle = ending.row < TURN_ROW ? TURN_ROW - ending.row : ending.row - TURN_ROW;
    std::printf("%d %d\n", 144 + 40 * ending.row + 16,
                21 + 24 * fromMiddle + 48 * ending.column + 16);
    return 0;
  }
  return 1;
}
