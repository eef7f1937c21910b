// The searching computer levels in the game: a move chosen by the engine on a
// worker thread while this thread keeps the window alive.
#pragma once

#include "engine/search.h"
#include "match/match.h"
#include "players/decision.h"

// Searches within `limits` on a worker thread, passing LoopMayGoOn about once
// a frame meanwhile. A level with noise draws its seed with one RandomUpTo
// first. A move of the match, or BrokenOff when the search was broken off
// (the window closing, another screen asked for, or Z held).
Decision DecideSearchedMove(const Match& match, engine::SearchLimits limits);
