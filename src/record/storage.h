// What the game keeps on disk besides its settings: the match in progress,
// for resuming after any stop, under $XDG_STATE_HOME/hexflip/ (by default
// ~/.local/state/hexflip/); every finished match, in matches/, and the
// statistics under $XDG_DATA_HOME/hexflip/ (by default ~/.local/share/hexflip/).
//
// Every file is written atomically, and read only when it is a regular file
// (never through a symbolic link) of at most MAX_KEPT_FILE_BYTES. A file that
// cannot be used is refused with one line on standard error naming it and
// the reason, and left as it is.
#pragma once

#include <atomic>
#include <ctime>
#include <string>

#include "record/notation.h"
#include "record/statistics.h"

enum { MAX_KEPT_FILE_BYTES = 64 * 1024, MAX_RECORDS = 1000 };

// "$XDG_STATE_HOME/hexflip" and "$XDG_DATA_HOME/hexflip", with the defaults
// under $HOME for a missing or relative variable; "" without a home.
std::string DefaultStateFolder();
std::string DefaultDataFolder();

// The folders this run keeps its files in. Until they are named, or after
// ResetGameFolders, nothing is read or written.
void UseGameFolders(const std::string& stateFolder, const std::string& dataFolder);
void ResetGameFolders();

std::string MatchInProgressPath();
std::string RecordsFolder();
std::string StatisticsPath();

enum class FileRead { Read, Missing, Refused };
// Reads a small file the game keeps; Refused, with the reason, for a symbolic
// link, a folder or anything else that is not a regular file, a file over
// MAX_KEPT_FILE_BYTES (refused before reading it) or one that cannot be read.
FileRead ReadKeptFile(const std::string& path, std::string* text, std::string* reason);

// A record file read and checked, as for --replay; false after one line on
// standard error naming the file and the reason (the first bad ply for
// plies that are not legal).
bool LoadRecordFile(const std::string& path, MatchRecord* record);

// --- the match in progress ---------------------------------------------------
// Replaces the kept match with this one. A failure is reported once, until
// keeping works again (TakeSavingNews).
void KeepMatchInProgress(const MatchRecord& record);
// Removes the kept match (a folder in its place is left alone).
void ForgetMatchInProgress();
// The kept match, when there is one that can be resumed: an unfinished match
// in the notation. false when there is none, or after one line on standard
// error for a file that is refused (and left where it is). A kept match whose
// finish an earlier run began is finished now, not offered.
bool LoadMatchInProgress(MatchRecord* record);

// --- finished matches ----------------------------------------------------------
// "2026-12-17 21:04:09 UTC": the date a record is given.
std::string DateText(std::time_t when);
// A new match's identity (IsMatchId), from when it began.
std::string NewMatchId(std::time_t began);
// "matches/<identity>.txt": a match has one record, whoever writes it.
std::string RecordPathOf(const std::string& id);

// Finishes an ended match that has an identity: it is kept as finished in
// the state folder (in place of the match in progress), then recorded in
// RecordsFolder() unless its record is there already, counted in the
// statistics unless they counted it already, and forgotten. Each step is
// safe to repeat, so a finish cut short anywhere is completed by the next
// start (FinishEarlierMatches) with one record and one count. A match whose
// record cannot be written stays kept, and is tried again at the next finish
// and start. Problems are reported with one line each.
void FinishMatch(const MatchRecord& ended);
// Completes the finishes an earlier run, or an earlier try, left undone.
void FinishEarlierMatches();

// Removes, in the background, the temporary files a stop left among the
// records (see RemoveLeftoverTemporaries) and the oldest records until at
// most MAX_RECORDS are left, so that a large folder never holds up a frame;
// nothing when it is still at work from the last time.
void StartPruningRecords();
// Asks the background pruning to stop after the file at hand, and waits for it.
void StopPruningRecords();
// Waits for the background pruning to end on its own.
void WaitForPruningRecords();
// Removes the oldest of the game's records in folder until at most keep are
// left; other files there are not touched. Stops early once *stop is true.
void PruneRecords(const std::string& folder, int keep, const std::atomic<bool>* stop = nullptr);

// Removes the temporary files an atomic write of the game left in its state
// and data folders when it was stopped halfway: only files of its own naming,
// and only those older than UseGameFolders. Those among the records are
// removed by the background pruning, which this starts.
void RemoveLeftoverTemporaries();

// The statistics kept so far: true for none yet; false after one line on
// standard error for a file that is refused.
bool LoadStatistics(Statistics* statistics);

// --- news for the screen -------------------------------------------------------
// What changed in saving since the last time the screen asked: a match or
// its record could not be saved, or saving works again after a failure.
enum class SavingNews { None, Failing, WorksAgain };
SavingNews TakeSavingNews();

// A seam for tests: called before each file operation of keeping and
// finishing a match, with what it is about to do ("write PATH", "remove
// PATH", "make folder PATH"). Returning false makes that operation fail as a
// disk would. None in the game.
using StorageStepHook = bool (*)(const std::string& operation);
void SetStorageStepHook(StorageStepHook hook);
