#!/usr/bin/env bash
# End-to-end check of a match's finish when saving fails, on the real game
# under Xvfb, in a window of 640 by 480. Each case resumes a kept match one
# move from its end and plays that move:
# - the state folder read-only: the board says the match is not saved, the
#   match is recorded and counted once, and not offered again, twice over;
# - the data folder full: the board says so, the match is kept, and the next
#   start with room again records and counts it once;
# - SIGTERM as soon as the record is written, while 100,000 old records are
#   being pruned: the game ends at once with an exit status, the match
#   recorded and counted once, nothing kept.
#
#   bash tests/endtoend/finish_faults.sh BUILD/hexflip
#
# Needs root (the full and read-only folders are small file systems mounted
# for the check; exit 77, skipped, without), xvfb, xdotool, libx11-dev, a C
# and a C++ compiler.
set -euo pipefail
cd "$(dirname "$0")/../.."

game=$(realpath "${1:?usage: finish_faults.sh BUILD/hexflip}")
work=$(mktemp -d)
xvfb=""
running=""
starts=0
mounts=()
cleanup() {
  if [ -n "$running" ]; then kill -9 "$running" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  for mounted in "${mounts[@]}"; do umount "$mounted" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/probe"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=64k tmpfs "$work/probe" 2>/dev/null; then
  echo "skipped: mounting a small file system needs root"
  exit 77
fi
umount "$work/probe"

cc tests/endtoend/xprobe.c -lX11 -o "$work/xprobe"
c++ -std=c++17 -Isrc tests/endtoend/near_end.cpp src/record/notation.cpp src/match/match.cpp \
  src/board/board.cpp src/board/rules.cpp src/settings/settings.cpp -o "$work/near_end"

source tools/checks.sh
start_xvfb "$work" 1280x720x24
export SDL_AUDIODRIVER=dummy
# The window of 640 by 480 in the middle of the 1280 by 720 screen.
LEFT=320
TOP=120
ID=20261218-090000-5eedf00d

start_game() {  # start_game ARGUMENTS...: sets $running and $window
  starts=$((starts + 1))
  launch_game "$work/start-$starts.err" "$game" --window --scale 1 "$@"
  window=""
  for _ in $(seq 600); do find_window && break; sleep 0.1; done
  sleep 1
  find_window || true
}
close_game() {
  "$work/xprobe" close "$window"
  wait "$running" || true
  running=""
}
said() {  # said TEXT: the last start's standard error holds TEXT
  grep -qF "$1" "$work/start-$starts.err"
}
# A place of its own for each case: runtime, settings, state and data folders.
fresh() {
  local place="$work/$1"
  export XDG_RUNTIME_DIR="$place/runtime" XDG_CONFIG_HOME="$place/config"
  export XDG_STATE_HOME="$place/state" XDG_DATA_HOME="$place/data"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$XDG_STATE_HOME/hexflip" "$XDG_DATA_HOME/hexflip"
  kept="$XDG_STATE_HOME/hexflip/match"
  finished="$XDG_STATE_HOME/hexflip/finished"
  records="$XDG_DATA_HOME/hexflip/matches"
}
small_file_system() {  # small_file_system FOLDER SIZE
  mount -t tmpfs -o "size=$2" tmpfs "$1"
  mounts+=("$1")
}
keep_match_near_its_end() {  # sets $last_move, the click that ends it
  last_move=$("$work/near_end" "$kept" "$ID")
}
play_the_last_move() {  # once the resumed match waits for it
  local at
  settle
  read -ra at <<<"$last_move"
  xdotool mousemove --window "$window" "${at[0]}" "${at[1]}" click 1
}
# Waits for the picture of the board's saving notice that has this mark: an
# orange cross (not saved) or a green tick (saved again), in its socket at
# (15, 10) to (31, 33) of the picture. The notice shows for four seconds.
sees_notice() {
  local colour=$1 pixels
  for _ in $(seq 60); do
    "$work/xprobe" grab $((LEFT + 15)) $((TOP + 10)) 16 23 >"$work/mark"
    pixels=$(od -An -tu1 -v "$work/mark" | tr -s ' \n' '\n' | sed '/^$/d' |
      awk -v colour="$colour" '
        { v[n++] = $1 }
        END {
          for (i = 0; i + 2 < n; i += 3) {
            b = v[i]; g = v[i + 1]; r = v[i + 2]
            if (colour == "orange" && r > 200 && g > 100 && g < 170 && b < 130) found++
            if (colour == "green" && g > 180 && r < 170 && b > 120 && b < 200) found++
          }
          print found + 0
        }')
    [ "$pixels" -ge 6 ] && return 0
    sleep 0.1
  done
  return 1
}
one_record() {
  test "$(compgen -G "$records/*.txt" | wc -l)" = 1 && test -f "$records/$ID.txt"
}
counted_once() {
  grep -Eq '^classic +black +1 ' <<<"$("$game" --stats)"
}

# --- a read-only state folder ------------------------------------------------
fresh read-only
small_file_system "$XDG_STATE_HOME" 1m
mkdir -p "$XDG_STATE_HOME/hexflip"
keep_match_near_its_end
mount -o remount,ro "$XDG_STATE_HOME"
start_game --resume
check "read-only state: the game resumes the kept match" test -n "$window"
play_the_last_move
check "  the last move shows the notice: the match is not saved" sees_notice orange
close_game
check "  the match is recorded once" one_record
check "  and counted once" counted_once
check "  and the one line on stderr says why" said "Read-only file system"
for again in 1 2; do
  start_game --resume
  close_game
  check "  start $again after it: no match to continue, still one record" one_record
  check "  and one count" counted_once
done

# --- a full data folder ------------------------------------------------------
fresh full-data
small_file_system "$XDG_DATA_HOME" 256k
mkdir -p "$XDG_STATE_HOME/hexflip"
keep_match_near_its_end
dd if=/dev/zero of="$XDG_DATA_HOME/filler" bs=4k 2>/dev/null || true
start_game --resume
play_the_last_move
check "full data folder: the last move shows the notice: the match is not saved" sees_notice orange
close_game
check "  no record was written" test -z "$(compgen -G "$records/*.txt" || true)"
check "  the match is kept, finished, until it is recorded" test -f "$finished/$ID"
check "  and no longer offered to continue" test ! -e "$kept"
rm "$XDG_DATA_HOME/filler"
start_game
close_game
check "  with room again, the next start records it once" one_record
check "  and counts it once" counted_once
check "  and says so" said "$ID.txt: recorded now"
check "  and keeps it no longer" test -z "$(ls -A "$finished")"

# --- SIGTERM while 100,000 old records are pruned ------------------------------
fresh prune
keep_match_near_its_end
start_game --resume
# The old records come while the match waits for its last move: the start
# found none to prune.
settle
mkdir -p "$records"
(cd "$records" && seq -f "20250101-%06g-00.txt" 0 99999 | xargs touch)
play_the_last_move
for _ in $(seq 200); do [ -e "$records/$ID.txt" ] && break; sleep 0.05; done
kill -TERM "$running"
set +e
wait "$running"
status=$?
set -e
running=""
left=$(find "$records" -name '2025*' | wc -l)
check "SIGTERM during the prune ends the game with an exit status ($status)" test "$status" -lt 128
check "  before the prune is through ($left of 100,000 old records left)" test "$left" -gt 1000
check "  the match is recorded once" test "$(find "$records" -name "$ID*" | wc -l)" = 1
check "  and counted once" counted_once
check "  and nothing is kept" test ! -e "$kept" -a -z "$(ls -A "$finished" 2>/dev/null)"

echo "$passes passed, $failures failed"
exit $((failures > 0))
