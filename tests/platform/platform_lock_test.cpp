// The single-instance lock: where it lives, that a second holder is refused,
// that it is never followed through a link, and that child processes do not
// keep it.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/sdl/instance_lock.h"
#include "platform_support.h"

extern char** environ;

namespace {

using namespace platform_test;
using sdlkit::AcquireInstanceLock;
using sdlkit::LockResult;
using sdlkit::ReleaseInstanceLock;

// Sets an environment variable for one scope, restoring it after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(InstanceLockTest, LivesInTheRuntimeFolderOrAPerUserFileInTmp) {
  TempFolder runtime;
  WriteFile(runtime.File("plain-file"), Bytes{1});
  const std::string fallback = "/tmp/hexflip-" + std::to_string(getuid()) + ".lock";
  const struct {
    const char* name;
    std::string value;
    bool set;
    std::string path;
  } cases[] = {
      {"own folder", runtime.Path(), true, runtime.File("hexflip.lock")},
      {"unset", "", false, fallback},
      {"empty", "", true, fallback},
      {"a file", runtime.File("plain-file"), true, fallback},
      {"missing folder", runtime.File("none"), true, fallback},
      {"relative", "relative/folder", true, fallback},
  };
  for (const auto& c : cases) {
    ScopedVariable runtimeDir("XDG_RUNTIME_DIR", c.set ? c.value.c_str() : nullptr);
    EXPECT_EQ(sdlkit::InstanceLockPath(), c.path) << c.name;
  }
}

TEST(InstanceLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempFolder folder;
  const std::string path = folder.File("hexflip.lock");
  int first = -1, second = -1;
  ASSERT_EQ(AcquireInstanceLock(path, &first), LockResult::Acquired);
  EXPECT_EQ(AcquireInstanceLock(path, &second), LockResult::Busy);
  EXPECT_EQ(second, -1);
  ReleaseInstanceLock(first);
  ASSERT_EQ(AcquireInstanceLock(path, &second), LockResult::Acquired);
  ReleaseInstanceLock(second);
}

TEST(InstanceLockTest, TheFileIsPrivateAndStaysEmpty) {
  TempFolder folder;
  const std::string path = folder.File("hexflip.lock");
  int fd = -1;
  ASSERT_EQ(AcquireInstanceLock(path, &fd), LockResult::Acquired);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 0);
  EXPECT_EQ(info.st_uid, getuid());
  ReleaseInstanceLock(fd);
}

TEST(InstanceLockTest, ALinkAtTheLockPathIsNotFollowed) {
  TempFolder folder;
  const std::string path = folder.File("hexflip.lock");
  const std::string absent = folder.File("would-be-created");
  const std::string existing = folder.File("precious");
  WriteFile(existing, Bytes{'k', 'e', 'e', 'p'});
  for (const std::string& target : {absent, existing}) {
    std::filesystem::remove(path);
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    int fd = -1;
    EXPECT_EQ(AcquireInstanceLock(path, &fd), LockResult::Unusable) << target;
    EXPECT_EQ(fd, -1);
  }
  EXPECT_FALSE(std::filesystem::exists(absent));
  EXPECT_EQ(ReadFile(existing), (Bytes{'k', 'e', 'e', 'p'}));
}

TEST(InstanceLockTest, OnlyARegularFileOfOursIsUsed) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("folder"));
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
  for (const char* name : {"folder", "fifo"}) {
    int fd = -1;
    EXPECT_EQ(AcquireInstanceLock(folder.File(name), &fd), LockResult::Unusable) << name;
  }
  if (getuid() == 0) {  // only root can plant a file owned by someone else
    const std::string foreign = folder.File("foreign");
    WriteFile(foreign, Bytes{});
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    int fd = -1;
    EXPECT_EQ(AcquireInstanceLock(foreign, &fd), LockResult::Unusable);
  }
}

TEST(InstanceLockTest, AChildProcessDoesNotKeepTheLock) {
  TempFolder folder;
  const std::string path = folder.File("hexflip.lock");
  int fd = -1;
  ASSERT_EQ(AcquireInstanceLock(path, &fd), LockResult::Acquired);
  pid_t child = 0;
  char sleep[] = "sleep", seconds[] = "30";
  char* arguments[] = {sleep, seconds, nullptr};
  ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ), 0);
  ReleaseInstanceLock(fd);
  int again = -1;
  EXPECT_EQ(AcquireInstanceLock(path, &again), LockResult::Acquired) << "the child kept the lock";
  ReleaseInstanceLock(again);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// --- through InitPlatform ------------------------------------------------------------

TEST(InstanceLockTest, TheKitHoldsTheLockWhileRunning) {
  ASSERT_EQ(InitPlatform(), 0);
  const std::string path = sdlkit::InstanceLockPath();
  int fd = -1;
  EXPECT_EQ(AcquireInstanceLock(path, &fd), LockResult::Busy);
  EndPlatform();
  ASSERT_EQ(AcquireInstanceLock(path, &fd), LockResult::Acquired);
  ReleaseInstanceLock(fd);
}

TEST(InstanceLockTest, ASecondCopyEndsAtOnceWithOneLine) {
  int held = -1;
  ASSERT_EQ(AcquireInstanceLock(sdlkit::InstanceLockPath(), &held), LockResult::Acquired);
  int result = 0;
  const std::string said = StandardErrorOf([&result] { result = InitPlatform(); });
  ReleaseInstanceLock(held);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(said, "hexflip: another copy is already running\n");
  EXPECT_EQ(SDL_WasInit(0), 0u) << "nothing opened";
  EXPECT_EQ(ProcessMessage(), -1);
}

}  // namespace
