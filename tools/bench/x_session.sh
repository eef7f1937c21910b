# Sourced by waiting.sh and startup.sh: a fresh X server for each program, a
# session bus already running (as on a desktop), the program's own runtime
# folder, and the two helpers that watch it (waiting_helper.c, first_present.c).
# The caller is in the source tree's root.

work=$(mktemp -d)
xvfb=""
manager=""
program=""
runtime=/nonexistent
cleanup() {
  for process in $program $manager $xvfb; do kill "$process" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 tools/bench/waiting_helper.c $(pkg-config --cflags --libs sdl2 SDL2_image x11) \
  -o "$work/helper"
cc -O2 -shared -fPIC tools/bench/first_present.c $(pkg-config --cflags sdl2) -ldl \
  -o "$work/first_present.so"
helper="$work/helper"
first_present="$work/first_present.so"

now_ns() { date +%s%N; }

# start_display N [evilwm]: a fresh Xvfb of 640x480 on :N, with the window
# manager when asked. It never resets, as a desktop's X server does not: a
# server that resets when its last client leaves keeps the next one waiting.
start_display() {
  Xvfb ":$1" -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$1"
  local ready=""
  for _ in $(seq 50); do
    if xdpyinfo >/dev/null 2>&1; then ready=yes; break; fi
    sleep 0.1
  done
  if [ -z "$ready" ]; then echo "Xvfb :$1 did not start" >&2; exit 1; fi
  if [ "${2:-}" = evilwm ]; then
    evilwm >/dev/null 2>&1 &
    manager=$!
    sleep 0.5
  fi
}

# stop_program [keep]: ends the program and whatever it left behind in its
# session (the session bus, portals, the accessibility bus), found by its
# private runtime folder; then the window manager and the X server, unless
# asked to keep them for the next program.
stop_program() {
  local process environment
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then kill "$program" 2>/dev/null || true; fi
  wait "$program" 2>/dev/null || true
  sleep 0.5
  for environment in /proc/[0-9]*/environ; do
    if tr '\0' '\n' 2>/dev/null <"$environment" | grep -qxF "XDG_RUNTIME_DIR=$runtime"; then
      process=${environment#/proc/}
      kill "${process%/environ}" 2>/dev/null || true
    fi
  done
  sleep 0.5
  if mountpoint -q "$runtime/doc" 2>/dev/null; then fusermount3 -u "$runtime/doc" || true; fi
  program=""
  [ "${1:-}" = keep ] && return
  for process in $manager $xvfb; do
    kill "$process" 2>/dev/null || true
    wait "$process" 2>/dev/null || true
  done
  manager=""
  xvfb=""
}

# launch COMMAND...: starts it with private runtime, settings, state and data
# folders (as on a first start, and leaving the user's alone) and its own
# session bus, started first; notes in mapped_ms when its first window is
# mapped, counted from the moment the command starts.
launch() {
  runtime="$work/runtime-$RANDOM"
  mkdir -m 700 "$runtime"
  mkdir "$runtime/config" "$runtime/state" "$runtime/data"
  rm -f "$work/first"
  local bus
  bus=$(XDG_RUNTIME_DIR=$runtime dbus-daemon --session --fork --print-address=1 | head -1)
  "$helper" mapped 30 ${manager:+any} >"$work/mapped" &
  local watcher=$! t0
  sleep 0.2  # the watcher listens before anything is mapped
  t0=$(now_ns)
  XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$runtime/config XDG_STATE_HOME=$runtime/state \
    XDG_DATA_HOME=$runtime/data DBUS_SESSION_BUS_ADDRESS=$bus BENCH_T0_NS=$t0 \
    BENCH_FIRST_PRESENT_FILE="$work/first" "$@" >/dev/null 2>&1 &
  program=$!
  wait "$watcher" || true
  mapped_ms=$(awk -v m="$(cat "$work/mapped")" -v t="$t0" \
    'BEGIN {if (m == "") print "none"; else printf "%.0f", (m - t) / 1e6}')
}
