#!/usr/bin/env bash
# A scripted headless run through the development scene DevDecor, as a new player: the bone
# hint comes up at its zone; the parrot's dialog opens, is paged forward, back and forward to
# its end (the dog waits meanwhile); the dog hops onto the first floating plank (it sinks, and
# rises again when the dog hops on to the second, which sinks in turn), splashing, then climbs
# the steps while the hills behind step up. The log must show the hints, the dialog's pages in
# the order they were turned, the parrot's three faces, the splashes and the enlarged model;
# the planks and the hills must stand where they should; no error or warning.
# Three pictures for docs/screenshots/ (kept with ZG_SCREENSHOTS, lib/common.sh).
# Usage: dev_decor.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$work/data"
cat >"$work/run.txt" <<SCRIPT
wait_scene DevDecor 300
wait_object Dog 30
wait 5
axis Horizontal 1
wait 60
screenshot $work/hint.png
wait 60
axis Horizontal 0
wait 20
log_position Dog
screenshot $work/dialog.png
click "Dialog Next"
wait 5
click "Dialog Back"
wait 5
click "Dialog Next"
wait 5
click "Dialog Next"
wait 5
log_position Dog
click "Dialog Next"
wait 10
axis Horizontal 1
wait 88
press Jump
wait 10
release Jump
wait 4
axis Horizontal 0
wait 60
log_position "Plank 1"
screenshot $work/plank.png
axis Horizontal 1
press Jump
wait 8
release Jump
wait 12
axis Horizontal 0
wait 60
log_position "Plank 1"
log_position "Plank 2"
axis Horizontal 1
press Jump
wait 10
release Jump
wait 10
press Jump
wait 21
release Jump
wait 12
press Jump
wait 21
release Jump
wait 12
press Jump
wait 21
release Jump
wait 4
axis Horizontal 0
wait 20
log_position Dog
log_position Hills
quit
SCRIPT

run_game --ends-in DevDecor --clean-log run --data-dir "$work/data" --scene DevDecor \
  --script "$work/run.txt"
log="$work/run.log"

for expected in \
  "[info] [LevelInstance] hint 'Bone' shown on panel 'Bone'" \
  "[info] [LevelInstance] dialog of 3 pages on panel 'Dialog'" \
  "[info] [LevelInstance] dialog ended" \
  "[debug] [MaterialOffset] 'Parrot' shows 'calm'" \
  "[debug] [MaterialOffset] 'Parrot' shows 'surprised'" \
  "[debug] [MaterialOffset] 'Parrot' shows 'cross'" \
  "[debug] [WaterSplashSpawner] 'Splash zone' splashes at x" \
  "[info] Imported balloon:  final scale: (1.2, 1.2, 100) false"; do
  grep -qF "$expected" "$log" || fail "the log has no '$expected'"
done
pages="$(sed -n "s/^\[debug\] \[FeedbackElementController\] 'Hint Dialog' shows page \([0-9]\) of 3$/\1/p" "$log" | tr -d '\n')"
[ "$pages" = 12123 ] || fail "the dialog's pages were shown in the order $pages, not 12123"

# Positions, in log order: the dog when the dialog opened and at its last page (it waited), the
# first plank under the dog, then both planks once the dog is on the second, the dog up the steps
# and the hills (which stepped up to their last height when the dog's jump passed 3.2).
mapfile -t at < <(sed -n "s/^\[info\] position '[^']*' \([-0-9.e]*\) \([-0-9.e]*\) .*/\1 \2/p" "$log")
[ "${#at[@]}" = 7 ] || fail "expected seven positions, got ${#at[@]}: ${at[*]}"
check() { awk "BEGIN { exit !($2) }" || fail "$1"; }
read -r x0 _ <<<"${at[0]}"
read -r x1 _ <<<"${at[1]}"
check "the dog moved during the dialog: $x0 then $x1" "$x1 - $x0 < 0.05 && $x0 - $x1 < 0.05"
read -r _ y <<<"${at[2]}"
check "the first plank did not sink under the dog: $y" "$y < -0.3"
read -r _ y1 <<<"${at[3]}"
read -r _ y2 <<<"${at[4]}"
check "the first plank did not rise again: $y1" "$y1 > -0.05"
check "the second plank did not sink under the dog: $y2" "$y2 < -0.3"
read -r x y <<<"${at[5]}"
check "the dog is not up the steps: $x $y" "$x > 40 && $x < 48 && $y > 2.3"
read -r _ y <<<"${at[6]}"
check "the hills did not step up to 1.5: $y" "$y > 1.49 && $y < 1.51"

keep_screenshot "$work/hint.png" decor_hint
keep_screenshot "$work/dialog.png" decor_dialog
keep_screenshot "$work/plank.png" decor_floating_plank
echo ok
