#!/usr/bin/env bash
# The home, a level and its pause menu on six phone and tablet shapes, landscape and portrait
# (--width and --height), in headless runs: each run must end cleanly and its pictures must have
# the screen's size. With ZG_SCREENSHOTS set to a folder the pictures are kept, shrunk to at most
# 640 pixels along the longer side, as sizes/home_WxH.png, sizes/level_WxH.png and
# sizes/pause_WxH.png (ZG_SCREENSHOTS=$PWD/docs/screenshots ctest -R e2e.screen_sizes refreshes
# docs/screenshots/sizes/).
# Usage: screen_sizes.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/sizes.sh"

for size in "${sizes[@]}"; do
  w=${size%x*}
  h=${size#*x}
  data="$work/data_$size"
  mkdir -p "$data"
  # A later visit on the run's first day (the default clock's): the daily prize, taken, leaves
  # the home in view.
  printf '%s\n' '{"tutorialComplete": 1, "days_access": 1, "last_access": "2026-01-01T00:00:00",' \
    '"prize_day_1": "TAKEN"}' >"$data/prefs.json"

  cat >"$work/home_$size.txt" <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
click "Tap To Play Button"
wait 40
screenshot $work/home_$size.png
quit
SCRIPT
  run_game --clean-log --ends-in country "home_$size" --width "$w" --height "$h" \
    --data-dir "$data" --script "$work/home_$size.txt"
  keep "$work/home_$size.png" "home_$size"

  # The dog runs a stretch of the first level, stops, and the pause menu opens over it, from a
  # data folder of its own (nothing the home run saved, such as the energy's refill time).
  data="$work/level_data_$size"
  mkdir -p "$data"
  printf '{"tutorialComplete": 1}\n' >"$data/prefs.json"
  cat >"$work/level_$size.txt" <<SCRIPT
wait_scene Brazil_Pre_01 300
wait_object Dog 30
wait 5
axis Horizontal 1
wait 60
axis Horizontal 0
wait 10
screenshot $work/level_$size.png
click "Pause Button"
wait_object "Pause Resume" 30
wait 30
screenshot $work/pause_$size.png
quit
SCRIPT
  run_game --clean-log --ends-in Brazil_Pre_01 "level_$size" --width "$w" --height "$h" \
    --data-dir "$data" --scene Brazil_Pre_01 --script "$work/level_$size.txt"
  keep "$work/level_$size.png" "level_$size"
  keep "$work/pause_$size.png" "pause_$size"
done
echo "screen sizes: the home, a level and its pause menu on six shapes"
