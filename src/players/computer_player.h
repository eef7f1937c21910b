// The computer's decision, at the level chosen.
#pragma once

#include "match/match.h"
#include "players/decision.h"

// A move among the match's legal cells at the chosen level, or BrokenOff when
// the program is closing or leaving the match (or Z held while searching). A
// searching level also stops for an undo or a new match asked by key
// (WatchKeysWhileThinking), and answers that.
Decision DecideComputerMove(const Match& match);
// The Classic level, drawing with the platform's random generator.
Decision DecideClassicMove(const Match& match);
