#!/usr/bin/env bash
# The game killed with SIGKILL in the middle of a level loses nothing that was already saved. One
# data folder lives through the whole test: a first run wins Brazil_Pre_01 (started with --scene,
# played by the winning route of the end-to-end tests) and measures how long a run takes; then
# the same run is started KILLS times and killed at a random moment of it (seeded, so the moments
# are the same fractions of a run every time); a last run plays the level to the end. After every
# run, killed or not:
#  - every file in the data folder is whole (check_data_folder: each save reads as its record,
#    and the game's own start-up readers find no damage in a copy of the folder);
#  - the win of the first run is still saved: the level's record with its three stars, and the
#    three stars in the player's store (a kill may cost the run in progress, never what was kept);
#  - the start was clean: no error or warning in the run's log, nothing moved aside as damaged,
#    and a run that was not killed ended with status 0.
# Temporary files of a save interrupted by a kill are listed by the checker; the next start
# removes them (an info line each), so none is left after the last run.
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
} >"$work/level.txt"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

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

began=$(now_ms)
finish first
run_ms=$(($(now_ms) - began))

RANDOM=$seed
killed=0
for ((i = 1; i <= kills; i++)); do
  # A moment from the start of the run to its usual end (0 to 100 %).
  permille=$((RANDOM % 1000))
  delay_ms=$((run_ms * permille / 1000))
  game --background "kill$i" --data-dir "$data" --scene Brazil_Pre_01 --script "$work/level.txt"
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  { wait "$pid"; } 2>/dev/null
  status=$?
  if [ "$status" -eq 137 ]; then
    killed=$((killed + 1))
  elif [ "$status" -ne 0 ]; then
    fail "kill$i: exit status $status (killed at $permille per mille of a run)"
  fi
  check_after "kill$i"
done

finish last
# Most moments must find the game running, or the test checks little.
[ "$killed" -ge $((kills / 4)) ] || fail "only $killed of $kills runs were still running when killed"
! grep -q '^leftover' "$work/last.check" ||
  fail "temporary files left after the last run: $(grep '^leftover' "$work/last.check")"
left=0
while read -r _ name; do
  left=$((left + 1))
  cat "$work"/kill*.log "$work/last.log" | grep -qF "$name', left by a save that was interrupted" ||
    fail "$name was left by a killed run, and no start after it logged its removal"
done < <(grep -h '^leftover' "$work"/kill*.check | sort -u)
echo "kill: $killed of $kills runs killed (a run takes $run_ms ms), every file whole after each," \
  "$left temporary files left by them, each removed by the next start"
echo ok
