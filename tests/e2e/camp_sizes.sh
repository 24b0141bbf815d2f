#!/usr/bin/env bash
# The camp and the runner on six phone and tablet shapes, landscape and portrait (--width and
# --height), in headless runs from a start that opens the camp: each run must end cleanly and its
# pictures must have the screen's size. With ZG_SCREENSHOTS set to a folder the pictures are
# kept, shrunk to at most 640 pixels along the longer side, as sizes/camp_WxH.png and
# sizes/runner_WxH.png (ZG_SCREENSHOTS=$PWD/docs/screenshots ctest -R e2e.camp_sizes).
# Usage: camp_sizes.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/sizes.sh"

for size in "${sizes[@]}"; do
  w=${size%x*}
  h=${size#*x}
  data="$work/data_$size"
  mkdir -p "$data"
  printf '{"hasCamp": 1, "tutorialComplete": 1}\n' >"$data/prefs.json"
  cat >"$work/camp_$size.txt" <<SCRIPT
wait_scene MainLoop 600
wait_object "Tap To Play" 60
wait 10
click "Tap To Play"
wait 75
screenshot $work/camp_$size.png
click "Runner Button"
wait_scene RunnerTest 120
wait 45
screenshot $work/runner_$size.png
quit
SCRIPT
  run_game --clean-log --ends-in RunnerTest "camp_$size" --width "$w" --height "$h" \
    --data-dir "$data" --script "$work/camp_$size.txt"
  keep "$work/camp_$size.png" "camp_$size"
  keep "$work/runner_$size.png" "runner_$size"
done
echo "camp sizes: the camp and the runner on six shapes"
