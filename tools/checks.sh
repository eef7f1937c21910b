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
