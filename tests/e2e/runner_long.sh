#!/usr/bin/env bash
# A long headless run of the runner: with the development switch "devRunnerAutoJump" the dog
# jumps by itself over gaps and obstacles, so 110 s of running take it through more than 20
# sections (about 24 units each at 5 a second). The log must stay clean, and the pool must stop
# at one section more than the ring holds: every new section instance logs "Config Prefabs" once
# (its random element configures when it first starts), reused ones never again.
# Usage: runner_long.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$work/data"
printf '{\n  "tutorialComplete": 1,\n  "devRunnerAutoJump": 1\n}\n' >"$work/data/prefs.json"
cat >"$work/long.txt" <<SCRIPT
wait_scene RunnerTest
wait 3300
screenshot $work/long.png
quit
SCRIPT
run_game --ends-in RunnerTest --clean-log long --data-dir "$work/data" --scene RunnerTest \
  --script "$work/long.txt"
made=$(grep -c '^\[info\] Config Prefabs' "$work/long.log")
[ "$made" -eq 6 ] || fail "the pool made $made sections, not 6 (ring of 5 plus one)"
grep -q '\[RunnerLevelController\] hit' "$work/long.log" && fail "the dog was hit: $(grep hit "$work/long.log")"
expect_png "$work/long.png" "of the long run"
echo "long runner run: ok"
