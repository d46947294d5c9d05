#!/bin/bash
# SIGKILL at random moments of a first start and of a puzzle, many times
# on one data folder: the game always starts again, the settings database
# is never found damaged, and the vehicle page a tap stored (and flushed)
# is there at the next start.
#   KillAndRestart.sh EXE ASSET_ROOT WORK
set -u
exe=$1 root=$2 work=$3
rm -rf "$work"; mkdir -p "$work"
data=$work/data
RANDOM=20261225  # the same moments every run
log=$work/log.txt
fail() { echo "KillAndRestart: $*"; exit 1; }

# Runs the game with the given options and kills it after `ms` milliseconds.
run_and_kill() {
  local ms=$1; shift
  "$exe" --headless --offline --assets "$root" --data "$data" "$@" >> "$log" 2>&1 &
  local pid=$!
  sleep "$(printf '0.%03d' "$ms")"
  kill -9 "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
}

# First starts, killed while loading or on the home screen.
for i in 1 2 3 4 5 6; do run_and_kill $((50 + RANDOM % 900)) --frames 100000; done

# A whole round: a vehicle tapped (its page stored and flushed), its puzzle,
# its game, next.
"$exe" --headless --offline --assets "$root" --data "$data" --soak 1 --seed 3 > "$work/round.txt" 2>&1 ||
  fail "the round after the killed first starts did not end well"
grep -q "soak: done" "$work/round.txt" || fail "the round did not finish"

# Puzzles, killed while the pieces are dragged.
for i in 1 2 3 4 5 6; do run_and_kill $((100 + RANDOM % 900)) --frames 100000 --vehicle Bus --autoplay; done

# The next start: the home scene opens on the stored page (a first start
# stores page 0; the round's tap stored another).
"$exe" --headless --offline --assets "$root" --data "$data" --frames 60 > "$work/last.txt" 2>&1 ||
  fail "the game did not start again after the kills"
cat "$log" "$work/round.txt" "$work/last.txt"
if grep -q "could not be opened" "$log" "$work/round.txt" "$work/last.txt"; then
  fail "a kill left the settings database damaged"
fi
page=$(grep -o "XXX _CURR LEVEL PAGE [0-9]*" "$work/last.txt" | tail -1 | grep -o "[0-9]*$")
[ "$page" != "0" ] && [ -n "$page" ] || fail "the stored page was lost (the last start opened on page \"$page\")"
echo "KillAndRestart: PASS (12 kills; the stored page $page was kept)"
