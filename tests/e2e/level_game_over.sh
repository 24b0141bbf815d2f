#!/usr/bin/env bash
# Losing a level: a scripted headless run of Brazil_Pre_03 (started with --scene) in a data
# folder whose collectables hold 50 gems. The dog barks the first snapping plant asleep, then
# runs into the spike pit behind it until its three hearts are gone; on the game-over panel it
# continues for gems (10), loses its hearts again, and on the second panel (40 gems, which it
# has) gives up and confirms. The run must end in the home scene with one energy unit spent
# (5 to 4, "takeHeart" 0), the gems of one continue spent (50 + the 2 picked up - 10 = 42), and
# a level_fail event with two deaths in the analytics. Takes the picture docs/screenshots/game_over_panel.png (kept with ZG_SCREENSHOTS, lib/common.sh).
# Usage: level_game_over.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"

data="$work/data"
mkdir -p "$data"
cat >"$data/v6_collectables.json" <<'JSON'
{"star":0,"stamina":100,"bones":10,"coins":50,"paw":5,"airBalloons":0,"velocity":0,"invincibility":0,"magnet":5,"experience":0,"bestScore":0,"bestPosition":{"x":0.0,"y":0.0,"z":0.0},"level":0}
JSON

# Three falls into the pit take the three hearts well within the run's 300 frames; the game over
# then pauses the play, so the rest of the wait changes nothing.
{
  lose_hearts_in_level3
  cat <<SCRIPT
log step: first game over
click "Add Energy Button"
wait 30
log step: continued
wait 300
log step: second game over
screenshot $work/game_over_panel.png
click "Close Game Over Button"
wait 20
log step: confirm
click "Confirm Button"
wait_scene country 300
wait 10
quit
SCRIPT
} >"$work/run.txt"

# Giving up leads home.
run_game --ends-in country --clean-log run --data-dir "$data" --scene Brazil_Pre_03 \
  --script "$work/run.txt"

collectables="$(cat "$data/v6_collectables.json")"
grep -qF '"paw":4,' <<<"$collectables" || fail "energy: expected 4 after giving up, $collectables"
grep -qF '"coins":42,' <<<"$collectables" || fail "gems: expected 42 after one continue, $collectables"
grep -Eq '"takeHeart": *0' "$data/prefs.json" || fail "\"takeHeart\" is not 0 after giving up"

lost="$(grep '"event":"level_fail"' "$data/analytics.jsonl")" || fail "no level_fail event in the analytics"
grep -qF '"level_name":"Brazil_Pre_03"' <<<"$lost" || fail "level_fail names another level: $lost"
grep -qF '"deaths":2' <<<"$lost" || fail "expected two game overs: $lost"
! grep -q '"event":"level_complete"' "$data/analytics.jsonl" || fail "a lost level was reported won"

keep_screenshot "$work/game_over_panel.png" game_over_panel
echo ok
