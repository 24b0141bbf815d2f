#!/usr/bin/env bash
# A scripted headless run through the development scene DevMoversSpawners: the dog runs right
# without stopping, past the rage bird, under the crate drop and the shelf, over the switch plate
# and under its bridge, through the bone chain (leader last) and the bone fountain, and on past
# the chaser to the end wall. The scene's log components write the level events, the
# movers and every spawn; the run checks each piece at its place and ends without an error or a
# warning. One picture for docs/screenshots/ (kept with ZG_SCREENSHOTS, lib/common.sh).
# Usage: dev_movers_spawners.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$work/data"
cat >"$work/run.txt" <<SCRIPT
wait_scene DevMoversSpawners 300
wait_object Dog 30
wait 5
axis Horizontal 1
wait 175
screenshot $work/movers.png
wait 225
log_position Bridge
wait 400
log_position Dog
quit
SCRIPT

run_game --ends-in DevMoversSpawners --clean-log run --data-dir "$work/data" \
  --scene DevMoversSpawners --script "$work/run.txt"

log="$work/run.log"
expect_line() {
  grep -Eq "^\[info\] \[Dev(Movers|Course)Log\] $1\$" "$log" || fail "the log has no line like '$1'"
}
# The bird sets off from its perch when the dog passes, reaches its attack point and leaves at
# its exit point, once.
expect_line "'Rage bird' attacks from \(8\.0, 5\.0\)"
expect_line "'Rage bird' reached its attack point at \(13\.0, 0\.8\)"
expect_line "'Rage bird' left at \(21\.0, 7\.0\)"
[ "$(grep -c "'Rage bird' attacks" "$log")" -eq 1 ] || fail "the bird attacked more than once"
# Crates come from the three spawn points six up, break on the ground and come back from the
# pool; the crate that lands softly stays whole.
expect_line "'Crate drop' spawned 'Pooled crate [123]' at \(2[468]\.0, 6\.0\)"
expect_line "'Crate' broke at \(2[3-9]\.[0-9], [01]\.[0-9]\)"
[ "$(grep -c "'Crate drop' spawned" "$log")" -ge 4 ] || fail "the pool did not hand its crates out again"
grep -q "'Soft crate' broke" "$log" && fail "the softly landing crate broke"
# The plate shows its bridge; the fountain at 71 throws its bones from an arc 1.6 to 2.7 up, and
# the chain's leader, taken last, brings a second fountain out over the chain's prize spot
# (63, 0.7); the pick-ups count.
expect_line "'Plate' showed what it hides"
expect_line "'Bone fountain' spawned 'Fountain bone [1-6]' at \((69|7[0-3])\.[0-9], [12]\.[0-9]\)"
expect_line "'Bone fountain' spawned 'Fountain bone [1-6]' at \(6[1-5]\.[0-9], [2-4]\.[0-9]\)"
expect_line "level event CollectBone"
# The bridge stands where the switch shows it; the dog gets to the end wall.
grep -q "^\[info\] position 'Bridge' 48.5 1.2 0\$" "$log" || fail "the bridge is not at (48.5, 1.2)"
grep -Eq "^\[info\] position 'Dog' 8[7-9]\.[0-9]+ " "$log" || fail "the dog did not reach the end wall"
# The chaser wakes as the dog passes 78 and turns to face it.
expect_line "'Chaser' faces left at \(84\.0, 2\.5\)"
expect_line "'Chaser' faces right at \(8[0-9]\.[0-9], -?[0-9]\.[0-9]\)"
expect_line "level event StaminaDownBark"

keep_screenshot "$work/movers.png" movers_spawners
echo ok
