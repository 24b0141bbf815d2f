#!/usr/bin/env bash
# The game task window of the home, in two headless runs. Run 1, a new player's home (no tasks,
# as the game adds none): the window's button is not there, so there is nothing to open. Run 2,
# a home whose tasks.json holds four tasks: the button opens the window with the three pending
# rows, the tab brings the completed list to the front, the red button closes it; no error or
# warning. Its picture is docs/screenshots/task_window.png (kept with ZG_SCREENSHOTS).
# Usage: task_window.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$work/none" "$work/tasks"
printf '{"tutorialComplete": 1}\n' >"$work/none/prefs.json"
printf '{"tutorialComplete": 1}\n' >"$work/tasks/prefs.json"
cat >"$work/tasks/tasks.json" <<'JSON'
{"tasks":[{"country":0,"type":0,"TaskId":1,"Description":"Win Brazil 2 with three stars","PrizeId":0,"Completed":false,"Redeemed":false,"Read":false},{"country":0,"type":1,"TaskId":2,"Description":"Find every hot-air balloon of Brazil 1","PrizeId":0,"Completed":false,"Redeemed":false,"Read":false},{"country":0,"type":0,"TaskId":3,"Description":"Dig up a treasure","PrizeId":0,"Completed":true,"Redeemed":false,"Read":false},{"country":0,"type":0,"TaskId":4,"Description":"Finish the tutorial","PrizeId":0,"Completed":true,"Redeemed":true,"Read":false}]}
JSON

printf '%s\n' "wait_scene country 300" "wait 30" 'log_position "Tasks Open Button"' "quit" \
  >"$work/run1.txt"
run_game --any-status run1 --data-dir "$work/none" --script "$work/run1.txt"
grep -qF "log_position: no active object named 'Tasks Open Button'" "$work/run1.log" ||
  fail "a home without tasks shows the task button"

cat >"$work/run2.txt" <<SCRIPT
wait_scene country 300
wait 30
click "Tasks Open Button"
wait 20
screenshot $work/window.png
log_position "Task Row"
click "Completed Button"
wait 10
click "Tasks Close Button"
wait 20
quit
SCRIPT
run_game --ends-in country --clean-log run2 --data-dir "$work/tasks" --script "$work/run2.txt"
grep -qF "[TaskWindows] FadeIn" "$work/run2.log" || fail "the window did not open"
grep -qF "position 'Task Row'" "$work/run2.log" || fail "the window has no rows"
keep_screenshot "$work/window.png" task_window
echo ok
