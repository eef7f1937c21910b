#include "platform/sdl/window_manager.h"

#ifdef HEXFLIP_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>
#endif

namespace sdlkit {

bool IsRunningCopysWindow(const NamedWindow& window, long pid) {
  return window.windowClass == kWindowClass && window.pid == pid && window.viewable;
}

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

// Xlib's handler must not return; this one ends the process at once.
int EndOnLostDisplay(Display*) {
  static const char line[] = "hexflip: the connection to the display was lost\n";
  const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
  (void)written;
  _exit(1);
}

int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// The CARDINAL property of a window, or -1.
long CardinalProperty(Display* display, Window window, const char* name) {
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return -1;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long value = -1;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count == 1 && data) {
    value = *reinterpret_cast<long*>(data);
  }
  if (data) XFree(data);
  return value;
}

// WM_CLASS's class, or "".
std::string WindowClass(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return "";
  std::string name = hint.res_class ? hint.res_class : "";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return name;
}

// What IsRunningCopysWindow decides by; a window that is not there has none of it.
NamedWindow ReadNamedWindow(Display* display, Window window) {
  NamedWindow named;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return named;
  named.windowClass = WindowClass(display, window);
  named.pid = CardinalProperty(display, window, "_NET_WM_PID");
  named.viewable = attributes.map_state == IsViewable;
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
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
  const bool alive = SupportingWindow(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

void HandleLostDisplay() {
  XSetIOErrorHandler(EndOnLostDisplay);
}

void ForgetLostDisplay() {
  XSetIOErrorHandler(nullptr);
}

unsigned long WindowId(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

bool RaiseWindowOf(long pid, unsigned long id) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
  const Window window = static_cast<Window>(id);
  const bool ours = IsRunningCopysWindow(ReadNamedWindow(display, window), pid);
  if (ours) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // from an application
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(display, window);  // without a window manager, nobody else will
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return ours;
}

#else

// Built without X11: every display counts as one with a compositor.
bool FullScreenIsManaged(SDL_Window*) {
  return true;
}

void HandleLostDisplay() {}

void ForgetLostDisplay() {}

unsigned long WindowId(SDL_Window*) {
  return 0;
}

bool RaiseWindowOf(long, unsigned long) {
  return false;
}

#endif  // HEXFLIP_X11

}  // namespace sdlkit
