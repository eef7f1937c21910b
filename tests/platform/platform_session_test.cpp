// The SDL kit's start and end, its message loop, clock, random draws and log
// switch, and the frame pacing rule.
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/sdl/data_path.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/message_window.h"
#include "platform_support.h"

namespace {

using namespace platform_test;

// Runs an action on another thread after a delay unless cancelled first; a
// test that would otherwise hang fails instead.
class LaterOnAnotherThread {
 public:
  LaterOnAnotherThread(int ms, std::function<void()> action)
      : thread_([this, ms, action] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return cancelled_; })) {
            ran_ = true;
            action();
          }
        }) {}
  ~LaterOnAnotherThread() { Cancel(); }
  // Cancels the action if it has not run; true when it had run.
  bool Cancel() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return ran_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool cancelled_ = false;
  bool ran_ = false;
  std::thread thread_;
};

void PushEvent(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

void PushWindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

// --- every operation needs a running kit ---------------------------------------

struct Call {
  const char* name;
  std::function<int()> run;
};

std::vector<Call> CallsThatNeedTheKit() {
  static int width = 7, height = 7, x = 7, y = 7;
  return {
      {"ProcessMessage", [] { return ProcessMessage(); }},
      {"SelectBackBuffer", [] { return SelectBackBuffer(TARGET_BACK_BUFFER); }},
      {"ClearScreen", [] { return ClearScreen(); }},
      {"SetBlendMode", [] { return SetBlendMode(BLEND_ALPHA, 100); }},
      {"DrawImage", [] { return DrawImage(0, 0, 0, 1); }},
      {"DrawImageStretched", [] { return DrawImageStretched(0, 0, 9, 9, 0, 1); }},
      {"DrawRectangle", [] { return DrawRectangle(0, 0, 9, 9, 0xFFFFFF, 1); }},
      {"PresentFrame", [] { return PresentFrame(); }},
      {"WaitMilliseconds", [] { return WaitMilliseconds(1); }},
      {"GetNowMilliseconds", [] { return GetNowMilliseconds(); }},
      {"LoadImage", [] { return LoadImage("image/none.img"); }},
      {"ReleaseImage", [] { return ReleaseImage(0); }},
      {"GetImageSize", [] { return GetImageSize(0, &width, &height); }},
      {"GetMousePosition", [] { return GetMousePosition(&x, &y); }},
      {"PlaySoundEffect", [] { return PlaySoundEffect("sound/none.eff", PLAY_BACKGROUND); }},
      {"PlayMusicFile", [] { return PlayMusicFile("sound/none.bgm", PLAY_LOOP); }},
      {"SetCursorVisible", [] { return SetCursorVisible(1); }},
      {"EndPlatform", [] { return EndPlatform(); }},
  };
}

void ExpectEveryOperationRefused(const char* when) {
  SCOPED_TRACE(when);
  for (const Call& call : CallsThatNeedTheKit()) EXPECT_EQ(call.run(), -1) << call.name;
  // Input reads as nothing held rather than -1, which would set every bit.
  EXPECT_EQ(GetMouseButtons(), 0);
  EXPECT_EQ(IsKeyDown(KEY_Q), 0);
  int handles[3] = {5, 5, 5};
  EXPECT_EQ(LoadImageStrip("image/none.img", 3, 3, 1, 4, 4, handles), -1);
  EXPECT_EQ(handles[0], -1);
  EXPECT_EQ(handles[2], -1);
  EXPECT_EQ(PresentedPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(BackBufferPixel(0, 0), 0xFFFFFFFFu);
}

TEST(KitLifecycleTest, EveryOperationIsRefusedBeforeStartAndAfterEnd) {
  ExpectEveryOperationRefused("before InitPlatform");
  ASSERT_EQ(InitPlatform(), 0);
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(EndPlatform(), 0);
  ExpectEveryOperationRefused("after EndPlatform");
}

TEST(KitLifecycleTest, PureOperationsWorkWithoutTheKit) {
  EXPECT_EQ(MakeColor(1, 2, 3), 0x010203u);
  int draw = RandomUpTo(5);
  EXPECT_GE(draw, 0);
  EXPECT_LE(draw, 5);
}

TEST(KitLifecycleTest, EndTwiceIsHarmlessAndTheKitCanStartAgain) {
  ASSERT_EQ(InitPlatform(), 0);
  EXPECT_EQ(InitPlatform(), 0) << "a second start while running changes nothing";
  EXPECT_EQ(EndPlatform(), 0);
  EXPECT_EQ(EndPlatform(), -1);
  EXPECT_EQ(ProcessMessage(), -1);
  ASSERT_EQ(InitPlatform(), 0);
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(EndPlatform(), 0);
}

// --- the message loop -------------------------------------------------------------

using MessageLoopTest = KitTest;

TEST_F(MessageLoopTest, ClosingTheWindowEndsForGood) {
  for (bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "SDL_QUIT" : "window close");
    ASSERT_EQ(ProcessMessage(), 0);
    if (quit) {
      PushEvent(SDL_QUIT);
    } else {
      PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    }
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(WaitMilliseconds(5), -1);
    EndPlatform();
    ASSERT_EQ(InitPlatform(), 0);
  }
}

TEST_F(MessageLoopTest, WaitMillisecondsWaitsAtLeastThatLong) {
  for (int ms : {0, 1, 30}) {
    int start = GetNowMilliseconds();
    EXPECT_EQ(WaitMilliseconds(ms), 0);
    EXPECT_GE(GetNowMilliseconds() - start, ms);
  }
}

TEST_F(MessageLoopTest, WaitMillisecondsEndsEarlyWhenTheWindowCloses) {
  LaterOnAnotherThread close(20, [] { PushEvent(SDL_QUIT); });
  EXPECT_EQ(WaitMilliseconds(60000), -1);
}

struct Background {
  const char* name;
  Uint8 leave, back;
};

// Each way of going to the background holds ProcessMessage until the window is back.
TEST_F(MessageLoopTest, InTheBackgroundProcessMessageWaitsUntilInFront) {
  const Background cases[] = {{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                              {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                              {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_EQ(ProcessMessage(), 0);
  for (const Background& background : cases) {
    SCOPED_TRACE(background.name);
    PushWindowEvent(background.leave);
    bool cameBack = false;
    Uint8 back = background.back;
    LaterOnAnotherThread front(30, [&cameBack, back] {
      cameBack = true;
      PushWindowEvent(back);
    });
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_TRUE(front.Cancel()) << "returned while still in the background";
    EXPECT_TRUE(cameBack);
  }
}

// Presents through the window's own surface, whose pixels a test can wipe
// as an X server does when another window covered it.
class WindowPictureTest : public KitTest {
 protected:
  void SetUp() override {
    ChoosePresentPath(1);
    KitTest::SetUp();
    screen_ = SDL_GetWindowSurface(sdlkit::Window());
    ASSERT_NE(screen_, nullptr);
    SelectBackBuffer(TARGET_BACK_BUFFER);
    DrawRectangle(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, MakeColor(255, 255, 255), 1);
    PresentFrame();
    ASSERT_EQ(Centre(), 0xFFFFFFu);
  }
  void TearDown() override {
    KitTest::TearDown();
    ChoosePresentPath(-1);
  }

  // The window's middle pixel, read from its memory only: safe from another
  // thread while the kit waits.
  unsigned Centre() const {
    const unsigned char* row =
        static_cast<const unsigned char*>(screen_->pixels) + screen_->pitch * (screen_->h / 2);
    return reinterpret_cast<const std::uint32_t*>(row)[screen_->w / 2] & 0xFFFFFFu;
  }
  void Wipe() { SDL_FillRect(screen_, nullptr, 0); }

  SDL_Surface* screen_ = nullptr;
};

TEST_F(WindowPictureTest, AnUncoveredWindowGetsItsPictureBackAtOnce) {
  const struct {
    const char* name;
    std::function<int()> handle;
  } ways[] = {{"ProcessMessage", [] { return ProcessMessage(); }},
              {"WaitForMessage", [] { return WaitForMessage(WAIT_NO_LIMIT); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Wipe();
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(way.handle(), 0);
    EXPECT_EQ(Centre(), 0xFFFFFFu);
  }
}

// Standing still in the background, the game still repaints a window that is
// uncovered or shown again, before it comes to the front.
TEST_F(WindowPictureTest, InTheBackgroundAnUncoveredWindowGetsItsPictureBackAtOnce) {
  const Background cases[] = {{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                              {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_EQ(ProcessMessage(), 0);
  for (const Background& background : cases) {
    SCOPED_TRACE(background.name);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    if (background.leave != SDL_WINDOWEVENT_FOCUS_LOST) PushWindowEvent(background.leave);
    Wipe();
    // Uncovered, or shown again (still without the focus).
    PushWindowEvent(background.leave == SDL_WINDOWEVENT_HIDDEN ? SDL_WINDOWEVENT_SHOWN
                                                               : SDL_WINDOWEVENT_EXPOSED);
    unsigned seen = 0;
    LaterOnAnotherThread front(300, [this, &seen] {
      seen = Centre();
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_TRUE(front.Cancel()) << "returned while still in the background";
    EXPECT_EQ(seen, 0xFFFFFFu) << "the picture came back only in front";
  }
}

TEST_F(MessageLoopTest, ClosingInTheBackgroundEndsTheWait) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  LaterOnAnotherThread close(20, [] { PushEvent(SDL_QUIT); });
  EXPECT_EQ(ProcessMessage(), -1);
}

// Without a window manager focus may never come: losing a focus never had must
// not stop the game.
TEST_F(MessageLoopTest, FocusNeverGainedNeverWaits) {
  ASSERT_EQ(ProcessMessage(), 0);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  LaterOnAnotherThread rescue(5000, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); });
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_FALSE(rescue.Cancel()) << "waited for a focus that never came";
}

// --- clock, random draws, log ------------------------------------------------------

TEST(RandomUpToTest, DrawsEveryValueOfTheRangeAndNothingElse) {
  for (int n : {1, 6, 59}) {
    std::vector<int> seen(static_cast<size_t>(n) + 1, 0);
    for (int k = 0; k < 200 * (n + 1); ++k) {
      int value = RandomUpTo(n);
      ASSERT_GE(value, 0);
      ASSERT_LE(value, n);
      seen[static_cast<size_t>(value)]++;
    }
    for (int value = 0; value <= n; ++value)
      EXPECT_GT(seen[static_cast<size_t>(value)], 0) << value;
  }
  for (int n : {0, -1, -100}) EXPECT_EQ(RandomUpTo(n), 0);
}

TEST(LogOutputTest, ZeroSilencesSdlsOwnMessages) {
  std::string silenced = StandardErrorOf([] {
    SetLogOutput(0);
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "should not be seen");
  });
  std::string heard = StandardErrorOf([] {
    SetLogOutput(1);
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "should be seen");
    SetLogOutput(0);
  });
  EXPECT_EQ(silenced, "");
  EXPECT_NE(heard.find("should be seen"), std::string::npos) << "the capture itself works";
}

TEST(InitFailureTest, NoDisplayGivesMinusOneAndOneLine) {
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  std::string driver = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  int result = 0;
  std::string said = StandardErrorOf([&result] { result = InitPlatform(); });
  setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(said.rfind("hexflip: cannot open the display: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(SDL_WasInit(0), 0u) << "SDL left running";
  ASSERT_EQ(InitPlatform(), 0) << "the lock was not left behind";
  EndPlatform();
}

// Sets environment variables for one scope (unset where the value is null),
// restoring them after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old != nullptr, old ? old : ""});
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
  }
  ~ScopedEnvironment() {
    for (const Saved& saved : saved_) {
      if (saved.had) {
        setenv(saved.name, saved.value.c_str(), 1);
      } else {
        unsetenv(saved.name);
      }
    }
  }

 private:
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// Without a display that answers, SDL would fall back to its offscreen driver
// and the game would run unseen, holding the lock: it ends at once instead.
// Only a driver named in SDL_VIDEODRIVER (as these tests do) runs without one.
TEST(InitFailureTest, WithoutADisplayTheStartFailsUnlessADriverIsNamed) {
  const char* const cases[] = {nullptr, ":97"};  // unset; a server that does not exist
  for (const char* display : cases) {
    SCOPED_TRACE(display ? display : "DISPLAY unset");
    int result = 0;
    std::string said;
    {
      ScopedEnvironment environment(
          {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", nullptr}});
      said = StandardErrorOf([&result] { result = InitPlatform(); });
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(said.rfind("hexflip: cannot open the display: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(SDL_WasInit(0), 0u) << "SDL left running";
    EXPECT_EQ(ProcessMessage(), -1);
    ASSERT_EQ(InitPlatform(), 0) << "the lock was not left behind";
    EndPlatform();
  }
}

// --- signals ------------------------------------------------------------------------

void (*HangUpHandler())(int) {
  struct sigaction current {};
  sigaction(SIGHUP, nullptr, &current);
  return current.sa_handler;
}

// A hang-up (the terminal closed) ends the game the way SIGTERM does: the
// message loop says the program is closing, and it winds down.
TEST(HangUpTest, AHangUpEndsTheGameCleanly) {
  ASSERT_EQ(HangUpHandler(), SIG_DFL);
  ASSERT_EQ(InitPlatform(), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  raise(SIGHUP);
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(EndPlatform(), 0);
  EXPECT_EQ(HangUpHandler(), SIG_DFL) << "not restored when the kit ended";
}

TEST(HangUpTest, AHangUpIgnoredBeforeTheStartStaysIgnored) {
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
  ASSERT_EQ(InitPlatform(), 0);
  EXPECT_EQ(HangUpHandler(), SIG_IGN);
  raise(SIGHUP);
  EXPECT_EQ(ProcessMessage(), 0);
  EndPlatform();
  EXPECT_EQ(HangUpHandler(), SIG_IGN);
  sigaction(SIGHUP, &before, nullptr);
}

// --- missing data ------------------------------------------------------------------

TEST(MissingDataTest, OneLineNamesWhatIsMissingAndWhereTheGameLooked) {
  TempFolder both, imageOnly, soundOnly, neither;
  for (const TempFolder* folder : {&both, &imageOnly}) {
    std::filesystem::create_directory(folder->File("image"));
  }
  for (const TempFolder* folder : {&both, &soundOnly}) {
    std::filesystem::create_directory(folder->File("sound"));
  }
  WriteFile(neither.File("image"), Bytes{1});  // a file is not a folder
  const std::string a = neither.Path(), b = imageOnly.Path(), c = soundOnly.Path();
  const struct {
    std::vector<std::string> folders;
    std::string message;
  } cases[] = {
      {{a, both.Path()}, ""},
      {{b, c}, ""},
      {{a}, "hexflip: no image/ or sound/ folder in " + a + "; running without them\n"},
      {{a, b}, "hexflip: no sound/ folder in " + a + ", " + b + "; running without them\n"},
      {{c, a}, "hexflip: no image/ folder in " + c + ", " + a + "; running without them\n"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(sdlkit::MissingDataMessage(each.folders), each.message);
  }
}

// What MissingDataMessage says to a user who is not root (root reads every
// folder): in a child process that has become nobody when the test runs as root.
std::string MissingDataMessageAsAUser(const std::vector<std::string>& folders) {
  if (getuid() != 0) return sdlkit::MissingDataMessage(folders);
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const std::string message = sdlkit::MissingDataMessage(folders);
    const ssize_t written = write(channel[1], message.data(), message.size());
    _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  close(channel[1]);
  std::string message;
  char buffer[512];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? message : "the child failed";
}

// A data folder that is there but cannot be read is named, rather than
// leaving the window black without a word.
TEST(MissingDataTest, AnUnreadableDataFolderIsNamed) {
  TempFolder data;
  const std::string image = data.File("image"), sound = data.File("sound");
  std::filesystem::create_directory(image);
  std::filesystem::create_directory(sound);
  ASSERT_EQ(chmod(data.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(image.c_str(), 0), 0);
  EXPECT_EQ(MissingDataMessageAsAUser({data.Path()}),
            "hexflip: cannot read the folder " + image + ": Permission denied\n");
  ASSERT_EQ(chmod(image.c_str(), 0755), 0);
  EXPECT_EQ(MissingDataMessageAsAUser({data.Path()}), "");
}

// --- the message window ------------------------------------------------------------

std::string HowItEnded(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "still running";
}

// The game is started in a process of its own and shows a message drawn by a
// child process that never closes it, waited for as SDL waits on X11;
// `signal` is sent to the game. Runs in a watcher that adopts the orphaned
// child (a subreaper), so that it can tell the child's end, and writes to
// `report` how the game ended ("exit N" or "signal N") and whether the child
// ended within five seconds ("ended") or not ("outlived").
[[noreturn]] void WatchAGameEndDuringAMessage(int signal, int report) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  alarm(30);  // the watcher never outlives a test that hangs
  int shown[2];
  if (pipe(shown) != 0) _exit(1);
  const pid_t game = fork();
  if (game == 0) {
    for (int ending : {SIGINT, SIGTERM, SIGHUP}) std::signal(ending, SIG_DFL);
    if (InitPlatform() != 0) _exit(3);
    sdlkit::WhileShowingMessage([&shown] {
      const pid_t message = fork();
      if (message == 0) {
        const pid_t self = getpid();
        if (write(shown[1], &self, sizeof self) != sizeof self) _exit(1);
        for (;;) pause();
      }
      int status = 0;
      while (waitpid(message, &status, 0) == -1 && errno == EINTR) {
      }
    });
    _exit(0);
  }
  close(shown[1]);
  pid_t message = 0;
  std::string ended = "not started";
  bool childEnded = false;
  if (game > 0 && read(shown[0], &message, sizeof message) == sizeof message) {
    kill(game, signal);
    int status = 0;
    waitpid(game, &status, 0);
    ended = HowItEnded(status);
    for (int tenth = 0; tenth < 50 && !childEnded; ++tenth) {
      childEnded = waitpid(message, nullptr, WNOHANG) == message;
      if (!childEnded) usleep(100 * 1000);
    }
    if (!childEnded) kill(message, SIGKILL);
  }
  const std::string line = ended + (childEnded ? " ended" : " outlived");
  _exit(write(report, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1);
}

std::string GameEndDuringAMessage(int signal) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t watcher = fork();
  if (watcher == 0) {
    close(report[0]);
    WatchAGameEndDuringAMessage(signal, report[1]);
  }
  close(report[1]);
  std::string line;
  char buffer[64];
  for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, got);
  close(report[0]);
  waitpid(watcher, nullptr, 0);
  return line;
}

// Neither the message's child (which holds the game's window and its output)
// outlives the game, nor does the game wait for the alarm set by a signal
// (which would end it as SIGALRM): a signal ends it at once, with the
// status a shell gives for it.
TEST(MessageWindowTest, TheMessagesChildEndsWithTheGameWhateverEndsIt) {
  const struct {
    int signal;
    std::string end;
  } cases[] = {
      {SIGTERM, "exit 143 ended"},
      {SIGINT, "exit 130 ended"},
      {SIGHUP, "exit 129 ended"},
      {SIGKILL, "signal 9 ended"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameEndDuringAMessage(c.signal), c.end) << strsignal(c.signal);
  }
}

// --- frame pacing ---------------------------------------------------------------

struct PacedFrame {
  long long now;    // µs when PresentFrame is called
  long long delay;  // µs it should sleep
};

void ExpectPacing(const std::vector<PacedFrame>& frames) {
  sdlkit::FramePacer pacer;
  for (size_t k = 0; k < frames.size(); ++k) {
    EXPECT_EQ(pacer.DelayBeforeFrame(frames[k].now), frames[k].delay) << "frame " << k;
  }
}

constexpr long long F = sdlkit::FramePacer::kFrameMicros;

TEST(FramePacerTest, HoldsFramesToOneDeadlineEverySixtiethOfASecond) {
  ExpectPacing({{0, 0}, {1000, F - 1000}, {F + 200, F - 200}, {2 * F + 16000, F - 16000}});
}

TEST(FramePacerTest, ALittleLateCatchesUpOnTheNextFrame) {
  ExpectPacing({{0, 0}, {F + 3000, 0}, {F + 4000, F - 4000}});
}

TEST(FramePacerTest, LateByMoreThanAFrameStartsAfresh) {
  ExpectPacing({{0, 0}, {3 * F, 0}, {3 * F + 1000, F - 1000}, {4 * F, F}});
}

}  // namespace
