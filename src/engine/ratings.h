// Ratings of players fitted to the results of matches between them: the
// Bradley-Terry model on the Elo scale, where a player rated d points above
// another is expected to score 1 / (1 + 10^(-d / 400)) of their matches.
#pragma once

#include <vector>

namespace engine {

// Matches between players a and b (indexes), and a's score in them: a win 1,
// a draw one half.
struct PairResult {
  int a = 0;
  int b = 0;
  double games = 0;
  double scoreOfA = 0;
};

struct Rating {
  double points = 0;
  double error = 0;  // one standard error; 0 for the fixed player
};

// The most likely ratings of `players` players given every result, with
// `fixed` held at `fixedPoints`, and the standard error of each (from the
// curvature of the likelihood at its peak). Each pair that met also counts one
// drawn match more, so that a clean sweep still gives a finite gap. A player
// with no path of matches to the fixed one keeps fixedPoints with no error.
std::vector<Rating> FitRatings(int players, const std::vector<PairResult>& results, int fixed,
                               double fixedPoints);

// The share of the points that a rating gap of `difference` is expected to win.
double ExpectedScore(double difference);

}  // namespace engine
