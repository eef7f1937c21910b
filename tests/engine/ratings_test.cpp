// The rating fit: gaps that match the scores, errors that shrink with more
// matches, and players the results do not reach.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ratings.h"

namespace {

using engine::PairResult;

// The gap whose expected score is `share`.
double GapOf(double share) {
  return 400 * std::log10(share / (1 - share));
}

TEST(RatingsTest, TwoPlayersAreApartByTheGapTheirScoreImplies) {
  struct Case {
    double games, score;
  } cases[] = {{200, 150}, {200, 100}, {400, 70}, {40, 40}};
  for (const Case& c : cases) {
    std::vector<engine::Rating> ratings =
        engine::FitRatings(2, {{1, 0, c.games, c.score}}, 0, 1000);
    // One drawn match more, as the fit counts for every pair.
    double share = (c.score + 0.5) / (c.games + 1);
    EXPECT_DOUBLE_EQ(ratings[0].points, 1000);
    EXPECT_EQ(ratings[0].error, 0);
    EXPECT_NEAR(ratings[1].points, 1000 + GapOf(share), 0.01) << c.score << " of " << c.games;
    EXPECT_NEAR(engine::ExpectedScore(ratings[1].points - 1000), share, 1e-6);
    // The standard error of a logistic fit: 1 / sqrt(n p (1 - p)), in Elo points.
    double expected = 400 / std::log(10.0) / std::sqrt((c.games + 1) * share * (1 - share));
    EXPECT_NEAR(ratings[1].error, expected, 0.01) << c.score << " of " << c.games;
  }
}

TEST(RatingsTest, AChainAddsItsGapsAndItsErrorsGrowAlongIt) {
  // 0 < 1 < 2 < 3, each pair met once, the fixed player in the middle.
  std::vector<PairResult> results = {{1, 0, 200, 150}, {2, 1, 200, 160}, {3, 2, 200, 120}};
  std::vector<engine::Rating> ratings = engine::FitRatings(4, results, 1, 1000);
  EXPECT_NEAR(ratings[0].points, 1000 - GapOf(150.5 / 201), 0.01);
  EXPECT_NEAR(ratings[2].points, 1000 + GapOf(160.5 / 201), 0.01);
  EXPECT_NEAR(ratings[3].points, 1000 + GapOf(160.5 / 201) + GapOf(120.5 / 201), 0.01);
  EXPECT_GT(ratings[3].error, ratings[2].error);
  // Four times the matches, half the error.
  for (PairResult& r : results) r.games *= 4, r.scoreOfA *= 4;
  std::vector<engine::Rating> more = engine::FitRatings(4, results, 1, 1000);
  EXPECT_NEAR(more[2].error, ratings[2].error / 2, ratings[2].error * 0.02);
}

TEST(RatingsTest, ACleanSweepIsFiniteAndAnUnmetPlayerStaysAtTheFixedRating) {
  std::vector<engine::Rating> ratings = engine::FitRatings(3, {{1, 0, 100, 100}}, 0, 1000);
  EXPECT_TRUE(std::isfinite(ratings[1].points));
  EXPECT_GT(ratings[1].points, 1000 + GapOf(0.99));
  EXPECT_DOUBLE_EQ(ratings[2].points, 1000);
  EXPECT_EQ(ratings[2].error, 0);
}

}  // namespace
