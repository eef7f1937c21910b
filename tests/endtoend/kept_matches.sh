#!/usr/bin/env bash
# End-to-end check of the kept matches, on the real game under Xvfb with no
# window manager, in a window of 640 by 480:
# - a match against the computer, killed with SIGKILL after some plies,
#   started again with --resume, shows the same picture;
# - the same after the window is closed;
# - played on to its end, the match leaves a record and no kept match, and
#   --replay of that record shows the final board and counts (the parts of
#   the picture that the result and the menu leave uncovered);
# - --stats counts the match.
#
#   bash tests/endtoend/kept_matches.sh BUILD/hexflip
#
# Needs xvfb, xdotool, libx11-dev, a C and a C++ compiler.
set -euo pipefail
cd "$(dirname "$0")/../.."

game=$(realpath "${1:?usage: kept_matches.sh BUILD/hexflip}")
work=$(mktemp -d)
xvfb=""
running=""
starts=0
cleanup() {
  if [ -n "$running" ]; then kill -9 "$running" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cc tests/endtoend/xprobe.c -lX11 -o "$work/xprobe"
c++ -std=c++17 -Isrc tests/endtoend/next_move.cpp src/record/notation.cpp src/match/match.cpp \
  src/board/board.cpp src/board/rules.cpp src/settings/settings.cpp -o "$work/next_move"

source tools/checks.sh
start_xvfb "$work" 1280x720x24
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy
mkdir -m 700 "$XDG_RUNTIME_DIR"
kept="$XDG_STATE_HOME/hexflip/match"
records="$XDG_DATA_HOME/hexflip/matches"

# The window of 640 by 480 in the middle of the 1280 by 720 screen.
LEFT=320
TOP=120

start_game() {  # start_game ARGUMENTS...: sets $running and $window
  starts=$((starts + 1))
  launch_game "$work/start-$starts.err" "$game" --window --scale 1 "$@"
  window=""
  for _ in $(seq 600); do find_window && break; sleep 0.1; done
  sleep 1
  find_window || true
}
click() {  # click X Y in the picture's pixels
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
plies() {
  local answer
  answer=$("$work/next_move" "$kept")
  echo "${answer##* }"
}
# Plays black until the condition holds: clicks black's first legal cell
# whenever black is to move, again when a click went unseen (during an
# animation).
play_until() {
  local clicked=-1 since=0 answer
  for _ in $(seq 3000); do
    if "$@"; then return 0; fi
    answer=$("$work/next_move" "$kept")
    read -ra move <<<"$answer"
    if [ ${#move[@]} -eq 3 ]; then
      if [ "${move[2]}" != "$clicked" ] || [ $((SECONDS - since)) -ge 2 ]; then
        click "${move[0]}" "${move[1]}"
        clicked=${move[2]}
        since=$SECONDS
      fi
    fi
    sleep 0.1
  done
}
black_to_move_after() {  # black_to_move_after N: at least N plies, and black's turn
  local answer
  answer=$("$work/next_move" "$kept")
  read -ra move <<<"$answer"
  [ ${#move[@]} -eq 3 ] && [ "${move[2]}" -ge "$1" ]
}
recorded() {
  compgen -G "$records/*.txt" >/dev/null
}

start_game
check "the game opens a window titled Hexflip" test -n "$window"
settle
click 300 300  # play against the computer
settle
click 100 100  # black
play_until black_to_move_after 6
settle
grab "$work/before-kill"
before=$(plies)
kill -9 "$running"
wait "$running" 2>/dev/null || true
running=""
check "the match is kept after every ply ($before plies)" test "$before" -ge 6

start_game --resume
settle
grab "$work/after-kill"
check "killed and started with --resume, the game shows the same picture" \
  cmp -s "$work/before-kill" "$work/after-kill"

play_until black_to_move_after $((before + 2))
settle
grab "$work/before-close"
before=$(plies)
"$work/xprobe" close "$window"
set +e
wait "$running"
status=$?
set -e
running=""
check "closing the window ends the game with 0 (status $status)" test "$status" = 0
start_game --resume
settle
grab "$work/after-close"
check "closed and started with --resume, the game shows the same picture ($before plies)" \
  cmp -s "$work/before-close" "$work/after-close"

play_until recorded
xdotool mousemove --window "$window" 5 5
settle
# Above the result plate, between it and the menu's plates, and below them
# (above and below the rows of the review's control, at 400 to 433).
grab "$work/end-top" 0 61
grab "$work/end-middle" 233 20
grab "$work/end-bottom" 364 36
grab "$work/end-foot" 434 46
"$work/xprobe" close "$window"
wait "$running" || true
running=""
record=$(compgen -G "$records/*.txt" | head -1)
check "the finished match left one record" test "$(compgen -G "$records/*.txt" | wc -l)" = 1
check "and no kept match" test ! -e "$kept"

start_game --replay "$record"
settle
grab "$work/replay-top" 0 61
grab "$work/replay-middle" 233 20
grab "$work/replay-bottom" 364 36
grab "$work/replay-foot" 434 46
check "--replay of the record shows the final board and counts" \
  cmp -s "$work/end-top" "$work/replay-top"
check "  (below the result plate)" cmp -s "$work/end-middle" "$work/replay-middle"
check "  (below the menu)" cmp -s "$work/end-bottom" "$work/replay-bottom"
check "  (the counts at the foot)" cmp -s "$work/end-foot" "$work/replay-foot"
"$work/xprobe" close "$window"
wait "$running" || true
running=""

stats=$("$game" --stats)
check "--stats counts the match: $(echo "$stats" | tail -1)" \
  grep -Eq '^classic +black +1 ' <<<"$stats"
cat "$work"/start-*.err >"$work/game.err"
check "the game printed nothing on standard error" test ! -s "$work/game.err"

echo "$passes passed, $failures failed"
exit $((failures > 0))
