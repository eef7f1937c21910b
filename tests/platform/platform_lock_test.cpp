// The single-instance lock: where it lives, that a second holder is refused,
// that it is never followed through a link, that child processes do not keep
// it, and that a signal ends the game holding it whatever holds the game up.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/sdl/instance_lock.h"
#include "platform/sdl/window_manager.h"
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

// Without a runtime folder of ours, the lock goes to the user's state folder,
// made private where missing; to /tmp (which another user could take first)
// only without a home.
TEST(InstanceLockTest, LivesInTheRuntimeFolderElseTheStateFolderElseTmp) {
  TempFolder runtime, home, state;
  WriteFile(runtime.File("plain-file"), Bytes{1});
  const std::string tmp = "/tmp/hexflip-" + std::to_string(getuid()) + ".lock";
  const std::string homeLock = home.File(".local/state/hexflip/hexflip.lock");
  const std::string stateHome = state.File("state"),
                    stateLock = stateHome + "/hexflip/hexflip.lock";
  const std::string plainFile = runtime.File("plain-file"), missing = runtime.File("none");
  const struct {
    const char* name;
    const char *runtimeDir, *stateDir, *homeDir;
    std::string path;
  } cases[] = {
      {"own runtime folder", runtime.Path().c_str(), stateHome.c_str(), home.Path().c_str(),
       runtime.File("hexflip.lock")},
      {"no runtime folder: the state folder", nullptr, stateHome.c_str(), home.Path().c_str(),
       stateLock},
      {"empty runtime folder", "", stateHome.c_str(), home.Path().c_str(), stateLock},
      {"runtime folder is a file", plainFile.c_str(), stateHome.c_str(), home.Path().c_str(),
       stateLock},
      {"runtime folder missing", missing.c_str(), stateHome.c_str(), home.Path().c_str(),
       stateLock},
      {"runtime folder relative", "relative/folder", stateHome.c_str(), home.Path().c_str(),
       stateLock},
      {"no state folder: in the home", nullptr, nullptr, home.Path().c_str(), homeLock},
      {"relative state folder", nullptr, "relative/state", home.Path().c_str(), homeLock},
      {"no home", nullptr, nullptr, nullptr, tmp},
      {"relative home", nullptr, nullptr, "relative/home", tmp},
      {"home missing", nullptr, nullptr, missing.c_str(), tmp},
  };
  for (const auto& c : cases) {
    ScopedVariable runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
    ScopedVariable stateDir("XDG_STATE_HOME", c.stateDir);
    ScopedVariable homeDir("HOME", c.homeDir);
    EXPECT_EQ(sdlkit::InstanceLockPath(), c.path) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(missing)) << "a missing home was made";
  for (const std::string& lock : {homeLock, stateLock}) {
    struct stat info;
    const std::string folder = lock.substr(0, lock.rfind('/'));
    ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
}

TEST(InstanceLockTest, AStateFolderOfSomeoneElseIsNotUsed) {
  if (getuid() != 0) GTEST_SKIP() << "only root can make a folder owned by someone else";
  TempFolder state;
  std::filesystem::create_directory(state.File("hexflip"));
  ASSERT_EQ(chown(state.File("hexflip").c_str(), 65534, 65534), 0);
  ScopedVariable runtimeDir("XDG_RUNTIME_DIR", nullptr);
  ScopedVariable stateDir("XDG_STATE_HOME", state.Path().c_str());
  EXPECT_EQ(sdlkit::InstanceLockPath(), "/tmp/hexflip-0.lock");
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

// Neither a program the game starts nor a copy of the game forked without
// exec (SDL forks one to show a message window) keeps the lock once the game
// has let it go.
TEST(InstanceLockTest, AChildProcessDoesNotKeepTheLock) {
  const struct {
    const char* how;
    pid_t (*start)();
  } children[] = {
      {"spawned",
       [] {
         pid_t child = 0;
         char sleep[] = "sleep", seconds[] = "30";
         char* arguments[] = {sleep, seconds, nullptr};
         return posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environ) == 0 ? child
                                                                                         : -1;
       }},
      {"forked",
       [] {
         int started[2];
         if (pipe(started) != 0) return -1;
         const pid_t child = fork();
         if (child == 0) {  // running: whatever is done at a fork is done
           const ssize_t said = write(started[1], "", 1);
           sleep(30);
           _exit(said == 1 ? 0 : 1);
         }
         char byte = 0;
         const bool running = child > 0 && read(started[0], &byte, 1) == 1;
         close(started[0]);
         close(started[1]);
         return running ? child : -1;
       }},
  };
  for (const auto& c : children) {
    SCOPED_TRACE(c.how);
    TempFolder folder;
    const std::string path = folder.File("hexflip.lock");
    int fd = -1;
    ASSERT_EQ(AcquireInstanceLock(path, &fd), LockResult::Acquired);
    const pid_t child = c.start();
    ASSERT_GT(child, 0);
    ReleaseInstanceLock(fd);
    int again = -1;
    EXPECT_EQ(AcquireInstanceLock(path, &again), LockResult::Acquired) << "the child kept the lock";
    ReleaseInstanceLock(again);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
}

// --- through InitPlatform ------------------------------------------------------------

// The holder's line in its lock names its window for a second copy to bring
// to the front; the file is anyone's to write, so only such a line is read.
TEST(InstanceLockTest, OnlyALineAsTheHolderWritesItNamesTheWindow) {
  TempFolder folder;
  const std::string path = folder.File("hexflip.lock");
  int fd = -1;
  ASSERT_EQ(AcquireInstanceLock(path, &fd), LockResult::Acquired);
  ASSERT_TRUE(sdlkit::NoteLockHolder(fd, 4321, 0x1C00007));
  long pid = 0;
  unsigned long window = 0;
  ASSERT_TRUE(sdlkit::ReadLockHolder(path, &pid, &window));
  EXPECT_EQ(pid, 4321);
  EXPECT_EQ(window, 0x1C00007u);
  ReleaseInstanceLock(fd);
  ASSERT_EQ(AcquireInstanceLock(path, &fd), LockResult::Acquired);
  EXPECT_FALSE(sdlkit::ReadLockHolder(path, &pid, &window))
      << "the next holder drops the note of a copy that has ended";
  ReleaseInstanceLock(fd);

  const std::string lines[] = {
      "",
      "      4321   29360135",      // no end of line
      "      4321   29360135\n\n",  // more
      "4321 29360135\n",            // not the holder's width
      "     -4321   29360135\n",    // a sign
      "         0   29360135\n",    // no process
      "   4194305   29360135\n",    // beyond any process number
      "      4321          0\n",    // no window
      "      4321  536870912\n",    // beyond an X id
      "      4321 0x01C00007\n",    // not decimal
      "      43 1   29360135\n",    // two numbers in one field
      "      4321\n  29360135\n",   // cut in two
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    WriteFile(path, Bytes(line.begin(), line.end()));
    pid = 7;
    window = 7;
    EXPECT_FALSE(sdlkit::ReadLockHolder(path, &pid, &window));
    EXPECT_EQ(pid, 7);
    EXPECT_EQ(window, 7u);
  }
  EXPECT_FALSE(sdlkit::ReadLockHolder(folder.File("none.lock"), &pid, &window));
}

// The window the lock file names is brought to the front only when it is the
// running copy's own, on the screen: another program's window (whose process
// the note may name as well), or the game's own while hidden, is left alone.
TEST(InstanceLockTest, OnlyTheRunningCopysWindowOnTheScreenIsBroughtToTheFront) {
  const long pid = 4321;
  const struct {
    const char* what;
    sdlkit::NamedWindow window;
    bool raised;
  } cases[] = {
      {"the game's window", {sdlkit::kWindowClass, pid, true}, true},
      {"another program's window", {"XTerm", pid, true}, false},
      {"a window without a class", {"", pid, true}, false},
      {"another process's window", {sdlkit::kWindowClass, pid + 1, true}, false},
      {"the game's window, hidden", {sdlkit::kWindowClass, pid, false}, false},
      {"a window that is not there", {}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdlkit::IsRunningCopysWindow(c.window, pid), c.raised) << c.what;
  }
}

// A game thread held up for good (a thread it waits for, a library that never
// returns) in a child process that has started the kit; `signal` sent to it.
// True when the child then ended, by itself, within `seconds`.
bool HeldUpGameEndsOn(int signal, int seconds) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // As started from a desktop menu: a job in the background of a script
    // would have SIGINT ignored, and the game then leaves it so.
    for (int ending : {SIGINT, SIGTERM, SIGHUP}) std::signal(ending, SIG_DFL);
    if (InitPlatform() != 0) _exit(3);
    const char started = 1;
    if (write(ready[1], &started, 1) != 1) _exit(4);
    for (;;) pause();  // never back to the message loop
  }
  close(ready[1]);
  char started = 0;
  const bool isReady = read(ready[0], &started, 1) == 1;
  close(ready[0]);
  if (isReady) kill(child, signal);
  int status = 0;
  for (int tenth = 0; tenth < seconds * 10; ++tenth) {
    if (waitpid(child, &status, WNOHANG) == child) return isReady;
    usleep(100 * 1000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return false;
}

// SIGINT, SIGTERM and SIGHUP end the game whatever holds it up, and the lock
// goes with the process: the next start is not told another copy runs.
TEST(InstanceLockTest, ASignalEndsTheGameWhateverHoldsItUpAndFreesTheLock) {
  TempFolder runtime;
  ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.Path().c_str());
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_TRUE(HeldUpGameEndsOn(signal, 10));
    int fd = -1;
    EXPECT_EQ(AcquireInstanceLock(sdlkit::InstanceLockPath(), &fd), LockResult::Acquired);
    ReleaseInstanceLock(fd);
  }
}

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
