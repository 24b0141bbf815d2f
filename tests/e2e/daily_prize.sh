#!/usr/bin/env bash
# The daily prize over visits on set days (--clock, the device's local time): the first visit of
# a day opens the panel by itself; taking today's prize shows the prize pop-up and grants it;
# visits on consecutive days raise the streak, a second visit the same day changes nothing (the
# panel opens only from its button and shows the prize taken), a gap starts again at day 1, and a
# "last_access" that is not a date counts as a first visit with a warning naming the key. The
# camp opens the panel too. The preferences "days_access", "last_access" and "prize_day_N" and
# the gems and energy in v6_collectables.json are checked after every visit.
# Takes docs/screenshots/daily_prize_row.png, daily_prize_row_portrait.png and prize_popup.png
# (kept with ZG_SCREENSHOTS, lib/common.sh).
# Usage: daily_prize.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"

data="$work/data"
mkdir -p "$data"
printf '{"tutorialComplete": 1}\n' >"$data/prefs.json"

# pref KEY: the stored preference (empty when absent).
pref() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], ""))' \
    "$data/prefs.json" "$1"
}
# goods FIELD: the collectables' field.
goods() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' \
    "$data/v6_collectables.json" "$1"
}
expect_pref() {
  [ "$(pref "$2")" = "$3" ] || fail "$1: $2 is '$(pref "$2")', expected '$3'"
}
expect_goods() {
  [ "$(goods "$2")" = "$3" ] || fail "$1: $2 is $(goods "$2"), expected $3"
}

# visit NAME CLOCK SCRIPT-LINES...: one run of the game from the home at CLOCK, with the options
# in the array opts.
opts=()
visit() {
  local name="$1" clock="$2"
  shift 2
  { echo "wait_scene country 300"; printf '%s\n' "$@"; echo "quit"; } >"$work/$name.txt"
  run_game --ends-in country "$name" --data-dir "$data" --clock "$clock" --script "$work/$name.txt" \
    "${opts[@]}"
}

# Day 1: the panel opens by itself; the first card's 20 gems are taken.
visit day1 2027-01-05T10:00:00 "wait_object \"New Take\" 60" "wait 20" \
  "screenshot $work/row.png" "click \"New Take\"" "wait 20" "screenshot $work/popup.png" \
  "click \"Prize Collect\"" "wait 20"
grep -qF "[DailyPrize] Panel opened on day 1" "$work/day1.log" || fail "day1: the panel did not open"
expect_pref day1 days_access 1
expect_pref day1 last_access 2027-01-05T00:00:00
expect_pref day1 prize_day_1 TAKEN
expect_pref day1 prize_day_2 UNAVAILABLE
expect_goods day1 coins 30
keep_screenshot "$work/row.png" daily_prize_row
keep_screenshot "$work/popup.png" prize_popup

# Day 2: one energy.
visit day2 2027-01-06T09:00:00 "wait_object \"New Take\" 60" "wait 20" "click \"New Take\"" \
  "wait 20" "click \"Prize Collect\"" "wait 20"
expect_pref day2 days_access 2
expect_pref day2 last_access 2027-01-06T00:00:00
expect_pref day2 prize_day_2 TAKEN
expect_goods day2 paw 6

# Day 2 again in the evening: nothing is counted, the panel waits for its button and shows the
# prize taken.
visit day2b 2027-01-06T21:30:00 "wait 60" "click \"Daily Prize Button\"" \
  "wait_object \"New Taken\" 60"
grep -qF "Visit counted" "$work/day2b.log" && fail "day2b: a second visit the same day was counted"
grep -qF "[DailyPrize] Panel opened on day 2" "$work/day2b.log" ||
  fail "day2b: the button did not open the panel"
expect_pref day2b days_access 2
expect_goods day2b paw 6

# Day 3: 40 gems, in Spanish (the language the player chose) and held upright.
python3 - "$data/prefs.json" <<'PY' || fail "could not choose Spanish"
import json, sys
prefs = json.load(open(sys.argv[1]))
prefs["lang"] = "es"
json.dump(prefs, open(sys.argv[1], "w"))
PY
opts=(--width 1080 --height 1920)
visit day3 2027-01-07T08:00:00 "wait_object \"New Take\" 60" "wait 20" \
  "screenshot $work/portrait.png" "click \"New Take\"" "wait 20" "click \"Prize Collect\"" \
  "wait 20"
expect_pref day3 days_access 3
expect_pref day3 prize_day_3 TAKEN
expect_goods day3 coins 70
keep_screenshot "$work/portrait.png" daily_prize_row_portrait
opts=()

# Three days later: back to day 1, whose prize is available again; the higher days are not.
visit gap 2027-01-10T12:00:00 "wait_object \"New Take\" 60" "wait 20" "click \"New Take\"" \
  "wait 20"
expect_pref gap days_access 1
expect_pref gap last_access 2027-01-10T00:00:00
expect_pref gap prize_day_1 TAKEN
expect_pref gap prize_day_2 UNAVAILABLE
expect_pref gap prize_day_3 UNAVAILABLE
expect_goods gap coins 90

# A "last_access" that cannot be read: a first visit, and a warning naming the key.
python3 - "$data/prefs.json" <<'PY' || fail "could not damage last_access"
import json, sys
prefs = json.load(open(sys.argv[1]))
prefs["last_access"] = "the day before yesterday"
prefs["days_access"] = 5
json.dump(prefs, open(sys.argv[1], "w"))
PY
visit damaged 2027-01-11T12:00:00 "wait_object \"New Take\" 60"
grep -qE "^\[warning\] \[DailyPrize\] The preference 'last_access' holds 'the day before yesterday'" \
  "$work/damaged.log" || fail "damaged: no warning naming last_access"
expect_pref damaged days_access 1
expect_pref damaged last_access 2027-01-11T00:00:00
expect_pref damaged prize_day_1 AVAILABLE

# The camp shows it too, at its first visit of a day.
camp="$work/camp"
mkdir -p "$camp"
printf '{"tutorialComplete": 1, "hasCamp": 1}\n' >"$camp/prefs.json"
printf 'wait_scene MainLoop 300\nwait_object "New Take" 60\nquit\n' >"$work/camp.txt"
run_game --ends-in MainLoop camp --data-dir "$camp" --scene MainLoop --clock 2027-01-05T10:00:00 \
  --script "$work/camp.txt"

echo "daily prize: ok"
