#!/usr/bin/env bash
# What waiting costs: the release game under its own Xvfb (640x480, no window
# manager, Mesa's software OpenGL where anything asks for OpenGL), walked with
# xdotool to every screen that waits for the player, side by side with the
# Reversi games Linux users already have (GNOME's iagno, KDE's kreversi), run
# the same way when they are installed. Prints, per program: the time to its
# window being mapped and (for the game) to its first present; on each waiting
# screen the CPU of the program, of its own first thread (the game's loop, or
# the toolkit's main loop) and of its sound thread, how often the first thread
# was woken, and the CPU of the X server; the resident memory on each and the
# peak over the whole run.
#
#   bash tools/bench/waiting.sh BUILD/hexflip [seconds per screen, default 10]
#
# HEXFLIP_BEFORE names another build of the game to measure first, in the same run.
#
# Needs xvfb, xdotool, a C compiler, libx11-dev and libsdl2-image-dev. Uses
# X displays :120 to :129. The machine's other load disturbs the figures:
# the load average is printed with them.
set -euo pipefail
export PATH="$PATH:/usr/games"  # where Debian puts iagno and kreversi
cd "$(dirname "$0")/../.."  # the game reads image/ and sound/ from here

game=$(realpath "${1:?usage: waiting.sh BUILD/hexflip [seconds]}")
seconds=${2:-10}
source tools/bench/x_session.sh

source tools/bench/process_figures.sh

# measure NAME: CPU of the program, of its own first thread (the game's loop,
# or a toolkit's main loop) and of its sound thread (which plays the music),
# the first thread's wake-ups, and the CPU of Xvfb over $seconds; the RSS.
measure() {
  local name=$1 p0 m0 a0 w0 x0 p1 m1 a1 w1 x1
  p0=$(cpu_ns "$program")
  m0=$(main_thread_ns "$program")
  a0=$(cpu_ns "$program" 'SDLAudio*')
  w0=$(wakeups "$program")
  x0=$(cpu_ns "$xvfb")
  sleep "$seconds"
  p1=$(cpu_ns "$program")
  m1=$(main_thread_ns "$program")
  a1=$(cpu_ns "$program" 'SDLAudio*')
  w1=$(wakeups "$program")
  x1=$(cpu_ns "$xvfb")
  printf '| %s | %s | %s | %s | %s | %s | %s MB |\n' "$label, $name" "$(percent $((p1 - p0)))" \
    "$(percent $((m1 - m0)))" "$((w1 - w0))" "$(percent $((a1 - a0)))" \
    "$(percent $((x1 - x0)))" "$(mib "$(kib "$program" VmRSS)")"
}

# near RRGGBB RRGGBB: every channel within 3.
near() {
  local i d
  for i in 0 2 4; do
    d=$((16#${1:i:2} - 16#${2:i:2}))
    if [ "$d" -gt 3 ] || [ "$d" -lt -3 ]; then return 1; fi
  done
}

# Cell (row, column) of the hexagonal board: a point inside its hit region
# that lies in no menu plate's hot spot.
cell_point() {
  local row=$1 column=$2 x y off candidate
  off=$((row - 4))
  off=${off#-}
  x=$((144 + 40 * row + 16))
  y=$((21 + 24 * off + 48 * column))
  for candidate in $((y + 16)) $((y - 4)) $((y + 33)); do
    if ! { [ "$candidate" -ge 308 ] && [ "$candidate" -le 339 ] &&
      { [ "$x" -ge 144 ] && [ "$x" -le 175 ] || [ "$x" -ge 304 ] && [ "$x" -le 335 ] ||
        [ "$x" -ge 464 ] && [ "$x" -le 495 ]; }; }; then
      echo "$x $candidate"
      return
    fi
  done
}

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg); $seconds s per screen"
echo
echo "| program, screen | CPU (program) | its own thread | its wake-ups | of which sound | CPU (X server) | resident |"
echo "| --- | --- | --- | --- | --- | --- | --- |"

# --- the game ----------------------------------------------------------------
# measure_game LABEL GAME DISPLAY: the game walked through every waiting screen.
measure_game() {
  local game_map game_first window started result pixel point plate_x plate_y plate_rgb
  label=$1
  start_display "$3"
  xdotool mousemove 20 20
  # A sound device that plays nothing aloud, so that the music is decoded and
  # mixed as on a desktop (with none, the game stays silent and costs less).
  launch env LD_PRELOAD="$first_present" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$2"
  sleep 7  # the title's opening
  measure "title"
  xdotool mousemove 300 301 click 1  # against the computer
  sleep 3
  xdotool mousemove 100 100  # over the black side
  sleep 1
  measure "side choice"
  xdotool click 1
  sleep 6
  measure "human's turn"
  xdotool click 3
  sleep 2
  measure "pause menu"
  xdotool click 3
  sleep 2
  read -r plate_x plate_y plate_rgb < <("$helper" opaque image/plateplay.img)
  plate_x=$((93 + plate_x))
  plate_y=$((253 + plate_y))
  points=()
  for row in 0 1 2 3 4 5 6 7 8; do
    length=$((9 - (row > 4 ? row - 4 : 4 - row)))
    for column in $(seq 0 $((length - 1))); do points+=("$(cell_point "$row" "$column")"); done
  done
  started=$(date +%s)
  result=no
  while [ $(($(date +%s) - started)) -lt 600 ] && kill -0 "$program" 2>/dev/null; do
    pixel=$("$helper" pixel "$plate_x" "$plate_y" || echo 000000)
    if near "$pixel" "$plate_rgb"; then
      result=yes
      break
    fi
    for point in "${points[@]}"; do
      xdotool mousemove $point click 1
      sleep 0.01
    done
  done
  if [ "$result" = yes ]; then
    xdotool mousemove 20 20
    sleep 1
    measure "result menu"
  else
    echo "| $label, result menu | not reached in 600 s | | | | | |"
  fi
  echo "| $label, peak through the run | | | | | | $(mib "$(kib "$program" VmHWM)") MB |"
  game_map=$mapped_ms
  game_first=$(awk '{printf "%.0f ms (%.0f ms of CPU)", $1, $2}' "$work/first" 2>/dev/null ||
    echo "none")
  window=$(xdotool search --onlyvisible --name '^Hexflip$' | head -1 || true)
  if [ -n "$window" ]; then "$helper" close "$window"; fi
  for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  stop_program
  starts="$starts"$'\n'"| $label | $game_map ms | $game_first |"
}

starts=""
if [ -n "${HEXFLIP_BEFORE:-}" ]; then measure_game "hexflip before" "$(realpath "$HEXFLIP_BEFORE")" 120; fi
measure_game hexflip "$game" 121
starts=${starts#$'\n'}

# --- the peers, waiting for the player's first move ------------------------------
peer_display=122
for peer in iagno kreversi; do
  command -v "$peer" >/dev/null || continue
  label=$peer
  start_display $((peer_display++))
  # Without portals and the accessibility bus: they outlive the program.
  launch env GSETTINGS_BACKEND=memory GTK_USE_PORTAL=0 NO_AT_BRIDGE=1 QT_ACCESSIBILITY=0 "$peer"
  if ! kill -0 "$program" 2>/dev/null; then
    echo "| $peer | did not start | | | | | |"
    stop_program
    continue
  fi
  sleep 7
  measure "waiting for a move"
  echo "| $label, peak through the run | | | | | | $(mib "$(kib "$program" VmHWM)") MB |"
  starts="$starts
| $peer | $mapped_ms ms | |"
  stop_program
done

echo
echo "| program | window mapped | first frame presented |"
echo "| --- | --- | --- |"
echo "$starts"
echo
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
