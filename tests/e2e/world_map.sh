#!/usr/bin/env bash
# The world map in headless runs of --scene WorldMap (the map then starts on country 0, Chile).
# First run, on a fresh data folder with a pending notice for Mexico: the new-country alert shows
# and is answered; the arrows turn through Brazil to Mexico and back past the wrap; the card of
# the locked Mexico does nothing; Brazil's card travels to Brazil's home.
# Second run: the Horizontal axis (arrow keys, pad) turns to the locked Mexico, where Action
# (Return, the card) does nothing; the name in the band travels there, opening Mexico in the
# saved countries, moving the user record to country 2 and writing Mexico's section file.
# Third run: Mexico is open now, and Action travels there. Every run must end in the home scene
# "country" without unexpected errors.
# Usage: world_map.sh PATH_TO_ZOBLE_GIXO [SCREENSHOT_COPY.png]
set -u
exe="$1"
copy="${2:-}"
. "$(dirname "$0")/lib/common.sh"

run() {  # NAME: runs $work/NAME.txt on $work/data
  run_game --ends-in country --clean-log "$1" --data-dir "$work/data" --scene WorldMap \
    --script "$work/$1.txt"
}

compact() {  # FILE -> its text without spaces and line breaks
  tr -d ' \n' <"$1"
}

mkdir -p "$work/data"
printf '{\n  "message": "unlockMexico"\n}\n' >"$work/data/prefs.json"

cat >"$work/first.txt" <<SCRIPT
wait_scene WorldMap
wait_object "Alert Accept Button" 60
wait 15
click "Alert Accept Button"
wait 20
wait_object "Country Name Locked"
log step: next to Brazil
click "Next Country Button"
wait 90
screenshot $work/world_map.png
log step: next to Mexico
click "Next Country Button"
wait 30
click "Country Card Blocked"
wait 5
log step: next past the last, previous past the first
click "Next Country Button"
wait 5
click "Previous Country Button"
wait 5
click "Previous Country Button"
wait 60
log step: travel to Brazil
click "Country Card Play"
wait_scene country 300
wait 20
quit
SCRIPT
run first
log="$work/first.log"
grep -q '^\[debug\] added event click$' "$log" || fail "first: the card's handler was not added"
[ "$(grep -c '^\[debug\] clicked2$' "$log")" = 1 ] || fail "first: expected one card travel"
prefs="$(compact "$work/data/prefs.json")"
case "$prefs" in *'"ShowedNewCountryunlockMexico":"true"'*) ;; *) fail "first: alert not marked as shown" ;; esac
case "$prefs" in *'"message":""'*) ;; *) fail "first: the message was not cleared" ;; esac
user="$(compact "$work/data/v6_user.json")"
case "$user" in *'"countryIndex":1'*) ;; *) fail "first: user record is $user" ;; esac
countries="$(compact "$work/data/v6_countries.json")"
case "$countries" in *'{"idCountry":2,"available":false'*) ;; *) fail "first: Mexico opened: $countries" ;; esac
[ -n "$copy" ] && cp "$work/world_map.png" "$copy"

left_to_mexico='log step: left to Mexico
axis Horizontal -1
wait 2
axis Horizontal 0
wait 40
log step: action
press Action
wait 1
release Action'

cat >"$work/second.txt" <<SCRIPT
wait_scene WorldMap
wait_object "Country Name Locked"
wait 5
$left_to_mexico
wait 30
log step: the name travels
click "Country Name Button"
wait_scene country 300
wait 20
quit
SCRIPT
run second
log="$work/second.log"
sed -n '/step: action/,/step: the name travels/p' "$log" | grep -q 'clicked' &&
  fail "second: Action travelled to the locked Mexico"
user="$(compact "$work/data/v6_user.json")"
case "$user" in *'"countryIndex":2'*) ;; *) fail "second: user record is $user" ;; esac
countries="$(compact "$work/data/v6_countries.json")"
case "$countries" in *'{"idCountry":2,"available":true'*) ;; *) fail "second: Mexico not opened: $countries" ;; esac
[ -f "$work/data/2_0_v6_sections.json" ] || fail "second: Mexico's section file is missing"

printf '{"countryIndex":1,"homeIndex":0,"name":""}' >"$work/data/v6_user.json"
cat >"$work/third.txt" <<SCRIPT
wait_scene WorldMap
wait_object "Country Name Available"
wait 5
$left_to_mexico
wait_scene country 300
wait 20
quit
SCRIPT
run third
log="$work/third.log"
grep -q '^\[debug\] clicked2$' "$log" || fail "third: Action did not tap Mexico's card"
user="$(compact "$work/data/v6_user.json")"
case "$user" in *'"countryIndex":2'*) ;; *) fail "third: user record is $user" ;; esac
echo "world_map: OK"
