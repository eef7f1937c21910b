#!/usr/bin/env bash
# How soon each program shows itself: the time until the release game presents
# its first frame and until its window is mapped, beside the time until the
# window is mapped for the Reversi games Linux users already have (GNOME's
# iagno, KDE's kreversi) when installed. Every program is started RUNS times
# (default 7) on an Xvfb of 640x480 that has run for a while, as a desktop's
# X server has (started once, and each program started once on it before its
# timed starts), first bare, then under a window manager (evilwm, when
# installed), each time with its own session bus already running, as on a
# desktop, and the data on disk read before (cache warm). The game has SDL's
# silent sound device, so that it opens its sound and starts the title music
# before its first frame as it does on a desktop with a sound server. Prints
# the median and the fastest run of each.
#
#   bash tools/bench/startup.sh BUILD/hexflip [RUNS] [GAME OPTIONS...]
#
# With HEXFLIP_BEFORE=OTHER/hexflip in the environment, that build of the game
# (an older one, say) is timed the same way in the same run.
# Needs what waiting.sh needs, and dbus. Uses X displays :130 to :139. The
# machine's other load disturbs the figures: the load average is printed.
set -euo pipefail
export PATH="$PATH:/usr/games"  # where Debian puts iagno and kreversi
cd "$(dirname "$0")/../.."  # the game reads image/ and sound/ from here

game=$(realpath "${1:?usage: startup.sh BUILD/hexflip [runs] [game options]}")
runs=${2:-7}
shift $(($# < 2 ? $# : 2))
source tools/bench/x_session.sh
cat image/* image@2x/* image@3x/* sound/* >/dev/null 2>&1 || true  # cache warm

# median_and_least FILE: "median (fastest)" of the numbers in FILE, in ms.
median_and_least() {
  sort -n "$1" | awk '{v[NR] = $1} END {
    if (NR == 0) {print "none"; exit}
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.0f ms (%.0f)", m, v[1]}'
}

# time_starts LABEL MANAGER COMMAND...: RUNS starts; one table row.
time_starts() {
  local label=$1 wm=$2 run
  shift 2
  : >"$work/mapped_runs"
  : >"$work/first_runs"
  launch "$@"  # once untimed: what a first start leaves in the X server
  sleep 2
  stop_program keep
  for run in $(seq "$runs"); do
    launch "$@"
    if [[ $label == hexflip* ]]; then
      for _ in $(seq 100); do [ -s "$work/first" ] && break; sleep 0.05; done
    fi
    [ "$mapped_ms" != none ] && echo "$mapped_ms" >>"$work/mapped_runs"
    if [ -s "$work/first" ]; then cut -d' ' -f1 "$work/first" >>"$work/first_runs"; fi
    stop_program keep
  done
  local first=""
  [ -s "$work/first_runs" ] && first=$(median_and_least "$work/first_runs")
  echo "| $label | ${wm:-none} | $(median_and_least "$work/mapped_runs") | $first |"
}

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg); $runs starts each"
echo
echo "| program | window manager | window mapped: median (fastest) | first frame presented: median (fastest) |"
echo "| --- | --- | --- | --- |"
managers=("")
command -v evilwm >/dev/null && managers+=(evilwm)
for wm in "${managers[@]}"; do
  start_display 130 "$wm"
  time_starts hexflip "$wm" env LD_PRELOAD="$first_present" SDL_AUDIODRIVER=dummy "$game" "$@"
  if [ -n "${HEXFLIP_BEFORE:-}" ]; then
    time_starts "hexflip before" "$wm" env LD_PRELOAD="$first_present" SDL_AUDIODRIVER=dummy \
      "$(realpath "$HEXFLIP_BEFORE")" "$@"
  fi
  for peer in iagno kreversi; do
    command -v "$peer" >/dev/null || continue
    time_starts "$peer" "$wm" env GSETTINGS_BACKEND=memory GTK_USE_PORTAL=0 NO_AT_BRIDGE=1 \
      QT_ACCESSIBILITY=0 "$peer"
  done
  stop_program
done
echo
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
