#!/usr/bin/env bash
# Travelling between the countries, their looks, Mexico's blocked cards and a country opened by
# winning, in headless runs over an assets folder of this run. Where Chile's or Mexico's level
# scenes are not there yet, copies of Brazil's first level stand in for them (the world table
# names the scenes, so the copies are those countries' levels and are drawn in their looks);
# Mexico's last level is always a copy with the finish line moved next to the dog's start.
# Run 1, a player past the tutorial in Brazil: Brazil's first level is entered and left (plain
# look); the world map opens, turns back to the locked Chile and its name travels there
# (opening it); Chile's first level is played in Chile's look and left; the map turns on to the
# locked Mexico, its name travels there, and Mexico's first level is played in its look and left.
# Run 2, Mexico with its first level won and 5 experience: the second card is blocked; its tap
# shows the alert with the 20 experience needed, loads nothing and spends no energy.
# Run 3, the same save with 20 experience: the card is open and its level loads.
# Run 4, Mexico's first three levels won, Chile closed: winning Mexico's last level opens Chile
# (countries file, Chile's section file, the notice "unlockChile"); the home announces it once
# and the world map shows the badge and clears the notice.
# Usage: countries.sh PATH_TO_ZOBLE_GIXO [SCREENSHOT_FOLDER]
set -u
exe="$1"
copy="${2:-}"
. "$(dirname "$0")/lib/common.sh"
source_assets="$(cd "$(dirname "$0")/../../assets" && pwd)"

assets="$work/assets"
cp -r "$source_assets" "$assets"
stand_in() {  # SCENE: a copy of Brazil's first level where the scene does not exist yet
  [ -f "$assets/scenes/$1.json" ] || cp "$source_assets/scenes/Brazil_Pre_01.json" "$assets/scenes/$1.json"
}
for scene in HillPath01A GravePath01-1 GravePath02-1; do stand_in "$scene"; done
# Mexico's last level, won in a few steps with one star: the four letters lie on the first
# units of the way and the finish line stands 6 units from the dog.
python3 - "$source_assets/scenes/Brazil_Pre_01.json" "$assets/scenes/GravePath03B.json" <<'PY' ||
import re, sys
text = open(sys.argv[1]).read()
moves = {"Finish line": 6, "Letter G": 1.5, "Letter I": 2.5, "Letter X": 3.5, "Letter O": 4.5}
for name, x in moves.items():
    text, n = re.subn(r'("name": "%s",[^\n]*?"position": \{"x": )[0-9.]+, "y": [0-9.]+' % name,
                      r'\g<1>%s, "y": %s' % (x, 0 if name == "Finish line" else 0.7), text)
    if n != 1:
        sys.exit("no %s" % name)
open(sys.argv[2], "w").write(text)
PY
  fail "could not make the short last level"

compact() {  # FILE -> its text without spaces and line breaks
  tr -d ' \n' <"$1"
}
record() {  # INDEX FINISHED STARS: one level record of a section file
  printf '{"idLevel":%s,"available":true,"bestResult_at":"","firstPlayed_at":"","lastPlayed_at":"","bestTimeFinished_at":"","mode":"","countStarted":0,"countFinished":0,"countFailed":1,"bestTime":40,"stars":%s,"finished":%s,"bestProgress":100,"eventsTriggered":[]}' "$1" "$3" "$2"
}
collectables() {  # EXPERIENCE
  printf '{"star":3,"stamina":100,"bones":10,"coins":11,"paw":5,"airBalloons":0,"velocity":0,"invincibility":0,"magnet":5,"experience":%s,"bestScore":0,"bestPosition":{"x":0.0,"y":0.0,"z":0.0},"level":0}' "$1"
}
in_mexico() {  # FOLDER LEVEL_RECORDS CHILE_OPEN: a player in Mexico with those levels
  mkdir -p "$1"
  printf '{"tutorialComplete": 1}\n' >"$1/prefs.json"
  printf '{"countryIndex":2,"homeIndex":0,"name":""}' >"$1/v6_user.json"
  printf '{"countries":[{"idCountry":0,"available":%s,"homesAvailables":[0]},{"idCountry":1,"available":true,"homesAvailables":[0]},{"idCountry":2,"available":true,"homesAvailables":[0]}]}' \
    "$3" >"$1/v6_countries.json"
  printf '{"homes":[{"idCountry":1,"idHome":0,"available":true,"sectionsAvailables":[0]},{"idCountry":2,"idHome":0,"available":true,"sectionsAvailables":[0]}]}' \
    >"$1/v6_homes.json"
  printf '{"sections":[{"idCountry":2,"idHome":0,"idSection":0,"availabe":true,"levels":[%s]}]}' \
    "$2" >"$1/2_0_v6_sections.json"
}
play() {  # SCENE SHOT [FRAMES]: enter a level from its card, run FRAMES (90), take SHOT, leave by the pause menu
  cat <<SCRIPT
wait_scene $1 300
wait_object Dog 30
log step: in $1
axis Horizontal 1
wait ${3:-90}
axis Horizontal 0
screenshot $work/$2.png
click "Pause Button"
wait_object "Pause Quit Level" 30
wait 20
click "Pause Quit Level"
wait_object "Confirm Button" 30
wait 10
click "Confirm Button"
wait_scene country 300
wait 30
SCRIPT
}

# Run 1: Brazil, Chile and Mexico through the world map.
mkdir -p "$work/travel"
printf '{"tutorialComplete": 1}\n' >"$work/travel/prefs.json"
cat >"$work/travel.txt" <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
wait 20
click "Tap To Play Button"
wait 20
log step: Brazil
click "Level Card 1"
$(play Brazil_Pre_01 brazil_level)
click "World Map Button"
wait_scene WorldMap 300
wait_object "Country Name Available" 60
wait 20
click "Previous Country Button"
wait 60
log step: to Chile
click "Country Name Button"
wait_scene country 300
wait 40
screenshot $work/chile_home.png
click "Level Card 1"
$(play HillPath01A chile_level 125)
click "World Map Button"
wait_scene WorldMap 300
wait_object "Country Name Available" 60
wait 20
click "Next Country Button"
wait 30
click "Next Country Button"
wait 60
log step: to Mexico
click "Country Name Button"
wait_scene country 300
wait 40
screenshot $work/mexico_home.png
click "Level Card 1"
$(play GravePath01-1 mexico_level)
quit
SCRIPT
run_game --ends-in country --clean-log travel --assets "$assets" --data-dir "$work/travel" \
  --script "$work/travel.txt"
log="$work/travel.log"
grep -E "^\[info\] (Loading scene '[^']+'|\[CountryLookDressing\] .*)$" "$log" |
  sed 's/^\[info\] //' >"$work/travel.scenes"
diff -u - "$work/travel.scenes" >"$work/travel.diff" <<'SCENES' || fail "travel: $(cat "$work/travel.diff")"
Loading scene 'Start'
Loading scene 'country'
Loading scene 'Brazil_Pre_01'
Loading scene 'country'
Loading scene 'WorldMap'
Loading scene 'country'
Loading scene 'HillPath01A'
[CountryLookDressing] The level is dressed in the look 'Chile hills'
Loading scene 'country'
Loading scene 'WorldMap'
Loading scene 'country'
Loading scene 'GravePath01-1'
[CountryLookDressing] The level is dressed in the look 'Mexico graveyard at dusk'
Loading scene 'country'
SCENES
countries="$(compact "$work/travel/v6_countries.json")"
case "$countries" in *'{"idCountry":0,"available":true'*'{"idCountry":2,"available":true'*) ;;
  *) fail "travel: countries $countries" ;; esac
user="$(compact "$work/travel/v6_user.json")"
case "$user" in *'"countryIndex":2'*) ;; *) fail "travel: user record is $user" ;; esac
for f in 0_0_v6_sections.json 2_0_v6_sections.json; do
  [ -f "$work/travel/$f" ] || fail "travel: $f is missing"
done

# Run 2: the second Mexican card is blocked at 5 experience.
blocked_script() {  # [PRIZE]: PRIZE closes the daily prize the first visit of the day shows
  local close='log step: no prize today'
  [ -n "${1:-}" ] && close='click "Daily Prize Close"'
  cat <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
wait 20
click "Tap To Play Button"
wait 20
$close
wait 30
log step: second card
click "Level Card 2"
SCRIPT
}
in_mexico "$work/blocked" "$(record 0 true '[1,1,0]')" true
collectables 5 >"$work/blocked/v6_collectables.json"
{
  blocked_script prize
  echo 'wait_object "Alert Panel" 30'
  echo 'wait 15'
  echo "screenshot $work/mexico_blocked.png"
  echo 'click "Alert Accept Button"'
  echo 'wait 30'
  echo 'quit'
} >"$work/blocked.txt"
run_game --ends-in country --clean-log blocked --assets "$assets" --data-dir "$work/blocked" \
  --script "$work/blocked.txt"
grep -q "Loading scene 'GravePath02-1'" "$work/blocked.log" && fail "blocked: the level loaded"
grep -q '"paw":5' "$work/blocked/v6_collectables.json" || fail "blocked: energy was spent"
grep -Eq '"takeHeart": *1' "$work/blocked/prefs.json" && fail "blocked: an energy is owed"


# Run 3: the same card open with 20 experience.
collectables 20 >"$work/blocked/v6_collectables.json"
{
  blocked_script
  echo 'wait_scene GravePath02-1 300'
  echo 'wait 10'
  echo 'quit'
} >"$work/open.txt"
run_game --ends-in GravePath02-1 --clean-log open --assets "$assets" --data-dir "$work/blocked" \
  --script "$work/open.txt"
grep -Eq '"takeHeart": *1' "$work/blocked/prefs.json" || grep -q '"paw":4' "$work/blocked/v6_collectables.json" ||
  fail "open: the level was entered without its energy: $(cat "$work/blocked/v6_collectables.json")"

# Run 4: winning Mexico's last level opens Chile.
in_mexico "$work/win" "$(record 0 true '[1,1,1]'),$(record 1 true '[1,1,1]'),$(record 2 true '[1,1,1]'),$(record 3 false '[0,0,0]')" false
collectables 40 >"$work/win/v6_collectables.json"
cat >"$work/win.txt" <<SCRIPT
wait_scene country
wait_object "Tap To Play" 60
wait 20
click "Tap To Play Button"
wait 20
click "Level Card 4"
wait_scene GravePath03B 300
wait_object Dog 30
axis Horizontal 1
wait_object "Next Button" 300
axis Horizontal 0
wait 30
click "Next Button"
wait_scene country 300
log step: home after the win
wait_object "Alert Panel" 60
wait 15
screenshot $work/new_country.png
click "Alert Accept Button"
wait 20
click "World Map Button"
wait_scene WorldMap 300
wait_object "New Country Badge" 60
log step: badge
wait 20
quit
SCRIPT
run_game --ends-in WorldMap --clean-log win --assets "$assets" --data-dir "$work/win" \
  --script "$work/win.txt"
countries="$(compact "$work/win/v6_countries.json")"
case "$countries" in *'{"idCountry":0,"available":true'*) ;; *) fail "win: Chile not opened: $countries" ;; esac
[ -f "$work/win/0_0_v6_sections.json" ] || fail "win: Chile's section file is missing"
grep -q '"finished":true,"bestProgress":[0-9]*,"eventsTriggered":\[\]}\]}' "$work/win/2_0_v6_sections.json" ||
  fail "win: Mexico's last level is not stored as won: $(cat "$work/win/2_0_v6_sections.json")"
prefs="$(compact "$work/win/prefs.json")"
case "$prefs" in *'"ShowedNewCountryunlockChile":"true"'*) ;; *) fail "win: the notice was not shown" ;; esac
case "$prefs" in *'"message":""'*) ;; *) fail "win: the map did not clear the notice" ;; esac
user="$(compact "$work/win/v6_user.json")"
case "$user" in *'"countryIndex":2'*) ;; *) fail "win: the player moved: $user" ;; esac
# Each star won is one experience: the stars grew from 3 and the experience from 40 alike.
python3 - "$work/win/v6_collectables.json" <<'PY' || fail "win: $(cat "$work/win/v6_collectables.json")"
import json, sys
c = json.load(open(sys.argv[1]))
won = c["star"] - 3
sys.exit(0 if won >= 1 and c["experience"] == 40 + won else 1)
PY

for shot in brazil_level chile_home chile_level mexico_home mexico_level mexico_blocked new_country; do
  expect_png "$work/$shot.png" "$shot"
done
if [ -n "$copy" ]; then
  cp "$work/chile_home.png" "$copy/home_chile.png"
  cp "$work/mexico_home.png" "$copy/home_mexico.png"
  cp "$work/chile_level.png" "$copy/level_chile.png"
  cp "$work/mexico_level.png" "$copy/level_mexico.png"
  cp "$work/mexico_blocked.png" "$copy/home_mexico_blocked.png"
  cp "$work/new_country.png" "$copy/new_country_notice.png"
fi
echo "countries: OK"
