#include "platform/sdl/message_window.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace sdlkit {

namespace {

volatile sig_atomic_t showing = 0;
pid_t messageParent = 0;  // the game, while showing

// Runs in every child forked; only one forked while a message is shown is
// tied to the game. The kernel kills it when the thread that forked it ends:
// the game thread, which waits in `show` for as long as the game lives.
// Should the game have ended before the tie was made, the child has another
// parent already and ends by itself. Async-signal-safe calls only: the
// child of a process with threads.
void EndWithTheGame() {
  if (!showing) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != messageParent) _exit(1);
}

}  // namespace

void WhileShowingMessage(const std::function<void()>& show) {
  static const bool tied = pthread_atfork(nullptr, nullptr, EndWithTheGame) == 0;
  (void)tied;  // without it the message is shown all the same
  messageParent = getpid();
  showing = 1;
  show();
  showing = 0;
}

bool ShowingMessage() {
  return showing != 0;
}

}  // namespace sdlkit
