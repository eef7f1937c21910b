// Matches to write and read in the record tests: played out from the start
// with random legal plies, so that the notation meets every cell, passes and
// every kind of end.
#pragma once

#include <random>
#include <string>

#include "match/match.h"
#include "record/notation.h"

// A match from the start, each ply a random legal one from seed's draws,
// until it ends or plyLimit plies are played.
inline Match PlayedOut(unsigned seed, std::size_t plyLimit = 1000) {
  std::mt19937 draws(seed);
  Match match;
  while (!match.Ended() && match.Plies().size() < plyLimit) {
    if (match.MustPass()) {
      match.Apply(Ply::Pass(match.ToMove()));
      continue;
    }
    const auto& legal = match.LegalMoves();
    CellPlace cell = legal[draws() % legal.size()];
    match.Apply(Ply::Move(match.ToMove(), cell.row, cell.column));
  }
  return match;
}

inline int PassesIn(const Match& match) {
  int passes = 0;
  for (const Ply& ply : match.Plies()) passes += ply.IsPass();
  return passes;
}

// The first seed from 0 whose played-out match has a pass in it.
inline unsigned SeedWithAPass() {
  unsigned seed = 0;
  while (PassesIn(PlayedOut(seed)) == 0) ++seed;
  return seed;
}

inline MatchRecord RecordOf(const Match& match, bool blackIsComputer = false,
                            bool whiteIsComputer = true,
                            ComputerLevel level = ComputerLevel::Steady, int sceneSet = 2) {
  MatchRecord record;
  record.date = "2026-12-17 21:04:09 UTC";
  record.blackIsComputer = blackIsComputer;
  record.whiteIsComputer = whiteIsComputer;
  record.level = level;
  record.sceneSet = sceneSet;
  record.plies = match.Plies();
  return record;
}
