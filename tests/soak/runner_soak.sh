#!/usr/bin/env bash
# The runner's soak run: 30 simulated minutes (54,000 headless frames) of running with the
# development switches "devRunnerAutoJump" (the dog jumps by itself over gaps and obstacles) and
# "devRunnerNoHit" (a hit it still takes puts it back at the last respawn marker instead of
# ending the run). The log must stay free of warnings and errors; the section pool must stop at
# one section more than the ring holds (each new instance logs "Config Prefabs" once, reused ones
# never again); and the game's resident memory, read from /proc at the script's minute marks,
# must grow by less than 5 MiB from minute 5 to minute 30. Prints the figures. Labelled `long`
# in CTest: not part of the default run.
# Usage: runner_soak.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/../e2e/lib/common.sh"

mkdir -p "$work/data"
printf '{\n  "tutorialComplete": 1,\n  "devRunnerAutoJump": 1,\n  "devRunnerNoHit": 1\n}\n' \
  >"$work/data/prefs.json"
{
  echo "wait_scene RunnerTest"
  echo "log soak: minute 0"
  for minute in $(seq 1 30); do
    echo "wait 1800"
    echo "log soak: minute $minute"
  done
  # Time for the last reading before the run ends.
  echo "wait 900"
  echo 'log_position "Runner dog"'
  echo "quit"
} >"$work/soak.txt"

start=$(date +%s)
game --background soak --data-dir "$work/data" --scene RunnerTest --script "$work/soak.txt"
declare -A rss
next=0
while kill -0 "$pid" 2>/dev/null; do
  if grep -q "^\[info\] soak: minute $next\$" "$work/soak.log" 2>/dev/null; then
    rss[$next]=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [ "$next" = 0 ] && name=$(cat "/proc/$pid/comm" 2>/dev/null)
    next=$((next + 1))
    continue
  fi
  sleep 0.005
done
wait "$pid"
status=$?
seconds=$(($(date +%s) - start))
[ "$status" -eq 0 ] || fail "soak: exit status $status"
grep -Eqx "Ran [0-9]+ frames; ended in scene 'RunnerTest'" "$work/soak.out" ||
  fail "soak: closing line is '$(cat "$work/soak.out")'"
grep -Eq '^\[(warning|error)\]' "$work/soak.log" &&
  fail "soak: warnings or errors: $(grep -E '^\[(warning|error)\]' "$work/soak.log" | head -5)"
[ "${name:-}" = zoble-gixo ] || fail "soak: the memory was read from '${name:-}', not the game"
[ "$next" -ge 31 ] || fail "soak: read the memory at $next minute marks, not 31"
made=$(grep -c '^\[info\] Config Prefabs' "$work/soak.log")
[ "$made" -eq 6 ] || fail "soak: the pool made $made sections, not 6 (ring of 5 plus one)"
hits=$(grep -c 'hit ignored (devRunnerNoHit)' "$work/soak.log")
where=$(grep -o 'hit ignored (devRunnerNoHit) at x [-0-9.]*' "$work/soak.log" | awk '{printf " %d", $NF}')
# 30.5 minutes at 5 units a second would be 9,150; the respawns cost a little.
x=$(grep -o "position 'Runner dog' [-0-9.]*" "$work/soak.log" | awk '{print int($4)}')
[ "${x:-0}" -gt 8000 ] || fail "soak: the dog ended at x ${x:-?}, not past 8000"
growth=$((rss[30] - rss[5]))
echo "soak: 54,000 frames in ${seconds} s; the dog at x $x; sections made: $made; hits put back: $hits${where:+ (at x$where)}"
echo "soak: resident memory at minutes 0, 1, 5, 10, 20, 30 (KiB): ${rss[0]} ${rss[1]} ${rss[5]} ${rss[10]} ${rss[20]} ${rss[30]}; growth from minute 5 to 30: $growth KiB"
[ "$growth" -lt 5120 ] || fail "soak: resident memory grew by $growth KiB from minute 5 to 30 (limit 5120)"
echo "runner soak: ok"
