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
// Replaces the kept match with this one. A failure is reported once a run.
void KeepMatchInProgress(const MatchRecord& record);
// Removes the kept match (a folder in its place is left alone).
void ForgetMatchInProgress();
// The kept match, when there is one that can be resumed: an unfinished match
// in the notation. false when there is none, or after one line on standard
// error for a file that is refused (and left where it is).
bool LoadMatchInProgress(MatchRecord* record);

// --- finished matches ----------------------------------------------------------
// "2026-12-17 21:04:09 UTC": the date a record is given.
std::string DateText(std::time_t when);
// Writes the finished match as a new record in RecordsFolder(), named after
// when it ended, removes the oldest records past MAX_RECORDS, and counts it
// in the statistics. Problems are reported with one line each.
void StoreFinishedMatch(const MatchRecord& record, std::time_t when);
// Removes the oldest of the game's records in folder until at most keep are
// left; other files there are not touched.
void PruneRecords(const std::string& folder, int keep);

// The statistics kept so far: true for none yet; false after one line on
// standard error for a file that is refused.
bool LoadStatistics(Statistics* statistics);
