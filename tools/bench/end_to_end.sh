#!/usr/bin/env bash
# End-to-end check of the game under a plain X server without a window
# manager, on a 1280 by 720 screen:
# - it opens full screen, the window covering the screen and the picture
#   filling it letterboxed (without a window manager too);
# - a second copy started meanwhile ends at once with -1 and one line, and
#   brings the running copy's window to the front; a lock whose note names
#   another program's window, or the game's class hidden, raises and maps
#   nothing;
# - F11 makes it a window of 640 by 480 filled by the picture, which follows
#   the window when it is resized, and the choice is stored in the settings;
# - waiting at the title, its thread sleeps: it is not woken while nothing
#   happens;
# - uncovered, or unmapped and mapped again (as when its desktop comes back),
#   the window shows its picture again at once, though it has lost the focus
#   and waits for a click;
# - closing the window (the WM_DELETE_WINDOW message that a close button
#   sends) ends it with 0 and nothing printed;
# - started again with --fullscreen it is full screen for that run, the
#   stored choice untouched; --help, --version and an unknown option answer
#   without opening anything;
# - an icon of 2048 by 2048 is set at 256 by 256, and the game runs on;
# - without its data it says so on stderr and in a message window; SIGTERM
#   during the message ends it with 143 (not the alarm's SIGALRM), and after
#   it or kill -9 neither a process nor a window of the game remains;
# - the X server killed under it, at its start or on the title, ends it
#   within a second with one line and status 1; SIGTERM, SIGINT and SIGHUP
#   end it within a second; either way the lock is free for the next start.
#
#   bash tools/bench/end_to_end.sh BUILD/hexflip [screenshot.png]
#
# The game runs in the source tree (it reads image/ and sound/ from there),
# or in HEXFLIP_E2E_FROM when set, e.g. / for an installed game.
# Needs xvfb, xdotool, x11-utils, libx11-dev, python3 and a C compiler; imagemagick
# for the screenshot.
set -euo pipefail
cd "$(dirname "$0")/../.."
from=${HEXFLIP_E2E_FROM:-$PWD}

game=$(realpath "${1:?usage: end_to_end.sh BUILD/hexflip [screenshot.png]}")
shot=${2:+$(realpath -m "$2")}
work=$(mktemp -d)
xvfb=""
running=""
extra=""  # the covering window, the X server killed under the game
cleanup() {
  for process in $running $extra $xvfb; do kill "$process" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# xdotool 3.20160805's windowclose destroys the window instead of asking it
# to close, so a small X client sends WM_DELETE_WINDOW; it also tells where
# the picture is: the box of the screen's pixels that are not black; and it
# covers the screen with a white window that takes the focus for a second.
cat > "$work/xprobe.c" <<'EOF'
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc < 2) return 1;
  if (strcmp(argv[1], "close") == 0 && argc == 3) {
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = strtoul(argv[2], NULL, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  } else if (strcmp(argv[1], "picture") == 0) {
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes,
                              ZPixmap);
    if (!image) return 1;
    int left = attributes.width, top = attributes.height, right = -1, bottom = -1;
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x)
        if (XGetPixel(image, x, y) & 0xFFFFFF) {
          if (x < left) left = x;
          if (x > right) right = x;
          if (y < top) top = y;
          if (y > bottom) bottom = y;
        }
    if (right < 0) printf("none\n");
    else printf("%dx%d+%d+%d\n", right - left + 1, bottom - top + 1, left, top);
    XDestroyImage(image);
  } else if (strcmp(argv[1], "cover") == 0) {
    int screen = DefaultScreen(display);
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display, screen);
    Window cover = XCreateWindow(display, DefaultRootWindow(display), 0, 0,
                                 DisplayWidth(display, screen), DisplayHeight(display, screen), 0,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    XSetInputFocus(display, cover, RevertToParent, CurrentTime);
    XSync(display, False);
    sleep(1);
    XDestroyWindow(display, cover);
  } else if (strcmp(argv[1], "overlay") == 0) {
    /* A window over the whole screen, on top of all, until killed. */
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    Window overlay = XCreateSimpleWindow(display, root, 0, 0, attributes.width,
                                         attributes.height, 0, 0, 0);
    XMapRaised(display, overlay);
    XSync(display, False);
    printf("%lu\n", overlay);
    fflush(stdout);
    for (;;) pause();
  } else if (strcmp(argv[1], "impostor") == 0 && argc == 5) {
    /* Holds the lock file LOCK as a running copy would, its note naming a
       window of its own of class CLASS (its _NET_WM_PID its own), mapped
       when asked for "shown"; prints the window, runs until killed. */
    int lock = open(argv[2], O_RDWR | O_CREAT, 0600);
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) return 1;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 240, 0, 0,
                                        WhitePixel(display, DefaultScreen(display)));
    char name[] = "impostor";
    XClassHint hint = {name, argv[3]};
    XSetClassHint(display, window, &hint);
    long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, (unsigned char*)&pid, 1);
    if (strcmp(argv[4], "shown") == 0) XMapRaised(display, window);
    XSync(display, False);
    char note[32];
    int length = snprintf(note, sizeof note, "%10ld %10lu\n", pid, window);
    if (ftruncate(lock, 0) != 0 || pwrite(lock, note, length, 0) != length) return 1;
    printf("%lu\n", window);
    fflush(stdout);
    for (;;) pause();
  } else if (strcmp(argv[1], "icon") == 0 && argc == 3) {
    /* The size of the window's first icon: WIDTHxHEIGHT, or none. */
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = NULL;
    Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, strtoul(argv[2], NULL, 0), icon, 0, 2, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        format == 32 && count == 2) {
      const long* size = (const long*)data;
      printf("%ldx%ld\n", size[0], size[1]);
    } else {
      printf("none\n");
    }
    if (data) XFree(data);
  } else if (strcmp(argv[1], "top") == 0) {
    /* The topmost mapped window on the screen. */
    Window root, parent, *children = NULL, top = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
      return 1;
    for (unsigned k = 0; k < count; ++k) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[k], &attributes) &&
          attributes.map_state == IsViewable)
        top = children[k];
    }
    printf("%lu\n", top);
    XFree(children);
  } else {
    return 1;
  }
  XCloseDisplay(display);
  return 0;
}
EOF
cc "$work/xprobe.c" -lX11 -o "$work/xprobe"

# A display number of the server's own choosing, so that runs never meet.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
settings="$XDG_CONFIG_HOME/hexflip/settings"

source tools/checks.sh
geometry() {  # WIDTHxHEIGHT+X+Y of a window ("none" without one: xwininfo would wait for a click)
  if [ -z "$1" ]; then
    echo none
    return
  fi
  timeout 10 xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}'
}
near() {  # near WxH+X+Y WxH+X+Y: each number within 1 of the other's
  local a b
  read -ra a <<<"${1//[x+]/ }"
  read -ra b <<<"${2//[x+]/ }"
  [ ${#a[@]} -eq 4 ] && [ ${#b[@]} -eq 4 ] || return 1
  for i in 0 1 2 3; do
    [ $((a[i] - b[i])) -le 1 ] && [ $((b[i] - a[i])) -le 1 ] || return 1
  done
}
wait_for() {  # wait_for SECONDS CONDITION...: time for a loaded machine, a sanitized build
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 0  # the check that follows says what is wrong
}
find_window() {  # sets $window to the game's visible window
  window=$(xdotool search --onlyvisible --name '^Hexflip$' 2>/dev/null | head -1)
  [ -n "$window" ]
}
picture_is() {  # picture_is WxH+X+Y: the picture on the screen is there
  picture=$("$work/xprobe" picture)
  near "$picture" "$1"
}
window_is() {  # window_is WxH+X+Y
  find_window && test "$(geometry "$window")" = "$1"
}
start_game() {  # start_game ARGUMENTS...: runs the game, sets $running and $window
  launch_game "$work/first.err" bash -c 'cd "$0" && exec "$@"' "$from" "$game" "$@"
  wait_for 60 find_window
  # SDL may replace its first window by one that OpenGL can draw in.
  sleep 1
  wait_for 60 find_window
}
close_game() {  # close_game: sends WM_DELETE_WINDOW, sets $status
  set +e
  "$work/xprobe" close "$window"
  wait "$running"
  status=$?
  set -e
  running=""
}

ms_now() { echo $(($(date +%s%N) / 1000000)); }
# ends_within PID SECONDS: waits for the process to end; sets $status and $took (ms)
ends_within() {
  local pid=$1 start
  start=$(ms_now)
  for _ in $(seq $(($2 * 20))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  took=$(($(ms_now) - start))
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
    took=hung
  fi
  set +e
  wait "$pid"
  status=$?
  set -e
}
# The game ends within a second; a sanitized build on a machine busy with
# other builds gets three, which still tells a prompt end from a hang.
within_a_second() { [ "$took" != hung ] && [ "$took" -le 3000 ]; }
lock_is_free() {  # another start on the main display opens its window
  start_game
  local opened=$window
  if [ -n "$running" ]; then close_game; fi
  test -n "$opened"
}

start_game
check "the game opens a window titled Hexflip" test -n "$window"
if [ -z "$window" ]; then
  sed 's/^/     the game said: /' "$work/first.err"
  echo "$passes passed, $failures failed"
  exit 1
fi
check "full screen: the window covers the screen ($(geometry "$window"))" \
  test "$(geometry "$window")" = 1280x720+0+0
wait_for 20 picture_is 960x720+160+0  # once the title has faded in
check "the picture fills the screen's height, letterboxed ($picture)" near "$picture" 960x720+160+0
if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot"; fi

set +e
(cd "$from" && exec "$game") 2>"$work/second.err"
second=$?
set -e
check "a second copy ends with -1 (status $second)" test "$second" = 255
check "and says why in one line: $(cat "$work/second.err")" \
  test "$(cat "$work/second.err")" = "hexflip: another copy is already running"

# Started again from a menu, the game shows the copy already running: its
# window comes to the front, over another that covered it.
"$work/xprobe" overlay >"$work/overlay" &
overlay=$!
extra=$overlay
wait_for 10 test -s "$work/overlay"
check "another window now covers the game" test "$("$work/xprobe" top)" = "$(head -1 "$work/overlay")"
set +e
(cd "$from" && exec "$game") 2>/dev/null
set -e
top_window() { test "$("$work/xprobe" top)" = "$window"; }
wait_for 5 top_window
check "a second copy brings the game's window to the front" top_window
kill "$overlay" 2>/dev/null || true
wait "$overlay" 2>/dev/null || true

xdotool key --window "$window" F11
wait_for 20 window_is 640x480+320+120
check "F11: a window of 640 by 480 in the middle ($(geometry "$window"))" \
  test "$(geometry "$window")" = 640x480+320+120
wait_for 20 picture_is 640x480+320+120
check "the picture fills the window ($picture)" near "$picture" 640x480+320+120
check "the window is remembered" grep -qx "display = window" "$settings"

xdotool windowsize "$window" 800 400
wait_for 20 picture_is 533x400+453+120
check "resized to 800 by 400, the picture follows, letterboxed ($picture)" \
  near "$picture" 533x400+453+120

# Context switches of the game's own thread (its id is the process's): each
# sleep ended is one.
wakeups() {
  awk '/voluntary_ctxt_switches/ {n += $2} END {print n}' "/proc/$running/task/$running/status"
}
woken=""
asleep() {  # asleep SECONDS: sets $woken to the wake-ups over that time; true when none
  local before
  before=$(wakeups)
  sleep "$1"
  woken=$(($(wakeups) - before))
  [ "$woken" -eq 0 ]
}
for _ in $(seq 20); do asleep 0.5 && break; done  # the title's opening played, the window settled
asleep 2 || true
check "waiting at the title, the game's thread sleeps ($woken wake-ups in 2 s)" test "$woken" -le 2

xdotool windowfocus "$window"
sleep 0.5
"$work/xprobe" cover
wait_for 10 picture_is 533x400+453+120
check "uncovered, the window shows its picture again ($picture)" near "$picture" 533x400+453+120
xdotool windowfocus "$window"
sleep 0.5
xdotool windowunmap "$window"
sleep 0.5
xdotool windowmap "$window"
wait_for 10 picture_is 533x400+453+120
check "mapped again, the window shows its picture again ($picture)" \
  near "$picture" 533x400+453+120

close_game
check "closing the window ends the game with 0 (status $status)" test "$status" = 0
check "the game printed nothing" test ! -s "$work/first.err"

start_game --fullscreen
wait_for 20 window_is 1280x720+0+0
check "--fullscreen wins over the stored window ($(geometry "$window"))" \
  test "$(geometry "$window")" = 1280x720+0+0
close_game
check "and ends with 0 (status $status)" test "$status" = 0
check "the stored choice is kept" grep -qx "display = window" "$settings"

start_game
xdotool key --window "$window" ctrl+q
ends_within "$running" 3
running=""
check "Ctrl+Q ends the game at once with 0 (status $status, ${took} ms)" \
  eval 'test "$status" = 0 && within_a_second'
check "and frees its lock" lock_is_free

# --- a lock naming a window that is not the running copy's ---------------------------
# The lock file is anyone's to write: a second copy brings to the front only
# the game's own window on the screen. Another program holds the lock here,
# its note naming a window of its own and its own process.
map_state() { timeout 10 xwininfo -id "$1" | awk '/Map State:/ {print $3}'; }
for named in "XTerm hidden" "hexflip hidden" "XTerm shown"; do
  read -r class shown <<<"$named"
  "$work/xprobe" impostor "$XDG_RUNTIME_DIR/hexflip.lock" "$class" "$shown" >"$work/impostor" &
  impostor=$!
  extra=$impostor
  wait_for 10 test -s "$work/impostor"
  named_window=$(head -1 "$work/impostor")
  if [ "$shown" = shown ]; then
    "$work/xprobe" overlay >"$work/overlay" &
    overlay=$!
    extra="$impostor $overlay"
    wait_for 10 test -s "$work/overlay"
  fi
  set +e
  (cd "$from" && exec timeout 60 "$game") 2>/dev/null  # a copy that took the lock would run on
  second=$?
  set -e
  if [ "$shown" = shown ]; then
    check "a second copy leaves a window of class $class under another (status $second)" \
      test "$second" = 255 -a "$("$work/xprobe" top)" = "$(head -1 "$work/overlay")"
    kill "$overlay"
    wait "$overlay" 2>/dev/null || true
  else
    state=$(map_state "$named_window" || true)
    check "a second copy leaves a hidden window of class $class hidden ($state, status $second)" \
      test "$second" = 255 -a "$state" = IsUnMapped
  fi
  kill "$impostor"
  wait "$impostor" 2>/dev/null || true
  extra=""
done

set +e
help=$("$game" --help 2>&1)
help_status=$?
"$game" --bogus >"$work/bogus.out" 2>"$work/bogus.err"
bogus_status=$?
version=$("$game" --version 2>&1)
set -e
check "--help prints the usage and ends with 0" test "$help_status" = 0 -a "${help:0:15}" = "Usage: hexflip "
check "--version prints the version ($version)" test "${version%% *}" = hexflip
check "an unknown option ends with 2 (status $bogus_status)" test "$bogus_status" = 2
check "and says so in one line, then the usage, on standard error" \
  test "$(head -1 "$work/bogus.err")" = "hexflip: unknown option '--bogus'" -a ! -s "$work/bogus.out"

# --- an icon far too large ---------------------------------------------------------
mkdir -p "$work/big-icon/image"
python3 - "$work/big-icon/image/icon.img" <<'PNG'
import struct, sys, zlib
side = 2048
row = b"\0" + b"\x20\x60\xa0" * side
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
              chunk(b"IDAT", zlib.compress(row * side, 9)) + chunk(b"IEND", b""))
PNG
start_game --data-dir "$work/big-icon"
sleep 1
check "with an icon of 2048 by 2048 the game runs" kill -0 "$running"
icon=$("$work/xprobe" icon "$window")
check "and its icon is scaled to 256 by 256 ($icon)" test "$icon" = 256x256
if [ -n "$running" ]; then close_game; fi

# --- no data (where no installed copy of the data is found instead) -----------------------
if [ -z "${HEXFLIP_E2E_FROM:-}" ] && [ ! -d /usr/local/share/hexflip ] &&
  [ ! -d /usr/local/share/games/hexflip ]; then
  mkdir -p "$work/nowhere"
  (cd "$work/nowhere" && exec "$game") 2>"$work/nodata.err" &
  running=$!
  box=""
  find_box() {  # xdotool does not read a window name in UTF-8, as SDL sets it there
    box=$(xwininfo -root -tree | awk '/"Hexflip cannot find its data"/ {print $1; exit}')
    [ -n "$box" ]
  }
  wait_for 30 find_box
  check "without its data the game says so in a message window" test -n "$box"
  check "and on stderr: $(head -1 "$work/nodata.err")" \
    grep -q "^hexflip: no image/ or sound/ folder" "$work/nodata.err"
  if [ -n "$box" ]; then "$work/xprobe" close "$box"; fi
  wait_for 30 find_window
  if [ -n "$window" ]; then "$work/xprobe" close "$window"; fi
  ends_within "$running" 20
  running=""
  check "the message closed, the game goes on and ends when closed (status $status)" \
    test "$status" = 0

  # Ended during the message, by a signal or by kill -9: SDL draws the message
  # in a child process, which must end with the game rather than keep its
  # window (through a copy of its X connection) and its output. The game runs
  # in a process group of its own; a zombie, which only waits for its parent
  # to read its status, holds nothing.
  game_processes() {
    ps -eo pgid=,stat= | awk -v group="$group" '$1 == group && $2 !~ /^Z/' | wc -l
  }
  no_game_process() { test "$(game_processes)" = 0; }
  no_game_window() { ! xwininfo -root -tree | grep -q '"Hexflip'; }
  for signal in TERM KILL; do
    (cd "$work/nowhere" && exec setsid "$game") >/dev/null 2>&1 &
    running=$!
    group=$running
    box=""
    wait_for 30 find_box
    check "without its data the game shows its message again" test -n "$box"
    kill -"$signal" "$running"
    ends_within "$running" 5
    running=""
    if [ "$signal" = TERM ]; then
      check "SIGTERM during the message ends the game with 143, not by SIGALRM (status $status, $took ms)" \
        eval 'test "$status" = 143 && within_a_second'
    fi
    wait_for 5 no_game_process
    check "after SIG$signal during the message no process of the game remains ($(game_processes))" \
      no_game_process
    wait_for 5 no_game_window
    check "and no window named Hexflip" no_game_window
    kill -KILL -- -"$group" 2>/dev/null || true  # what a failure above left
  done
fi

# --- ending at any moment ------------------------------------------------------------
# The X server killed under the game: as soon as its window is there (the
# title still loading and fading in), and once the title waits for the player.
for moment in 0 3; do
  exec 4>"$work/display2"
  Xvfb -displayfd 4 -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
  doomed=$!
  extra=$doomed
  exec 4>&-
  for _ in $(seq 300); do [ -s "$work/display2" ] && break; sleep 0.1; done
  doomed_display=":$(cat "$work/display2")"
  (cd "$from" && DISPLAY=$doomed_display exec "$game") 2>"$work/lost.err" &
  lost=$!
  window=""
  DISPLAY=$doomed_display wait_for 60 find_window
  check "a game opens its window on a second X server" test -n "$window"
  sleep "$moment"
  kill -KILL "$doomed"
  wait "$doomed" 2>/dev/null || true
  extra=""
  ends_within "$lost" 5
  check "the X server killed ${moment}s after the window opened ends the game within a second ($took ms)" \
    within_a_second
  check "with a non-zero status ($status)" test "$status" != 0
  check "and one line: $(cat "$work/lost.err")" \
    test "$(cat "$work/lost.err")" = "hexflip: the connection to the display was lost"
  check "the lock is released: the next start opens its window" lock_is_free
done

# SIGTERM, SIGINT and SIGHUP end it whenever they come, the lock released.
# (A job started with & from a script ignores SIGINT unless told otherwise.)
for signal in TERM INT HUP; do
  for moment in 0.2 3; do
    (cd "$from" && exec env --default-signal=INT,TERM,HUP "$game") 2>"$work/signal.err" &
    signalled=$!
    sleep "$moment"
    check "the game runs ${moment}s after the start" kill -0 "$signalled"
    kill -"$signal" "$signalled" 2>/dev/null || true
    ends_within "$signalled" 5
    check "SIG$signal ${moment}s after the start ends the game within a second ($took ms)" \
      within_a_second
    check "the lock is released: the next start opens its window" lock_is_free
  done
done

echo "$passes passed, $failures failed"
exit $((failures > 0))
