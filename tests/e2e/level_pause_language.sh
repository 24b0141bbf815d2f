#!/usr/bin/env bash
# The pause menu inside a level: a scripted headless run of Brazil_Pre_01 (started with --scene)
# runs a stretch, stops, opens the pause menu with the HUD's pause button, switches the language
# to Spanish, the controls from the joystick to the buttons (on screen as soon as play resumes)
# and the quality to high there, stays paused for ten seconds and resumes; then it runs the rest
# of the level and wins it. The run must end without an error or a warning, the settings must be
# in prefs.json ("lang" "es", "typeControl" "Buttons", "highQuality" 1),
# the level must be won with three stars (play went on after the pause), and the best time must
# not hold the ten paused seconds (the scripted route takes 38 s of play).
# Usage: level_pause_language.sh PATH_TO_ZOBLE_GIXO [SCREENSHOT_FOLDER]
set -u
exe="$1"
copy="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"

data="$work/data"
mkdir -p "$data"
# The route of level_win.sh for the first level, from x 20.1 on: a full jump over each of the
# four gaps, hops for the letters I and O, a jump onto the low step.
cat >"$work/run.txt" <<SCRIPT
wait_scene Brazil_Pre_01 300
wait_object Dog 30
wait 5
axis Horizontal 1
wait 134
axis Horizontal 0
wait 10
wait_object "Joystick Controls" 1
log step: pause
click "Pause Button"
wait_object "Pause Resume" 30
wait 20
click "Pause Lang ES"
wait 1
click "Pause Joystick Toggle"
wait 1
click "Pause Quality Toggle"
wait 300
screenshot $work/pause_menu_es.png
log step: resume
click "Pause Resume"
wait 30
wait_object "Button Controls" 1
log step: buttons shown
axis Horizontal 1
wait 62
press Jump
wait 21
release Jump
wait 115
press Jump
wait 6
release Jump
wait 72
press Jump
wait 21
release Jump
wait 116
press Jump
wait 12
release Jump
wait 104
press Jump
wait 21
release Jump
wait 135
press Jump
wait 6
release Jump
wait 171
press Jump
wait 21
release Jump
wait 183
wait_object "Next Button" 90
wait 30
screenshot $work/victory_es.png
quit
SCRIPT

run_game --ends-in Brazil_Pre_01 --clean-log run --data-dir "$data" --scene Brazil_Pre_01 \
  --script "$work/run.txt"

grep -Eq '"lang": *"es"' "$data/prefs.json" || fail "\"lang\" is not \"es\" after the pause menu"
grep -Eq '"typeControl": *"Buttons"' "$data/prefs.json" ||
  fail "\"typeControl\" is not \"Buttons\" after the pause menu"
grep -Fqx "[info] step: buttons shown" "$work/run.log" || fail "the buttons were not on screen"
grep -Eq '"highQuality": *1' "$data/prefs.json" || fail "\"highQuality\" is not 1 after the pause menu"
grep -Fqx "[info] Quality level 5" "$work/run.log" || fail "the engine did not switch to high quality"
grep -qF "[LevelController] Stars in total: 3" "$work/run.log" ||
  fail "the level was not won with three stars after resuming"
record="$(grep -o '{"idLevel":0,[^}]*}' "$data/1_0_v6_sections.json")" ||
  fail "no record of level 0 in the section file"
grep -qF '"stars":[1,1,1]' <<<"$record" || fail "the record has not three stars: $record"
best="$(sed -n 's/.*"bestTime":\([0-9]*\),.*/\1/p' <<<"$record")"
[ -n "$best" ] && [ "$best" -lt 45 ] ||
  fail "best time '$best' s: the ten paused seconds were counted (record $record)"

for shot in pause_menu_es victory_es; do
  expect_png "$work/$shot.png" "$shot.png"
  [ -z "$copy" ] || cp "$work/$shot.png" "$copy/$shot.png"
done
echo ok
