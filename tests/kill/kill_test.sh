#!/usr/bin/env bash
# The game killed with SIGKILL in the middle of a level loses nothing that was already saved. One
# data folder lives through the whole test: a first run wins Brazil_Pre_01 (started with --scene,
# played by the winning route of the end-to-end tests); then the same run is started KILLS times
# and killed at a moment of it; a last run plays the level to the end. The moments are points of
# the run's script, not times: the script logs a mark every 25 frames of waiting ("kill-mark N"),
# and each kill waits for its mark (seeded, so the same marks every time) in the run's log, then
# a few milliseconds more, so a loaded machine and a fast one kill at the same places (timed from
# the first run's length, the kills once mostly came after the end of the later, faster runs).
# Mark 0 is the start itself, killed within 40 ms. After every run, killed or not:
#  - every file in the data folder is whole (check_data_folder: each save reads as its record,
#    and the game's own start-up readers find no damage in a copy of the folder);
#  - the win of the first run is still saved: the level's record with its three stars, and the
#    three stars in the player's store (a kill may cost the run in progress, never what was kept);
#  - the start was clean: no error or warning in the run's log, nothing moved aside as damaged,
#    and a run that was not killed ended with status 0.
# Temporary files of a save interrupted by a kill are listed by the checker; a start removes them
# (an info line each): a run that was not killed must log the removal of each one the check before
# it listed (a killed start may die between a removal and its line), and none is left after the
# last run.
# Usage: kill_test.sh PATH_TO_ZOBLE_GIXO [PATH_TO_CHECK_DATA_FOLDER]
# Environment: ZG_KILL_COUNT (40), ZG_KILL_SEED (23).
set -u
exe="$1"
checker="${2:-$(dirname "$exe")/tools/check_data_folder}"
kills="${ZG_KILL_COUNT:-40}"
seed="${ZG_KILL_SEED:-23}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../e2e/lib/common.sh"
. "$here/../e2e/lib/level_routes.sh"
[ -x "$checker" ] || fail "no checker at $checker"

data="$work/data"
mkdir -p "$data"
{
  echo "wait_scene Brazil_Pre_01 300"
  echo "wait_object Dog 30"
  echo "wait 5"
  route_to_script <<<"$route1" | grep -v '^screenshot' || fail "bad route"
  echo "wait_object \"Next Button\" 90"
  echo "axis Horizontal 0"
  echo "wait 30"
  echo "quit"
} | awk '/^wait [0-9]+$/ { n = $2; while (n > 25) { print "wait 25"; print "log kill-mark " ++m; n -= 25 }
                            print "wait " n; print "log kill-mark " ++m; next }
         /^wait_/ { print; print "log kill-mark " ++m; next }
         { print }' >"$work/level.txt"
marks=$(grep -c '^log kill-mark' "$work/level.txt")

# check_after NAME: the data folder is whole, the win is kept, and the run's log shows a clean
# start.
check_after() {
  "$checker" "$data" >"$work/$1.check" ||
    fail "$1: files not whole: $(grep -v '^leftover' "$work/$1.check")"
  grep -qF '"stars":[1,1,1]' "$data/1_0_v6_sections.json" ||
    fail "$1: the level's three stars are no longer saved: $(cat "$data/1_0_v6_sections.json")"
  grep -qF '"star":3,' "$data/v6_collectables.json" ||
    fail "$1: the star total is no longer 3: $(cat "$data/v6_collectables.json")"
  if [ -f "$work/$1.log" ] && grep -Eq '^\[(error|warning)\]' "$work/$1.log"; then
    fail "$1: errors or warnings: $(grep -E '^\[(error|warning)\]' "$work/$1.log" | head -5)"
  fi
}

# finish NAME: a whole run, which must win the level and end with status 0.
finish() {
  run_game --ends-in Brazil_Pre_01 --clean-log "$1" --data-dir "$data" --scene Brazil_Pre_01 \
    --script "$work/level.txt"
  grep -qF "[LevelController] Stars in total: 3" "$work/$1.log" || fail "$1: the level was not won"
  check_after "$1"
}

# removals_logged NAME BEFORE: run NAME, which was not killed, logged the removal of every
# temporary file that the check after run BEFORE listed.
removals_logged() {
  local name
  while read -r _ name; do
    grep -qF "$name', left by a save that was interrupted" "$work/$1.log" ||
      fail "$name was left by an interrupted save, and the start of $1 did not log its removal"
  done < <(grep '^leftover' "$work/$2.check")
}

finish first

RANDOM=$seed
killed=0
before=first
for ((i = 1; i <= kills; i++)); do
  mark=$((RANDOM % (marks + 1)))
  extra_ms=$((RANDOM % (mark == 0 ? 40 : 10)))
  : >"$work/kill$i.log"  # the game adds to it; made first, so that tail can follow it at once
  game --background "kill$i" --data-dir "$data" --scene Brazil_Pre_01 --script "$work/level.txt"
  # The run's log followed as it grows (tail ends by itself once the game is gone).
  [ "$mark" -eq 0 ] || grep -qxF -m1 "[info] kill-mark $mark" \
    < <(tail -n +1 -f --pid="$pid" "$work/kill$i.log")
  sleep "0.$(printf '%03d' "$extra_ms")"
  kill -KILL "$pid" 2>/dev/null
  { wait "$pid"; } 2>/dev/null
  status=$?
  if [ "$status" -eq 137 ]; then
    killed=$((killed + 1))
  elif [ "$status" -ne 0 ]; then
    fail "kill$i: exit status $status (killed $extra_ms ms after mark $mark of $marks)"
  else
    removals_logged "kill$i" "$before"
  fi
  check_after "kill$i"
  before="kill$i"
done

finish last
removals_logged last "$before"
# Most moments must find the game running, or the test checks little.
[ "$killed" -ge $((kills * 3 / 4)) ] ||
  fail "only $killed of $kills runs were still running when killed"
! grep -q '^leftover' "$work/last.check" ||
  fail "temporary files left after the last run: $(grep '^leftover' "$work/last.check")"
left=$(grep -h '^leftover' "$work"/kill*.check | sort -u | wc -l)
echo "kill: $killed of $kills runs killed at $marks marks of a run, every file whole after each," \
  "$left temporary files left by them, removed by the starts after them"
echo ok
