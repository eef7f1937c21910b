// Whether anyone will act on a request for full screen: a bare X server (a
// kiosk session, a test display) has no window manager to do it.
#pragma once

#include <SDL.h>

namespace sdlkit {

// False only on an X display with no window manager that follows the
// freedesktop.org window manager hints (_NET_SUPPORTING_WM_CHECK): there a
// full-screen request changes nothing, and SDL waits 100 ms for the change
// before it gives up. Other systems always have a compositor to do it.
bool FullScreenIsManaged(SDL_Window* window);

}  // namespace sdlkit
