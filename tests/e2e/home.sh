#!/usr/bin/env bash
# The home screen in two headless runs over one data folder, with the tutorial marked as done.
# Run 1: the game opens the home of Brazil in its pre-game state; tap to play; an inactive card
# only logs "Inactive"; the first card starts level 1 behind the curtain, and while the level
# runs "takeHeart" is 1 in prefs.json and the energy is still five. The run is then killed inside
# the level (an interrupted play). Run 2: the start charges the energy owed (five becomes four,
# "takeHeart" 0) and restarts the refill clock, although the last refill lay long ago. Until the
# level scene exists, run 1 checks the load request instead (the refused load is expected).
# Run 3 opens a home with progress: stars, a blocked card whose tap
# opens the alert, the camp button; its picture is the one docs/home.md shows.
# Usage: home.sh PATH_TO_ZOBLE_GIXO [SCREENSHOT_FOLDER]
set -u
exe="$1"
copy="${2:-}"
. "$(dirname "$0")/lib/common.sh"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"

mkdir -p "$work/data"
printf '{"tutorialComplete": 1}\n' >"$work/data/prefs.json"

if [ -f "$assets/scenes/Brazil_Pre_01.json" ]; then
  before_level='log level scene present'
  after_level='wait_scene Brazil_Pre_01 200'
else
  before_level='expect_error [GameManager] Error with load scene:Brazil_Pre_01'
  after_level='wait 60'
fi

cat >"$work/run1.txt" <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
wait 20
screenshot $work/pregame.png
log step: tap to play
click "Tap To Play Button"
wait 20
screenshot $work/home.png
log step: inactive card
click "Level Card 2"
wait 2
log step: first card
$before_level
click "Level Card 1"
$after_level
log step: in the level
wait 1000000
quit
SCRIPT

game --background run1 --data-dir "$work/data" --script "$work/run1.txt"
for _ in $(seq 1 600); do
  grep -q 'step: in the level' "$work/run1.log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null || fail "run 1 ended before reaching the level"
grep -q 'step: in the level' "$work/run1.log" || { kill -9 "$pid"; fail "run 1 never reached the level"; }
cp "$work/data/prefs.json" "$work/prefs_in_level.json"
cp "$work/data/v6_collectables.json" "$work/collectables_in_level.json"
kill -9 "$pid"
wait "$pid" 2>/dev/null
grep -q "Scene 'country' loaded" "$work/run1.log" || fail "run 1 never opened the home"
# "Inactive" comes after the inactive card's tap and before the first card's.
sed -n '/step: inactive card/,/step: first card/p' "$work/run1.log" | grep -qx '\[debug\] Inactive' ||
  fail "the inactive card did not log Inactive"
grep -Eq '"takeHeart": *1' "$work/prefs_in_level.json" || fail "\"takeHeart\" is not 1 in the level"
if [ -f "$assets/scenes/Brazil_Pre_01.json" ]; then
  grep -q "Scene 'Brazil_Pre_01' loaded" "$work/run1.log" || fail "the level scene did not load"
else
  grep -q 'Error with load scene:Brazil_Pre_01' "$work/run1.log" ||
    fail "the first card did not ask for Brazil_Pre_01"
fi
grep -Eq '"paw":5' "$work/collectables_in_level.json" || fail "energy was charged on entering"

# The last refill lies long ago, as after a night away: the charge from full energy must restart
# the refill clock, or the refill hands the unit straight back in the next frame.
python3 - "$work/data/prefs.json" <<'PY' || fail "could not set LastFill"
import json, sys
with open(sys.argv[1]) as f:
    prefs = json.load(f)
prefs["LastFill"] = "1/1/2020 8:00:00 AM"
with open(sys.argv[1], "w") as f:
    json.dump(prefs, f)
PY
cat >"$work/run2.txt" <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
click "Tap To Play Button"
wait 20
screenshot $work/home_after.png
quit
SCRIPT
run_game run2 --data-dir "$work/data" --script "$work/run2.txt"
grep -Eq '"paw":4' "$work/data/v6_collectables.json" ||
  fail "energy after the second start: $(cat "$work/data/v6_collectables.json")"
grep -Eq '"takeHeart": *0' "$work/data/prefs.json" || fail "\"takeHeart\" is not 0 after the charge"
grep -Fq '"LastFill": "1/1/2020 8:00:00 AM"' "$work/data/prefs.json" &&
  fail "the charge from full energy did not restart the refill clock"

# Run 3, on a folder with progress: four levels won with stars, no experience. The fifth card is
# blocked (its tap opens the alert), the camp button shows, and level 5 was opened in the file.
mkdir -p "$work/progress"
printf '{"tutorialComplete": 1}\n' >"$work/progress/prefs.json"
level() {  # INDEX STARS PROGRESS
  printf '{"idLevel":%s,"available":true,"bestResult_at":"","firstPlayed_at":"","lastPlayed_at":"","bestTimeFinished_at":"","mode":"","countStarted":0,"countFinished":0,"countFailed":1,"bestTime":40,"stars":%s,"finished":true,"bestProgress":%s,"eventsTriggered":[]}' "$@"
}
printf '{"sections":[{"idCountry":1,"idHome":0,"idSection":0,"availabe":true,"levels":[%s,%s,%s,%s]}]}' \
  "$(level 0 '[1,1,1]' 100)" "$(level 1 '[1,0,1]' 90)" "$(level 2 '[1,0,0]' 60)" \
  "$(level 3 '[0,1,0]' 35)" >"$work/progress/1_0_v6_sections.json"
cat >"$work/run3.txt" <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
click "Tap To Play Button"
wait 20
wait_object "Camp Button" 5
screenshot $work/progress.png
log step: blocked card
click "Level Card 5"
wait_object "Alert Panel" 30
wait 15
click "Alert Accept Button"
wait 15
quit
SCRIPT
run_game run3 --data-dir "$work/progress" --script "$work/run3.txt"
grep -q '"idLevel":4,"available":true' "$work/progress/1_0_v6_sections.json" ||
  fail "level 5 was not opened after level 4 was won"
grep -q '"campVisited"' "$work/progress/prefs.json" && fail "the camp counts as visited without a visit"

for shot in pregame home home_after progress; do
  expect_png "$work/$shot.png" "$shot"
done
[ -z "$copy" ] || cp "$work/progress.png" "$copy/home.png"
echo "ok"
