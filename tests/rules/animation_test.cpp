// The drop-in and flip animations of a move, frame by frame.
#include "view/animation.h"
#include "rules_support.h"

class AnimationTest : public RulesTest {
 protected:
  static std::string Rect(int x1, int y1, int x2, int y2) {
    return "(" + std::to_string(x1) + ", " + std::to_string(y1) + ", " + std::to_string(x2) + ", " +
           std::to_string(y2) + ")";
  }
  static int BarAlpha(const testkit::Frame& frame) {
    testkit::DrawCall bar = frame.Find("image/bargreen.img");
    EXPECT_EQ(bar.x1, 143);
    EXPECT_EQ(bar.y1, 464);
    return bar.alpha;
  }
  static std::vector<std::string> Stretched(const testkit::Frame& frame) {
    std::vector<std::string> texts;
    for (const auto& call : frame.calls)
      if (call.op == testkit::Op::Stretched) texts.push_back(call.Text());
    return texts;
  }
};

TEST_F(AnimationTest, DropInShrinksTheStoneOntoItsCellWhileItBecomesOpaque) {
  const int spread[8] = {147, 108, 75, 48, 27, 12, 3, 0};
  PlayDropInAnimation(8, 4, PLAYER_BLACK);  // stone box at (464, 309)

  ASSERT_EQ(testkit::FrameCount(), 8);
  EXPECT_EQ(testkit::SoundsPlayed(), std::vector<std::string>{"sound/reverse.eff background"});
  EXPECT_EQ(testkit::FrameAt(0).sounds, std::vector<std::string>{"sound/reverse.eff background"});
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const testkit::Frame& frame = testkit::FrameAt(k);
    int e = spread[k];
    EXPECT_EQ(Stretched(frame),
              std::vector<std::string>{"stretched image/black.img to " +
                                       Rect(464 - e, 309 - e, 496 + e, 341 + e) +
                                       " transparent alpha " + std::to_string(30 * (k + 1))});
    EXPECT_EQ(BarAlpha(frame), 3 + 18 * k);
    // Only the bar and the stone are blended: the scene beneath is drawn plain.
    EXPECT_EQ(BlendedDraws(frame),
              (std::vector<std::string>{
                  "image image/bargreen.img at (143, 464) transparent alpha " +
                      std::to_string(3 + 18 * k),
                  "stretched image/black.img to " + Rect(464 - e, 309 - e, 496 + e, 341 + e) +
                      " transparent alpha " + std::to_string(30 * (k + 1))}));
    // The stone lies over the whole scene and its highlight.
    EXPECT_EQ(frame.calls.back().op, testkit::Op::Stretched);
    EXPECT_EQ(frame.waitAfterMs, 30);
  }
  EXPECT_EQ(Stretched(testkit::FrameAt(0))[0],
            "stretched image/black.img to (317, 162, 643, 488) transparent alpha 30");
  EXPECT_EQ(testkit::BlendMode(), BLEND_NONE);
}

TEST_F(AnimationTest, DropInDrawsTheMoversStoneAndReachesPastTheScreenEdge) {
  PlayDropInAnimation(4, 0, PLAYER_WHITE);  // stone box at (304, 21)
  ASSERT_EQ(testkit::FrameCount(), 8);
  EXPECT_EQ(Stretched(testkit::FrameAt(0))[0],
            "stretched image/white.img to (157, -126, 483, 200) transparent alpha 30");
  EXPECT_EQ(Stretched(testkit::FrameAt(7))[0],
            "stretched image/white.img to (304, 21, 336, 53) transparent alpha 240");
}

TEST_F(AnimationTest, FlipTurnsEveryStoneTogetherThroughTheThreePictures) {
  const int half[7] = {17, 18, 20, 23, 20, 18, 17};
  const char* toBlack[7] = {"wb0", "wb0", "wb1", "wb1", "wb1", "wb2", "wb2"};
  const char* toWhite[7] = {"wb2", "wb2", "wb1", "wb1", "wb1", "wb0", "wb0"};
  for (int player : {PLAYER_BLACK, PLAYER_WHITE}) {
    SCOPED_TRACE(player == PLAYER_BLACK ? "turning black" : "turning white");
    RestartKit();
    const char** pictures = player == PLAYER_BLACK ? toBlack : toWhite;

    // (3,4) and its diagonal neighbour (4,5).
    PlayFlipAnimation({{3, 4}, {4, 5}}, player);

    ASSERT_EQ(testkit::FrameCount(), 7);
    for (int j = 0; j < 7; ++j) {
      SCOPED_TRACE("frame " + std::to_string(j));
      const testkit::Frame& frame = testkit::FrameAt(j);
      int h = half[j];
      // Centres (280, 253) and (320, 277); the cell visited later is drawn on top.
      EXPECT_EQ(Stretched(frame),
                (std::vector<std::string>{
                    "stretched image/" + std::string(pictures[j]) + ".img to " +
                        Rect(280 - h, 253 - h, 280 + h, 253 + h) + " transparent",
                    "stretched image/" + std::string(pictures[j]) + ".img to " +
                        Rect(320 - h, 277 - h, 320 + h, 277 + h) + " transparent"}));
      EXPECT_EQ(BarAlpha(frame), 147 + 18 * j);
      EXPECT_EQ(frame.waitAfterMs, 30);
    }
    EXPECT_EQ(testkit::SoundsPlayed(), std::vector<std::string>{});
    EXPECT_EQ(testkit::BlendMode(), BLEND_NONE);
  }
}

// Moves that turn stones on the board's edges: row 0 and row 8, the first
// and last cells of every row, and the middle row closed by the centre. Each
// flip frame draws exactly the turning stones, in row order, centred on their
// cells, plain; only the bar is blended.
TEST_F(AnimationTest, EveryFlipFrameDrawsExactlyTheTurningStonesInRowOrder) {
  const int B = CELL_BLACK, W = CELL_WHITE;
  const struct {
    const char* name;
    std::vector<Stone> stones;
    int row, column, player;
  } moves[] = {
      {"black at (0,0): row 0 and the first cells of rows 1 to 3",
       {{0, 1, W}, {0, 2, W}, {0, 3, W}, {0, 4, B}, {1, 0, W}, {2, 0, W}, {3, 0, W}, {4, 0, B}},
       0,
       0,
       PLAYER_BLACK},
      {"white at (8,4): row 8 and the last cells of rows 5 to 7",
       {{8, 3, B}, {8, 2, B}, {8, 1, B}, {8, 0, W}, {7, 5, B}, {6, 6, B}, {5, 7, B}, {4, 8, W}},
       8,
       4,
       PLAYER_WHITE},
      {"black at (4,0): first cells above and below, and the middle row up to the centre",
       {{3, 0, W},
        {2, 0, W},
        {1, 0, W},
        {0, 0, B},
        {5, 0, W},
        {6, 0, W},
        {7, 0, W},
        {8, 0, B},
        {4, 1, W},
        {4, 2, W},
        {4, 3, W}},
       4,
       0,
       PLAYER_BLACK},
      {"white at (4,8): last cells above and below, and the middle row up to the centre",
       {{3, 7, B},
        {2, 6, B},
        {1, 5, B},
        {0, 4, W},
        {5, 7, B},
        {6, 6, B},
        {7, 5, B},
        {8, 4, W},
        {4, 7, B},
        {4, 6, B},
        {4, 5, B}},
       4,
       8,
       PLAYER_WHITE},
      {"black at (0,4): the last cells of rows 1 to 3",
       {{1, 5, W}, {2, 6, W}, {3, 7, W}, {4, 8, B}},
       0,
       4,
       PLAYER_BLACK},
  };
  const int half[7] = {17, 18, 20, 23, 20, 18, 17};
  const char* toBlack[7] = {"wb0", "wb0", "wb1", "wb1", "wb1", "wb2", "wb2"};
  const char* toWhite[7] = {"wb2", "wb2", "wb1", "wb1", "wb1", "wb0", "wb0"};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    testkit::Reset();
    LoadImageCatalogue();
    Match match(PositionWith(move.stones, move.player), move.player);
    const CellSet turned = EnclosedStones(match.Position(), move.row, move.column, move.player);
    ASSERT_GE(turned.size(), 3u);
    std::optional<PlyResult> result = match.Apply(Ply::Move(move.player, move.row, move.column));
    ASSERT_TRUE(result.has_value());

    PlayMoveAnimation(*result);

    ASSERT_EQ(testkit::FrameCount(), 15);
    for (int j = 0; j < 7; ++j) {
      SCOPED_TRACE("flip frame " + std::to_string(j));
      const testkit::Frame& frame = testkit::FrameAt(8 + j);
      std::vector<std::string> expected;
      for (auto [row, column] : turned) {  // a set of (row, column): row order
        BoxCorner box = StoneBox(row, column);
        int cx = box.x + 16, cy = box.y + 16, h = half[j];
        const char* picture = move.player == PLAYER_BLACK ? toBlack[j] : toWhite[j];
        expected.push_back("stretched image/" + std::string(picture) + ".img to " +
                           Rect(cx - h, cy - h, cx + h, cy + h) + " transparent");
      }
      EXPECT_EQ(Stretched(frame), expected);
      EXPECT_EQ(
          BlendedDraws(frame),
          std::vector<std::string>{"image image/bargreen.img at (143, 464) transparent alpha " +
                                   std::to_string(147 + 18 * j)});
    }
  }
}

// A whole move as the player sees it: 15 frames, the bar highlight rising by
// 18 a frame, the counts of before the move, the new stone plain only once
// the flip starts; the counts change when the match after it is shown.
TEST_F(AnimationTest, AMoveShowsFifteenFramesWithFrozenCounts) {
  Match match(PositionWith({{2, 2, CELL_WHITE},
                            {2, 1, CELL_BLACK},
                            {3, 4, CELL_WHITE},
                            {4, 5, CELL_BLACK},
                            {6, 0, CELL_WHITE}},
                           PLAYER_BLACK),
              PLAYER_BLACK);
  ShowMatch(match);
  ShowBoardFrame();  // the turn's frame: black 2, white 3
  int start = testkit::FrameCount();

  PlayMoveAnimation(*match.Apply(Ply::Move(PLAYER_BLACK, 2, 3)));  // turns (2,2) and (3,4)

  ASSERT_EQ(testkit::FrameCount() - start, 15);
  const std::string newStone = "image image/black.img at (224, 213) transparent";
  for (int n = 0; n < 15; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n) + " of the move");
    const testkit::Frame& frame = testkit::FrameAt(start + n);
    EXPECT_EQ(BarAlpha(frame), 3 + 18 * n);
    EXPECT_EQ(DigitDraws(frame), (std::vector<std::string>{"2@73", "3@589"}));
    bool flipping = n >= 8;
    EXPECT_EQ(frame.Text().find(newStone) != std::string::npos, flipping);
    // The stones being turned show their old colour until the flip draws them.
    EXPECT_EQ(
        frame.Text().find("image image/white.img at (224, 165) transparent") != std::string::npos,
        !flipping);
    EXPECT_EQ(frame.Draws("image/wb0.img") || frame.Draws("image/wb1.img") ||
                  frame.Draws("image/wb2.img"),
              flipping);
  }
  ShowMatch(match);
  ShowBoardFrame();
  EXPECT_EQ(DigitDraws(testkit::FrameAt(start + 15)), (std::vector<std::string>{"5@73", "1@589"}));
}

// The window may close before the move, during the drop-in, between the
// animations or during the flip: the frames stop at once (no flip frame
// follows a drop-in cut short), and no blending is left on.
TEST_F(AnimationTest, ClosingTheWindowDuringTheMoveStopsItsFrames) {
  const struct {
    int closeAt;  // frames into the move
    int framesDrawn;
  } cases[] = {{0, 0}, {3, 3}, {8, 8}, {11, 11}, {15, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE("closed at frame " + std::to_string(c.closeAt));
    Restart();
    Match match(PositionWith({{2, 2, CELL_WHITE},
                              {2, 1, CELL_BLACK},
                              {2, 4, CELL_WHITE},
                              {2, 5, CELL_WHITE},
                              {2, 6, CELL_BLACK}},
                             PLAYER_BLACK),
                PLAYER_BLACK);
    ShowMatch(match);
    ShowBoardFrame();
    int start = testkit::FrameCount();
    testkit::At(start + c.closeAt, [] { testkit::CloseWindow(); });

    PlayMoveAnimation(*match.Apply(Ply::Move(PLAYER_BLACK, 2, 3)));

    EXPECT_EQ(testkit::FrameCount() - start, c.framesDrawn);
    EXPECT_EQ(testkit::Pending().calls.size(), 0u);
    EXPECT_EQ(testkit::BlendMode(), BLEND_NONE);
  }
}

// Fast animations show every other value, counted back from the last, which is
// always shown: half the frames (rounded up), each waited for as ever; and a
// watcher looks after every frame and may cut the animation short.
TEST_F(AnimationTest, FastTimedFramesShowEveryOtherValueEndingOnTheLast) {
  const struct {
    int first, step, last;
    std::vector<int> fast;
  } cases[] = {
      {0, 1, 7, {1, 3, 5, 7}},                // the drop-in
      {0, 1, 6, {0, 2, 4, 6}},                // the flip
      {45, 30, 255, {75, 135, 195, 255}},     // a fade to black
      {240, -30, 0, {240, 180, 120, 60, 0}},  // a fade from black
      {5, 1, 5, {5}},                         // one frame
      {5, 1, 4, {}},                          // none
  };
  for (const auto& c : cases) {
    for (bool fast : {false, true}) {
      SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.last) +
                   (fast ? " fast" : " normal"));
      testkit::Reset();
      SetFastAnimations(fast);
      std::vector<int> shown, normal;
      for (int value = c.first; c.step > 0 ? value <= c.last : value >= c.last; value += c.step)
        normal.push_back(value);
      RunTimedFrames(c.first, c.step, c.last, [&shown](int value) { shown.push_back(value); });
      EXPECT_EQ(shown, fast ? c.fast : normal);
      ASSERT_EQ(testkit::FrameCount(), static_cast<int>(shown.size()));
      for (const testkit::Frame& frame : testkit::Frames()) EXPECT_EQ(frame.waitAfterMs, 30);
    }
  }
  SetFastAnimations(false);

  // The watcher is asked after each frame; false ends the animation there.
  testkit::Reset();
  int looks = 0;
  WatchTimedFrames([&looks] { return ++looks < 3; });
  std::vector<int> shown;
  RunTimedFrames(0, 1, 7, [&shown](int value) { shown.push_back(value); });
  WatchTimedFrames(nullptr);
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(looks, 3);
}
