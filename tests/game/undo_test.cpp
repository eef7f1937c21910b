// Undo: how far back it takes a match for each seating.
#include <optional>
#include <string>
#include <vector>

#include "flow/seats.h"
#include "game_fixture.h"

namespace {

class UndoTest : public GameTest {
 protected:
  // The match from the position set up after this many plies, each the
  // first legal cell of the player to move, or a pass when one is due.
  Match After(int plies) const {
    Match match = MatchFrom();
    for (int k = 0; k < plies; ++k) {
      Ply ply = match.MustPass() ? Ply::Pass(match.ToMove())
                                 : Ply::Move(match.ToMove(), match.LegalMoves().front().row,
                                             match.LegalMoves().front().column);
      EXPECT_TRUE(match.Apply(ply).has_value()) << "ply " << k;
    }
    return match;
  }
};

std::string Named(std::optional<std::size_t> kept) {
  return kept ? "keep " + std::to_string(*kept) : "nothing to undo";
}

TEST_F(UndoTest, GoesBackToBeforeTheLatestStoneAHumanPlayed) {
  const struct {
    const char* name;
    bool blackMustPass;  // the position where black passes, white plays (0,2), black passes
    int plies;
    int seats;
    const char* undo;
  } cases[] = {
      {"two players, nothing played", false, 0, SEAT_HUMANS, "nothing to undo"},
      {"two players, one move", false, 1, SEAT_HUMANS, "keep 0"},
      {"two players, one ply back", false, 2, SEAT_HUMANS, "keep 1"},
      {"the computer's reply and the human's move", false, 2, SEAT_HUMAN_BLACK, "keep 0"},
      {"the human's move while the computer thinks", false, 1, SEAT_HUMAN_BLACK, "keep 0"},
      {"two turns of the human", false, 4, SEAT_HUMAN_BLACK, "keep 2"},
      {"the computer opened and the human has not played", false, 1, SEAT_HUMAN_WHITE,
       "nothing to undo"},
      {"human white after the computer's opening", false, 3, SEAT_HUMAN_WHITE, "keep 1"},
      {"passes are passed over, two players", true, 3, SEAT_HUMANS, "keep 1"},
      {"the human's pass is no turn to go back to", true, 3, SEAT_HUMAN_BLACK, "nothing to undo"},
      {"the computer's passes go with the human's move", true, 3, SEAT_HUMAN_WHITE, "keep 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.blackMustPass) {
      EmptyHexagon();
      Put({{0, 0}}, CELL_WHITE);
      Put({{0, 1}}, CELL_BLACK);
    }
    EXPECT_EQ(Named(UndoPoint(After(c.plies), c.seats)), c.undo);
  }
}

}  // namespace
