#!/usr/bin/env bash
# The camp and its runner, headless, on a player who has the camp ("hasCamp" 1): the start opens
# the camp; Run! opens the runner, where the dog runs by itself until it hits something; the
# continue screen's free video (answered "finished") puts it back on the track; the second hit
# is left to the countdown, which turns the screen into the summary and stores the run (bones,
# magnets, experience, best score and furthest position in v6_collectables.json); play again
# starts a new run from zero; after the next hit the summary's close returns to the camp.
# Usage: camp_runner.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$work/data"
printf '{\n  "hasCamp": 1,\n  "tutorialComplete": 1\n}\n' >"$work/data/prefs.json"

cat >"$work/camp.txt" <<SCRIPT
wait_scene MainLoop 600
wait_object "Tap To Play" 60
wait 10
click "Tap To Play"
wait 90
screenshot $work/camp.png
log step: to the runner
click "Runner Button"
wait_scene RunnerTest 120
wait 70
screenshot $work/runner.png
wait_object "Continue Video Button" 1800
wait 20
screenshot $work/continue.png
log step: continue by video
click "Continue Video Button"
wait 30
wait_object "Continue Video Button" 1800
log step: second hit, the countdown runs out
wait 330
wait_object "Play Again Button" 60
screenshot $work/summary.png
log step: play again
click "Play Again Button"
wait 150
screenshot $work/again.png
wait_object "Continue Video Button" 1800
wait 330
wait_object "Close Button" 60
log step: close
click "Close Button"
wait_scene MainLoop 120
wait 30
quit
SCRIPT

run_game --ends-in MainLoop --clean-log camp --data-dir "$work/data" --script "$work/camp.txt" --ads finished \
  --frames 20000
expect_steps camp RunnerSteps "the camp and runner steps" <<'STEPS'
step: to the runner
step: continue by video
step: second hit, the countdown runs out
step: play again
step: close
STEPS

stored="$work/data/v6_collectables.json"
[ -f "$stored" ] || fail "no collectables file after a finished run"
experience=$(grep -o '"experience":[0-9]*' "$stored" | cut -d: -f2)
best=$(grep -o '"bestScore":[0-9]*' "$stored" | cut -d: -f2)
[ "${experience:-0}" -gt 0 ] || fail "the runs earned no experience: $(cat "$stored")"
[ "${best:-0}" -gt 0 ] || fail "no best score stored: $(cat "$stored")"
grep -q '"bestPosition":{"x":[1-9]' "$stored" || fail "no best position stored: $(cat "$stored")"
# A first run names the jump control (the player came by taps, so the screen's button) and,
# with no jump made, the prompt is not marked as seen.
grep -qF "[RunnerJumpPrompt] shown: 'TAP JUMP TO LEAP OVER THE OBSTACLES'" "$work/camp.log" ||
  fail "no jump prompt on the first run"
! grep -q '"RunnerJumpTutorial"' "$work/data/prefs.json" || fail "the prompt was marked seen without a jump"
for shot in camp runner continue summary; do expect_png "$work/$shot.png"; done
if [ -n "${ZG_KEEP_SHOTS:-}" ]; then cp "$work"/*.png "$ZG_KEEP_SHOTS"/; fi
# Run 2, from the home of a player with four levels won (level 4 open): the home's camp button
# opens the camp, and its Run! button the runner.
mkdir -p "$work/progress"
printf '{"tutorialComplete": 1}\n' >"$work/progress/prefs.json"
level() {  # INDEX STARS PROGRESS
  printf '{"idLevel":%s,"available":true,"bestResult_at":"","firstPlayed_at":"","lastPlayed_at":"","bestTimeFinished_at":"","mode":"","countStarted":0,"countFinished":0,"countFailed":1,"bestTime":40,"stars":%s,"finished":true,"bestProgress":%s,"eventsTriggered":[]}' "$@"
}
printf '{"sections":[{"idCountry":1,"idHome":0,"idSection":0,"availabe":true,"levels":[%s,%s,%s,%s]}]}' \
  "$(level 0 '[1,1,1]' 100)" "$(level 1 '[1,0,1]' 90)" "$(level 2 '[1,0,0]' 60)" \
  "$(level 3 '[0,1,0]' 35)" >"$work/progress/1_0_v6_sections.json"
cat >"$work/home.txt" <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
click "Tap To Play Button"
wait 20
wait_object "Camp Button" 5
log step: camp button
click "Camp Button"
wait_scene MainLoop 120
wait 30
log step: run
click "Runner Button"
wait_scene RunnerTest 120
wait 60
quit
SCRIPT
run_game --ends-in RunnerTest --clean-log home --data-dir "$work/progress" --script "$work/home.txt"
grep -Eq '"campVisited": *1' "$work/progress/prefs.json" || fail "the camp visit was not remembered"

# Run 3: every screen can be left. The back key pauses the runner, the pause button too; the
# pause menu's quit (confirmed) returns to the camp, whose Home button opens the country's home.
mkdir -p "$work/leave"
printf '{\n  "hasCamp": 1,\n  "tutorialComplete": 1\n}\n' >"$work/leave/prefs.json"
cat >"$work/leave.txt" <<SCRIPT
wait_scene MainLoop 600
wait 30
click "Runner Button"
wait_scene RunnerTest 120
wait 20
key Escape down
wait 1
key Escape up
wait_object "Pause Resume" 30
log step: paused by the back key
wait 20
click "Pause Resume"
wait 30
click "Pause Button"
wait_object "Pause Quit Level" 30
wait 20
click "Pause Quit Level"
wait_object "Confirm Button" 30
wait 10
click "Confirm Button"
wait_scene MainLoop 120
log step: back in the camp
wait 30
click "Home Button"
wait_scene country 120
log step: home
quit
SCRIPT
run_game --ends-in country --clean-log leave --data-dir "$work/leave" --script "$work/leave.txt"
expect_steps leave RunnerSteps "leaving the runner and the camp" <<'STEPS'
step: paused by the back key
step: back in the camp
step: home
STEPS

echo "camp and runner: ok"
