#!/usr/bin/env bash
# Each Brazil level can be won with all three stars: a scripted headless run per level (started
# with --scene, so the level is the game manager's current level) runs the course, jumps the
# gaps, rides the platforms, barks at the enemies and digs up the treasure, and crosses the
# finish line with 100 bones or more, all three balloons and the letters G I X O. Each run must
# end without an error or a warning; the victory must be in the log and in the analytics, and
# the section file must hold the level's record: three star flags, bestProgress 100, a best
# time, the level finished and the three balloon keys remembered. The first level is then
# replayed from the victory screen and won again: the balloons stay taken (no key stored twice,
# no balloon or star counted twice) and the record keeps its three stars.
# The first level's run takes docs/screenshots/hud_in_play.png and victory_screen.png (kept with
# ZG_SCREENSHOTS, lib/common.sh).
# Usage: level_win.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"

. "$here/lib/level_routes.sh"

# run_level N ROUTE [SCENE]: wins level N of Brazil's section (its scene SCENE, Brazil_Pre_0N
# by default) in a fresh data folder and checks what it left.
run_level() {
  local n="$1" route="$2" scene="${3:-Brazil_Pre_0$1}" data="$work/data$1"
  local index=$(($1 - 1))
  mkdir -p "$data"
  {
    echo "wait_scene $scene 300"
    echo "wait_object Dog 30"
    echo "wait 5"
    route_to_script <<<"$route" || fail "$scene: bad route"
    echo "wait_object \"Next Button\" 90"
    echo "axis Horizontal 0"
    echo "wait 30"
    if [ "$n" = 1 ]; then
      # The first level is played twice: the victory screen's replay opens it again, with the
      # three balloons already taken (shown as their outlines, counted from the start).
      echo "screenshot $work/victory_screen.png"
      echo "click \"Replay Button\""
      echo "wait 90"
      echo "wait_object Dog 30"
      echo "wait 5"
      route_to_script <<<"$route" | grep -v '^screenshot' || fail "$scene: bad route"
      echo "wait_object \"Next Button\" 90"
      echo "wait 30"
    fi
    echo "quit"
  } >"$work/run$n.txt"

  run_game --ends-in "$scene" --clean-log "run$n" --data-dir "$data" --scene "$scene" \
    --script "$work/run$n.txt"
  grep -qF "[LevelController] Stars in total: 3" "$work/run$n.log" ||
    fail "$scene: the log does not show three stars won"

  # The analytics: the level won (twice for the first level), with its bones, balloons and
  # three stars each time.
  local won plays=1
  [ "$n" = 1 ] && plays=2
  [ "$(grep -c '"event":"level_complete"' "$data/analytics.jsonl")" = "$plays" ] ||
    fail "$scene: expected $plays level_complete events in $(cat "$data/analytics.jsonl")"
  won="$(grep '"event":"level_complete"' "$data/analytics.jsonl" | tail -1)"
  grep -qF "\"level_name\":\"$scene\"" <<<"$won" || fail "$scene: level_complete names another level: $won"
  grep -qF '"airBalloons":3' <<<"$won" || fail "$scene: not all balloons: $won"
  grep -qF '"stars":3' <<<"$won" || fail "$scene: not three stars: $won"
  local bones
  bones="$(sed -n 's/.*"bones":\([0-9]*\).*/\1/p' <<<"$won")"
  [ -n "$bones" ] && [ "$bones" -ge 100 ] || fail "$scene: $bones bones, the bone star needs 100"

  # The section file: the level's record.
  local sections="$data/1_0_v6_sections.json" record
  [ -f "$sections" ] || fail "$scene: no section file 1_0_v6_sections.json"
  record="$(grep -o "{\"idLevel\":$index,[^}]*}" "$sections")" ||
    fail "$scene: no record of level $index in $(cat "$sections")"
  for expected in '"stars":[1,1,1]' '"bestProgress":100' '"finished":true' \
    '"eventsTriggered":["airBalloon_1","airBalloon_2","airBalloon_3"]'; do
    grep -qF "$expected" <<<"$record" || fail "$scene: the record has no $expected: $record"
  done
  grep -Eq '"bestTime":[0-9]+,' <<<"$record" || fail "$scene: no best time in $record"
  # The player's store: three stars and three balloons in all, however often the level was won
  # (a replay finds the balloons taken and adds no star), and every play's bones.
  local collectables
  collectables="$(cat "$data/v6_collectables.json")"
  grep -qF '"star":3,' <<<"$collectables" || fail "$scene: the star total is not 3: $collectables"
  grep -qF '"airBalloons":3,' <<<"$collectables" ||
    fail "$scene: the balloon total is not 3: $collectables"
  echo "$scene: won with 3 stars, $bones bones, best time $(sed -n 's/.*"bestTime":\([0-9]*\).*/\1/p' <<<"$record") s"
}

run_level 1 "$route1"
run_level 2 "$route2"
run_level 3 "$route3"
# The forest (Brazil_01): rage birds.
run_level 4 "$route4" Brazil_01
# The river delta (Brazil_02): crates dropped from cranes.
run_level 5 "$route5" Brazil_02
# The beach (Brazil_03): a wasp that chases the dog.
run_level 6 "$route6" Brazil_03
# The waterfalls (Brazil_04): falling rocks.
run_level 7 "$route7" Brazil_04
# The hills (Brazil_05): rolling logs.
run_level 8 "$route8" Brazil_05
# The night (Brazil_06): bridges raised by sniffing.
run_level 9 "$route9" Brazil_06
# The last level (Brazil_07): everything once more.
run_level 10 "$route10" Brazil_07

# Chile's hill levels (country 0, section "hills") and Mexico's graveyard levels (country 2,
# section "Grave"): each won with three stars the same way, its record in the country's section
# file COUNTRY_0_v6_sections.json. The player's save makes that country the current one (as the
# world map leaves it), with all three countries listed, so that the level's record is its own.
# Chile's first level is opened from its card in Chile's home, as a player opens it; the others
# start with --scene (their cards open once the one before is won).
# run_country_level COUNTRY INDEX SCENE ROUTE
run_country_level() {
  local country="$1" index="$2" scene="$3" route="$4" data="$work/data_$3"
  local mexico=false
  [ "$country" = 2 ] && mexico=true
  mkdir -p "$data"
  printf '{"countryIndex":%s,"homeIndex":0,"name":"ZG"}' "$country" >"$data/v6_user.json"
  printf '{"countries":[{"idCountry":0,"available":true,"homesAvailables":[0]},{"idCountry":1,"available":true,"homesAvailables":[0]},{"idCountry":2,"available":%s,"homesAvailables":[%s]}]}' \
    "$mexico" "$([ "$mexico" = true ] && echo 0)" >"$data/v6_countries.json"
  local start=(--scene "$scene") from_card=false
  if [ "$country" = 0 ] && [ "$index" = 0 ]; then
    start=()
    from_card=true
    printf '{\n  "tutorialComplete": 1\n}\n' >"$data/prefs.json"
  fi
  {
    if [ "$from_card" = true ]; then
      echo "wait_scene country 600"
      echo "wait_object \"Tap To Play\" 120"
      echo "click \"Tap To Play Button\""
      echo "wait 30"
      echo "click \"Level Card 1\""
    fi
    echo "wait_scene $scene 600"
    echo "wait_object Dog 30"
    echo "wait 5"
    route_to_script <<<"$route" || fail "$scene: bad route"
    echo "wait_object \"Next Button\" 90"
    echo "axis Horizontal 0"
    echo "wait 30"
    echo "quit"
  } >"$work/run_$scene.txt"
  run_game --ends-in "$scene" --clean-log "run_$scene" --data-dir "$data" "${start[@]}" \
    --script "$work/run_$scene.txt"
  grep -qF "[LevelController] Stars in total: 3" "$work/run_$scene.log" ||
    fail "$scene: the log does not show three stars won"
  local won bones record collectables sections="$data/${country}_0_v6_sections.json"
  [ "$(grep -c '"event":"level_complete"' "$data/analytics.jsonl")" = 1 ] ||
    fail "$scene: expected one level_complete event in $(cat "$data/analytics.jsonl")"
  won="$(grep '"event":"level_complete"' "$data/analytics.jsonl")"
  for expected in "\"level_name\":\"$scene\"" '"airBalloons":3' '"stars":3'; do
    grep -qF "$expected" <<<"$won" || fail "$scene: level_complete has no $expected: $won"
  done
  bones="$(sed -n 's/.*"bones":\([0-9]*\).*/\1/p' <<<"$won")"
  [ -n "$bones" ] && [ "$bones" -ge 100 ] || fail "$scene: $bones bones, the bone star needs 100"
  [ -f "$sections" ] || fail "$scene: no section file $(basename "$sections")"
  record="$(grep -o "{\"idLevel\":$index,[^}]*}" "$sections")" ||
    fail "$scene: no record of level $index in $(cat "$sections")"
  for expected in '"stars":[1,1,1]' '"bestProgress":100' '"finished":true' \
    '"eventsTriggered":["airBalloon_1","airBalloon_2","airBalloon_3"]'; do
    grep -qF "$expected" <<<"$record" || fail "$scene: the record has no $expected: $record"
  done
  grep -Eq '"bestTime":[0-9]+,' <<<"$record" || fail "$scene: no best time in $record"
  collectables="$(cat "$data/v6_collectables.json")"
  for expected in '"star":3,' '"airBalloons":3,'; do
    grep -qF "$expected" <<<"$collectables" || fail "$scene: the store has no $expected: $collectables"
  done
  echo "$scene: won with 3 stars, $bones bones, best time $(sed -n 's/.*"bestTime":\([0-9]*\).*/\1/p' <<<"$record") s"
}
run_country_level 0 0 HillPath01A "$route_hill1"
run_country_level 0 1 HillPath02A "$route_hill2"
run_country_level 0 2 HillPath03A "$route_hill3"
run_country_level 0 3 HillPath03B "$route_hill4"
# Next after the last level of the journey's last country (Chile's HillPath03B; Brazil's and
# Mexico's last levels open the next country instead) thanks the player (an alert to answer
# before the home opens) on the first time only: two more wins in the same data folder, the
# alert after the first.
for notice in 1 0; do
  {
    echo "wait_scene HillPath03B 300"
    echo "wait_object Dog 30"
    echo "wait 5"
    route_to_script <<<"$route_hill4"
    echo "wait_object \"Next Button\" 90"
    echo "axis Horizontal 0"
    echo "wait 30"
    echo "click \"Next Button\""
    if [ "$notice" = 1 ]; then
      echo "wait_object \"Alert Panel\" 30"
      echo "wait 10"
      echo "click \"Alert Accept Button\""
    fi
    echo "wait_scene country 300"
    echo "quit"
  } >"$work/notice$notice.txt"
  run_game --ends-in country --clean-log "notice$notice" --data-dir "$work/data_HillPath03B" \
    --scene HillPath03B --script "$work/notice$notice.txt"
  grep -Eq '"lastGame_10": *1' "$work/data_HillPath03B/prefs.json" ||
    fail "HillPath03B: the closing notice is not marked as seen in $(cat "$work/data_HillPath03B/prefs.json")"
done
# Mexico, level 1 (GravePath01-1): falling stones.
run_country_level 2 0 GravePath01-1 "$route_grave1"
# Mexico, level 2 (GravePath02-1): rolling logs.
run_country_level 2 1 GravePath02-1 "$route_grave2"
# Mexico, level 3 (GravePath03A): the canal crossed on sniffed bridges.
run_country_level 2 2 GravePath03A "$route_grave3"
# Mexico, level 4 (GravePath03B): everything once more.
run_country_level 2 3 GravePath03B "$route_grave4"

for shot in hud_in_play victory_screen; do keep_screenshot "$work/$shot.png" "$shot"; done
echo ok
