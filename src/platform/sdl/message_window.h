// A message window shown while the game runs, and the process SDL may fork
// to draw it: on X11 a child without exec, which holds copies of the game's
// X connection (and so of its window) and of its standard output and error.
#pragma once

#include <functional>

namespace sdlkit {

// Runs `show`, which puts up a message window and returns once the player
// has closed it. A child forked meanwhile ends with the game, however the
// game ends (SIGKILL included), so that neither a window nor a process of
// the game outlives it.
void WhileShowingMessage(const std::function<void()>& show);

// True while `show` runs; safe to read in a signal handler.
bool ShowingMessage();

}  // namespace sdlkit
