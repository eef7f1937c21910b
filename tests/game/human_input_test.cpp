// A human's clicks and keys: the hexagonal hit regions, held buttons, the
// right button that asks for the pause menu, and the keys of a turn.
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

using Kind = Decision::Kind;

// Each test starts from the position GameTest sets up, feeds the kit a mouse state or a key, takes
// one look with PollHumanMove and compares the decision as text. A press counts only when its
// button is absent from HumanPreviousButtons, which every look updates. Tests that look more than
// once therefore depend on the order of their looks, and the hit region tests skip all this by
// asking CellAtPoint directly.
class HumanInputTest : public GameTest {
 protected:
  // A fresh left press at (x, y), then one look.
  static Decision ClickAt(int x, int y, const Match& match) {
    testkit::SetMouse(x, y);
    testkit::Tap(MOUSE_LEFT);
    // The tap reads as a new press only while HumanPreviousButtons lacks the left button, so a
    // caller that clicks repeatedly clears it first.
    return PollHumanMove(match);
  }

  static Decision ClickCell(int row, int column, const Match& match) {
    ScreenPoint centre = CellCentre(row, column);
    return ClickAt(centre.x, centre.y, match);
  }

  static std::string Text(const Decision& decision) {
    // Move is the one kind that leaves the switch, because its text needs the cell and the menu
    // flag. A new kind without a case here would also drop out and read as a move.
    switch (decision.kind) {
      case Kind::Waiting:
        return "waiting";
      case Kind::OpenMenu:
        return "menu";
      case Kind::BrokenOff:
        return "broken off";
      case Kind::Undo:
        return "undo";
      case Kind::Hint:
        return "hint";
      case Kind::NewMatch:
        return "new match";
      case Kind::Move:
        break;
    }
    return "move (" + std::to_string(decision.row) + ", " + std::to_string(decision.column) + ")" +
           (decision.menuAfterMove ? " then menu" : "");
  }

  static std::string Cell(int row, int column) {
    // Only the row is tested, so a table entry of NONE and an empty result from CellAtPoint give
    // the same text and can be compared.
    if (row < 0) return "none";
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
  }

  static std::string CellAt(int x, int y) {
    std::optional<CellPlace> cell = CellAtPoint(x, y);
    return cell ? Cell(cell->row, cell->column) : "none";
  }
};

constexpr int NONE = -1;

struct HitCase {
  int x, y;
  int row, column;  // NONE: the click lies in no cell's region
  const char* where;
};

// The points are written out rather than computed, so they check the geometry independently of
// RegionOf. Cell (0, 0) has its box at (144, 117): the inner part spans x 147 to 172 and y 112 to
// 151, the left side part x 141 to 146 and y 120 to 145. Regions of neighbouring rows leave a gap
// of two pixels, x 179 and 180, and those within a row a gap of eight, y 152 to 159.
const HitCase HIT_CASES[] = {
    {147, 112, 0, 0, "inner part, top-left corner"},
    {172, 151, 0, 0, "inner part, bottom-right corner"},
    {147, 111, NONE, NONE, "just above the inner part"},
    {146, 119, NONE, NONE, "left side band, just above the side part"},
    {146, 120, 0, 0, "left side part, top-right corner"},
    {141, 145, 0, 0, "left side part, bottom-left corner"},
    {141, 146, NONE, NONE, "just below the left side part"},
    {178, 120, 0, 0, "right side part, top-right corner"},
    {178, 146, NONE, NONE, "just below the right side part"},
    {140, 130, NONE, NONE, "left of the board"},
    {179, 130, NONE, NONE, "between rows 0 and 1"},
    {180, 100, NONE, NONE, "between rows 0 and 1"},
    {181, 96, 1, 0, "row 1, left side part, top-left corner"},
    {187, 127, 1, 0, "row 1, inner part, bottom-left corner"},
    {186, 122, NONE, NONE, "row 1, left side band, below the side part"},
    {160, 152, NONE, NONE, "between cells (0,0) and (0,1)"},
    {160, 159, NONE, NONE, "between cells (0,0) and (0,1)"},
    {160, 160, 0, 1, "top of cell (0,1)"},
    {320, 230, NONE, NONE, "the turn orb on the centre cell"},
    {307, 16, 4, 0, "top of the middle row"},
    {338, 433, 4, 8, "last cell of the middle row, right side part"},
    {332, 439, 4, 8, "last cell of the middle row, bottom of the inner part"},
    {332, 440, NONE, NONE, "below the middle row"},
    {498, 145, 8, 0, "last row, right side part, bottom-right corner"},
    {499, 130, NONE, NONE, "right of the board"},
    {467, 343, 8, 4, "last row, bottom of the inner part"},
    {467, 344, NONE, NONE, "below the last row"},
};

TEST_F(HumanInputTest, ClickFindsTheCellWhoseRegionHoldsIt) {
  for (const HitCase& c : HIT_CASES) {
    SCOPED_TRACE(std::string(c.where) + " (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                 ")");
    EXPECT_EQ(CellAt(c.x, c.y), Cell(c.row, c.column));
  }
}

// The hit region of a cell, from the board's geometry: an inner part 26 by
// 40 pixels and two side parts 6 by 26, around the 32 by 32 cell box at (X, Y).
struct Box {
  int x1, y1, x2, y2;  // inclusive
  // Both ends count, so a part from x + 3 to x + 28 is 26 pixels wide.
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
std::vector<Box> RegionOf(int row, int column) {
  // A row runs down the screen: each next row lies 40 pixels to the right, each next column 48
  // lower. Every step away from the middle row 4 starts 24 lower, half a cell. Cell (8, 4) gives x
  // = 144 + 320 = 464 and y = 21 + 96 + 192 = 309, so its inner part ends at y 343.
  int x = 144 + 40 * row, y = 21 + 24 * (row < 4 ? 4 - row : row - 4) + 48 * column;
  return {{x + 3, y - 5, x + 28, y + 34},
          {x - 3, y + 3, x + 2, y + 28},
          {x + 29, y + 3, x + 34, y + 28}};
}

// Every edge of every part of every cell's region, one pixel inside and one
// outside: the cell whose region holds the point, or none.
TEST_F(HumanInputTest, EveryEdgeOfEveryCellsRegion) {
  // The expected answer comes from a search of all cells, since a pixel outside one part may lie
  // in another. Left of the inner part of (0, 0), the point (146, 131) is still in that cell's
  // left side part. Regions never overlap, so the search order does not matter. The centre cell is
  // left out and its points expect none.
  auto cellAt = [](int x, int y) {
    for (int row = 0; row < BOARD_SIZE; ++row)
      for (int column = 0; column < RowLength(row); ++column)
        for (const Box& part : RegionOf(row, column))
          if (part.Holds(x, y) && !(row == TURN_ROW && column == TURN_COLUMN))
            return Cell(row, column);
    return Cell(NONE, NONE);
  };
  for (int row = 0; row < BOARD_SIZE; ++row) {
    for (int column = 0; column < RowLength(row); ++column) {
      for (const Box& part : RegionOf(row, column)) {
        int midX = (part.x1 + part.x2) / 2, midY = (part.y1 + part.y2) / 2;
        // Each edge is probed at the middle of its side, first on the last pixel inside and then
        // one pixel beyond.
        const ScreenPoint points[] = {{part.x1, midY},     {part.x1 - 1, midY}, {part.x2, midY},
                                      {part.x2 + 1, midY}, {midX, part.y1},     {midX, part.y1 - 1},
                                      {midX, part.y2},     {midX, part.y2 + 1}};
        for (const ScreenPoint& point : points) {
          SCOPED_TRACE("(" + std::to_string(point.x) + ", " + std::to_string(point.y) +
                       ") by cell (" + std::to_string(row) + ", " + std::to_string(column) + ")");
          EXPECT_EQ(CellAt(point.x, point.y), cellAt(point.x, point.y));
        }
      }
    }
  }
}

TEST_F(HumanInputTest, OnlyALegalCellOfTheSideToMoveIsChosen) {
  const Match blackToMove = MatchFrom(PLAYER_BLACK);
  const Match whiteToMove = MatchFrom(PLAYER_WHITE);
  struct Case {
    const char* name;
    // A reference, so both matches must outlive the table.
    const Match& match;
    int row, column;
    const char* decision;
  };
  const Case cases[] = {
      {"a black stone", blackToMove, 3, 3, "waiting"},
      {"a white stone", blackToMove, 3, 4, "waiting"},
      {"an empty cell that turns nothing", blackToMove, 0, 0, "waiting"},
      {"a cell legal for black", blackToMove, 2, 3, "move (2, 3)"},
      {"a cell of black's with white to move", whiteToMove, 2, 4, "waiting"},
      {"a cell legal for white", whiteToMove, 2, 2, "move (2, 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The look of the case before recorded the left button as down; without this reset the next
    // tap would count as held and every later case would read "waiting".
    HumanPreviousButtons = 0;
    // Checks the table against the rules first, so that "waiting" stands for an illegal cell and
    // not for a missed click.
    ASSERT_EQ(c.match.IsLegal(c.row, c.column), std::string(c.decision) != "waiting");

    EXPECT_EQ(Text(ClickCell(c.row, c.column, c.match)), c.decision);
  }
  // A player only decides: nothing is drawn, sounded or played.
  EXPECT_EQ(testkit::FrameCount(), 0);
  EXPECT_TRUE(testkit::SoundsPlayed().empty());
}

TEST_F(HumanInputTest, HeldLeftButtonChoosesOnceUntilReleased) {
  const Match match = MatchFrom();
  ScreenPoint first = CellCentre(2, 3);
  ScreenPoint second = CellCentre(6, 4);
  // If this cell were illegal, the "waiting" looks below would prove nothing about the held
  // button.
  ASSERT_TRUE(match.IsLegal(6, 4));

  testkit::SetMouse(first.x, first.y);
  testkit::HoldButtons(MOUSE_LEFT);
  EXPECT_EQ(Text(PollHumanMove(match)), "move (2, 3)");

  testkit::SetMouse(second.x, second.y);
  for (int look = 0; look < 3; ++look) EXPECT_EQ(Text(PollHumanMove(match)), "waiting");

  testkit::HoldButtons(0);
  // This look with the button up is what clears the stored state; without it the next hold would
  // not be a new press.
  EXPECT_EQ(Text(PollHumanMove(match)), "waiting");
  testkit::HoldButtons(MOUSE_LEFT);
  EXPECT_EQ(Text(PollHumanMove(match)), "move (6, 4)");
}

TEST_F(HumanInputTest, ButtonHeldFromThePreviousTurnIsNoClick) {
  HumanPreviousButtons = MOUSE_LEFT;  // the click that played the last move
  ScreenPoint centre = CellCentre(2, 3);
  testkit::SetMouse(centre.x, centre.y);
  testkit::HoldButtons(MOUSE_LEFT);

  // The pointer is on a legal cell, so only the stored button can explain the refusal.
  EXPECT_EQ(Text(PollHumanMove(MatchFrom())), "waiting");
}

TEST_F(HumanInputTest, RightClickAsksForThePauseMenuOnce) {
  const Match match = MatchFrom();
  // The pointer rests on a cell black may play, which shows that the right button alone plays
  // nothing.
  ScreenPoint legal = CellCentre(2, 3);
  testkit::SetMouse(legal.x, legal.y);
  testkit::HoldButtons(MOUSE_RIGHT);

  EXPECT_EQ(Text(PollHumanMove(match)), "menu");
  EXPECT_EQ(HumanPreviousButtons, MOUSE_RIGHT);
  EXPECT_EQ(Text(PollHumanMove(match)), "waiting");  // still held: no second menu
}

TEST_F(HumanInputTest, BothButtonsPressedTogetherChooseTheMoveThenTheMenu) {
  ScreenPoint centre = CellCentre(2, 3);
  testkit::SetMouse(centre.x, centre.y);
  testkit::HoldButtons(MOUSE_LEFT | MOUSE_RIGHT);

  // One look must report both wishes: it records both buttons as down, so a later look would no
  // longer see the right one as pressed.
  EXPECT_EQ(Text(PollHumanMove(MatchFrom())), "move (2, 3) then menu");
  EXPECT_EQ(HumanPreviousButtons, MOUSE_LEFT | MOUSE_RIGHT);
}

// Keys ask; they never play. Letters need their modifiers as the manual
// gives them: Ctrl+H is no hint, Z alone no undo.
TEST_F(HumanInputTest, KeysOfATurnAskForTheMenuAnUndoAHintOrANewMatch) {
  // Each key is tried twice, through PollHumanMove on the human's turn and through
  // WatchKeysWhileThinking. Plain Escape and H give a decision only on the turn, while undo and
  // new match work in both.
  const struct {
    int key, modifiers;
    const char* onTurn;
    const char* whileThinking;
  } cases[] = {
      {KEY_ESCAPE, 0, "menu", "waiting"},
      {KEY_Z, KEYMOD_CTRL, "undo", "undo"},
      {KEY_Z, KEYMOD_CTRL | KEYMOD_SHIFT, "undo", "undo"},
      {KEY_U, 0, "undo", "undo"},
      {KEY_H, 0, "hint", "waiting"},
      {KEY_N, KEYMOD_CTRL, "new match", "new match"},
      {KEY_Z, 0, "waiting", "waiting"},
      {KEY_N, 0, "waiting", "waiting"},
      {KEY_H, KEYMOD_CTRL, "waiting", "waiting"},
      {KEY_ESCAPE, KEYMOD_CTRL, "waiting", "waiting"},
      {KEY_SPACE, 0, "waiting", "waiting"},
  };
  const Match match = MatchFrom();
  for (const auto& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " modifiers " + std::to_string(c.modifiers));
    testkit::PressKey(c.key, c.modifiers);
    EXPECT_EQ(Text(PollHumanMove(match)), c.onTurn);
    // The look above has taken the key, so it is pressed again for the second reader.
    testkit::PressKey(c.key, c.modifiers);
    EXPECT_EQ(Text(WatchKeysWhileThinking()), c.whileThinking);
    // Holds for keys that decide nothing as well; one left in the queue would spill into the next
    // case.
    EXPECT_EQ(TakeKeyPress(nullptr), 0);  // each key is taken once
  }
  // Keys that mean nothing are passed over for one that does.
  testkit::PressKey(KEY_SPACE);
  // Both keys are queued before a single look, which has to get past the space to reach the hint.
  testkit::PressKey(KEY_H);
  EXPECT_EQ(Text(PollHumanMove(match)), "hint");
}

}  // namespace
