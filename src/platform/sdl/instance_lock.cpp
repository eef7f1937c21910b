#include "platform/sdl/instance_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace sdlkit {

namespace {

bool IsAbsolute(const char* path) {
  return path && path[0] == '/';
}

bool IsOwnDirectory(const std::string& path) {
  struct stat info;
  return !path.empty() && path[0] == '/' && stat(path.c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode) && info.st_uid == getuid() && access(path.c_str(), W_OK | X_OK) == 0;
}

// Makes the folder (0700) unless it is there; true when it is a folder now.
bool MakeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) == 0) return true;
  struct stat info;
  return errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// $XDG_STATE_HOME/hexflip, else $HOME/.local/state/hexflip, made where
// missing; "" without a home, or when a folder cannot be made.
std::string StateFolder() {
  const char* stateHome = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  std::string folder;
  if (IsAbsolute(stateHome)) {
    folder = stateHome;
    if (!MakeFolder(folder)) return "";
  } else {
    struct stat info;
    if (!IsAbsolute(home) || stat(home, &info) != 0 || !S_ISDIR(info.st_mode)) return "";
    for (const char* part : {"/.local", "/state"}) {
      folder += folder.empty() ? std::string(home) + part : part;
      if (!MakeFolder(folder)) return "";
    }
  }
  folder += "/hexflip";
  return MakeFolder(folder) ? folder : "";
}

// The lock held, for a child forked without exec to close its copy of: SDL
// forks one to show a message window, and a copy of the descriptor would keep
// the lock after the game has ended. (A child that execs drops it by
// O_CLOEXEC.)
int heldLock = -1;

void DropLockInChild() {
  if (heldLock >= 0) close(heldLock);
  heldLock = -1;
}

}  // namespace

std::string InstanceLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsAbsolute(runtime) && IsOwnDirectory(runtime)) return std::string(runtime) + "/hexflip.lock";
  const std::string state = StateFolder();
  if (IsOwnDirectory(state)) return state + "/hexflip.lock";
  return "/tmp/hexflip-" + std::to_string(getuid()) + ".lock";
}

LockResult AcquireInstanceLock(const std::string& path, int* fd) {
  *fd = -1;
  int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) return LockResult::Unusable;
  struct stat info;
  if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
    close(file);
    return LockResult::Unusable;
  }
  int result;
  do {
    result = flock(file, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    bool busy = errno == EWOULDBLOCK;
    close(file);
    return busy ? LockResult::Busy : LockResult::Unusable;
  }
  // A note left by a copy that has ended names a window that is gone.
  if (ftruncate(file, 0) != 0) {
    close(file);
    return LockResult::Unusable;
  }
  static const bool forksDropIt = pthread_atfork(nullptr, nullptr, DropLockInChild) == 0;
  (void)forksDropIt;
  heldLock = file;
  *fd = file;
  return LockResult::Acquired;
}

void ReleaseInstanceLock(int fd) {
  if (fd >= 0 && fd == heldLock) heldLock = -1;
  if (fd >= 0) close(fd);  // closing the only descriptor drops the flock
}

bool NoteLockHolder(int fd, long pid, unsigned long window) {
  char line[kLockNoteBytes + 1];
  const int length = std::snprintf(line, sizeof line, "%10ld %10lu\n", pid, window);
  if (fd < 0 || length != kLockNoteBytes) return false;
  return pwrite(fd, line, kLockNoteBytes, 0) == kLockNoteBytes;
}

bool ReadLockHolder(const std::string& path, long* pid, unsigned long* window) {
  const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return false;
  char line[kLockNoteBytes + 1] = {};
  const ssize_t got = read(file, line, sizeof line);
  close(file);
  if (got != kLockNoteBytes || line[kLockNoteBytes - 1] != '\n') return false;
  for (int k = 0; k < kLockNoteBytes - 1; ++k) {
    const bool digit = line[k] >= '0' && line[k] <= '9';
    if (k == 10 ? line[k] != ' ' : !(digit || line[k] == ' ')) return false;
  }
  char* end = nullptr;
  errno = 0;
  const long readPid = std::strtol(line, &end, 10);
  if (errno || end != line + 10) return false;
  const unsigned long readWindow = std::strtoul(line + 11, &end, 10);
  if (errno || end != line + kLockNoteBytes - 1) return false;
  // Process numbers end at 2^22 on Linux; X ids have 29 bits.
  if (readPid <= 0 || readPid > (1L << 22) || readWindow == 0 || readWindow > 0x1FFFFFFFUL)
    return false;
  *pid = readPid;
  *window = readWindow;
  return true;
}

}  // namespace sdlkit
