// The single-instance lock: a file in a folder of the user's own, locked with
// flock for the life of the process.
#pragma once

#include <string>

namespace sdlkit {

// $XDG_RUNTIME_DIR/hexflip.lock when that names a directory of ours; else
// hexflip.lock in the state folder $XDG_STATE_HOME/hexflip (by default
// $HOME/.local/state/hexflip), made private (0700) when missing; only without
// a home, /tmp/hexflip-<uid>.lock, which another user could take first.
std::string InstanceLockPath();

enum class LockResult { Acquired, Busy, Unusable };

// Opens the file without following a link and locks it. Acquired: *fd holds
// the open, locked file (closed on exec, so child processes do not keep it).
// Busy: another process holds it. Unusable: not a regular file of ours, or
// cannot be opened. Nothing is written into the file.
LockResult AcquireInstanceLock(const std::string& path, int* fd);
void ReleaseInstanceLock(int fd);

// The one line the holder writes into its lock once its window is open: its
// process and window, so that a second copy can bring that window to the
// front. Fixed width and written in one pwrite over the same bytes, so a
// reader sees the whole of one line or the other.
constexpr int kLockNoteBytes = 22;
bool NoteLockHolder(int fd, long pid, unsigned long window);
// Reads that line back. The file is anyone's to write: only a line exactly
// as NoteLockHolder writes it, a process number and an X window id in their
// ranges, is taken; false for anything else.
bool ReadLockHolder(const std::string& path, long* pid, unsigned long* window);

}  // namespace sdlkit
