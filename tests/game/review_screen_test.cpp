// The review screen: its count on a worker thread while the window lives,
// stepping through the match, leaving with the scene as it was; and the
// doors to it from the result screen and the replay.
#include <map>
#include <string>
#include <vector>

#include "../record/record_fixtures.h"
#include "flow/keeping.h"
#include "flow_testing.h"
#include "review/review.h"

namespace {

// Small enough that the count ends within a test: exact over the last 8
// cells, 2 plies deep before.
const ReviewDepths QUICK = {8, 2};

const std::string PANEL = "image image/reviewpanel.img at (522, 4) transparent";
const std::string REVIEW_BUTTON = "image image/reviewbutton.img at (546, 400) transparent";

std::string Word(int row) {
  return "image/reviewwords.img[" + std::to_string(row) + "]";
}
enum { WORD_BEST_MOVE = 0, WORD_COST = 1, WORD_START = 8, WORD_NO_MISTAKES = 12 };
enum { WORD_MISTAKES = 10, WORD_MISTAKE = 11, WORD_ANALYSING = 14, WORD_PAUSED = 15 };

bool ShowsReview() {
  return Player::Latest().Find("image/reviewpanel.img").Text() == PANEL;
}
bool ShowsCountDone() {
  const auto& frame = Player::Latest();
  return ShowsReview() && !frame.Draws(Word(WORD_ANALYSING)) && !frame.Draws(Word(WORD_PAUSED));
}

// The small digits a frame draws at y, read left to right.
std::string DigitsAt(const testkit::Frame& frame, int y) {
  std::map<int, char> digits;
  for (const auto& call : frame.calls) {
    const std::string prefix = "image/reviewdigits.img[";
    if (call.path.rfind(prefix, 0) == 0 && call.y1 == y) digits[call.x1] = call.path[prefix.size()];
  }
  std::string read;
  for (const auto& [x, digit] : digits) read += digit;
  return read;
}

// A key struck when `when` holds.
std::vector<Player::Step> Press(int key, std::function<bool()> when) {
  return {{when, [key] { testkit::PressKey(key); }}};
}

std::vector<Player::Step> Join(std::vector<std::vector<Player::Step>> parts) {
  std::vector<Player::Step> all;
  for (auto& part : parts)
    for (auto& step : part) all.push_back(step);
  return all;
}

class ReviewScreenTest : public ScreenTest {
 protected:
  void Restart() override {
    ScreenTest::Restart();
    BackgroundImage = LoadImage("image/back01.img");
    BoardOverlayImage = LoadImage("image/back01m.img");
  }
};

TEST_F(ReviewScreenTest, StepsThroughTheMatchShowingWhatEachMoveCost) {
  const Match match = PlayedOut(3);
  Reviewer reviewer(QUICK);
  // The last move of each side with a cost counted exactly, as the screen must show it.
  Player player(Join({Press(KEY_HOME, ShowsCountDone), Press(KEY_RIGHT, ShowsReview),
                      Press(KEY_END, ShowsReview), Press(KEY_LEFT, ShowsReview),
                      Press(KEY_ESCAPE, ShowsReview)}));

  RunReview(match, SEAT_HUMANS, QUICK);

  ASSERT_TRUE(player.Done());
  const std::size_t last = match.Plies().size();
  // The frames where each press took effect, in order: the start, move 1,
  // the end, the move before it.
  std::vector<const testkit::Frame*> shown;
  std::string previousDigits = "?";
  bool started = false;
  for (const auto& frame : testkit::Frames()) {
    if (frame.Draws(Word(WORD_START))) started = true;
    if (!started) continue;
    std::string digits = DigitsAt(frame, 54) + (frame.Draws(Word(WORD_START)) ? "start" : "");
    if (digits != previousDigits) shown.push_back(&frame);
    previousDigits = digits;
  }
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(DigitsAt(*shown[1], 54), "1");
  EXPECT_EQ(DigitsAt(*shown[2], 54), std::to_string(last));
  EXPECT_EQ(DigitsAt(*shown[3], 54), std::to_string(last - 1));
  EXPECT_EQ(shown[1]->Find("image/reviewblack.img").Text(),
            "image image/reviewblack.img at (606, 53) transparent");

  // Each move's cost as the reviewer counts it: the words, the number and
  // the best cell marked beside the one played.
  for (int k : {1, 3}) {
    std::size_t ply = k == 1 ? 0 : last - 2;
    SCOPED_TRACE("move " + std::to_string(ply + 1));
    const testkit::Frame& frame = *shown[static_cast<std::size_t>(k)];
    PlyReview review;
    ASSERT_TRUE(reviewer.Review(match, ply, nullptr, &review));
    ScreenPoint played = CellOrigin(review.played.row, review.played.column);
    EXPECT_EQ(frame.Find("image/marklast.img").Text(),
              "image image/marklast.img at (" + std::to_string(played.x) + ", " +
                  std::to_string(played.y) + ") transparent");
    if (review.CostInStones() == 0) {
      EXPECT_TRUE(frame.Draws(Word(WORD_BEST_MOVE)));
      EXPECT_FALSE(frame.Draws("image/markhint.img"));
    } else {
      EXPECT_TRUE(frame.Draws(Word(WORD_COST)));
      EXPECT_EQ(DigitsAt(frame, 87), std::to_string(review.CostInStones()));
      ScreenPoint best = CellOrigin(review.best.row, review.best.column);
      EXPECT_EQ(frame.Find("image/markhint.img").Text(),
                "image image/markhint.img at (" + std::to_string(best.x) + ", " +
                    std::to_string(best.y) + ") transparent");
    }
  }

  // The summary: the mistakes and the largest, as the review library counts them.
  std::vector<PlyReview> all;
  for (std::size_t ply : PliesToReview(match, true, true)) {
    PlyReview review;
    ASSERT_TRUE(reviewer.Review(match, ply, nullptr, &review));
    all.push_back(review);
  }
  ReviewSummary summary = SummarizeReview(all);
  ASSERT_GT(summary.mistakes, 1) << "random moves make mistakes";
  const testkit::Frame& end = *shown[2];
  EXPECT_EQ(DigitsAt(end, 229), std::to_string(summary.mistakes));
  EXPECT_TRUE(end.Draws(Word(WORD_MISTAKES)));
  EXPECT_EQ(DigitsAt(end, 251), std::to_string(summary.largest->ply + 1));
  EXPECT_EQ(DigitsAt(end, 273), std::to_string(summary.largest->CostInStones()));
}

TEST_F(ReviewScreenTest, ClosingTheWindowOrAnotherScreenEndsTheCountAtOnce) {
  const Match match = PlayedOut(5);
  for (bool close : {true, false}) {
    SCOPED_TRACE(close ? "window closed" : "title asked for");
    Restart();
    // The game's own depths: the count would take minutes here.
    Player player({{ShowsReview, [close] {
                      if (close)
                        testkit::CloseWindow();
                      else
                        RequestScreen({Screen::Title});
                    }}});

    RunReview(match, SEAT_HUMAN_BLACK);

    EXPECT_TRUE(player.Done());
    EXPECT_TRUE(Player::Latest().Draws(Word(WORD_ANALYSING)));
  }
}

TEST_F(ReviewScreenTest, ZHeldPausesTheCountUntilLetGo) {
  const Match match = PlayedOut(3);
  testkit::HoldKey(KEY_Z, true);
  int pausedFrames = 0;
  Player player({{[&pausedFrames] {
                    pausedFrames += Player::Latest().Draws(Word(WORD_PAUSED));
                    return pausedFrames >= 3;
                  },
                  [] { testkit::HoldKey(KEY_Z, false); }},
                 {ShowsCountDone, [] { testkit::PressKey(KEY_ESCAPE); }}});

  RunReview(match, SEAT_HUMANS, QUICK);

  ASSERT_TRUE(player.Done());
  // While Z was held nothing was counted: the bar beside the board stayed
  // empty (its frame drawn, no fill).
  for (const auto& frame : testkit::Frames()) {
    if (!frame.Draws(Word(WORD_PAUSED))) continue;
    bool barFrame = false;
    for (const auto& call : frame.calls) {
      if (call.op != testkit::Op::Rectangle || call.x1 < 522) continue;
      EXPECT_EQ(call.flag, 0) << call.Text();
      barFrame = true;
    }
    EXPECT_TRUE(barFrame);
  }
  EXPECT_TRUE(testkit::FrameAt(0).Draws(Word(WORD_PAUSED)));
}

TEST_F(ReviewScreenTest, EscapeOrTheCloseControlLeaveWithTheSceneAsItWas) {
  const Match match = PlayedOut(3);
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"escape", [] { testkit::PressKey(KEY_ESCAPE); }},
      {"close control's corner", [] { ClickAt(536, 382); }},
      {"close control's far corner", [] { ClickAt(623, 415); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Match shownBefore = PlayedOut(4, 20);
    ShowMatch(shownBefore);
    SceneAids.lastMove = CellPlace{2, 2};
    const Board stones = SceneStones;
    const int orb = OrbPlayer;
    Player player({{ShowsReview, c.leave}});

    RunReview(match, SEAT_HUMANS, QUICK);

    EXPECT_TRUE(player.Done());
    EXPECT_FALSE(ScreenRequested());
    EXPECT_TRUE(SceneStones == stones);
    EXPECT_EQ(OrbPlayer, orb);
    ASSERT_TRUE(SceneAids.lastMove.has_value());
    EXPECT_TRUE(*SceneAids.lastMove == (CellPlace{2, 2}));
    EXPECT_FALSE(SceneAids.hint.has_value());
  }
}

TEST_F(ReviewScreenTest, AClickBesideTheCloseControlStepsOn) {
  const Match match = PlayedOut(3);
  Player player(Join({Press(KEY_HOME, ShowsCountDone),
                      {{ShowsReview, [] { ClickAt(535, 382); }},
                       {ShowsReview, [] {}},  // the button read up between the clicks
                       {ShowsReview, [] { ClickAt(536, 416); }},
                       {ShowsReview, [] {}},
                       {ShowsReview, [] { testkit::PressKey(KEY_ESCAPE); }}}}));

  RunReview(match, SEAT_HUMANS, QUICK);

  ASSERT_TRUE(player.Done());
  EXPECT_EQ(DigitsAt(Player::Latest(), 54), "2");
}

// The result screen: the control and R, only for a match kept to the end.
TEST_F(ReviewScreenTest, TheResultMenuOffersTheReviewOfAKeptMatchOnly) {
  const Match match = PlayedOut(3);
  for (bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept" : "not kept");
    Restart();
    ShowMatch(match);
    if (kept) MatchToReview = RecordOf(match, false, true);
    // R, then Escape (which leaves the review, and means nothing to the
    // menu), then the exit plate.
    Player player({{ShowsMenuWaiting, [] { testkit::PressKey(KEY_R); }},
                   {[] { return true; }, [] { testkit::PressKey(KEY_ESCAPE); }},
                   {ShowsMenuWaiting, [] { ClickAt(473, 313); }}});

    RunMatchMenu(MENU_END_OF_MATCH, match.Leader());

    EXPECT_EQ(PendingRequest(), "quit");
    std::vector<int> reviewFrames = FramesDrawing("image/reviewpanel.img");
    std::vector<int> buttonFrames = FramesDrawing("image/reviewbutton.img");
    if (!kept) {
      EXPECT_TRUE(reviewFrames.empty());
      EXPECT_TRUE(buttonFrames.empty());
      continue;
    }
    ASSERT_FALSE(reviewFrames.empty());
    // Shown from the menu's first frames, before any review was opened.
    ASSERT_FALSE(buttonFrames.empty());
    EXPECT_LT(buttonFrames.front(), reviewFrames.front());
    for (int frame : buttonFrames)
      EXPECT_EQ(testkit::FrameAt(frame).Find("image/reviewbutton.img").Text(), REVIEW_BUTTON);
    // The menu shows again after the review, its plates where they always are.
    EXPECT_GT(buttonFrames.back(), reviewFrames.back());
    EXPECT_EQ(testkit::FrameAt(buttonFrames.back()).Find("image/plateexit.img").Text(),
              "image image/plateexit.img at (413, 253) transparent");
  }
}

TEST_F(ReviewScreenTest, AClickOnTheResultScreensControlOpensTheReview) {
  const Match match = PlayedOut(3);
  struct Case {
    int x, y;
    bool opens;
  };
  const Case cases[] = {{546, 400, true}, {633, 433, true}, {545, 400, false}, {546, 434, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    Restart();
    ShowMatch(match);
    MatchToReview = RecordOf(match, true, false);
    int menuFrames = 0;
    Player player({{ShowsMenuWaiting, [c] { ClickAt(c.x, c.y); }},
                   {[&menuFrames] { return ShowsReview() || ++menuFrames > 3; },
                    [] { testkit::CloseWindow(); }}});

    RunMatchMenu(MENU_END_OF_MATCH, match.Leader());

    EXPECT_EQ(!FramesDrawing("image/reviewpanel.img").empty(), c.opens);
  }
}

TEST_F(ReviewScreenTest, RInTheReplayOpensTheReviewAndComesBack) {
  const Match match = PlayedOut(3);
  // R once the replay's fade is over, Escape in the review, Escape in the replay.
  auto replayWaiting = [] {
    const auto& frame = Player::Latest();
    return frame.Draws("image/grid.img") && !frame.Draws("image/totalblack.img") && !ShowsReview();
  };
  Player player(Join({Press(KEY_R, replayWaiting), Press(KEY_ESCAPE, ShowsReview),
                      Press(KEY_ESCAPE, replayWaiting)}));

  RunReplay(match, 1, SEAT_HUMAN_WHITE);

  ASSERT_TRUE(player.Done());
  EXPECT_EQ(PendingRequest(), "title");
  std::vector<int> reviewFrames = FramesDrawing("image/reviewpanel.img");
  ASSERT_FALSE(reviewFrames.empty());
  // Back in the replay: its frames draw no panel, the last position on show.
  EXPECT_FALSE(Player::Latest().Draws("image/reviewpanel.img"));
  EXPECT_EQ(Player::Latest().Find("image/reviewwords.img[0]").path, "(not drawn)");
}

}  // namespace
