// The review of recorded matches: the exact costs against a plain count to
// the end, which plies are looked at, the summary line, and cancelling.
#include "review/review.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plain_search.h"
#include "record/notation.h"

namespace {

// The tests count exactly from this many empty cells, where the plain count
// still takes a moment, and estimate this many plies deep.
const ReviewDepths TEST_DEPTHS = {13, 3};

MatchRecord ReadFixture(const std::string& name) {
  std::ifstream file(std::string(HEXFLIP_FIXTURE_DIR) + "/review/" + name);
  std::stringstream text;
  text << file.rdbuf();
  MatchRecord record;
  std::string problem;
  EXPECT_TRUE(ParseRecord(text.str(), &record, &problem)) << name << ": " << problem;
  return record;
}

struct Fixture {
  const char* file;
  bool reviewsBlack, reviewsWhite;
};
// A random mover against Strong (black's plies reviewed), and two random
// movers (both sides'): full boards, passes, and mistakes of every size.
const Fixture FIXTURES[] = {{"against-strong.txt", true, false}, {"two-players.txt", true, true}};

// The mover's final stone difference by the plain count.
int PlainScore(const engine::Position& position) {
  return PlainFinalDifference(position, -engine::PLAYABLE_COUNT - 1, engine::PLAYABLE_COUNT + 1);
}

engine::Position PositionBefore(const Match& match, std::size_t ply) {
  Match before = match;
  before.GoBackTo(ply);
  return EnginePosition(before.Position(), match.Plies()[ply].player);
}

int EmptiesBefore(const Match& match, std::size_t ply) {
  return PositionBefore(match, ply).EmptyCount();
}

PlyReview Reviewed(bool exact, int cost, std::size_t ply = 0) {
  PlyReview review;
  review.exact = exact;
  review.cost = cost;
  review.ply = ply;
  return review;
}

TEST(ReviewTest, ExactCostsEqualAPlainCountToTheEnd) {
  int mistakes = 0, sound = 0;
  for (const Fixture& fixture : FIXTURES) {
    SCOPED_TRACE(fixture.file);
    Match match = ReplayRecord(ReadFixture(fixture.file));
    ASSERT_TRUE(match.Ended());
    Reviewer reviewer(TEST_DEPTHS);
    int exactPlies = 0;
    for (std::size_t ply : PliesToReview(match, fixture.reviewsBlack, fixture.reviewsWhite)) {
      if (EmptiesBefore(match, ply) > TEST_DEPTHS.exactEmpties) continue;
      SCOPED_TRACE("move " + std::to_string(ply + 1));
      PlyReview review;
      ASSERT_TRUE(reviewer.Review(match, ply, nullptr, &review));
      engine::Position position = PositionBefore(match, ply);
      const Ply& played = match.Plies()[ply];
      int best = PlainScore(position);
      int reached =
          -PlainScore(engine::PlayMove(position, engine::BitIndex(played.row, played.column)));
      EXPECT_TRUE(review.exact);
      EXPECT_EQ(review.ply, ply);
      EXPECT_EQ(review.player, played.player);
      EXPECT_TRUE(review.played == (CellPlace{played.row, played.column}));
      EXPECT_EQ(review.cost, best - reached);
      EXPECT_EQ(review.IsMistake(), best - reached >= MISTAKE_EXACT_STONES);
      // The best cell marked reaches the best score; a move that lost
      // nothing is its own best.
      int bestCell = engine::BitIndex(review.best.row, review.best.column);
      EXPECT_EQ(-PlainScore(engine::PlayMove(position, bestCell)), best);
      if (best == reached) {
        EXPECT_TRUE(review.best == review.played);
      }
      ++exactPlies;
      mistakes += review.IsMistake();
      sound += review.cost == 0;
    }
    EXPECT_GE(exactPlies, 4) << "the fixture ends with a few moves to count";
  }
  // Both kinds of move are met.
  EXPECT_GE(mistakes, 1);
  EXPECT_GE(sound, 1);
}

TEST(ReviewTest, EstimatesComeBeforeTheExactCountAndNameALegalBestCell) {
  Match match = ReplayRecord(ReadFixture("two-players.txt"));
  Reviewer reviewer(TEST_DEPTHS);
  int estimates = 0;
  for (std::size_t ply : PliesToReview(match, true, true)) {
    int empties = EmptiesBefore(match, ply);
    // The last plies before the exact count, where the look sees furthest.
    if (empties <= TEST_DEPTHS.exactEmpties || empties > TEST_DEPTHS.exactEmpties + 6) continue;
    SCOPED_TRACE("move " + std::to_string(ply + 1));
    PlyReview review;
    ASSERT_TRUE(reviewer.Review(match, ply, nullptr, &review));
    EXPECT_FALSE(review.exact);
    EXPECT_GE(review.cost, 0);
    EXPECT_EQ(review.cost, std::max(0, review.bestScore - review.playedScore));
    EXPECT_EQ(review.IsMistake(), review.cost >= MISTAKE_ESTIMATE_HUNDREDTHS);
    Match before = match;
    before.GoBackTo(ply);
    EXPECT_TRUE(before.IsLegal(review.best.row, review.best.column));
    if (review.cost == 0) {
      EXPECT_TRUE(review.best == review.played);
    }
    ++estimates;
  }
  EXPECT_GE(estimates, 4);
}

TEST(ReviewTest, OnlyTheMovesOfTheSidesReviewedAreLookedAt) {
  Match match = ReplayRecord(ReadFixture("against-strong.txt"));
  struct Case {
    bool black, white;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.black) + " " + std::to_string(c.white));
    std::vector<std::size_t> expected;
    for (std::size_t ply = 0; ply < match.Plies().size(); ++ply) {
      const Ply& each = match.Plies()[ply];
      bool side = each.player == PLAYER_BLACK ? c.black : c.white;
      if (side && !each.IsPass()) expected.push_back(ply);
    }
    EXPECT_EQ(PliesToReview(match, c.black, c.white), expected);
  }
  // The fixture has black passes, which are never looked at.
  int blackPasses = 0;
  for (const Ply& each : match.Plies()) blackPasses += each.IsPass() && each.player == PLAYER_BLACK;
  EXPECT_GT(blackPasses, 0);
}

TEST(ReviewTest, AMistakeIsTwoStonesExactlyOrFourEstimated) {
  struct Case {
    bool exact;
    int cost;
    int stones;
    bool mistake;
  };
  const Case cases[] = {
      {true, 0, 0, false},    {true, 1, 1, false},    {true, 2, 2, true},    {true, 9, 9, true},
      {false, 0, 0, false},   {false, 49, 0, false},  {false, 50, 1, false}, {false, 149, 1, false},
      {false, 150, 2, false}, {false, 399, 4, false}, {false, 400, 4, true}, {false, 951, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exact ? "exact " : "estimate ") + std::to_string(c.cost));
    PlyReview review = Reviewed(c.exact, c.cost);
    EXPECT_EQ(review.CostInStones(), c.stones);
    EXPECT_EQ(review.IsMistake(), c.mistake);
  }
}

TEST(ReviewTest, TheSummaryNamesTheMistakesAndTheLargest) {
  struct Case {
    const char* name;
    std::vector<PlyReview> reviews;
    const char* text;
  };
  const Case cases[] = {
      {"nothing reviewed", {}, "No mistakes"},
      {"small costs only", {Reviewed(true, 1, 50), Reviewed(false, 399, 10)}, "No mistakes"},
      {"one exact",
       {Reviewed(true, 1, 50), Reviewed(true, 8, 40)},
       "1 mistake: move 41, cost 8 stones"},
      {"one estimated",
       {Reviewed(false, 520, 12), Reviewed(true, 0, 44)},
       "1 mistake: move 13, cost about 5 stones"},
      {"the largest of three",
       {Reviewed(false, 600, 20), Reviewed(true, 8, 40), Reviewed(true, 2, 50)},
       "3 mistakes; the largest, move 41, cost 8 stones"},
      {"the first of equals",
       {Reviewed(true, 4, 44), Reviewed(false, 420, 30), Reviewed(true, 4, 46)},
       "3 mistakes; the largest, move 45, cost 4 stones"},
      {"an estimate largest",
       {Reviewed(false, 1240, 8), Reviewed(true, 3, 52)},
       "2 mistakes; the largest, move 9, cost about 12 stones"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SummaryText(c.reviews), c.text);
    ReviewSummary summary = SummarizeReview(c.reviews);
    if (summary.largest) {
      EXPECT_TRUE(summary.largest->IsMistake());
    }
  }
}

TEST(ReviewTest, ACancelledReviewWritesNothing) {
  Match match = ReplayRecord(ReadFixture("two-players.txt"));
  // Counted exactly from the start: no review of an early ply ends by itself
  // in the life of a test.
  Reviewer reviewer(ReviewDepths{engine::PLAYABLE_COUNT, REVIEW_ESTIMATE_DEPTH});
  PlyReview untouched = Reviewed(true, 77, 77);

  std::atomic<bool> cancelled{true};
  PlyReview review = untouched;
  EXPECT_FALSE(reviewer.Review(match, 10, &cancelled, &review));
  EXPECT_EQ(review.cost, 77);

  // Cancelled while the solver runs.
  std::atomic<bool> cancel{false};
  std::thread canceller([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancel = true;
  });
  review = untouched;
  EXPECT_FALSE(reviewer.Review(match, 10, &cancel, &review));
  canceller.join();
  EXPECT_EQ(review.cost, 77);

  // The same reviewer goes on afterwards, with a ply it can finish.
  std::vector<std::size_t> plies = PliesToReview(match, true, true);
  EXPECT_TRUE(reviewer.Review(match, plies.back(), nullptr, &review));
  EXPECT_TRUE(review.exact);
}

}  // namespace
