#!/usr/bin/env bash
# A scripted headless run along the development scene DevCamera: the dog runs right through the
# six camera stretches without stopping. The log must show, in this order, the boulder coming
# into the camera and leaving it, the emphasis sequence (the dog stands still while it plays),
# the timed sign coming and going by itself, the lookout joining and being dropped when the dog
# is 18 away, and the flag shown while the dog is in the on/off stretch and let go after it;
# the dog must reach the end of the course, and the run must end without an error or a warning.
# Two pictures for docs/screenshots/ (kept with ZG_SCREENSHOTS, lib/common.sh).
# Usage: dev_camera.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$work/data"
cat >"$work/run.txt" <<SCRIPT
wait_scene DevCamera 300
wait_object Dog 30
wait 5
axis Horizontal 1
wait 170
screenshot $work/zone.png
wait 130
log_position Dog
wait 45
screenshot $work/emphasis.png
log_position Dog
wait 645
log_position Dog
wait 200
log_position Dog
quit
SCRIPT

run_game --ends-in DevCamera --clean-log run --data-dir "$work/data" --scene DevCamera \
  --script "$work/run.txt"
log="$work/run.log"

grep -E "^\[info\] \[(CameraTargetManager|CameraEmphasis|ChangeBoundariesSmooth)\] " "$log" |
  sed 's/^\[info\] //' >"$work/camera.txt"
diff -u - "$work/camera.txt" <<'EXPECTED' >"$work/camera.diff" || fail "camera steps: $(cat "$work/camera.diff")"
[CameraTargetManager] 'Boulder' comes into the camera
[CameraTargetManager] 'Boulder' leaves the camera
[CameraEmphasis] 'Emphasis zone' plays its camera sequence
[CameraTargetManager] 'Timed sign' comes into the camera
[CameraTargetManager] 'Timed sign' leaves the camera
[CameraTargetManager] 'Lookout' comes into the camera
[ChangeBoundariesSmooth] the camera's targets are 18.0 apart: 'Lookout' dropped
[CameraTargetManager] 'Flag' comes into the camera
[CameraTargetManager] 'Flag' leaves the camera
EXPECTED

# The dog's x at each log_position: stopped by the emphasis zone (the first two are the same
# place, just before 40), in the flag's stretch, then at the end wall.
mapfile -t xs < <(sed -n "s/^\[info\] position 'Dog' \([-0-9.e]*\) .*/\1/p" "$log")
[ "${#xs[@]}" = 4 ] || fail "expected four positions, got ${xs[*]}"
awk -v a="${xs[0]}" -v b="${xs[1]}" 'BEGIN { exit !(a > 37 && a < 40 && (b - a) < 0.01 && (a - b) < 0.01) }' ||
  fail "the dog did not stand during the sequence: ${xs[0]} then ${xs[1]}"
awk -v c="${xs[3]}" 'BEGIN { exit !(c > 140) }' || fail "the dog did not reach the end: ${xs[3]}"

keep_screenshot "$work/zone.png" camera_zone
keep_screenshot "$work/emphasis.png" camera_emphasis
echo ok
