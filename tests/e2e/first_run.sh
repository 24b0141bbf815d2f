#!/usr/bin/env bash
# The first run of the game, as a new player meets it, headless on an empty data folder: the
# start scene, the tutorial from the story panel to the automatic run out, the Brazilian home
# in its pre-game state (tap to play), the first level's card, the level won with three stars,
# the victory screen's "next" back to the home, where the second level's card is now open (it
# starts its level). The save files and preferences are checked at the end. A second run on the
# same folder opens the home directly: the tutorial is done.
# Usage: first_run.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"
. "$here/lib/level_routes.sh"
. "$here/lib/tutorial_play.sh"

{
  echo "wait_scene Start"
  echo "log first run: start"
  tutorial_script
  echo "log first run: home"
  echo 'wait_object "Tap To Play Button" 120'
  echo "wait 20"
  echo 'click "Tap To Play Button"'
  echo "wait 30"
  echo 'click "Level Card 1"'
  echo "wait_scene Brazil_Pre_01 300"
  echo "log first run: level 1"
  echo "wait_object Dog 30"
  echo "wait 5"
  route_to_script <<<"$route1" | grep -v '^screenshot'
  echo 'wait_object "Next Button" 90'
  echo "axis Horizontal 0"
  echo "wait 30"
  echo 'click "Next Button"'
  echo "wait_scene country 300"
  echo "log first run: back home"
  echo "wait 30"
  echo "quit"
} >"$work/first.txt"
run_game --ends-in country --clean-log first --data-dir "$work/data" --script "$work/first.txt"
for line in "first run: start" "tutorial: automatic run" "first run: home" \
  "first run: level 1" "[LevelController] Stars in total: 3" "first run: back home"; do
  grep -Fqx "[info] $line" "$work/first.log" || fail "first: the run did not reach '$line'"
done
# Scenes in order: the tutorial, the home, the level, the home again.
grep -E "^\[info\] Loading scene '[^']+'$" "$work/first.log" |
  sed "s/^\[info\] Loading scene //" | tr '\n' ' ' >"$work/scenes.txt"
[ "$(cat "$work/scenes.txt")" = "'Start' 'Tutorial' 'country' 'Brazil_Pre_01' 'country' " ] ||
  fail "first: scenes loaded: $(cat "$work/scenes.txt")"

python3 - "$work/data" <<'PY' || fail "first: the save files and preferences"
import json, os, sys
data = sys.argv[1]
def load(name):
    with open(os.path.join(data, name)) as f:
        return json.load(f)
prefs = load("prefs.json")
for key, value in {"tutorialComplete": 1, "takeHeart": 0}.items():
    if prefs.get(key) != value:
        sys.exit(f'prefs "{key}" is {prefs.get(key)!r}, expected {value}')
user = load("v6_user.json")
if user.get("countryIndex") != 1:
    sys.exit(f"the player is in country {user.get('countryIndex')}, expected Brazil (1)")
levels = {}
def walk(node):  # every level record of the section file, wherever the storage keeps it
    if isinstance(node, dict):
        if "idLevel" in node and "stars" in node:
            levels[node["idLevel"]] = node
        for v in node.values():
            walk(v)
    elif isinstance(node, list):
        for v in node:
            walk(v)
walk(load("1_0_v6_sections.json"))
first = levels.get(0)
if not first or first["stars"] != [1, 1, 1] or first["bestProgress"] != 100 or not first["finished"]:
    sys.exit(f"level 1's record: {first}")
second = levels.get(1)
if not second or not second["available"]:
    sys.exit(f"level 2 is not open: {second}")
coll = load("v6_collectables.json")
if coll.get("star") != 3 or coll.get("airBalloons") != 3 or coll.get("bones", 0) < 100:
    sys.exit(f"collectables: {coll}")
PY

# Second run on the same folder: straight to the home, where level 2's card starts level 2.
cat >"$work/second.txt" <<'SCRIPT'
wait_scene country 300
wait_object "Tap To Play Button" 120
wait 20
click "Tap To Play Button"
wait 30
click "Level Card 2"
wait_scene Brazil_Pre_02 300
log second run: level 2 opened
quit
SCRIPT
run_game --clean-log second --data-dir "$work/data" --script "$work/second.txt"
grep -Fq "[info] Loading scene 'Tutorial'" "$work/second.log" && fail "second: the tutorial again"
grep -Fqx "[info] second run: level 2 opened" "$work/second.log" || fail "second: level 2 did not open"
echo ok
