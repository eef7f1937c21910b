#!/usr/bin/env bash
# End-to-end check of the game under a plain X server without a window
# manager: it opens full screen, a second copy started meanwhile ends at once
# with -1 and one line on standard error, and closing the window (the
# WM_DELETE_WINDOW message that a close button sends) ends it with 0 and
# nothing printed.
#
#   bash tools/bench/end_to_end.sh BUILD/hexflip [screenshot.png]
#
# Needs xvfb, xdotool, x11-utils, libx11-dev and a C compiler; imagemagick
# for the screenshot.
set -euo pipefail
cd "$(dirname "$0")/../.."  # the game reads image/ and sound/ from here

game=$(realpath "${1:?usage: end_to_end.sh BUILD/hexflip [screenshot.png]}")
shot=${2:-}
work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# xdotool 3.20160805's windowclose destroys the window instead of asking it
# to close; a close button sends WM_DELETE_WINDOW, so send that.
cat > "$work/close.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc < 2) return 1;
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = strtoul(argv[1], NULL, 0);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
EOF
cc "$work/close.c" -lX11 -o "$work/close"

number=$((50 + RANDOM % 40))
Xvfb ":$number" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$number" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
sleep 1

failures=0
check() {  # check DESCRIPTION CONDITION...
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

"$game" 2>"$work/first.err" &
first=$!
window=""
for _ in $(seq 50); do
  window=$(xdotool search --name '^Hexflip$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
check "the game opens a window titled Hexflip" test -n "$window"
# SDL replaces its first window by one that OpenGL can draw in: look again
# once the game is running.
sleep 2
window=$(xdotool search --onlyvisible --name '^Hexflip$' | head -1)
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
check "the window covers the 640 by 480 screen ($size)" test "$size" = 640x480
if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot"; fi

set +e
"$game" 2>"$work/second.err"
second=$?
set -e
check "a second copy ends with -1 (status $second)" test "$second" = 255
check "and says why in one line: $(cat "$work/second.err")" \
  test "$(cat "$work/second.err")" = "hexflip: another copy is already running"

set +e
"$work/close" "$window"
wait "$first"
status=$?
set -e
check "closing the window ends the game with 0 (status $status)" test "$status" = 0
check "the game printed nothing" test ! -s "$work/first.err"

echo "$failures failed"
exit $((failures > 0))
