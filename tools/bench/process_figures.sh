# Sourced by waiting.sh and scales.sh: what a process costs, read from /proc.

# cpu_ns PID [PATTERN]: CPU nanoseconds of a process, all its threads, or
# those whose name matches the pattern (SDL names its sound thread SDLAudio...).
cpu_ns() {
  local total=0 task name
  for task in /proc/"$1"/task/*; do
    read -r name <"$task/comm" 2>/dev/null || continue
    # shellcheck disable=SC2254  # $2 is a pattern
    case $name in ${2:-*}) ;; *) continue ;; esac
    read -r run _ <"$task/schedstat" 2>/dev/null || continue
    total=$((total + run))
  done
  echo "$total"
}

# main_thread_ns PID: CPU nanoseconds of the process's own first thread, the
# one that runs a game's loop (its thread id is the process id).
main_thread_ns() {
  local run=0
  read -r run _ <"/proc/$1/task/$1/schedstat" 2>/dev/null || true
  echo "$run"
}

# wakeups PID: how many times the first thread has gone to sleep and been
# woken, or been put aside for another (its context switches).
wakeups() {
  awk '/voluntary_ctxt_switches/ {n += $2} END {print n + 0}' "/proc/$1/task/$1/status" 2>/dev/null
}

# percent NANOSECONDS: of one core over $seconds.
percent() { awk -v d="$1" -v s="$seconds" 'BEGIN {printf "%.2f%%", (d > 0 ? d : 0) / s / 1e7}'; }

# kib PID KEY: a line of the process's status (VmRSS, VmHWM), in KiB.
kib() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
mib() { awk -v k="$1" 'BEGIN {printf "%.0f", k / 1024}'; }
