#!/usr/bin/env bash
# A scripted headless run along the development course DevWorld: the dog runs right in short
# stretches, stopping to bark and jumping on, through the collectibles and barkable obstacles,
# the moving and carrying platforms, the lift, the balance and the puzzle gate, the water, the
# healing spot and on into the pit, which sends it back to the start. A stretch of walking
# without jumps presses the puzzle plates in order. The course's log component writes every
# level event and every ride; the run must show each kind and end without an error or a warning.
# Two pictures for docs/screenshots/ (kept with ZG_SCREENSHOTS, lib/common.sh).
# Usage: dev_world.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$work/data"
{
  echo "wait_scene DevWorld 300"
  echo "wait_object Dog 30"
  echo "wait 5"
  for k in $(seq 0 60); do
    if [ "$k" -ge 39 ] && [ "$k" -lt 50 ]; then
      # The puzzle plates: walk over them one after the other, barking at each stop.
      printf '%s\n' "axis Horizontal 1" "wait 40" "axis Horizontal 0" "wait 4" \
        "press Bark" "wait 10" "release Bark" "wait 4"
    else
      printf '%s\n' "axis Horizontal 1" "wait 20" "axis Horizontal 0" "wait 4" \
        "press Bark" "wait 10" "release Bark" "wait 24" \
        "axis Horizontal 1" "press Jump" "wait 10" "release Jump" "wait 12"
    fi
    [ "$k" -eq 3 ] && echo "screenshot $work/collectibles.png"
    [ "$k" -eq 27 ] && echo "screenshot $work/riding.png"
  done
  echo "quit"
} >"$work/run.txt"

run_game --ends-in DevWorld --clean-log run --data-dir "$work/data" --scene DevWorld \
  --script "$work/run.txt"

log="$work/run.log"
for expected in \
  "level event CollectBone" "level event CollectCoin" \
  "level event LetterGCollected" "level event LetterICollected" \
  "level event LetterXCollected" "level event LetterOCollected" \
  "level event HotAirBalloonCollected 'course_balloon'" \
  "level event StaminaDownBark" \
  "the dog rides 'Platform'" "the dog rides 'Ferry'" \
  "level event StaminaDownWater" "level event EnergyUp" \
  "the dog was sent back from x"; do
  grep -qF "[DevCourseLog] $expected" "$log" || fail "the log has no '$expected'"
done

keep_screenshot "$work/collectibles.png" world_collectibles
keep_screenshot "$work/riding.png" world_riding
echo ok
