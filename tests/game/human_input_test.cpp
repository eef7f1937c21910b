// A human's clicks: the hexagonal hit regions, held buttons, and the right
// button that opens the pause menu.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/rules.h"
#include "game_fixture.h"

namespace {

class HumanInputTest : public GameTest {
 protected:
  // A fresh left press at (x, y), then one poll.
  static int ClickAt(int x, int y, int player) {
    testkit::SetMouse(x, y);
    testkit::Tap(MOUSE_LEFT);
    return PollHumanMove(player);
  }

  static int ClickCell(int row, int column, int player) {
    ScreenPoint centre = CellCentre(row, column);
    return ClickAt(centre.x, centre.y, player);
  }

  // The cells other than the centre that hold a black stone.
  static std::vector<std::pair<int, int>> BlackStones() {
    std::vector<std::pair<int, int>> found;
    for (int row = 0; row < BOARD_SIZE; ++row)
      for (int column = 0; column < RowLength(row); ++column)
        if (Cell(row, column) == CELL_BLACK && (row != TURN_ROW || column != TURN_COLUMN))
          found.push_back({row, column});
    return found;
  }
};

constexpr int NONE = -1;

struct HitCase {
  int x, y;
  int row, column;  // NONE: the click lies in no cell's region
  const char* where;
};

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
    Restart();
    EmptyHexagon();
    FillHexagon(CELL_LEGAL);

    int result = ClickAt(c.x, c.y, PLAYER_BLACK);

    if (c.row == NONE) {
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(BlackStones().empty());
      EXPECT_EQ(CountCells(CELL_LEGAL), 60);
    } else {
      EXPECT_EQ(result, 1);
      std::vector<std::pair<int, int>> expected = {{c.row, c.column}};
      EXPECT_EQ(BlackStones(), expected);
    }
  }
}

// The hit region of a cell, from the board's geometry: an inner part 26 by
// 40 pixels and two side parts 6 by 26, around the 32 by 32 cell box at (X, Y).
struct Box {
  int x1, y1, x2, y2;  // inclusive
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
std::vector<Box> RegionOf(int row, int column) {
  int x = 144 + 40 * row, y = 21 + 24 * (row < 4 ? 4 - row : row - 4) + 48 * column;
  return {{x + 3, y - 5, x + 28, y + 34},
          {x - 3, y + 3, x + 2, y + 28},
          {x + 29, y + 3, x + 34, y + 28}};
}

// Every edge of every part of every cell's region, one pixel inside and one
// outside, played with every cell marked: the cell whose region holds the
// click is played, or none.
TEST_F(HumanInputTest, EveryEdgeOfEveryCellsRegion) {
  testkit::SetRecording(false);
  auto cellAt = [](int x, int y) -> std::pair<int, int> {
    for (int row = 0; row < BOARD_SIZE; ++row)
      for (int column = 0; column < RowLength(row); ++column)
        for (const Box& part : RegionOf(row, column))
          if (part.Holds(x, y) && !(row == TURN_ROW && column == TURN_COLUMN)) return {row, column};
    return {NONE, NONE};
  };
  for (int row = 0; row < BOARD_SIZE; ++row) {
    for (int column = 0; column < RowLength(row); ++column) {
      for (const Box& part : RegionOf(row, column)) {
        int midX = (part.x1 + part.x2) / 2, midY = (part.y1 + part.y2) / 2;
        const ScreenPoint points[] = {{part.x1, midY},     {part.x1 - 1, midY}, {part.x2, midY},
                                      {part.x2 + 1, midY}, {midX, part.y1},     {midX, part.y1 - 1},
                                      {midX, part.y2},     {midX, part.y2 + 1}};
        for (const ScreenPoint& point : points) {
          SCOPED_TRACE("(" + std::to_string(point.x) + ", " + std::to_string(point.y) +
                       ") by cell (" + std::to_string(row) + ", " + std::to_string(column) + ")");
          EmptyHexagon();
          FillHexagon(CELL_LEGAL);
          HumanPreviousButtons = 0;
          auto expected = cellAt(point.x, point.y);

          int result = ClickAt(point.x, point.y, PLAYER_BLACK);

          std::vector<std::pair<int, int>> played = BlackStones();
          if (expected.first == NONE) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(played.empty());
          } else {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(played, (std::vector<std::pair<int, int>>{expected}));
          }
        }
      }
    }
  }
}

TEST_F(HumanInputTest, OnlyMarkedCellsArePlayed) {
  ASSERT_EQ(ScanLegalMoves(PLAYER_BLACK), 9);
  std::array<std::int32_t, BOARD_SLOTS> before;
  std::copy(Board, Board + BOARD_SLOTS, before.begin());

  // A black stone, a white stone, an empty cell without a mark.
  for (auto [row, column] : CellList{{3, 3}, {3, 4}, {0, 0}}) {
    SCOPED_TRACE("cell (" + std::to_string(row) + ", " + std::to_string(column) + ")");
    EXPECT_EQ(ClickCell(row, column, PLAYER_BLACK), 0);
    PollHumanMove(PLAYER_BLACK);  // the release
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Board));
  }
  EXPECT_TRUE(testkit::SoundsPlayed().empty());
  EXPECT_EQ(testkit::FrameCount(), 1);  // the scan's own frame only

  EXPECT_EQ(ClickCell(2, 3, PLAYER_BLACK), 1);
  EXPECT_EQ(Cell(2, 3), CELL_BLACK);
  EXPECT_EQ(Cell(3, 4), CELL_BLACK);  // the white stone it encloses
  EXPECT_EQ(testkit::SoundsPlayed(), std::vector<std::string>{"sound/reverse.eff background"});
}

TEST_F(HumanInputTest, MovePlaysForThePlayerGiven) {
  Cell(TURN_ROW, TURN_COLUMN) = PLAYER_WHITE;
  ASSERT_GT(ScanLegalMoves(PLAYER_WHITE), 0);
  int row = -1, column = -1;
  for (int slot = 0; slot < BOARD_SLOTS && row < 0; ++slot)
    if (Board[slot] == CELL_LEGAL) row = slot / BOARD_SIZE, column = slot % BOARD_SIZE;
  int whiteBefore = CountCells(CELL_WHITE);

  EXPECT_EQ(ClickCell(row, column, PLAYER_WHITE), 1);

  EXPECT_EQ(Cell(row, column), CELL_WHITE);
  EXPECT_GE(CountCells(CELL_WHITE), whiteBefore + 2);  // the stone and at least one turned
  EXPECT_EQ(StretchedDraw(testkit::FrameAt(1), "image/white.img").x2 -
                StretchedDraw(testkit::FrameAt(1), "image/white.img").x1,
            326);  // the dropping stone's first frame
}

TEST_F(HumanInputTest, HeldLeftButtonPlaysOnceUntilReleased) {
  EmptyHexagon();
  FillHexagon(CELL_LEGAL);
  ScreenPoint first = CellCentre(0, 0);
  ScreenPoint second = CellCentre(8, 4);

  testkit::SetMouse(first.x, first.y);
  testkit::HoldButtons(MOUSE_LEFT);
  EXPECT_EQ(PollHumanMove(PLAYER_BLACK), 1);

  testkit::SetMouse(second.x, second.y);
  for (int poll = 0; poll < 3; ++poll) EXPECT_EQ(PollHumanMove(PLAYER_BLACK), 0);
  EXPECT_EQ(Cell(8, 4), CELL_LEGAL);

  testkit::HoldButtons(0);
  EXPECT_EQ(PollHumanMove(PLAYER_BLACK), 0);
  testkit::HoldButtons(MOUSE_LEFT);
  EXPECT_EQ(PollHumanMove(PLAYER_BLACK), 1);
  EXPECT_EQ(Cell(8, 4), CELL_BLACK);
}

TEST_F(HumanInputTest, ButtonHeldFromThePreviousTurnIsNoClick) {
  EmptyHexagon();
  FillHexagon(CELL_LEGAL);
  HumanPreviousButtons = MOUSE_LEFT;  // the click that played the last move
  ScreenPoint centre = CellCentre(2, 2);
  testkit::SetMouse(centre.x, centre.y);
  testkit::HoldButtons(MOUSE_LEFT);

  EXPECT_EQ(PollHumanMove(PLAYER_WHITE), 0);
  EXPECT_EQ(Cell(2, 2), CELL_LEGAL);
}

TEST_F(HumanInputTest, RightClickSoundsAndOpensThePauseMenuOnce) {
  ASSERT_EQ(ScanLegalMoves(PLAYER_BLACK), 9);
  int scanFrames = testkit::FrameCount();
  ScreenPoint legal = CellCentre(2, 3);
  testkit::SetMouse(legal.x, legal.y);
  // Still held when the menu has faded in: the menu takes it as its closing click.
  testkit::HoldButtons(MOUSE_RIGHT);

  EXPECT_EQ(PollHumanMove(PLAYER_BLACK), 0);

  EXPECT_EQ(Cell(2, 3), CELL_LEGAL);
  EXPECT_EQ(testkit::SoundsPlayed(), std::vector<std::string>{"sound/appear.eff background"});
  ASSERT_GT(testkit::FrameCount(), scanFrames);
  // The sound starts before the menu's first frame.
  EXPECT_EQ(testkit::FrameAt(scanFrames).sounds,
            std::vector<std::string>{"sound/appear.eff background"});
  EXPECT_TRUE(testkit::FrameAt(scanFrames).Draws("image/plateplay.img"));
  EXPECT_FALSE(ScreenRequested());
  EXPECT_EQ(HumanPreviousButtons, MOUSE_RIGHT);

  int menuFrames = testkit::FrameCount();
  EXPECT_EQ(PollHumanMove(PLAYER_BLACK), 0);  // still held: no second menu
  EXPECT_EQ(testkit::FrameCount(), menuFrames);
  EXPECT_EQ(testkit::SoundsPlayed().size(), 1u);
}

TEST_F(HumanInputTest, BothButtonsPressedTogetherPlayTheMoveThenOpenTheMenu) {
  EmptyHexagon();
  FillHexagon(CELL_LEGAL);
  ScreenPoint centre = CellCentre(0, 0);
  testkit::SetMouse(centre.x, centre.y);
  testkit::HoldButtons(MOUSE_LEFT | MOUSE_RIGHT);

  EXPECT_EQ(PollHumanMove(PLAYER_BLACK), 1);

  EXPECT_EQ(Cell(0, 0), CELL_BLACK);
  EXPECT_EQ(testkit::SoundsPlayed(), (std::vector<std::string>{"sound/reverse.eff background",
                                                               "sound/appear.eff background"}));
  // The move's 15 frames come first, without any plate; the menu follows.
  const int moveFrames = 15;
  ASSERT_GT(testkit::FrameCount(), moveFrames);
  for (int frame = 0; frame < moveFrames; ++frame)
    EXPECT_FALSE(testkit::FrameAt(frame).Draws("image/plateplay.img")) << "frame " << frame;
  EXPECT_EQ(testkit::FrameAt(moveFrames).sounds,
            std::vector<std::string>{"sound/appear.eff background"});
  EXPECT_TRUE(testkit::FrameAt(moveFrames).Draws("image/plateplay.img"));
  EXPECT_EQ(HumanPreviousButtons, MOUSE_LEFT | MOUSE_RIGHT);
}

}  // namespace
