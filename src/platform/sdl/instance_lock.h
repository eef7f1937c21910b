// The single-instance lock: a file in the user's runtime folder (or a per-user
// file in /tmp), locked with flock for the life of the process.
#pragma once

#include <string>

namespace sdlkit {

// $XDG_RUNTIME_DIR/hexflip.lock when that names a directory of ours, else
// /tmp/hexflip-<uid>.lock.
std::string InstanceLockPath();

enum class LockResult { Acquired, Busy, Unusable };

// Opens the file without following a link and locks it. Acquired: *fd holds
// the open, locked file (closed on exec, so child processes do not keep it).
// Busy: another process holds it. Unusable: not a regular file of ours, or
// cannot be opened. Nothing is written into the file.
LockResult AcquireInstanceLock(const std::string& path, int* fd);
void ReleaseInstanceLock(int fd);

}  // namespace sdlkit
