// The aids of a match, laid on the board scene as the player's settings ask.
#pragma once

#include "match/match.h"
#include "players/decision.h"
#include "view/scene.h"

// The cells the human to move may play, marked when that aid is on.
void MarkLegalMoves(const Match& match);
void ClearLegalMoves();
// The match as the scene shows it (ShowMatch), with its last stone marked
// when that aid is on.
void ShowMatchWithAids(const Match& match);
// No last stone marked, while a move drops in and turns stones.
void ClearLastMove();
// The pass of player named for a moment, when that aid is on.
void NoticePass(int player);
// Whether the match could be saved, told for a moment whatever the aids:
// the end of a match takes off the other aids, not this.
void NoticeSaving(SavingNotice notice);
// The hint and the pass notice taken off before their time.
void DropTimedAids();
// Searches the move the Strong level would choose, as the computer's turn
// does, and marks it for a moment; nothing when the hint aid is off. Never a
// move: Waiting, or what broke the search off (BrokenOff, or an undo or a new
// match asked).
Decision ShowHint(const Match& match);
