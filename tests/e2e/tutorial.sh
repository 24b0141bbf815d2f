#!/usr/bin/env bash
# The introduction level played from the first start on an empty data folder, headless: the
# story panel holds the dog until its play button is tapped, then the dog walks the course and
# meets each step in turn (move, jump over the log, high jump over the rock, bark the tortoise
# away, dig the mound, sniff the trail, the stamina and balloon dialogs, each open in its turn)
# until the automatic run carries it out of the last zone. The run must end in the scene that
# follows the tutorial with "tutorialComplete" 1 and every lesson remembered; played again, the
# taught skills' buttons are there from the start, and the back key pauses the tutorial and
# resumes it (it never quits from there). The picture of the bark lesson is
# docs/screenshots/tutorial_step.png (kept with ZG_SCREENSHOTS, lib/common.sh).
# Usage: tutorial.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/lib/common.sh"
. "$here/lib/tutorial_play.sh"

{
  tutorial_script
  cat <<SCRIPT
wait 30
quit
SCRIPT
} >"$work/run.txt"

run_game --ends-in country --clean-log run --data-dir "$work/data" --script "$work/run.txt"
for line in "tutorial: play the story" "tutorial: simple jump" "tutorial: high jump" \
  "tutorial: bark lesson" "tutorial: dig lesson" "tutorial: sniff lesson" \
  "tutorial: stamina dialog" "tutorial: balloon dialog" "tutorial: automatic run"; do
  grep -Fqx "[info] $line" "$work/run.log" || fail "the run did not reach '$line'"
done
for line in "Show Jump Tutorial" "Finish Move"; do
  grep -Fqx "[debug] $line" "$work/run.log" || fail "the run did not reach '$line'"
done
grep -Fqx "[info] Loading scene 'Tutorial'" "$work/run.log" || fail "the first start did not open the tutorial"
grep -Fqx "[info] Loading scene 'country'" "$work/run.log" || fail "the tutorial's end did not ask for the home"

python3 - "$work/data/prefs.json" <<'PY' || fail "preferences after the tutorial"
import json, sys
with open(sys.argv[1]) as f:
    prefs = json.load(f)
want = {"tutorialComplete": 1, "tutorialBark": 1, "tutorialDig": 1, "tutorialSniff": 1,
        "tutorialStamina": 1, "tutorialBalloon": 1}
for key, value in want.items():
    got = prefs.get(key)
    if got != value or type(got) is not int:
        sys.exit(f'"{key}" is {json.dumps(got)}, expected {value}')
PY

# Played again (the end mark cleared by hand): the lessons taught stay taught, so their
# buttons are there from the start.
python3 - "$work/data/prefs.json" <<'PY' || fail "could not clear tutorialComplete"
import json, sys
with open(sys.argv[1]) as f:
    prefs = json.load(f)
prefs["tutorialComplete"] = 0
with open(sys.argv[1], "w") as f:
    json.dump(prefs, f)
PY
cat >"$work/again.txt" <<SCRIPT
wait_scene Tutorial 300
wait 10
click "Play Story Button"
wait 5
wait_object Bark 1
wait_object Dig 1
wait_object Sniff 1
log tutorial: skills shown at once
key Escape down
key Escape up
wait_object "Pause Resume" 30
log tutorial: the back key paused
wait 20
key Escape down
key Escape up
wait 30
quit
SCRIPT
run_game --ends-in Tutorial --clean-log again --data-dir "$work/data" --script "$work/again.txt"
grep -Fqx "[info] tutorial: skills shown at once" "$work/again.log" ||
  fail "second play: the taught skills' buttons were not shown at start"
grep -Fqx "[info] tutorial: the back key paused" "$work/again.log" ||
  fail "second play: the back key did not open the pause menu"

[ -s "$work/story.png" ] || fail "no picture of the story panel"
[ -s "$work/bark.png" ] || fail "no picture of the bark lesson"
[ -s "$work/balloon.png" ] || fail "no picture of the balloon dialog"
keep_screenshot "$work/bark.png" tutorial_step
echo "ok"
