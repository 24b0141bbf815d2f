#!/usr/bin/env bash
# The back key (Escape, which a phone's back button also gives) and the level clock around
# pauses, in headless runs:
#   1. Brazil_Pre_01 (started with --scene) is won along the route of level_win.sh without a
#      pause; its best time is the reference.
#   2. The same route with ten pauses of three seconds each, on the ground between the jumps:
#      every other one opened and resumed by the back key, the others with the HUD's pause
#      button and the menu's resume button. Each pause must open the pause menu, the level must
#      still be won with three stars, and the best time may differ from the reference by one
#      second at most: the clock runs whenever the game runs, also while the menu slides out.
#   3. On the home the back key first closes the daily prize that the day's first visit opened,
#      then asks with the close-game confirmation: a second press answers it cancel and the game
#      goes on; confirmed, the game quits.
# The pictures of the pause menu opened by the key and of the home's confirmation are kept with
# ZG_SCREENSHOTS (lib/common.sh) as back_key_pause.png and back_key_home.png.
# Usage: back_key_and_clock.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"
. "$here/lib/level_routes.sh"

# with_pauses: copies a route's script from standard input, putting ten pauses into the runs
# along the ground (the waits after steering or a jump's release, cut in halves or thirds).
with_pauses() {
  awk -v shot="$work/back_key_pause.png" '
    function pause(   by_key) {
      n++
      by_key = n % 2 == 1
      print "log step: pause " n (by_key ? " by the back key" : " by the button")
      if (by_key) print "key Escape down\nkey Escape up"
      else print "click \"Pause Button\""
      print "wait_object \"Pause Resume\" 30"
      if (n == 1) print "wait 20\nscreenshot " shot "\nwait 69"
      else print "wait 90"
      if (by_key) print "key Escape down\nkey Escape up"
      else print "click \"Pause Resume\""
    }
    /^wait [0-9]+$/ && (previous ~ /^axis Horizontal 1$/ || previous ~ /^release /) && n < 10 {
      frames = $2
      parts = frames >= 150 ? 3 : 2
      for (i = 1; i < parts && n < 10; i++) {
        print "wait " int(frames / parts)
        frames -= int(frames / parts)
        pause()
      }
      print "wait " frames
      previous = $0
      next
    }
    { print; previous = $0 }
    END { if (n != 10) { print "with_pauses: only " n " pauses" > "/dev/stderr"; exit 1 } }'
}

# play NAME PAUSES: wins Brazil_Pre_01 in a fresh data folder, with ten pauses when PAUSES is
# 1, and prints the best time of the level's record.
play() {
  local name="$1" pauses="$2" data="$work/data_$1" route
  mkdir -p "$data"
  route="$(route_to_script <<<"$route1" | grep -v '^screenshot')" || fail "$name: bad route"
  if [ "$pauses" = 1 ]; then
    route="$(with_pauses <<<"$route")" || fail "$name: could not place the pauses"
  fi
  {
    echo "wait_scene Brazil_Pre_01 300"
    echo "wait_object Dog 30"
    echo "wait 5"
    echo "$route"
    echo "wait_object \"Next Button\" 90"
    echo "quit"
  } >"$work/$name.txt"
  run_game --ends-in Brazil_Pre_01 --clean-log "$name" --data-dir "$data" --scene Brazil_Pre_01 \
    --script "$work/$name.txt"
  grep -qF "[LevelController] Stars in total: 3" "$work/$name.log" ||
    fail "$name: the level was not won with three stars"
  local record
  record="$(grep -o '{"idLevel":0,[^}]*}' "$data/1_0_v6_sections.json")" ||
    fail "$name: no record of level 0"
  sed -n 's/.*"bestTime":\([0-9]*\),.*/\1/p' <<<"$record"
}

plain="$(play plain 0)"
paused="$(play paused 1)"
[ -n "$plain" ] && [ -n "$paused" ] || fail "no best time (plain '$plain', paused '$paused')"
[ "$(grep -c '^\[info\] step: pause' "$work/paused.log")" = 10 ] || fail "not ten pauses"
diff=$((paused - plain))
[ "${diff#-}" -le 1 ] ||
  fail "ten pauses moved the best time from $plain s to $paused s: the clock lost time around them"
echo "best time $plain s without pauses, $paused s with ten"

# The home: the key asks first; a second press cancels; confirmed, the game quits.
mkdir -p "$work/home"
printf '{"tutorialComplete": 1}\n' >"$work/home/prefs.json"
cat >"$work/home.txt" <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
click "Tap To Play Button"
wait 20
# The day's first visit opened the daily prize: the key closes it first.
wait_object "Daily Prize Panel" 30
key Escape down
key Escape up
wait 30
log step: daily prize closed
key Escape down
key Escape up
wait_object "Confirm Panel" 30
wait 15
screenshot $work/back_key_home.png
key Escape down
key Escape up
wait 30
log step: cancelled
key Escape down
key Escape up
wait_object "Confirm Button" 30
wait 15
click "Confirm Button"
wait 60
log step: still open after the confirmation
quit
SCRIPT
run_game --ends-in country home --data-dir "$work/home" --script "$work/home.txt"
grep -Fqx '[info] step: cancelled' "$work/home.log" || fail "the home run ended before the cancel"
grep -Fq 'step: still open after the confirmation' "$work/home.log" &&
  fail "the confirmed close did not quit the game"
# The game quit during the wait after the confirmation, and that is the only thing logged.
grep -E '^\[(warning|error)\]' "$work/home.log" >"$work/home.problems"
grep -Fxq "[warning] script $work/home.txt:25: the run ended before the script got past this line" \
  "$work/home.problems" && [ "$(wc -l <"$work/home.problems")" = 1 ] ||
  fail "home: $(cat "$work/home.problems")"

for shot in back_key_pause back_key_home; do keep_screenshot "$work/$shot.png" "$shot"; done
echo ok
