// The board scene: what is drawn where, in which order, and the stone counts.
#include "rules_support.h"

// The helpers read testkit::Pending(), the calls gathered since the last presented frame, and
// present nothing themselves. A test first chooses what is on show, then calls DrawnScene, and
// only then reads the bar, the digits or the counts, which come from that drawing.
class SceneTest : public RulesTest {
 protected:
  // Draws one scene and returns its calls as text.
  std::string DrawnScene() {
    // Restarting the kit empties the pending frame, so the text holds this one scene and nothing
    // drawn before. The match, stones and aids on show are kept, so they may be set before this
    // call.
    RestartKit();
    DrawBoardScene();
    return testkit::Pending().Text();
  }

  // The leading :: is needed: inside the class this member hides the free function of the same
  // name, and the call with a frame would not compile.
  static std::vector<std::string> DigitDraws() { return ::DigitDraws(testkit::Pending()); }

  static testkit::DrawCall Bar() {
    for (const testkit::DrawCall& call : testkit::Pending().calls)
      if (call.op == testkit::Op::Rectangle) return call;
    // The helper returns a value, so a fatal ASSERT cannot be used here. The failure is recorded
    // and the empty call returned makes the caller's own comparison fail as well.
    ADD_FAILURE() << "no score bar drawn";
    return {};
  }

  // Shows a match whose hexagon is filled in row order with this many black,
  // then white stones, toMove to play.
  static void ShowFilledWith(int black, int white, int toMove) {
    Board board = EmptyBoard();
    for (auto [row, column] : HexagonCells()) {
      // The centre takes no stone from either number, since the scene does not count it. That
      // leaves 60 of the 61 cells, so black and white together must not exceed 60; with 12 and 7,
      // the last 41 cells stay empty.
      if (IsCentre(row, column)) continue;
      if (black > 0) {
        board.At(row, column) = CELL_BLACK;
        --black;
      } else if (white > 0) {
        board.At(row, column) = CELL_WHITE;
        --white;
      }
    }
    ShowMatch(Match(board, toMove));
  }
};

TEST_F(SceneTest, CellOriginsFormTheHexagon) {
  // Rows lie 40 apart in x and cells 48 apart in y, and each row away from the middle one starts
  // 24 further down. Cell (2, 3) therefore lies at x 224 and y 69 + 3 * 48 = 213.
  const struct {
    int x, firstY, lastY;
  } rows[BOARD_SIZE] = {{144, 117, 309}, {184, 93, 333}, {224, 69, 357},
                        {264, 45, 381},  {304, 21, 405}, {344, 45, 381},
                        {384, 69, 357},  {424, 93, 333}, {464, 117, 309}};
  for (int row = 0; row < BOARD_SIZE; ++row) {
    ScreenPoint first = CellOrigin(row, 0);
    // RowLength gives the row's own number of cells, from 5 in the outer rows to 9 in the middle
    // one, so the last column differs from row to row.
    ScreenPoint last = CellOrigin(row, RowLength(row) - 1);
    EXPECT_EQ(first.x, rows[row].x) << row;
    EXPECT_EQ(last.x, rows[row].x) << row;
    EXPECT_EQ(first.y, rows[row].firstY) << row;
    EXPECT_EQ(last.y, rows[row].lastY) << row;
  }
  ScreenPoint centre = CellOrigin(TURN_ROW, TURN_COLUMN);
  EXPECT_EQ(centre.x, 304);
  EXPECT_EQ(centre.y, 213);
}

TEST_F(SceneTest, StartingPositionIsDrawnInOrder) {
  ShowMatch(Match());
  EXPECT_EQ(DrawnScene(),
            "clear\n"
            "image image/back00.img at (0, 0)\n"
            "image image/back00m.img at (0, 0) transparent\n"
            "image image/grid.img at (0, 0) transparent\n"
            "image image/black.img at (264, 189) transparent\n"
            "image image/white.img at (264, 237) transparent\n"
            "image image/white.img at (304, 165) transparent\n"
            "image image/black.img at (304, 213) transparent\n"
            "image image/black.img at (304, 261) transparent\n"
            "image image/black.img at (344, 189) transparent\n"
            "image image/white.img at (344, 237) transparent\n"
            "image image/blackorb.img at (304, 213) transparent\n"
            "rect (146, 464, 319, 474) color 070707 filled\n"
            // Equal counts: each of the two counts is drawn at both places.
            "image image/numbers.img[3] at (73, 447) transparent\n"
            "image image/numbers.img[3] at (589, 447) transparent\n"
            "image image/numbers.img[3] at (73, 447) transparent\n"
            "image image/numbers.img[3] at (589, 447) transparent\n");
  // Four black stones are drawn above but three are counted, because the one at (304, 213) is the
  // centre.
  EXPECT_EQ(ShownBlackCount, 3.0);
  EXPECT_EQ(ShownWhiteCount, 3.0);
}

// Every stone drawn, in row order, at its own cell's box: boards with stones
// in every row, on every row's first and last cell, in both colours.
TEST_F(SceneTest, EveryStoneIsDrawnAtItsCellInRowOrder) {
  // Two stones in each row, at its ends, where a wrong row length or row offset would show. None
  // of them is the centre, which is column 4 of a row running from 0 to 8.
  auto firstAndLast = [](int firstCode, int lastCode) {
    std::vector<Stone> stones;
    for (int row = 0; row < BOARD_SIZE; ++row) {
      stones.push_back({row, 0, firstCode});
      stones.push_back({row, RowLength(row) - 1, lastCode});
    }
    return stones;
  };
  // The centre is left out because PositionWith receives its colour separately, from the side to
  // move.
  auto everyCell = [](auto codeOf) {
    std::vector<Stone> stones;
    for (auto [row, column] : HexagonCells())
      if (!IsCentre(row, column)) stones.push_back({row, column, codeOf(row, column)});
    return stones;
  };
  const struct {
    const char* name;
    std::vector<Stone> stones;
    int toMove;
  } boards[] = {
      {"all black", everyCell([](int, int) { return CELL_BLACK; }), PLAYER_BLACK},
      {"all white", everyCell([](int, int) { return CELL_WHITE; }), PLAYER_WHITE},
      {"alternating", everyCell([](int r, int c) { return (r + c) % 2 ? CELL_WHITE : CELL_BLACK; }),
       PLAYER_WHITE},
      {"black first, white last cells", firstAndLast(CELL_BLACK, CELL_WHITE), PLAYER_BLACK},
      {"white first, black last cells", firstAndLast(CELL_WHITE, CELL_BLACK), PLAYER_WHITE},
  };
  for (const auto& board : boards) {
    SCOPED_TRACE(board.name);
    Match match(PositionWith(board.stones, board.toMove), board.toMove);
    ShowMatch(match);
    std::vector<std::string> expected;
    int black = 0, white = 0;
    for (auto [row, column] : HexagonCells()) {
      // The codes are read back from the match rather than from the case's list, so the centre's
      // stone is expected at its place in row order too.
      int code = match.Position().At(row, column);
      if (code != CELL_BLACK && code != CELL_WHITE) continue;
      // The expected place comes from StoneBox, so this test ties each drawing to its cell but
      // does not fix the pixel values; the literal coordinates in StartingPositionIsDrawnInOrder
      // do that.
      BoxCorner box = StoneBox(row, column);
      expected.push_back(std::string("image image/") + (code == CELL_BLACK ? "black" : "white") +
                         ".img at (" + std::to_string(box.x) + ", " + std::to_string(box.y) +
                         ") transparent");
      // The centre is expected as a drawing but not in the counts: the all black board draws 61
      // stones and counts 60.
      if (!IsCentre(row, column)) (code == CELL_BLACK ? black : white)++;
    }

    // Only the drawing matters here. It fills the pending frame read below and sets the shown
    // counts, so it must come before both checks.
    DrawnScene();

    std::vector<std::string> drawn;
    // The paths are compared in full, so the orb, whose file name also begins with the colour, is
    // not taken for a stone.
    for (const auto& call : testkit::Pending().calls)
      if (call.path == "image/black.img" || call.path == "image/white.img")
        drawn.push_back(call.Text());
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(ShownBlackCount, black);
    EXPECT_EQ(ShownWhiteCount, white);
  }
}

// The orb's player's stone is drawn on the centre, whatever colour the
// stones on show hold there.
TEST_F(SceneTest, TheCentreShowsTheMoversStoneUnderItsOrbAndIsNotCounted) {
  ShowMatch(Match(StartingBoard(), PLAYER_WHITE));
  for (int centre : {PLAYER_WHITE, PLAYER_BLACK}) {
    SCOPED_TRACE("the centre holding " + std::to_string(centre));
    Board stones = SceneStones;
    // The player's number is stored directly as the cell's code. Only the stones on show are
    // changed; the match shown before still has white to move.
    stones.At(TURN_ROW, TURN_COLUMN) = centre;
    ShowStones(stones);
    std::string scene = DrawnScene();
    // Looking for both lines together also proves the order: the centre, cell (4, 4), is drawn as
    // a white stone directly before the black stone of (4, 5).
    EXPECT_NE(scene.find("image image/white.img at (304, 213) transparent\n"
                         "image image/black.img at (304, 261) transparent\n"),
              std::string::npos);
    EXPECT_EQ(testkit::Pending().Find("image/whiteorb.img").Text(),
              "image image/whiteorb.img at (304, 213) transparent");
    EXPECT_FALSE(testkit::Pending().Draws("image/blackorb.img"));
    // Both counts stay 3 whichever colour the centre holds, so it adds to neither.
    EXPECT_EQ(DigitDraws(), (std::vector<std::string>{"3@73", "3@589", "3@73", "3@589"}));
  }
}

// The frame a turn opens with: the scene alone, presented without a wait.
TEST_F(SceneTest, ABoardFrameShowsTheSceneWithoutWaiting) {
  ShowMatch(Match());
  std::string scene = DrawnScene();
  // Drawing the reference scene must leave no trace: without this restart its calls would still be
  // pending and would be presented as part of the frame under test.
  RestartKit();
  ShowBoardFrame();
  ASSERT_EQ(testkit::FrameCount(), 1);
  const testkit::Frame& frame = testkit::FrameAt(0);
  // The extra first line is the selection of the back buffer, which DrawBoardScene does not make
  // itself.
  EXPECT_EQ(frame.Text(), "back\n" + scene);
  EXPECT_TRUE(frame.Draws("image/blackorb.img"));
  EXPECT_EQ(frame.waitAfterMs, 0);
}

TEST_F(SceneTest, BarAndDigitsShowTheCounts) {
  // The bar ends at 146 + 347 * black / (black + white), cut to a whole number: 12 black and 7
  // white give 146 + 219 = 365. Digits are drawn from the ones upwards, so 12 is "2@92", then
  // "1@73". A count of one digit stands at the tens' place, 73 or 589.
  const struct {
    int black, white, toMove;
    int barEnd;
    std::vector<std::string> digits;
  } cases[] = {
      {60, 0, PLAYER_BLACK, 493, {"0@92", "6@73", "0@589"}},
      {0, 60, PLAYER_WHITE, 146, {"0@73", "0@608", "6@589"}},
      {1, 59, PLAYER_WHITE, 151, {"1@73", "9@608", "5@589"}},
      {59, 1, PLAYER_BLACK, 487, {"9@92", "5@73", "1@589"}},
      {12, 7, PLAYER_WHITE, 365, {"2@92", "1@73", "7@589"}},
      {9, 10, PLAYER_BLACK, 310, {"9@73", "0@608", "1@589"}},
      {30,
       30,
       PLAYER_BLACK,
       319,
       {"0@92", "3@73", "0@608", "3@589", "0@92", "3@73", "0@608", "3@589"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.black) + " black, " + std::to_string(c.white) + " white");
    ShowFilledWith(c.black, c.white, c.toMove);
    DrawnScene();
    EXPECT_EQ(ShownBlackCount, c.black);
    EXPECT_EQ(ShownWhiteCount, c.white);
    EXPECT_EQ(Bar().Text(),
              "rect (146, 464, " + std::to_string(c.barEnd) + ", 474) color 070707 filled");
    EXPECT_EQ(DigitDraws(), c.digits);
  }
}

TEST_F(SceneTest, ABoardWithoutStonesDrawsAnEmptyBar) {
  ShowFilledWith(0, 0, PLAYER_BLACK);
  DrawnScene();
  // With no stones the total is zero and black's share of the bar has no value, so the bar must
  // end where it starts, at 146. The two equal counts of zero are each drawn at both places.
  EXPECT_EQ(Bar().Text(), "rect (146, 464, 146, 474) color 070707 filled");
  EXPECT_EQ(DigitDraws(), (std::vector<std::string>{"0@73", "0@589", "0@73", "0@589"}));
}

// While a move plays, the stones on show change and the counts do not: they
// change only with the match shown.
TEST_F(SceneTest, StonesShownAloneKeepTheCountsOnShow) {
  ShowMatch(Match());
  Board stones = StartingBoard();
  // This is the position after black plays (2, 3) and turns (3, 4), put together by hand and shown
  // without a match.
  stones.At(3, 4) = CELL_BLACK;
  stones.At(2, 3) = CELL_BLACK;
  ShowStones(stones);
  DrawnScene();
  // The opening's four black drawings, the centre among them, plus the turned and the new stone.
  EXPECT_EQ(testkit::Pending().DrawsOf("image/black.img").size(), 6u);
  EXPECT_EQ(ShownBlackCount, 3.0);
  EXPECT_EQ(ShownWhiteCount, 3.0);
  EXPECT_EQ(Bar().x2, 319);
  EXPECT_EQ(DigitDraws(), (std::vector<std::string>{"3@73", "3@589", "3@73", "3@589"}));

  // Showing the same stones as a match brings the counts up to date: black gains two and white
  // loses one.
  ShowMatch(Match(stones, PLAYER_WHITE));
  DrawnScene();
  EXPECT_EQ(ShownBlackCount, 5.0);
  EXPECT_EQ(ShownWhiteCount, 2.0);
  EXPECT_EQ(Bar().x2, 393);  // 146 + 347 * 5 / 7
  EXPECT_EQ(DigitDraws(), (std::vector<std::string>{"5@73", "2@589"}));
}

TEST_F(SceneTest, DrawCountDrawsOnlyAtThePlaceOfAShownCount) {
  // The counts are set directly, without a match. DrawCount compares its argument with them to
  // find the place: 12 equals white's count, 7 equals black's and 5 equals neither, so it draws
  // nothing. This is also why equal counts appear at both places.
  ShownBlackCount = 7;
  ShownWhiteCount = 12;
  RestartKit();
  DrawCount(12);
  DrawCount(7);
  DrawCount(5);
  EXPECT_EQ(DigitDraws(), (std::vector<std::string>{"2@608", "1@589", "7@73"}));
}

// A move's frame body, as its animations compose it.
TEST_F(SceneTest, BarHighlightFrameSelectsTheBackBufferAndBlendsTheBar) {
  RestartKit();
  SelectBackBuffer(TARGET_BACK_BUFFER);
  DrawBoardScene();
  DrawBarHighlight(147);
  const auto& calls = testkit::Pending().calls;
  // A fatal check, because the lines below index the calls and a shorter list would be read past
  // its end.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].Text(), "back");
  EXPECT_EQ(calls[1].Text(), "clear");
  EXPECT_EQ(calls.back().Text(), "image image/bargreen.img at (143, 464) transparent alpha 147");
  // The blend mode is state that stays set until changed, so the highlight has to put it back or
  // whatever is drawn next would be blended too.
  EXPECT_EQ(testkit::BlendMode(), BLEND_NONE);
  // Only the highlight is blended.
  for (size_t i = 0; i + 1 < calls.size(); ++i) EXPECT_EQ(calls[i].blendMode, BLEND_NONE) << i;
}

// The aids lie over everything else the scene draws, in this order: the legal
// cells' marks, the last stone's mark, the hint, the notice of a pass. The
// hint and the notice show only until their end on the clock.
TEST_F(SceneTest, TheAidsAreDrawnLastAndTheTimedOnesOnlyUntilTheirEnd) {
  // Drawing drops the aids whose time is over, so every case has to set all of them again. The two
  // ends are absolute times on the kit's clock, not durations.
  auto allAids = [](int passed) {
    SceneAids.legalMoves = {{2, 3}, {3, 2}};
    SceneAids.lastMove = CellPlace{4, 3};
    SceneAids.hint = CellPlace{2, 3};
    SceneAids.hintEndMs = 2000;
    SceneAids.passedPlayer = passed;
    SceneAids.noticeEndMs = 1500;
  };
  const std::string marks =
      "image image/marklegal.img at (224, 213) transparent\n"
      "image image/marklegal.img at (264, 141) transparent\n"
      "image image/marklast.img at (304, 165) transparent\n";
  // The hint lies on a cell that also has a legal mark, so the order of the two drawings decides
  // which one is seen on top.
  const std::string hint = "image image/markhint.img at (224, 213) transparent\n";
  // The time left is that of the nearest end. At 1500 the notice is over and 0 ms are left;
  // drawing drops it, and the hint's end at 2000 leaves 500. At 2000 both go, and nothing limits
  // the wait any more.
  const struct {
    const char* name;
    int passed;
    int waitMs;
    std::string aidsDrawn;
    int msLeftBefore, msLeftAfter;
  } cases[] = {
      {"black passed", PLAYER_BLACK, 0,
       marks + hint + "image image/passblack.img at (220, 4) transparent\n", 1500, 1500},
      {"white passed", PLAYER_WHITE, 1499,
       marks + hint + "image image/passwhite.img at (220, 4) transparent\n", 1, 1},
      {"the notice's end", PLAYER_WHITE, 1500, marks + hint, 0, 500},
      {"the hint's end", PLAYER_BLACK, 2000, marks, 0, WAIT_NO_LIMIT},
  };
  ShowMatch(Match());
  // Taken before any aid is set, this is the text that every case must begin with.
  const std::string scene = DrawnScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    allAids(c.passed);
    // The restart sets the clock back to zero and keeps the aids, so the wait that follows is the
    // time at which the scene is drawn.
    RestartKit();
    WaitMilliseconds(c.waitMs);
    EXPECT_EQ(MsUntilAnAidEnds(), c.msLeftBefore);

    DrawBoardScene();

    EXPECT_EQ(testkit::Pending().Text(), scene + c.aidsDrawn);
    EXPECT_EQ(MsUntilAnAidEnds(), c.msLeftAfter);
    EXPECT_FALSE(DropEndedAids()) << "dropped when drawn";
  }
  // The legal marks and the last stone's mark have no end on the clock and are still set after the
  // last case, so the reset has something to remove. The match is shown again to compare with the
  // same scene.
  ResetScene();
  ShowMatch(Match());
  EXPECT_EQ(DrawnScene(), scene) << "no aids after a reset";
}
