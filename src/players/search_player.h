// The searching computer levels in the game: a move chosen by the engine on a
// worker thread while this thread keeps the window alive.
#pragma once

#include "engine/search.h"
#include "match/match.h"
#include "players/decision.h"

// What the game thread looks at once a frame while the search runs: anything
// but Waiting breaks the search off and is the decision.
using SearchWatch = Decision (*)();

// Searches within `limits` on a worker thread, passing LoopMayGoOn and asking
// `watch` (when given) about once a frame meanwhile. A level with noise draws
// its seed with one RandomUpTo first. A move of the match; BrokenOff when the
// search was broken off (the window closing, another screen asked for, or Z
// held); or what the watch answered.
Decision DecideSearchedMove(const Match& match, engine::SearchLimits limits,
                            SearchWatch watch = nullptr);
