// Start and end of the kit: the single-instance lock, the window (full screen
// or not) and its switch keys, the log switch, the cursor, the clock and the
// random generator.
#include <SDL.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/decoders/picture_decoder.h"
#include "platform/sdl/instance_lock.h"
#include "platform/sdl/message_window.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl/window_manager.h"

namespace sdlkit {

namespace {

// What the game asked for before the start, kept across starts.
struct Choices {
  int displayMode = DISPLAY_FULLSCREEN;
  void (*switchListener)(int) = nullptr;
};

Choices& Chosen() {
  static Choices choices;
  return choices;
}

struct Session {
  bool running = false;
  int lockFile = -1;
  bool sdlStarted = false;  // SDL_Init was called
  SDL_Cursor* arrow = nullptr;
  long long startMicros = 0;
  int windowWidth = 0, windowHeight = 0;  // the window's size when not full screen
  bool hangUpHandled = false;             // hangUpBefore holds the disposition to restore
  struct sigaction hangUpBefore {};
};

Session& S() {
  static Session session;
  return session;
}

std::mt19937& Generator() {
  static std::mt19937 generator(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  return generator;
}

void DiscardLog(void*, int, SDL_LogPriority, const char*) {}

// A message window holds the game thread in SDL until the player closes it,
// so the game cannot wind down: it ends at once, with the status a shell
// gives a process ended by the signal (the message's child ends with it).
void EndAtOnceDuringAMessage(int signal) {
  if (ShowingMessage()) _exit(128 + signal);
}

// SDL turns SIGINT and SIGTERM into a quit event, so that the game winds down
// and ends cleanly; a hang-up (the terminal closed) is passed on as SIGTERM.
void EndOnHangUp(int) {
  EndAtOnceDuringAMessage(SIGHUP);
  raise(SIGTERM);
}

void HandleHangUp() {
  Session& s = S();
  if (sigaction(SIGHUP, nullptr, &s.hangUpBefore) != 0) return;
  if (s.hangUpBefore.sa_handler != SIG_DFL) return;  // ignored (nohup) or handled: leave it
  struct sigaction hangUp {};
  hangUp.sa_handler = EndOnHangUp;
  sigemptyset(&hangUp.sa_mask);
  s.hangUpHandled = sigaction(SIGHUP, &hangUp, nullptr) == 0;
}

void RestoreHangUp() {
  Session& s = S();
  if (s.hangUpHandled) sigaction(SIGHUP, &s.hangUpBefore, nullptr);
  s.hangUpHandled = false;
}

// SDL's handlers of SIGINT and SIGTERM, which post the quit event, and
// whether ours stands in front of each.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM};
struct sigaction endingBefore[2];
bool endingWatched[2];

// The quit event winds the game down. Should anything hold the game thread
// up meanwhile (a thread it waits for, a library that does not return), the
// alarm's default action ends the process a second later: a signal always
// ends the game, and the kernel releases the lock.
void EndWithinASecond(int signal) {
  EndAtOnceDuringAMessage(signal);
  alarm(1);
  for (int k = 0; k < 2; ++k) {
    const auto before = endingBefore[k].sa_handler;
    if (kEndingSignals[k] == signal && before != SIG_DFL && before != SIG_IGN) before(signal);
  }
}

void WatchEndingSignals() {
  struct sigaction alarmEnds {};
  alarmEnds.sa_handler = SIG_DFL;
  sigaction(SIGALRM, &alarmEnds, nullptr);
  for (int k = 0; k < 2; ++k) {
    struct sigaction& before = endingBefore[k];
    endingWatched[k] = false;
    if (sigaction(kEndingSignals[k], nullptr, &before) != 0) continue;
    if (before.sa_handler == SIG_IGN || (before.sa_flags & SA_SIGINFO)) continue;
    struct sigaction watch {};
    watch.sa_handler = EndWithinASecond;
    sigemptyset(&watch.sa_mask);
    endingWatched[k] = sigaction(kEndingSignals[k], &watch, nullptr) == 0;
  }
}

// Puts SDL's handlers back, for SDL_Quit to remove, and calls off an alarm
// set by a signal the game has now wound down from.
void ForgetEndingSignals() {
  for (int k = 0; k < 2; ++k) {
    if (endingWatched[k]) sigaction(kEndingSignals[k], &endingBefore[k], nullptr);
    endingWatched[k] = false;
  }
  alarm(0);
}

// Undoes whatever part of InitPlatform has been done, in reverse order.
void CloseSession() {
  Session& s = S();
  SetRunning(false);
  CloseSound();
  ReleaseAllImages();
  CloseCanvas();
  ClosePresenter();
  if (s.arrow) SDL_FreeCursor(s.arrow);
  if (Window()) SDL_DestroyWindow(Window());
  SetWindow(nullptr);
  RestoreHangUp();
  ForgetLostDisplay();
  ForgetEndingSignals();
  if (s.sdlStarted) SDL_Quit();
  ReleaseInstanceLock(s.lockFile);
  s = Session();
}

// The player who starts the game again sees the copy already running.
void BringHolderToFront(const std::string& lockPath) {
  long pid = 0;
  unsigned long window = 0;
  if (ReadLockHolder(lockPath, &pid, &window)) RaiseWindowOf(pid, window);
}

bool TakeInstanceLock() {
  const std::string path = InstanceLockPath();
  switch (AcquireInstanceLock(path, &S().lockFile)) {
    case LockResult::Acquired:
      return true;
    case LockResult::Busy:
      std::fprintf(stderr, "hexflip: another copy is already running\n");
      BringHolderToFront(path);
      return false;
    case LockResult::Unusable:
      std::fprintf(stderr, "hexflip: cannot use the lock file %s\n", path.c_str());
      return false;
  }
  return false;
}

// At most this on a side, scaled down otherwise: an X server refuses the
// request of a much larger icon, and Xlib then ends the program.
constexpr int kMaxIconSide = 256;

void SetWindowIcon(SDL_Window* window) {
  std::string file = FindDataFile("image/icon.img");
  SDL_Surface* icon = file.empty() ? nullptr : ScaledToFit(DecodeImageFile(file), kMaxIconSide);
  if (!icon) return;  // no icon: the window manager shows its own
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The largest whole factor by which the picture fits the desktop's free area.
int WindowFactor() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return LargestFactorThatFits(usable.w, usable.h);
}

// Covers the display the window is on: on a display without a window
// manager, that is what full screen is.
void CoverDisplay(SDL_Window* window) {
  SDL_Rect bounds;
  int display = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
}

// Full screen is desktop full screen: the picture is scaled, the display mode
// never changes. A window manager makes the window the display's size; SDL
// waits until it has, so the window must not be that size already (SDL would
// wait its whole 100 ms for a change that never comes).
bool EnterFullScreen(SDL_Window* window) {
  if (!FullScreenIsManaged(window)) {
    CoverDisplay(window);
    return true;
  }
  return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

// A window of the picture's size times the largest factor that fits, or the
// whole display. It is shown once it has its mode, so that it appears in it.
SDL_Window* CreateGameWindow() {
  Session& s = S();
  const int factor = WindowFactor();
  s.windowWidth = SCREEN_WIDTH * factor;
  s.windowHeight = SCREEN_HEIGHT * factor;
  const bool fullScreen = Chosen().displayMode == DISPLAY_FULLSCREEN;
  // Smaller than any display, for the window manager to enlarge.
  const int width = fullScreen ? SCREEN_WIDTH / 2 : s.windowWidth;
  const int height = fullScreen ? SCREEN_HEIGHT / 2 : s.windowHeight;
  SDL_Window* window = SDL_CreateWindow("Hexflip", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) return nullptr;
  SDL_SetWindowMinimumSize(window, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
  if (fullScreen) EnterFullScreen(window);
  SDL_ShowWindow(window);
  return window;
}

// The game reads no text, so the X input method need not read the locale's
// table of compose sequences: SDL opens the input method at start, and
// parsing that table took 14% of the instructions before the first frame.
void SkipComposeTable() {
  setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// SDL names the window's class after the program's file unless told; a
// second copy tells the running copy's window by the class.
void NameWindowClass() {
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
}

// SDL falls back to these when no display answers; a game that shows nothing
// would run unseen and hold the lock, so they serve only when asked for by name.
bool ShowsNothing(const char* driver) {
  for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
    if (driver && std::strcmp(driver, invisible) == 0) return true;
  }
  return false;
}

bool DriverNamedByUser() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // also SDL_VIDEODRIVER
  return named && named[0] != '\0';
}

bool OpenDisplay() {
  Session& s = S();
  s.sdlStarted = true;
  SkipComposeTable();
  NameWindowClass();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  if (ShowsNothing(SDL_GetCurrentVideoDriver()) && !DriverNamedByUser()) {
    SDL_SetError("no display found (DISPLAY and WAYLAND_DISPLAY name none that answers)");
    return false;
  }
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) HandleLostDisplay();
  HandleHangUp();
  WatchEndingSignals();
  SDL_Window* window = CreateGameWindow();
  SetWindow(window);
  if (!window) return false;
  if (const unsigned long id = WindowId(window)) NoteLockHolder(s.lockFile, getpid(), id);
  if (!OpenPresenter(window) || !OpenCanvas()) return false;
  SetWindowIcon(window);
  s.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (s.arrow) SDL_SetCursor(s.arrow);
  SDL_ShowCursor(SDL_DISABLE);  // the game shows it with SetCursorVisible
  return true;
}

// Without its data the game runs dark and silent: a player who started it
// from a menu sees no standard error, so the report is shown in a window too.
void ShowMissingData(const std::string& report) {
  if (report.empty() || ShowsNothing(SDL_GetCurrentVideoDriver())) return;
  // One folder to a line, so that the window fits on the screen.
  std::string text;
  for (char c : report) {
    text += c;
    if (c == ',' || c == ';') text += '\n';
  }
  WhileShowingMessage([&text] {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hexflip cannot find its data", text.c_str(),
                             Window());
  });
}

// Switches between window and full screen; the window comes back at the
// size the player last gave it.
bool SwitchWindow(int mode) {
  Session& s = S();
  SDL_Window* window = Window();
  if (mode == DISPLAY_FULLSCREEN) {
    SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
    return EnterFullScreen(window);
  }
  if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
  SDL_SetWindowSize(window, s.windowWidth, s.windowHeight);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  return true;
}

void TellListener(int switched) {
  if (Chosen().switchListener) Chosen().switchListener(switched);
}

// F11 and Alt+Enter switch window and full screen, M music and sound.
void HandleSwitchKey(const SDL_KeyboardEvent& key) {
  if (key.type != SDL_KEYDOWN || key.repeat) return;
  const Uint16 mods = key.keysym.mod;
  const bool alt = (mods & KMOD_ALT) != 0;
  const bool enter =
      key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
  if (key.keysym.scancode == SDL_SCANCODE_F11 || (alt && enter)) {
    const int current = GetDisplayMode();
    SetDisplayMode(current == DISPLAY_WINDOW ? DISPLAY_FULLSCREEN : DISPLAY_WINDOW);
    if (GetDisplayMode() != current) TellListener(SWITCHED_DISPLAY);
  } else if (key.keysym.sym == SDLK_m && !(mods & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
    int music = 0, sound = 0;
    GetAudio(&music, &sound);
    const int on = music || sound ? 0 : 1;
    SetAudio(on, on);
    TellListener(SWITCHED_AUDIO);
  }
}

}  // namespace

}  // namespace sdlkit

using namespace sdlkit;

int SetLogOutput(int enabled) {
  static SDL_LogOutputFunction sdlDefault = nullptr;
  static void* sdlDefaultData = nullptr;
  static bool saved = false;
  if (!saved) {
    SDL_LogGetOutputFunction(&sdlDefault, &sdlDefaultData);
    saved = true;
  }
  // The kit never writes a log file; 0 also silences SDL's own messages.
  SetLogEnabled(enabled != 0);
  if (enabled) {
    SDL_LogSetOutputFunction(sdlDefault, sdlDefaultData);
  } else {
    SDL_LogSetOutputFunction(DiscardLog, nullptr);
  }
  return 0;
}

int InitPlatform() {
  Session& s = S();
  if (Running()) return 0;
  if (!TakeInstanceLock()) return -1;
  if (!OpenDisplay()) {
    std::fprintf(stderr, "hexflip: cannot open the display: %s\n", SDL_GetError());
    CloseSession();
    return -1;
  }
  ResetInput();
  ResetMessages();
  SetSwitchKeyHandler(HandleSwitchKey);
  ShowMissingData(ReportMissingData());
  OpenSound();
  Generator().seed(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  s.startMicros = NowMicros();
  SetRunning(true);
  return 0;
}

int EndPlatform() {
  if (!Running()) return -1;
  CloseSession();
  return 0;
}

int SetDisplayMode(int mode) {
  if (mode != DISPLAY_FULLSCREEN && mode != DISPLAY_WINDOW) return -1;
  if (Running() && mode != Chosen().displayMode && !SwitchWindow(mode)) return -1;
  Chosen().displayMode = mode;
  return 0;
}

int GetDisplayMode() {
  return Chosen().displayMode;
}

int SetPictureScale(int factor) {
  if (factor < 0 || factor > 3) return -1;
  SetRequestedPictureScale(factor);
  return 0;
}

void SetSwitchListener(void (*listener)(int switched)) {
  Chosen().switchListener = listener;
}

int SetCursorVisible(int visible) {
  if (!Running()) return -1;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  return 0;
}

int GetNowMilliseconds() {
  if (!Running()) return -1;
  return static_cast<int>((NowMicros() - S().startMicros) / 1000);
}

// Works before InitPlatform too (a draw needs nothing from the machine).
int RandomUpTo(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n)(Generator());
}
