# Sourced by the check scripts: `check DESCRIPTION CONDITION...` runs the
# condition, prints "ok" or "FAIL" with the description, and counts it in
# $passes and $failures for the closing "N passed, N failed" line.
passes=0
failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok   $what"
    passes=$((passes + 1))
  else
    echo "FAIL $what"
    failures=$((failures + 1))
  fi
}

# launch_game ERRORS COMMAND...: starts the game in the background, its
# stderr to ERRORS, and sets $running. Xvfb now and then refuses a connection
# made just as another client leaves; that says nothing of the game, so such
# a start is made again, once. The caller's find_window tells that the game's
# window is up.
launch_game() {
  local errors=$1
  shift
  "$@" 2>"$errors" &
  running=$!
  for _ in $(seq 50); do
    kill -0 "$running" 2>/dev/null || break
    find_window && return 0
    sleep 0.1
  done
  if ! kill -0 "$running" 2>/dev/null && grep -q "cannot open the display" "$errors"; then
    wait "$running" 2>/dev/null || true
    sleep 0.5
    "$@" 2>"$errors" &
    running=$!
  fi
}

# start_xvfb WORK GEOMETRY: a private Xvfb of that screen size (1280x720x24),
# on the display HEXFLIP_E2E_DISPLAY names (a number) or else one Xvfb picks,
# written to WORK/display; sets $xvfb and exports DISPLAY.
start_xvfb() {
  if [ -n "${HEXFLIP_E2E_DISPLAY:-}" ]; then
    Xvfb ":$HEXFLIP_E2E_DISPLAY" -screen 0 "$2" -br -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    echo "$HEXFLIP_E2E_DISPLAY" >"$1/display"
  else
    exec 3>"$1/display"
    Xvfb -displayfd 3 -screen 0 "$2" -br -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
  fi
  for _ in $(seq 300); do [ -s "$1/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$1/display")"
  for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

# The game's window on the screen, shown: sets $window.
find_window() {
  window=$(xdotool search --onlyvisible --name '^Hexflip$' 2>/dev/null | head -1)
  [ -n "$window" ]
}

# For a game window of 640 by 480 whose top-left corner is at ($LEFT, $TOP)
# on the screen, with the small X client built as $work/xprobe
# (tests/endtoend/xprobe.c):
grab() {  # grab FILE [Y HEIGHT]: the picture's rows Y to Y + HEIGHT - 1 (all by default)
  "$work/xprobe" grab "$LEFT" $((TOP + ${2:-0})) 640 "${3:-480}" >"$1"
}
# A picture that stays the same is the one a move or a key has led to:
# settle waits for QUARTERS quarter-seconds of the same picture (8, two
# seconds, by default: a sanitized game on a busy machine can miss frames
# for one).
settle() {  # settle [QUARTERS]
  local same=0
  grab "$work/settle.a"
  for _ in $(seq 240); do
    sleep 0.25
    grab "$work/settle.b"
    if cmp -s "$work/settle.a" "$work/settle.b"; then
      same=$((same + 1))
      [ "$same" -ge "${1:-8}" ] && return 0
    else
      same=0
    fi
    mv "$work/settle.b" "$work/settle.a"
  done
}
