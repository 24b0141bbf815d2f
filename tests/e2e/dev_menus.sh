#!/usr/bin/env bash
# The menus in a headless run of the development scene DevMenus: the main menu opens from its
# menu button and closes; the pause menu pauses the game, switches the language to Spanish and
# the music off, and resumes (time scale 1 again once it has slid out). The settings must be in
# the data folder's prefs.json afterwards. Takes a screenshot of each menu.
# Usage: dev_menus.sh PATH_TO_ZOBLE_GIXO [SCREENSHOT_FOLDER]
set -u
exe="$1"
copy="${2:-}"
. "$(dirname "$0")/lib/common.sh"

cat >"$work/script.txt" <<SCRIPT
wait_scene DevMenus
wait_object "Open Main Menu"
log step: main menu
click "Open Main Menu"
wait_object "Main Menu Panel" 5
wait 20
screenshot $work/main_menu.png
click "Main Close"
wait 20
log step: pause menu
click "Open Pause Menu"
wait_object "Pause Menu Panel" 5
wait 20
click "Pause Lang ES"
wait 1
click "Pause Music Toggle"
wait 1
screenshot $work/pause_menu.png
log step: resume
click "Pause Resume"
wait 20
quit
SCRIPT

run_game --ends-in DevMenus run --data-dir "$work/data" --scene DevMenus \
  --script "$work/script.txt"

# The pause and the resume, in order, each after the step that asked for it.
expect_steps run DevMenus "the menus' steps" <<'EXPECTED'
step: main menu
step: pause menu
[DevMenus] paused
step: resume
[DevMenus] pause menu closed, time scale 1
EXPECTED

prefs="$work/data/prefs.json"
[ -f "$prefs" ] || fail "no prefs.json in the data folder"
grep -Eq '"lang": *"es"' "$prefs" || fail "\"lang\" is not \"es\""
grep -Eq '"masterMusic": *0' "$prefs" || fail "\"masterMusic\" is not 0"

for shot in main_menu pause_menu; do
  expect_png "$work/$shot.png" "of the $shot"
  [ -z "$copy" ] || cp "$work/$shot.png" "$copy/$shot.png"
done
echo "ok"
