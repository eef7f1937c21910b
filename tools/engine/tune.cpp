// hexflip-tune: fits the evaluation's weights and writes them as weights.cpp.
//
//   hexflip-tune --games N --rounds R --seed S --output src/engine/weights.cpp
//
// Each round plays N matches against itself: a few random opening moves, then
// shallow searches with the current weights (a tenth of the moves random, for
// variety) until EXACT_FROM cells are empty, where the match is solved
// exactly. Every position of the match is labelled with that exact result
// (positions from EXACT_FROM empty cells down are solved one by one), and the
// weights of each stage are fitted to the labels by least squares. The next
// round plays with the new weights.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/bitboard.h"
#include "engine/evaluation.h"
#include "engine/search.h"

namespace {

using engine::Bits;
using engine::FEATURE_COUNT;
using engine::Position;
using engine::STAGE_COUNT;

enum { EXACT_FROM = 14, OPENING_PLIES = 6, SEARCH_DEPTH = 3 };

struct Sample {
  int stage;
  double features[FEATURE_COUNT];
  double label;  // final stone difference for the mover, in hundredths of a stone
};

// The weights in use while the matches are played: the tree's to start with.
int CurrentWeights[STAGE_COUNT][FEATURE_COUNT];

int EvaluateWith(const Position& position) {
  engine::FeatureVector features;
  engine::ExtractFeatures(position, features);
  const int* weights = CurrentWeights[engine::StageOf(position.EmptyCount())];
  long sum = 0;
  for (int f = 0; f < FEATURE_COUNT; ++f) sum += static_cast<long>(weights[f]) * features[f];
  return static_cast<int>(sum);
}

// A plain depth-limited negamax over CurrentWeights: the tuner must not search
// with the weights compiled into the engine once they have been changed.
int Negamax(const Position& position, int depth, int alpha, int beta) {
  if (depth == 0) return EvaluateWith(position);
  Bits moves = engine::LegalMoves(position);
  if (!moves) {
    Position passed = engine::Pass(position);
    if (!engine::LegalMoves(passed)) return engine::WIN_SCORE * position.StoneDifference();
    return -Negamax(passed, depth, -beta, -alpha);
  }
  int best = -(1 << 30);
  while (moves) {
    int move = engine::LowestBit(moves);
    moves &= moves - 1;
    int score = -Negamax(engine::PlayMove(position, move), depth - 1, -beta, -alpha);
    if (score > best) best = score;
    if (best > alpha) alpha = best;
    if (alpha >= beta) break;
  }
  return best;
}

int ChooseMove(const Position& position, std::mt19937& random, bool randomMove) {
  Bits moves = engine::LegalMoves(position);
  if (randomMove) {
    int pick = std::uniform_int_distribution<int>(0, engine::PopCount(moves) - 1)(random);
    for (int i = 0; i < pick; ++i) moves &= moves - 1;
    return engine::LowestBit(moves);
  }
  int bestMove = engine::LowestBit(moves);
  int best = -(1 << 30);
  while (moves) {
    int move = engine::LowestBit(moves);
    moves &= moves - 1;
    int score = -Negamax(engine::PlayMove(position, move), SEARCH_DEPTH - 1, -(1 << 30), 1 << 30);
    if (score > best) {
      best = score;
      bestMove = move;
    }
  }
  return bestMove;
}

void AddSample(const Position& position, double label, std::vector<Sample>* samples) {
  Sample sample;
  sample.stage = engine::StageOf(position.EmptyCount());
  engine::FeatureVector features;
  engine::ExtractFeatures(position, features);
  for (int f = 0; f < FEATURE_COUNT; ++f) sample.features[f] = features[f];
  sample.label = label * engine::STONE_SCORE;
  samples->push_back(sample);
}

// One match; its positions and their labels go to samples.
void PlayMatch(std::mt19937& random, engine::Searcher& solver, std::vector<Sample>* samples) {
  struct Seen {
    Position position;
    int colour;  // 0 black, 1 white: who was to move
  };
  std::vector<Seen> seen;
  Position position = engine::StartingPosition();
  int colour = 0;
  for (int ply = 0; position.EmptyCount() > EXACT_FROM; ++ply) {
    Bits moves = engine::LegalMoves(position);
    if (!moves) {
      if (engine::GameOver(position)) break;
      position = engine::Pass(position);
      colour ^= 1;
      continue;
    }
    seen.push_back({position, colour});
    bool randomMove = ply < OPENING_PLIES || random() % 10 == 0;
    position = engine::PlayMove(position, ChooseMove(position, random, randomMove));
    colour ^= 1;
  }
  // The exact result from here, for black.
  int exact = solver.Solve(position).score;
  int blackResult = colour == 0 ? exact : -exact;
  for (const Seen& s : seen)
    AddSample(s.position, s.colour == 0 ? blackResult : -blackResult, samples);
  // From here on down every position is solved on its own, along a best line.
  while (!engine::GameOver(position)) {
    engine::SearchResult solved = solver.Solve(position);
    if (solved.move == engine::NO_MOVE) {
      position = engine::Pass(position);
      continue;
    }
    AddSample(position, solved.score, samples);
    // A random move now and then keeps the endgame samples from one line only.
    int move = random() % 4 == 0 ? ChooseMove(position, random, true) : solved.move;
    position = engine::PlayMove(position, move);
  }
}

// Least squares with a small ridge term, by Gaussian elimination on the
// normal equations. False when the stage has too few samples.
bool FitStage(const std::vector<Sample>& samples, int stage, double weights[FEATURE_COUNT]) {
  double matrix[FEATURE_COUNT][FEATURE_COUNT + 1] = {};
  int count = 0;
  for (const Sample& s : samples) {
    if (s.stage != stage) continue;
    ++count;
    for (int i = 0; i < FEATURE_COUNT; ++i) {
      for (int j = 0; j < FEATURE_COUNT; ++j) matrix[i][j] += s.features[i] * s.features[j];
      matrix[i][FEATURE_COUNT] += s.features[i] * s.label;
    }
  }
  if (count < 200) return false;
  for (int i = 0; i < FEATURE_COUNT; ++i) matrix[i][i] += 1.0 * count / 100.0 + 1.0;
  for (int column = 0; column < FEATURE_COUNT; ++column) {
    int pivot = column;
    for (int row = column + 1; row < FEATURE_COUNT; ++row)
      if (std::fabs(matrix[row][column]) > std::fabs(matrix[pivot][column])) pivot = row;
    for (int k = 0; k <= FEATURE_COUNT; ++k) std::swap(matrix[column][k], matrix[pivot][k]);
    for (int row = 0; row < FEATURE_COUNT; ++row) {
      if (row == column) continue;
      double factor = matrix[row][column] / matrix[column][column];
      for (int k = column; k <= FEATURE_COUNT; ++k) matrix[row][k] -= factor * matrix[column][k];
    }
  }
  for (int i = 0; i < FEATURE_COUNT; ++i) weights[i] = matrix[i][FEATURE_COUNT] / matrix[i][i];
  return true;
}

double MeanSquaredError(const std::vector<Sample>& samples) {
  double total = 0;
  for (const Sample& s : samples) {
    double predicted = 0;
    for (int f = 0; f < FEATURE_COUNT; ++f) predicted += CurrentWeights[s.stage][f] * s.features[f];
    total += (predicted - s.label) * (predicted - s.label);
  }
  return samples.empty() ? 0 : total / samples.size();
}

bool WriteWeights(const char* path, long games, long rounds, long seed) {
  FILE* file = std::fopen(path, "w");
  if (!file) return false;
  std::fprintf(file,
               "// Evaluation weights, one row per stage (stage 0: 1 to 6 empty cells, stage 9:\n"
               "// 55 to 60), in hundredths of a stone per unit of each feature. Written by\n"
               "// hexflip-tune --games %ld --rounds %ld --seed %ld; do not edit by hand.\n"
               "#include \"engine/evaluation.h\"\n\nnamespace engine {\n\n"
               "const int EVALUATION_WEIGHTS[STAGE_COUNT][FEATURE_COUNT] = {\n",
               games, rounds, seed);
  for (const auto& row : CurrentWeights) {
    std::fprintf(file, "    {");
    for (int f = 0; f < FEATURE_COUNT; ++f) std::fprintf(file, "%s%d", f ? ", " : "", row[f]);
    std::fprintf(file, "},\n");
  }
  std::fprintf(file, "};\n\n}  // namespace engine\n");
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  long games = 2000, rounds = 2, seed = 1;
  const char* output = nullptr;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--games"))
      games = std::atol(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--rounds"))
      rounds = std::atol(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed"))
      seed = std::atol(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--output"))
      output = argv[i + 1];
  }
  if (!output || games < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: hexflip-tune --games N --rounds R --seed S --output FILE\n");
    return 2;
  }
  std::memcpy(CurrentWeights, engine::EVALUATION_WEIGHTS, sizeof CurrentWeights);
  std::mt19937 random(static_cast<unsigned>(seed));
  engine::Searcher solver(20);
  for (long round = 1; round <= rounds; ++round) {
    std::vector<Sample> samples;
    for (long game = 0; game < games; ++game) PlayMatch(random, solver, &samples);
    double before = MeanSquaredError(samples);
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
      double weights[FEATURE_COUNT];
      if (!FitStage(samples, stage, weights)) continue;
      for (int f = 0; f < FEATURE_COUNT; ++f)
        CurrentWeights[stage][f] = static_cast<int>(std::lround(weights[f]));
    }
    std::printf("round %ld: %zu positions, error (stones) %.2f before the fit, %.2f after\n", round,
                samples.size(), std::sqrt(before) / 100,
                std::sqrt(MeanSquaredError(samples)) / 100);
    std::fflush(stdout);
  }
  if (!WriteWeights(output, games, rounds, seed)) {
    std::fprintf(stderr, "hexflip-tune: cannot write %s\n", output);
    return 1;
  }
  return 0;
}
