#!/usr/bin/env bash
# The all-sound button in headless runs of the development scene DevSound: a click with the
# sound on turns music and effects off and writes both preferences; the next run starts with
# them off, and a click there turns both on again. The creature buttons play their sounds
# through the sound manager's channels without a warning.
# Usage: sound.sh PATH_TO_ZOBLE_GIXO [SCREENSHOT_COPY.png]
set -u
exe="$1"
copy="${2:-}"
. "$(dirname "$0")/lib/common.sh"

run() {  # NAME
  cat >"$work/$1.txt" <<SCRIPT
wait_scene DevSound
wait_object SoundButton
click "Bird Scream"
click "Bird Wings"
click "Monkey Steps"
click "Monkey Scream"
click "Monkey Exit"
wait 3
click SoundButton
wait 5
screenshot $work/$1.png
quit
SCRIPT
  run_game --clean-log "$1" --data-dir "$work/data" --scene DevSound --script "$work/$1.txt"
}

pref() {  # KEY -> its value in the preference file
  tr -d ' \n' <"$work/data/prefs.json" | grep -o "\"$1\":[0-9]*" | cut -d: -f2
}

run off
[ "$(pref masterMusic)" = 0 ] || fail "off: masterMusic is '$(pref masterMusic)', expected 0"
[ "$(pref effectVolume)" = 0 ] || fail "off: effectVolume is '$(pref effectVolume)', expected 0"
[ -n "$copy" ] && cp "$work/off.png" "$copy"

run on
[ "$(pref masterMusic)" = 1 ] || fail "on: masterMusic is '$(pref masterMusic)', expected 1"
[ "$(pref effectVolume)" = 1 ] || fail "on: effectVolume is '$(pref effectVolume)', expected 1"
echo "sound: OK"
