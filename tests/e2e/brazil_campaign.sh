#!/usr/bin/env bash
# Brazil from its first level to its last, as a player plays it: headless runs over one data
# folder, each through the home: tap the level's card, win the level with its route of
# lib/level_routes.sh, "next" back to the home. The first win of the last level opens Mexico:
# the home it returns to announces the new country (an alert to answer), and a replay of the
# level does not announce it again.
#
# Levels 5 to 10 also need experience, which a player earns in the camp's runner, not in the
# story levels (assets/tables/experience.json: 10,000 for level 5, then 25,000, 45,000, 70,000,
# 100,000 and 120,000). The script writes it into the save file (v6_collectables.json,
# "experience") between runs, before each of those levels, exactly the amount that level
# needs. Before that, at the end of the run that won the level before it, the home must refuse
# its card (the alert with the experience it needs, and no level loaded): level 5's with no
# experience at all, each later one with the experience of the level before.
# Usage: brazil_campaign.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"
. "$here/lib/level_routes.sh"

data="$work/data"
mkdir -p "$data"
printf '{"tutorialComplete": 1}\n' >"$data/prefs.json"
scenes=(Brazil_Pre_01 Brazil_Pre_02 Brazil_Pre_03 Brazil_01 Brazil_02 Brazil_03 Brazil_04 Brazil_05
  Brazil_06 Brazil_07)
experience=(0 0 0 0 10000 25000 45000 70000 100000 120000)

# The home as a run finds it: past "tap to play".
open_home() {
  echo "wait_scene country 300"
  echo 'wait_object "Tap To Play Button" 120'
  echo "wait 20"
  echo 'click "Tap To Play Button"'
  echo "wait 30"
}

# play N: tap card N, win level N, "next" (the home, or the alert before it, comes after).
play() {
  local n="$1" route="route$1"
  echo "log step: card $n"
  echo "click \"Level Card $n\""
  echo "wait_scene ${scenes[$((n - 1))]} 300"
  echo "wait_object Dog 30"
  echo "wait 5"
  route_to_script <<<"${!route}" | grep -v '^screenshot'
  echo 'wait_object "Next Button" 90'
  echo "axis Horizontal 0"
  echo "wait 30"
  echo "log step: won $n"
  echo 'click "Next Button"'
}

# refuse N: tap card N, which the player has not the experience for: the alert, answered.
refuse() {
  echo "log step: refused $1"
  echo "click \"Level Card $1\""
  echo 'wait_object "Alert Panel" 30'
  echo "wait 10"
  echo 'click "Alert Accept Button"'
  echo "wait 15"
}

set_experience() {
  python3 - "$data/v6_collectables.json" "$1" <<'PY' || fail "could not set the experience to $1"
import json, sys
with open(sys.argv[1]) as f:
    counters = json.load(f)
counters["experience"] = int(sys.argv[2])
with open(sys.argv[1], "w") as f:
    json.dump(counters, f)
PY
}

# Levels 1 to 4 in one run; then level 5's card is refused.
{
  open_home
  for n in 1 2 3 4; do
    play "$n"
    echo "wait_scene country 300"
    echo "wait 30"
  done
  refuse 5
  echo "quit"
} >"$work/run1.txt"
run_game --ends-in country --clean-log run1 --data-dir "$data" --script "$work/run1.txt"

# Levels 5 to 10, one run each after setting the experience the level needs.
for n in 5 6 7 8 9 10; do
  set_experience "${experience[$((n - 1))]}"
  {
    open_home
    play "$n"
    echo "wait_scene country 300"
    if [ "$n" = 10 ]; then
      echo 'wait_object "Alert Panel" 60'
      echo "log step: new country notice"
      echo "wait 10"
      echo 'click "Alert Accept Button"'
    fi
    echo "wait 30"
    [ "$n" -lt 10 ] && refuse $((n + 1))
    echo "quit"
  } >"$work/run$n.txt"
  run_game --ends-in country --clean-log "run$n" --data-dir "$data" --script "$work/run$n.txt"
done

# A replay of the last level: won again, and "next" opens the home with no alert before it.
{
  open_home
  play 10
  echo "wait_scene country 300"
  echo "log step: home after the replay"
  echo "wait 30"
  echo "quit"
} >"$work/replay.txt"
run_game --ends-in country --clean-log replay --data-dir "$data" --script "$work/replay.txt"

# Each run did what it says, in order: the refused cards loaded no level, and the home came
# after each win.
expected_steps() {
  case "$1" in
    run1) printf '%s\n' "step: card 1" "step: won 1" "step: card 2" "step: won 2" "step: card 3" \
      "step: won 3" "step: card 4" "step: won 4" "step: refused 5" ;;
    run10) printf '%s\n' "step: card 10" "step: won 10" "step: new country notice" ;;
    replay) printf '%s\n' "step: card 10" "step: won 10" "step: home after the replay" ;;
    run*) local n="${1#run}"
      printf '%s\n' "step: card $n" "step: won $n" "step: refused $((n + 1))" ;;
  esac
}
for run in run1 run5 run6 run7 run8 run9 run10 replay; do
  grep -E '^\[info\] step: ' "$work/$run.log" | sed 's/^\[info\] //' >"$work/$run.steps"
  expected_steps "$run" | diff -u - "$work/$run.steps" >"$work/$run.diff" ||
    fail "$run: $(cat "$work/$run.diff")"
  # Scenes loaded: the start, the home, then the level and the home for each win.
  grep -E "^\[info\] Loading scene '[^']+'$" "$work/$run.log" | sed "s/^\[info\] Loading scene //" |
    tr '\n' ' ' >"$work/$run.scenes"
done
[ "$(cat "$work/run1.scenes")" = "'Start' 'country' 'Brazil_Pre_01' 'country' 'Brazil_Pre_02' 'country' 'Brazil_Pre_03' 'country' 'Brazil_01' 'country' " ] ||
  fail "run1: scenes loaded: $(cat "$work/run1.scenes")"
for n in 5 6 7 8 9 10; do
  [ "$(cat "$work/run$n.scenes")" = "'Start' 'country' '${scenes[$((n - 1))]}' 'country' " ] ||
    fail "run$n: scenes loaded: $(cat "$work/run$n.scenes")"
done
[ "$(cat "$work/replay.scenes")" = "'Start' 'country' 'Brazil_07' 'country' " ] ||
  fail "replay: scenes loaded: $(cat "$work/replay.scenes")"
grep -Eq '"ShowedNewCountryunlockMexico": *"true"' "$data/prefs.json" ||
  fail "the new-country notice is not marked as seen in $(cat "$data/prefs.json")"
grep -Eq '"lastGame_10": *1' "$data/prefs.json" &&
  fail "Brazil's last level thanked the player for playing, though it opened Mexico"

# The section file: all ten levels won with three stars; the analytics: eleven wins in order.
python3 - "$data" <<'PY' || fail "the records after the campaign"
import json, os, re, sys
data = sys.argv[1]
levels = {}
def walk(node):
    if isinstance(node, dict):
        if "idLevel" in node and "stars" in node:
            levels[node["idLevel"]] = node
        for v in node.values():
            walk(v)
    elif isinstance(node, list):
        for v in node:
            walk(v)
with open(os.path.join(data, "1_0_v6_sections.json")) as f:
    walk(json.load(f))
for i in range(10):
    record = levels.get(i)
    if not record or record["stars"] != [1, 1, 1] or record["bestProgress"] != 100 \
            or not record["finished"]:
        sys.exit(f"level {i + 1}'s record: {record}")
names = []
with open(os.path.join(data, "analytics.jsonl")) as f:
    for line in f:
        if '"event":"level_complete"' in line:
            names.append(re.search(r'"level_name":"([^"]*)"', line).group(1))
expected = ["Brazil_Pre_01", "Brazil_Pre_02", "Brazil_Pre_03"] + \
    [f"Brazil_0{i}" for i in range(1, 8)] + ["Brazil_07"]
if names != expected:
    sys.exit(f"levels won, in order: {names}")
PY
echo ok
