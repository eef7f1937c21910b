// What the kit asks of the X server itself, beside SDL: whether anyone will
// act on a request for full screen, the end of the game when the server goes
// away, and bringing the window of a copy already running to the front.
// Built without X11 (HEXFLIP_X11 off), each does nothing.
#pragma once

#include <SDL.h>

#include <string>

namespace sdlkit {

// The class of the game's X windows (WM_CLASS), whatever the program's file
// is called: a second copy tells the running copy's window by it.
constexpr char kWindowClass[] = "hexflip";

// What a second copy reads of the X window named in the lock file.
struct NamedWindow {
  std::string windowClass;  // WM_CLASS's class, "" without one
  long pid = -1;            // _NET_WM_PID, -1 without one
  bool viewable = false;    // mapped, and its parents too (IsViewable)
};

// True for the running copy's own window, process `pid`'s, on the screen:
// the only window a second copy brings to the front. The lock file is
// anyone's to write, and a window that is not on the screen (hidden, or on
// another desktop) is left as it is.
bool IsRunningCopysWindow(const NamedWindow& window, long pid);

// False only on an X display with no window manager that follows the
// freedesktop.org window manager hints (_NET_SUPPORTING_WM_CHECK): there a
// full-screen request changes nothing, and SDL waits 100 ms for the change
// before it gives up. Other systems always have a compositor to do it.
bool FullScreenIsManaged(SDL_Window* window);

// From HandleLostDisplay until ForgetLostDisplay, losing the X connection
// (the server killed, the session ended) ends the process at once with one
// line on stderr and status 1. Xlib's own handler calls exit(), which runs
// the program's destructors and can wait for good on a thread that waits for
// the game; this never waits, and the kernel releases the lock.
void HandleLostDisplay();
void ForgetLostDisplay();

// The window's X id, or 0 when it is not an X window.
unsigned long WindowId(SDL_Window* window);

// Brings the X window `window` to the front when IsRunningCopysWindow says
// it is process `pid`'s (the two came from the lock file); false otherwise,
// leaving the window as it is.
bool RaiseWindowOf(long pid, unsigned long window);

}  // namespace sdlkit
