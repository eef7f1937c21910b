// The computer's choice: corners by their fixed order, the weighted draw and
// the put-back of corner neighbours. The odds are checked exactly by scripting
// the random draws.
#include <string>
#include <vector>

#include "game_fixture.h"
#include "loop/loop.h"
#include "players/classic_player.h"
#include "players/computer_player.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Most tests go through ChooseAmong, which hands made-up lists of legal cells straight to the
// classic choice. Two call DecideComputerMove on the real match instead, to cover the way from the
// board to the decision.
class ComputerPlayerTest : public GameTest {
 protected:
  // Classic's choice among exactly these legal cells, drawing with the kit's
  // random generator as the game does: the cell chosen, none when broken off.
  static Cells ChooseAmong(const Cells& legal) {
    // Keeps the order of the given cells, which matters because a drawn number counts through the
    // places in that order.
    std::vector<CellPlace> places;
    for (const auto& [row, column] : legal) places.push_back({row, column});
    std::optional<CellPlace> chosen = ChooseClassicCell(places, RandomUpTo, LoopMayGoOn);
    // An empty list cannot be mistaken for a move, as a chosen cell gives a list of exactly one.
    if (!chosen) return {};
    return {{chosen->row, chosen->column}};
  }

  static std::string Describe(const Cells& cells) {
    std::string text;
    for (const auto& [row, column] : cells)
      text += "(" + std::to_string(row) + "," + std::to_string(column) + ") ";
    return text;
  }
};

// The six corners, named by row and then column: C48 is row 4, column 8.
const std::pair<int, int> C00{0, 0}, C04{0, 4}, C40{4, 0}, C48{4, 8}, C80{8, 0}, C84{8, 4};

struct CornerCase {
  Cells legal;
  std::pair<int, int> played;
};

TEST_F(ComputerPlayerTest, LegalCornerIsTakenByTheFixedOrderWithoutADraw) {
  // With all six corners legal C84 wins. The smaller cases fix C80 before C04 and C48, C40 before
  // C04, and C48 before C00, whatever the order in the list.
  const CornerCase cases[] = {
      {{C04, C80}, C80},
      {{C00, {0, 1}, {0, 2}, {3, 3}}, C00},
      {{C00, C04, C40, C48, C80, C84, {0, 2}}, C84},
      {{C04, C40, {1, 5}}, C40},
      {{C00, C48}, C48},
      {{C48, C80}, C80},
      {{C04}, C04},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE("legal " + Describe(c.legal));
    Restart();

    EXPECT_EQ(ChooseAmong(c.legal), Cells{c.played});
    // A corner is taken without asking for a random number, so no bound may have been recorded.
    EXPECT_TRUE(testkit::RandomBounds().empty());
  }
}

TEST_F(ComputerPlayerTest, EachOfTheNineOpeningMovesHasOnePlace) {
  // In the order the sweep finds them: rows first, then columns.
  const Cells opening = {{2, 3}, {2, 4}, {3, 2}, {3, 5}, {4, 2}, {5, 2}, {5, 5}, {6, 3}, {6, 4}};
  // One bound of 9 and a different cell for each draw from 1 to 9 mean that every opening move has
  // a chance of exactly one in nine. Draws count from 1, hence the place - 1 below.
  for (int place = 1; place <= 9; ++place) {
    SCOPED_TRACE("draw " + std::to_string(place));
    Restart();
    testkit::QueueRandom({place});

    Decision decision = DecideComputerMove(Match());

    EXPECT_EQ(decision.kind, Decision::Kind::Move);
    EXPECT_EQ(std::make_pair(decision.row, decision.column), opening[place - 1]);
    EXPECT_EQ(testkit::RandomBounds(), std::vector<int>{9});
  }
}

struct DrawCase {
  const char* name;
  Cells legal;
  std::vector<int> draws;  // every one of them is used
  std::pair<int, int> played;
  int places;  // the bound of every draw
};

// Builds long runs of draws: Repeat(1, 30, {2}) is thirty 1s followed by a 2, 31 draws in all.
std::vector<int> Repeat(int value, int times, std::vector<int> then = {}) {
  std::vector<int> values(times, value);
  values.insert(values.end(), then.begin(), then.end());
  return values;
}

TEST_F(ComputerPlayerTest, DrawnPlaceDecidesTheMove) {
  // The list numbers are 10 * row + column + 1, so (0,2) is 3 and (7,5) is 76. A midpoint fills
  // four places and a plain cell one, which makes the bound here 4 + 1 = 5.
  const Cells midpointAndPlain = {{0, 2}, {3, 3}};   // list 3, 3, 3, 3, 34
  const Cells twoNeighbours = {{1, 1}, {7, 5}};      // list 12, 76
  // A drawn corner neighbour goes back up to 30 times while another kind of cell is there. Draws
  // of 0 do not count: in the case with 29 ones and then 0, 0, 1, 0, 1, the thirtieth 1 is still
  // put back and the last one is taken.
  const Cells neighbourAndPlain = {{1, 1}, {3, 3}};  // list 12, 34
  const DrawCase cases[] = {
      {"midpoint, first of its four places", midpointAndPlain, {1}, {0, 2}, 5},
      {"midpoint, last of its four places", midpointAndPlain, {4}, {0, 2}, 5},
      {"plain cell after the midpoint's places", midpointAndPlain, {5}, {3, 3}, 5},
      {"draws of 0 are drawn again", midpointAndPlain, {0, 0, 5}, {3, 3}, 5},
      {"only corner neighbours: none put back", twoNeighbours, {1}, {1, 1}, 2},
      {"only corner neighbours: second place", twoNeighbours, {2}, {7, 5}, 2},
      {"plain cell taken at once", neighbourAndPlain, {2}, {3, 3}, 2},
      {"neighbour put back 30 times, then the plain cell",
       neighbourAndPlain,
       Repeat(1, 30, {2}),
       {3, 3},
       2},
      {"31st draw of the neighbour is taken", neighbourAndPlain, Repeat(1, 31), {1, 1}, 2},
      {"draws of 0 count no put-back",
       neighbourAndPlain,
       Repeat(1, 29, {0, 0, 1, 0, 1}),
       {1, 1},
       2},
      {"lone corner neighbour after the first draw not 0", {{1, 1}}, {0, 0, 1}, {1, 1}, 1},
      {"lone midpoint", {{0, 2}}, {0, 3}, {0, 2}, 4},
      {"lone plain cell", {{3, 3}}, {1}, {3, 3}, 1},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    testkit::QueueRandom(c.draws);

    EXPECT_EQ(ChooseAmong(c.legal), Cells{c.played});
    // One recorded bound for each queued draw shows that all were used and no more were asked for.
    // The bound stays the same throughout, so putting a cell back does not shrink the list.
    EXPECT_EQ(testkit::RandomBounds(), std::vector<int>(c.draws.size(), c.places));
  }
}

TEST_F(ComputerPlayerTest, PutBackLimitStartsAfreshWithEveryDecision) {
  // There is no restart between the rounds: a count of put-backs carried over would make the
  // second decision take the neighbour at its first draw. The recorded bounds do add up, to 31 and
  // then 62.
  for (int decision = 0; decision < 2; ++decision) {
    SCOPED_TRACE("decision " + std::to_string(decision));
    testkit::QueueRandom(Repeat(1, 30, {2}));

    EXPECT_EQ(ChooseAmong({{1, 1}, {3, 3}}), (Cells{{3, 3}}));
    EXPECT_EQ(testkit::RandomBounds().size(), 31u * (decision + 1));
  }
}

TEST_F(ComputerPlayerTest, ClosingWindowStopsTheDrawsWithoutAMove) {
  // Enough draws to reach a decision, so stopping after two can only come from the closed window.
  testkit::QueueRandom(Repeat(1, 31));
  // Closed after the second draw, before the third.
  testkit::OnProcessMessage([](long) {
    if (testkit::RandomBounds().size() == 2) testkit::CloseWindow();
  });

  EXPECT_EQ(ChooseAmong({{1, 1}, {3, 3}}), Cells{});

  EXPECT_EQ(testkit::RandomBounds().size(), 2u);
  EXPECT_EQ(testkit::FrameCount(), 0);
}

TEST_F(ComputerPlayerTest, ClassicBrokenOffIsNoMove) {
  testkit::CloseWindow();

  // The window is already closed, so the choice ends before its first draw and is reported as
  // broken off, not as a move.
  EXPECT_EQ(DecideComputerMove(Match()).kind, Decision::Kind::BrokenOff);
  EXPECT_TRUE(testkit::RandomBounds().empty());
}

}  // namespace
