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
