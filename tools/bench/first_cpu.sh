#!/usr/bin/env bash
# The CPU each build of the game has used by its first present, which a loaded
# machine stretches far less than the wall time startup.sh measures: RUNS
# starts of each build, alternating, on one Xvfb of 640x480 (display :139),
# with SDL's silent sound device. Prints one line a start: the game, the
# milliseconds to its first present, and the CPU milliseconds used by then.
#
#   bash tools/bench/first_cpu.sh RUNS BUILD/hexflip [OTHER/hexflip...]
#
# Needs xvfb, a C compiler and libsdl2-dev.
set -euo pipefail
runs=${1:?usage: first_cpu.sh RUNS BUILD/hexflip [OTHER/hexflip...]}
shift
games=()
for game in "$@"; do games+=("$(realpath "$game")"); done
cd "$(dirname "$0")/../.."  # the game reads image/ and sound/ from here
work=$(mktemp -d)
xvfb=""
program=""
cleanup() {
  for process in $program $xvfb; do kill "$process" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -shared -fPIC tools/bench/first_present.c $(pkg-config --cflags sdl2) -ldl \
  -o "$work/first_present.so"
Xvfb :139 -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
sleep 1
for run in $(seq "$runs"); do
  for game in "${games[@]}"; do
    mkdir -m 700 "$work/runtime"
    rm -f "$work/first"
    DISPLAY=:139 XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy \
      LD_PRELOAD="$work/first_present.so" BENCH_T0_NS=$(date +%s%N) \
      BENCH_FIRST_PRESENT_FILE="$work/first" "$game" >/dev/null 2>&1 &
    program=$!
    for _ in $(seq 200); do [ -s "$work/first" ] && break; sleep 0.05; done
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    program=""
    rm -rf "$work/runtime"
    echo "$game $(cat "$work/first" 2>/dev/null || echo none)"
  done
done
