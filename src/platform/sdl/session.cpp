// Start and end of the kit: the single-instance lock, the window (full screen
// or not) and its switch keys, the log switch, the cursor, the clock and the
// random generator.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/instance_lock.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

bool logEnabled = true;

// What the game asked for before the start, kept across starts.
struct Choices {
  int displayMode = DISPLAY_FULLSCREEN;
  int pictureScale = 0;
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
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Cursor* arrow = nullptr;
  long long startMicros = 0;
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

// Undoes whatever part of InitPlatform has been done, in reverse order.
void CloseSession() {
  Session& s = S();
  s.running = false;
  CloseSound();
  ReleaseAllImages();
  CloseCanvas();
  if (s.arrow) SDL_FreeCursor(s.arrow);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.sdlStarted) {
    IMG_Quit();
    SDL_Quit();
  }
  ReleaseInstanceLock(s.lockFile);
  s = Session();
}

bool TakeInstanceLock() {
  const std::string path = InstanceLockPath();
  switch (AcquireInstanceLock(path, &S().lockFile)) {
    case LockResult::Acquired:
      return true;
    case LockResult::Busy:
      std::fprintf(stderr, "hexflip: another copy is already running\n");
      return false;
    case LockResult::Unusable:
      std::fprintf(stderr, "hexflip: cannot use the lock file %s\n", path.c_str());
      return false;
  }
  return false;
}

void SetWindowIcon(SDL_Window* window) {
  std::string file = FindDataFile("image/icon.img");
  SDL_Surface* icon = file.empty() ? nullptr : DecodeImageFile(file);
  if (!icon) return;  // no icon yet: the window manager shows its own
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The largest whole factor by which the picture fits the desktop's free area.
int WindowFactor() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return LargestFactorThatFits(usable.w, usable.h);
}

bool OpenDisplay() {
  Session& s = S();
  s.sdlStarted = true;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  // Full screen is desktop full screen: the picture is scaled, the display
  // mode never changes. The window's own size is the one it has as a window.
  const int factor = WindowFactor();
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (Chosen().displayMode == DISPLAY_FULLSCREEN) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow("Hexflip", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              SCREEN_WIDTH * factor, SCREEN_HEIGHT * factor, flags);
  if (!s.window) return false;
  SDL_SetWindowMinimumSize(s.window, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2);
  s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (!s.renderer) return false;
  SDL_RenderSetVSync(s.renderer, 1);  // against tearing only; PresentFrame keeps the pace
  if (!OpenCanvas(s.renderer)) return false;
  SetWindowIcon(s.window);
  s.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (s.arrow) SDL_SetCursor(s.arrow);
  SDL_ShowCursor(SDL_DISABLE);  // the game shows it with SetCursorVisible
  return true;
}

bool SwitchWindow(int mode) {
  Uint32 flags = mode == DISPLAY_FULLSCREEN ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  return SDL_SetWindowFullscreen(S().window, flags) == 0;
}

void TellListener(int switched) {
  if (Chosen().switchListener) Chosen().switchListener(switched);
}

}  // namespace

int LargestFactorThatFits(int width, int height) {
  int factor = 1;
  while (SCREEN_WIDTH * (factor + 1) <= width && SCREEN_HEIGHT * (factor + 1) <= height) ++factor;
  return factor;
}

int RequestedPictureScale() {
  return Chosen().pictureScale;
}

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

bool Running() {
  return S().running;
}

SDL_Window* Window() {
  return S().window;
}

bool LogEnabled() {
  return logEnabled;
}

long long NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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
  logEnabled = enabled != 0;
  if (enabled) {
    SDL_LogSetOutputFunction(sdlDefault, sdlDefaultData);
  } else {
    SDL_LogSetOutputFunction(DiscardLog, nullptr);
  }
  return 0;
}

int InitPlatform() {
  Session& s = S();
  if (s.running) return 0;
  if (!TakeInstanceLock()) return -1;
  if (!OpenDisplay()) {
    std::fprintf(stderr, "hexflip: cannot open the display: %s\n", SDL_GetError());
    CloseSession();
    return -1;
  }
  ResetInput();
  ResetMessages();
  OpenSound();
  Generator().seed(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  s.startMicros = NowMicros();
  s.running = true;
  return 0;
}

int EndPlatform() {
  if (!S().running) return -1;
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
  Chosen().pictureScale = factor;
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
