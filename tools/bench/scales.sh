#!/usr/bin/env bash
# The game waiting on its title screen and on the side choice at each picture
# factor: a release build under its own Xvfb of 640x480, 1280x960 and
# 1920x1440 (with evilwm on the larger ones, so that the full-screen window
# covers the screen and the kit composes at 1x, 2x and 3x). Prints, per
# factor and screen, the CPU of the game and of the X server over the
# measured seconds and the game's resident memory (now and at its peak).
#
#   bash tools/bench/scales.sh BUILD/hexflip [seconds, default 10] [first display, default 150]
#
# Needs xvfb, xdotool and evilwm. The machine's other load disturbs the
# figures: the load average is printed with them.
set -euo pipefail
cd "$(dirname "$0")/../.."  # the game reads image/, image@2x/, image@3x/ and sound/ from here

game=$(realpath "${1:?usage: scales.sh BUILD/hexflip [seconds] [display]}")
seconds=${2:-10}
display=${3:-150}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

source tools/bench/process_figures.sh

# measure SCREEN: the game's CPU (and of that, SDL's audio thread, which
# mixes silence while a sound device is open) and the X server's over
# $seconds, and the game's memory.
measure() {
  local g0 a0 x0 g1 a1 x1
  g0=$(cpu_ns "$program") a0=$(cpu_ns "$program" 'SDLAudio*') x0=$(cpu_ns "$xvfb")
  sleep "$seconds"
  g1=$(cpu_ns "$program") a1=$(cpu_ns "$program" 'SDLAudio*') x1=$(cpu_ns "$xvfb")
  printf "%-7s %-10s %-12s %8s %11s %9s %6d MiB %10d MiB   (%s)\n" "$factor" "$size" "$1" \
    "$(percent $((g1 - g0)))" "$(percent $((a1 - a0)))" "$(percent $((x1 - x0)))" \
    "$(($(kib "$program" VmRSS) / 1024))" "$(($(kib "$program" VmHWM) / 1024))" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
}

echo "factor  canvas     screen       game CPU  of it audio  Xvfb CPU  game RSS  game peak RSS  (load average)"
for factor in 1 2 3; do
  size="$((640 * factor))x$((480 * factor))"
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  export DISPLAY=":$display"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  if [ "$factor" -gt 1 ]; then
    evilwm >"$work/wm.log" 2>&1 &
    pids+=($!)
    sleep 2
  fi
  XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$game" >"$work/game.log" 2>&1 &
  program=$!
  pids+=("$program")
  sleep 15  # the title's opening animation
  xdotool mousemove 5 5
  sleep 1
  measure title
  # The window covers the screen, so a picture point is the screen's times the factor.
  xdotool mousemove $((300 * factor)) $((301 * factor)) click 1  # against the computer
  sleep 3
  xdotool mousemove $((100 * factor)) $((100 * factor))  # over the black side
  sleep 1
  measure "side choice"
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
done
