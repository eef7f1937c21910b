// Maximum likelihood by Newton's method: the log-likelihood of the
// Bradley-Terry model is concave in the ratings, so a few steps from all equal
// reach its peak.
#include "engine/ratings.h"

#include <cmath>

namespace engine {

namespace {

// Elo points per natural unit of the logistic model.
const double SCALE = 400 / std::log(10.0);
enum { NEWTON_STEPS = 60 };

// Solves m x = v in place by Gaussian elimination with partial pivoting (m is
// small and, here, symmetric positive definite); false when singular.
bool Solve(std::vector<std::vector<double>> m, std::vector<double>& v) {
  int n = static_cast<int>(v.size());
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int row = col + 1; row < n; ++row)
      if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
    if (std::fabs(m[pivot][col]) < 1e-12) return false;
    std::swap(m[col], m[pivot]);
    std::swap(v[col], v[pivot]);
    for (int row = col + 1; row < n; ++row) {
      double factor = m[row][col] / m[col][col];
      for (int k = col; k < n; ++k) m[row][k] -= factor * m[col][k];
      v[row] -= factor * v[col];
    }
  }
  for (int row = n - 1; row >= 0; --row) {
    for (int k = row + 1; k < n; ++k) v[row] -= m[row][k] * v[k];
    v[row] /= m[row][row];
  }
  return true;
}

}  // namespace

double ExpectedScore(double difference) {
  return 1 / (1 + std::pow(10.0, -difference / 400));
}

std::vector<Rating> FitRatings(int players, const std::vector<PairResult>& results, int fixed,
                               double fixedPoints) {
  // The free players, numbered 0..free-1; those cut off from the fixed one stay out.
  std::vector<bool> linked(players, false);
  linked[fixed] = true;
  for (bool grew = true; grew;) {
    grew = false;
    for (const PairResult& r : results)
      if (r.games > 0 && linked[r.a] != linked[r.b]) linked[r.a] = linked[r.b] = grew = true;
  }
  std::vector<int> slot(players, -1);
  int free = 0;
  for (int p = 0; p < players; ++p)
    if (p != fixed && linked[p]) slot[p] = free++;

  std::vector<double> theta(players, 0.0);  // natural units, the fixed player at 0
  std::vector<std::vector<double>> information(free, std::vector<double>(free, 0.0));
  for (int step = 0; step < NEWTON_STEPS; ++step) {
    std::vector<double> gradient(free, 0.0);
    for (auto& row : information) row.assign(free, 0.0);
    for (const PairResult& r : results) {
      if (r.games <= 0) continue;
      double games = r.games + 1, score = r.scoreOfA + 0.5;  // one draw more
      double p = 1 / (1 + std::exp(theta[r.b] - theta[r.a]));
      double weight = games * p * (1 - p);
      int a = slot[r.a], b = slot[r.b];
      if (a >= 0) gradient[a] += score - games * p;
      if (b >= 0) gradient[b] -= score - games * p;
      if (a >= 0) information[a][a] += weight;
      if (b >= 0) information[b][b] += weight;
      if (a >= 0 && b >= 0) {
        information[a][b] -= weight;
        information[b][a] -= weight;
      }
    }
    if (!Solve(information, gradient)) break;
    for (int p = 0; p < players; ++p)
      if (slot[p] >= 0) theta[p] += gradient[slot[p]];
  }

  std::vector<Rating> ratings(players, Rating{fixedPoints, 0});
  for (int p = 0; p < players; ++p) {
    if (slot[p] < 0) continue;
    // The variance is the diagonal of the inverse of the information.
    std::vector<double> unit(free, 0.0);
    unit[slot[p]] = 1;
    double variance = Solve(information, unit) ? unit[slot[p]] : 0;
    ratings[p].points = fixedPoints + SCALE * theta[p];
    ratings[p].error = SCALE * std::sqrt(variance > 0 ? variance : 0);
  }
  return ratings;
}

}  // namespace engine
