// Window messages: closing, the window going to the background, and the CPU
// given back while the game polls without drawing or waits for the player.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

// A poll loop spins freely this long after the last present before calls
// start to wait for events (the computer's few draws never wait).
constexpr long long kSpinMicros = 4000;
// How long an idle call waits for an event. X11 and Wayland end the wait on
// the first event, so this bounds only a call in which nothing happens, and
// each such call wakes the process: 10 ms cost 1.1% of a core under X, 100 ms
// 0.2%. Drivers without such a wait have SDL poll every
// millisecond within it.
constexpr int kIdleWaitMs = 100;

struct Messages {
  bool closing = false;
  bool focused = false;
  bool hadFocus = false;  // without a window manager focus may never come
  bool minimized = false;
  bool hidden = false;
  long presentsSeen = -1;
  long long idleSince = 0;
};

Messages& M() {
  static Messages messages;
  return messages;
}

// Kept apart from Messages: set once by the session, it outlives each start.
using SwitchKeyHandlerFunction = void (*)(const SDL_KeyboardEvent& key);
SwitchKeyHandlerFunction& SwitchKeyHandler() {
  static SwitchKeyHandlerFunction handler = nullptr;
  return handler;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  Messages& m = M();
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      m.closing = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      m.focused = m.hadFocus = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      m.focused = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      m.minimized = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      m.minimized = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      m.hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      m.hidden = false;
      ScreenLostPicture();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      ScreenLostPicture();
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) M().closing = true;
  if (event.type == SDL_KEYDOWN && IsQuitPress(event.key.keysym)) M().closing = true;
  if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
  if (event.type == SDL_KEYDOWN && SwitchKeyHandler()) SwitchKeyHandler()(event.key);
  HandleInputEvent(event);
}

bool InBackground() {
  const Messages& m = M();
  return m.minimized || m.hidden || (m.hadFocus && !m.focused);
}

}  // namespace

void SetSwitchKeyHandler(void (*handler)(const SDL_KeyboardEvent& key)) {
  SwitchKeyHandler() = handler;
}

void ResetMessages() {
  M() = Messages();
}

bool PumpMessages(int waitMs) {
  Messages& m = M();
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event)) {
    any = true;
    HandleEvent(event);
  }
  if (!any && waitMs != 0 && !m.closing && SDL_WaitEventTimeout(&event, waitMs)) {
    HandleEvent(event);
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }
  // In the background the game stands still until it is in front again; a
  // window uncovered or shown again meanwhile still gets its picture back.
  while (!m.closing && InBackground()) {
    if (!m.minimized && !m.hidden) RestoreScreen();
    if (!SDL_WaitEvent(&event)) break;  // an error must not hang the game
    HandleEvent(event);
  }
  if (!m.closing) RestoreScreen();
  return !m.closing;
}

}  // namespace sdlkit

using namespace sdlkit;

int ProcessMessage() {
  if (!Running() || M().closing) return -1;
  Messages& m = M();
  long long now = NowMicros();
  int wait = 0;
  if (PresentCount() != m.presentsSeen) {
    m.presentsSeen = PresentCount();
    m.idleSince = now;
  } else if (now - m.idleSince >= kSpinMicros) {
    wait = kIdleWaitMs;
  }
  return PumpMessages(wait) ? 0 : -1;
}

int WaitForMessage(int ms) {
  if (!Running() || M().closing) return -1;
  return PumpMessages(ms < 0 ? -1 : ms) ? 0 : -1;
}

int WaitMilliseconds(int ms) {
  if (!Running() || M().closing) return -1;
  const long long end = NowMicros() + static_cast<long long>(ms > 0 ? ms : 0) * 1000;
  for (;;) {
    bool timeLeft = NowMicros() < end;
    if (!PumpMessages(timeLeft ? 1 : 0)) return -1;
    if (!timeLeft || NowMicros() >= end) return 0;
  }
}
