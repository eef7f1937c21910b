#!/usr/bin/env bash
# hexflip-arena refuses what it cannot finish, and one mode at a time, at once:
# each case runs under a timeout and must end with its exit code and its line
# on stderr; a refusal of the command line (exit code 2) is that one line
# alone. Usage: arena_refusals.sh PATH-TO-hexflip-arena
set -uo pipefail
ARENA=$1
# The board after black's first move, white to move: 53 empty cells.
FIRST_MOVE="---------------------xxx-----o-x------xo--------------------- o"

failures=0
# expect CODES STDERR-PART STDIN ARGS...: CODES is a list of allowed exit codes.
expect() {
  local codes=$1 part=$2 input=$3
  shift 3
  local err code
  err=$(printf '%s\n' "$input" | timeout 60 "$ARENA" "$@" 2>&1 >/dev/null)
  code=$?
  if [[ " $codes " != *" $code "* ]]; then
    echo "FAIL: hexflip-arena $* ended with $code (expected one of: $codes)${err:+: $err}"
    failures=$((failures + 1))
  elif [ -n "$part" ] && [[ "$err" != *"$part"* ]]; then
    echo "FAIL: hexflip-arena $*: stderr lacks '$part': $err"
    failures=$((failures + 1))
  elif [ "$code" = 2 ] && [[ -z "$err" || "$err" == *$'\n'* ]]; then
    echo "FAIL: hexflip-arena $*: the refusal is not one line: $err"
    failures=$((failures + 1))
  fi
}

# Targets it cannot reach.
EMPTIES="--empties takes a whole number from 1 to 53 (0 is a finished match; the start has 54)"
expect "2" "$EMPTIES, not '0'" "" --positions 1 --empties 0 --seed 1
expect "2" "$EMPTIES, not '54'" "" --positions 1 --empties 54 --seed 1
# With no random plies every match is the same: one that misses settles it.
expect "0 1" "" "" --positions 1 --empties 1 --random-plies 0 --seed 1
# A solve it could not finish.
expect "1" "--solve takes at most" "$FIRST_MOVE" --solve
# Modes together, and options that belong to another mode.
expect "2" "cannot be combined" "" --solve --perft 3
expect "2" "cannot be combined" "" --levels --ladder --games 1
expect "2" "cannot be combined" "" --black strong --white classic --games 1 --think strong
expect "2" "has no meaning" "" --perft 2 --seed 3
expect "2" "has no meaning" "" --positions 1 --games 3
expect "2" "weaker level" "" --ladder --games 1 --from strong --to casual
# Bad values and options, each in its one line.
expect "2" "--games takes a whole number from 1 to 1000000, not '3x'" "" --ladder --games 3x
expect "2" "--games needs a value" "" --ladder --games
expect "2" "--seed is given twice: '1' and '2'" "" --review 1 --seed 1 --seed 2
expect "0" "" "" --perft 61 --help

# A line longer than any position is refused unread: the arena stops reading,
# so the writer of a 20 MB line with no newline finds the pipe closed (141).
statuses=$(head -c 20000000 /dev/zero | tr '\0' x | timeout 60 "$ARENA" --solve 2>/dev/null \
  >/dev/null; echo "${PIPESTATUS[1]} ${PIPESTATUS[2]}")
if [ "$statuses" != "141 1" ]; then
  echo "FAIL: a 20 MB line to --solve: writer and arena ended with $statuses (expected 141 1)"
  failures=$((failures + 1))
fi
expect "1" "line 2 is longer than 256 characters" "# comment
$(printf '%0300d' 0)" --solve

levels=$(timeout 10 "$ARENA" --levels | tr '\n' ' ')
if [ "$levels" != "classic casual steady sharp strong master " ]; then
  echo "FAIL: --levels printed '$levels'"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "every refusal as expected"
exit $((failures > 0))
