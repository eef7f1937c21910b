#include "platform/sdl/window_manager.h"

#ifdef HEXFLIP_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sdlkit {

#ifdef HEXFLIP_X11

namespace {

// The window named by `owner`'s property `check`, or 0.
Window SupportingWindow(Display* display, Window owner, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data) {
    named = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return named;
}

}  // namespace

bool FullScreenIsManaged(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  // The root names the manager's window, which names itself: a manager that
  // died leaves the first property behind, not the second.
  const Window manager = SupportingWindow(display, DefaultRootWindow(display), check);
  if (manager == 0) return false;
  // Asking a window that no longer exists is an X error, not an answer.
  int (*previous)(Display*, XErrorEvent*) =
      XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const bool alive = SupportingWindow(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

#else

// Built without X11: every display counts as one with a compositor.
bool FullScreenIsManaged(SDL_Window*) {
  return true;
}

#endif  // HEXFLIP_X11

}  // namespace sdlkit
