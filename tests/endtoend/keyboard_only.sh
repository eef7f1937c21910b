#!/usr/bin/env bash
# End-to-end check of the keyboard, on the real game under Xvfb with no window
# manager, in a window of 640 by 480, with no mouse click at all:
# - O opens the options from the title, the arrow keys and Enter switch the
#   animations to fast (kept in the settings file), Escape goes back;
# - Enter takes the title's first entry and the side choice's first side
#   (black); every move of black is played with the board's cursor (arrow
#   keys and Enter) until the match ends and is recorded;
# - on the end-of-match menu the focus is moved round to Exit, and Enter
#   ends the game with status 0.
#
#   bash tests/endtoend/keyboard_only.sh BUILD/hexflip
#
# HEXFLIP_E2E_DISPLAY names the X display to start (a number), else Xvfb
# picks a free one. Needs xvfb, xdotool, libx11-dev and a C++ compiler.
set -euo pipefail
cd "$(dirname "$0")/../.."

game=$(realpath "${1:?usage: keyboard_only.sh BUILD/hexflip}")
work=$(mktemp -d)
xvfb=""
running=""
cleanup() {
  if [ -n "$running" ]; then kill -9 "$running" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cc tests/endtoend/xprobe.c -lX11 -o "$work/xprobe"
for tool in cursor_path next_move; do
  c++ -std=c++17 -Isrc "tests/endtoend/$tool.cpp" src/record/notation.cpp src/match/match.cpp \
    src/board/board.cpp src/board/rules.cpp src/settings/settings.cpp -o "$work/$tool"
done

source tools/checks.sh
start_xvfb "$work" 1280x720x24
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy
mkdir -m 700 "$XDG_RUNTIME_DIR"
kept="$XDG_STATE_HOME/hexflip/match"
records="$XDG_DATA_HOME/hexflip/matches"
settings="$XDG_CONFIG_HOME/hexflip/settings"

# The window of 640 by 480 in the middle of the 1280 by 720 screen.
LEFT=320
TOP=120

keys() {  # keys NAME...: struck one after the other in the game's window
  xdotool key --window "$window" --delay 80 "$@"
}
plies() {
  local answer
  answer=$("$work/next_move" "$kept")
  echo "${answer##* }"
}
recorded() {
  compgen -G "$records/*.txt" >/dev/null
}

# The pointer rests in a corner of the screen, off the window, all along.
xdotool mousemove 0 0
launch_game "$work/game.err" "$game" --window --scale 1
window=""
for _ in $(seq 600); do find_window && break; sleep 0.1; done
check "the game opens a window titled Hexflip" test -n "$window"
if [ -z "$window" ]; then
  cat "$work/game.err" >&2
  echo "$passes passed, $failures failed"
  exit 1
fi
settle 4

keys o
settle 4
# The first Down shows the focus on the first row; eight more reach the
# animations' row.
keys Down Down Down Down Down Down Down Down Down Return
settle 4
check "the options set the animations fast with the keys alone" \
  grep -qx 'animation = fast' "$settings"
keys Escape
settle 4
keys Return  # the title's first entry: against the computer
settle 4
keys Return  # the side choice's first: black
settle 4

# Black's moves with the cursor, each once the picture is still: the keys
# that bring the cursor to black's first legal cell, then Enter.
cursor=none
moves=0
for _ in $(seq 400); do
  if recorded; then break; fi
  read -ra answer <<<"$("$work/cursor_path" "$kept" "$cursor")"
  if [ "${answer[0]}" = wait ] || [ "${answer[0]}" = over ]; then
    sleep 0.3
    continue
  fi
  settle 4
  before=$(plies)
  keys "${answer[@]:0:${#answer[@]}-1}"
  cursor=${answer[-1]}
  for _ in $(seq 100); do [ "$(plies)" != "$before" ] && break; sleep 0.1; done
  moves=$((moves + 1))
done
check "a whole match is played with the keys alone and recorded ($moves moves of black)" recorded

settle 4
# The end-of-match menu: the first key shows the focus on Play again, Left
# goes round to Exit, Enter takes it.
keys Left Left Return
set +e
for _ in $(seq 100); do kill -0 "$running" 2>/dev/null || break; sleep 0.1; done
wait "$running"
status=$?
set -e
running=""
check "Exit taken with Enter ends the game with 0 (status $status)" test "$status" = 0
check "no kept match is left" test ! -e "$kept"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
