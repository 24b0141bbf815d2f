#!/usr/bin/env bash
# Power-ups in a story level, from the HUD's power-up button: the chooser pauses play; a magnet
# from a new player's stock is used (one fewer in v6_collectables.json) and pulls the bones
# within its field to a dog that stands still, and the card shows it in use; a card with none
# left leads to the market's power-ups tab. Invincibility carries the dog through the first
# spike pit of Brazil_Pre_03 with all three hearts, where the same run without it loses one.
# Takes docs/screenshots/power_up_chooser.png, power_up_chooser_portrait.png,
# power_up_magnet.png and power_up_shield.png (kept with ZG_SCREENSHOTS, lib/common.sh).
# Usage: power_ups.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"
. "$here/lib/level_routes.sh"

goods() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2"
}
# position NAME OBJECT AXIS: the last logged position of OBJECT in run NAME (AXIS 1 x, 2 y).
position() {
  grep -F "position '$2' " "$work/$1.log" | tail -1 | sed "s/.*'$2' //" | cut -d' ' -f"$3"
}

# The magnet: the dog stands still at x 0; the first bones lie from x 2 on.
mkdir -p "$work/magnet"
cat >"$work/magnet.txt" <<SCRIPT
wait_scene Brazil_Pre_01 300
wait_object Dog 30
wait 5
log_position Bone
click "Power Up Button"
wait 20
screenshot $work/chooser.png
click "Invincibility Card"
wait 5
click "Magnet Card"
wait 120
log_position Dog
log_position Bone
screenshot $work/magnet.png
click "Power Up Button"
wait 20
log_position "Magnet Cooldown"
quit
SCRIPT
run_game --ends-in Brazil_Pre_01 --clean-log magnet --data-dir "$work/magnet" \
  --scene Brazil_Pre_01 --script "$work/magnet.txt"
[ "$(goods "$work/magnet/v6_collectables.json" magnet)" = 4 ] ||
  fail "magnet: expected 4 magnets left in $(cat "$work/magnet/v6_collectables.json")"
grep -qF "[PowerUp] Magnet in use for 12 s" "$work/magnet.log" || fail "magnet: not used"
# The market, opened on its power-ups tab.
grep -qE "\[PowerUps\] Opening the market on its power-ups tab" \
  "$work/magnet.log" || fail "magnet: the invincibility card with none left did not lead to the market"
[ "$(position magnet Dog 1)" = 0 ] || fail "magnet: the dog moved"
before="$(grep -F "position 'Bone' " "$work/magnet.log" | head -1 | cut -d' ' -f4)"
after="$(position magnet Bone 1)"
[ "$before" = 2 ] || fail "magnet: the first bone stood at x $before, expected 2"
# The bones at 2, 3 and 4 were taken: the first one left is at 5.
[ "$after" = 5 ] || fail "magnet: the first bone left is at x $after, expected 5"
keep_screenshot "$work/chooser.png" power_up_chooser
keep_screenshot "$work/magnet.png" power_up_magnet

# The chooser held upright.
mkdir -p "$work/portrait"
printf '%s\n' "wait_scene Brazil_Pre_01 300" "wait_object Dog 30" "wait 5" \
  "click \"Power Up Button\"" "wait 20" "screenshot $work/portrait.png" "quit" >"$work/portrait.txt"
run_game --ends-in Brazil_Pre_01 --clean-log portrait --data-dir "$work/portrait" \
  --scene Brazil_Pre_01 --width 1080 --height 1920 --script "$work/portrait.txt"
keep_screenshot "$work/portrait.png" power_up_chooser_portrait

# The spike pit at x 32 of Brazil_Pre_03, run into without a jump: with invincibility and
# without.
pit_run() {
  local name="$1" shield="$2"
  mkdir -p "$work/$name"
  # A new player's stock, with one invincibility.
  printf '%s\n' '{"star":0,"stamina":100,"bones":10,"coins":10,"paw":5,"airBalloons":0,' \
    "\"velocity\":0,\"invincibility\":$shield,\"magnet\":5,\"experience\":0,\"bestScore\":0," \
    '"bestPosition":{"x":0.0,"y":0.0,"z":0.0},"level":0}' >"$work/$name/v6_collectables.json"
  {
    echo "wait_scene Brazil_Pre_03 300"
    echo "wait_object Dog 30"
    echo "wait 5"
    route_to_script <<<"go 2000
stop
hold Bark 15
idle 2"
    if [ "$shield" = 1 ]; then
      printf '%s\n' 'click "Power Up Button"' "wait 20" 'click "Invincibility Card"' "wait 25"
    fi
    printf '%s\n' "axis Horizontal 1" "wait 110"
    [ "$shield" = 1 ] && echo "screenshot $work/shield.png"
    printf '%s\n' "wait 20" "axis Horizontal 0" "wait 10" "log_position Dog"
    if [ "$shield" = 1 ]; then
      echo 'log_position "Heart 3 Full"'
    else
      echo 'wait_object "Heart 3 Empty" 60'
    fi
    echo "quit"
  } >"$work/$name.txt"
  run_game --ends-in Brazil_Pre_03 --clean-log "$name" --data-dir "$work/$name" \
    --scene Brazil_Pre_03 --script "$work/$name.txt"
}
pit_run shield 1
[ "$(goods "$work/shield/v6_collectables.json" invincibility)" = 0 ] ||
  fail "shield: the invincibility was not taken from the store"
grep -qF "[Respawn] The shield bounces the dog out of 'Spike pit 1'" "$work/shield.log" ||
  fail "shield: the pit did not reach the shielded dog"
x="$(position shield Dog 1)"
awk -v x="$x" 'BEGIN { exit !(x > 36) }' || fail "shield: the dog stopped at x $x, before the pit's far side"
keep_screenshot "$work/shield.png" power_up_shield

pit_run noshield 0
x="$(position noshield Dog 1)"
awk -v x="$x" 'BEGIN { exit !(x < 32) }' || fail "noshield: the dog at x $x was not sent back"

echo "power-ups: ok"
