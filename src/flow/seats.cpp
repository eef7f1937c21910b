/*
 * Settles who plays a side from the seat assignment alone, and searches the plies backwards with
 * that answer.
 */
#include "flow/seats.h"

#include "flow/screens.h"

bool ComputerPlays(int player, int seats) {
  return (seats == SEAT_HUMAN_BLACK && player == PLAYER_WHITE) ||
         (seats == SEAT_HUMAN_WHITE && player == PLAYER_BLACK);
}

std::optional<std::size_t> UndoPoint(const Match& match, int seats) {
  const std::vector<Ply>& plies = match.Plies();
  for (std::size_t kept = plies.size(); kept > 0; --kept) {
    const Ply& ply = plies[kept - 1];
    // With kept at 5 this tests ply 4; returning 4 drops it and all later plies.
    if (!ply.IsPass() && !ComputerPlays(ply.player, seats)) return kept - 1;
  }
  return std::nullopt;
}
