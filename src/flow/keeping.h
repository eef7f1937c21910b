// The match being played, kept on disk after every ply so that it can be
// continued after any stop, and recorded with the statistics when it ends;
// and the kept match found at start-up, which the title offers to continue.
#pragma once

#include <optional>

#include "record/notation.h"

class Match;

// Keeps the match that starts now, with these seats, scene set and the
// run's computer level, after each of its plies. A resumed match goes on
// under the identity it was kept with; a new one, or one kept without, is
// given a new identity.
void StartKeepingMatch(int seats, int sceneSet, const std::string& id = "");
// After every ply of the match being kept, and after an undo: the match in
// progress is saved, or, once it has ended, finished: recorded and counted
// exactly once, whatever stops the game meanwhile (FinishMatch).
void KeepAfterPly(const Match& match);
// The match is left for good (the pause menu's title or play-again plate):
// it is no longer kept, and the saved one is forgotten.
void AbandonKeptMatch();

// The kept match that the title offers to continue, read at start-up.
extern std::optional<MatchRecord> MatchToResume;
// At start-up: removes what an earlier run left half written, completes the
// finishes it left undone, and reads the kept match into MatchToResume; a
// refused file is reported with one line.
void LookForMatchToResume();

// The record --replay shows.
extern MatchRecord RecordToReplay;

// The match that ended last, kept and recorded, which the result screen
// offers to review; none once another match starts.
extern std::optional<MatchRecord> MatchToReview;

// The seats of a record's sides.
int SeatsOf(const MatchRecord& record);

// Nothing kept and nothing to resume or replay, as at start-up.
void ResetMatchKeeping();
