#include "platform/sdl/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace sdlkit {

namespace {

bool IsOwnDirectory(const char* path) {
  struct stat info;
  return path && path[0] == '/' && stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == getuid() && access(path, W_OK | X_OK) == 0;
}

}  // namespace

std::string InstanceLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsOwnDirectory(runtime)) return std::string(runtime) + "/hexflip.lock";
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
  *fd = file;
  return LockResult::Acquired;
}

void ReleaseInstanceLock(int fd) {
  if (fd >= 0) close(fd);  // closing the only descriptor drops the flock
}

}  // namespace sdlkit
