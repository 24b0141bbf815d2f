#!/usr/bin/env bash
# The market in headless runs over data folders of a player past the tutorial, opened from the
# home's STORE button:
#   1. "3m_1000soft" bought with 1500 bones (500 left, three more magnets); the second try with
#      500 bones asks, "buy more" glides to the Bones tab, and nothing is spent; the close button
#      and the back key each close the market, and the home goes on.
#   2. a video item watched (--ads finished: two gems), at once again (the wait alert, nothing);
#      3. after a restart 25 hours later it is watched again.
#   4. a social item: its address is asked for, three gems, its card gone; 5. after a restart the
#      card is not made again.
#   6. a pack approved (--purchases approved) and 7. declined; 8. a pack approved on the test
#      confirmation by its button.
#   9. the detail panel and the market in Spanish, for the pictures of docs/market.md.
#  10. from a lost level without gems: the Gems tab over the paused level, a pack bought there
#      and the continue paid with it; 11. remote lists with bad, long and far too many codes;
#  12. the home's gem and bone counters open the market on their tabs.
# Usage: market.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

# A fresh data folder NAME with BONES bones and COINS gems.
folder() {
  mkdir -p "$work/$1"
  printf '{"tutorialComplete": 1%s}\n' "${4:-}" >"$work/$1/prefs.json"
  printf '{"bones":%s,"coins":%s,"paw":5,"magnet":1}\n' "$2" "$3" >"$work/$1/v6_collectables.json"
}
# The stored count of FIELD in folder NAME.
stored() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], 0))' \
    "$work/$1/v6_collectables.json" "$2"
}
expect_stored() {
  local got
  got="$(stored "$1" "$2")"
  [ "$got" = "$3" ] || fail "$4: $2 is $got, expected $3"
}
# The script's opening: the home, tap to play, the STORE button, the market shown.
open_market() {
  cat <<'SCRIPT'
wait_scene country
wait_object "Tap To Play Button" 90
wait 10
click "Tap To Play Button"
wait 20
click "Market Button"
wait_object "Market Close Button" 30
wait 5
SCRIPT
}

# 1. Bones for magnets, then not enough bones.
folder soft 1500 0
{
  open_market
  cat <<SCRIPT
screenshot $work/sales.png
click "Market Tab PowerUps"
wait 40
screenshot $work/powerups.png
log step: buy with bones
click "Buy 3m_1000soft"
wait 5
log step: again with 500 bones
click "Buy 3m_1000soft"
wait_object "Confirm Button" 30
wait 20
screenshot $work/not_enough.png
click "Confirm Button"
wait 60
log step: close button
click "Market Close Button"
wait 10
click "Market Button"
wait_object "Market Close Button" 30
log step: back key
key Escape down
wait 1
key Escape up
wait 10
log step: closed
quit
SCRIPT
} >"$work/soft.txt"
run_game --ends-in country soft --data-dir "$work/soft" --script "$work/soft.txt"
expect_stored soft bones 500 "bones for magnets"
expect_stored soft magnet 4 "bones for magnets"
grep -q '^\[info\] \[StoreActions\] Tab in view: Bones$' <(sed -n '/step: again with 500 bones/,/step: close button/p' "$work/soft.log") ||
  fail "buy more did not glide to the Bones tab"
for step in "close button" "back key"; do
  sed -n "/step: $step/,\$p" "$work/soft.log" | grep -q '\[info\] \[StoreActions\] Market closed' ||
    fail "the $step did not close the market"
done
grep -q '"event": *"store_opened"' "$work/soft/analytics.jsonl" || fail "the opening was not reported"
grep -q '"item_id": *"3m_1000soft"' "$work/soft/analytics.jsonl" || fail "the item chosen was not reported"
keep_screenshot "$work/sales.png" market_sales
keep_screenshot "$work/powerups.png" market_powerups
keep_screenshot "$work/not_enough.png" market_not_enough

# 2. and 3. A video item, once a day.
folder video 0 0
{
  open_market
  cat <<SCRIPT
click "Market Tab Free"
wait 40
log step: watch
click "Buy 2c_vrw"
wait 10
log step: again
click "Buy 2c_vrw"
wait_object "Alert Accept Button" 30
wait 20
screenshot $work/wait.png
click "Alert Accept Button"
wait 30
quit
SCRIPT
} >"$work/video.txt"
run_game --ends-in country video --ads finished --data-dir "$work/video" --script "$work/video.txt"
expect_stored video coins 2 "the first video"
grep -q '"t_2c_vrw"' "$work/video/prefs.json" || fail "the video time was not stored under t_2c_vrw"
grep -q 'StoreDailyPrize' "$work/video.log" || fail "the video was not shown on the store placement"
keep_screenshot "$work/wait.png" market_video_wait
cp "$work/video.txt" "$work/video2.txt"
run_game --ends-in country video2 --ads finished --clock 2026-01-02T10:00:00Z \
  --data-dir "$work/video" --script "$work/video2.txt"
expect_stored video coins 4 "the video 25 hours later"

# 4. and 5. A social item, once ever.
folder social 0 0
{
  open_market
  cat <<'SCRIPT'
click "Market Tab Free"
wait 40
click "Buy 3c_vfb"
wait 10
quit
SCRIPT
} >"$work/social.txt"
run_game --ends-in country social --data-dir "$work/social" --script "$work/social.txt"
expect_stored social coins 3 "the social item"
grep -q 'https://zoble-gixo.example/social/friends' "$work/social.log" ||
  fail "the social item did not ask for its address"
grep -Eq '"3c_vfb": *1' "$work/social/prefs.json" || fail "the social item was not marked taken"
grep -q "Card '3c_vfb' taken: no longer shown" "$work/social.log" || fail "the social card stayed shown"
{
  open_market
  echo 'quit'
} >"$work/social2.txt"
run_game --ends-in country social2 --data-dir "$work/social" --script "$work/social2.txt"
grep -q 'The market shows 20 cards: 2 sales, 4 bones, 5 coins, 6 free, 3 power-ups' "$work/social2.log" ||
  fail "after a restart the taken social card is made again: $(grep 'market shows' "$work/social2.log")"

# 6. to 8. Packs.
pack_script() {
  open_market
  cat <<SCRIPT
click "Market Tab Coins"
wait 40
click "Buy 100c_c"
wait 10
$1
quit
SCRIPT
}
folder approved 0 0
pack_script "" >"$work/approved.txt"
run_game --ends-in country approved --purchases approved --data-dir "$work/approved" --script "$work/approved.txt"
expect_stored approved coins 100 "an approved pack"
folder declined 0 0
pack_script "" >"$work/declined.txt"
run_game --ends-in country declined --purchases declined --data-dir "$work/declined" --script "$work/declined.txt"
expect_stored declined coins 0 "a declined pack"
folder confirmed 0 0
pack_script "screenshot $work/purchase.png
click StoreApproveButton
wait 5" >"$work/confirmed.txt"
run_game --ends-in country confirmed --data-dir "$work/confirmed" --script "$work/confirmed.txt"
expect_stored confirmed coins 100 "a pack approved on the confirmation"
keep_screenshot "$work/purchase.png" market_purchase

# 10. From a lost level without gems: the continue button opens the market on its Gems tab over
# the paused level; a pack bought there pays for the continue once the market is closed.
mkdir -p "$work/level"
printf '{"tutorialComplete": 1}\n' >"$work/level/prefs.json"
printf '{"bones":10,"coins":0,"paw":5,"magnet":0}\n' >"$work/level/v6_collectables.json"
{
  lose_hearts_in_level3
  cat <<SCRIPT
axis Horizontal 0
log step: game over without gems
click "Add Energy Button"
wait_object "Market Close Button" 30
wait 40
screenshot $work/level_market.png
click "Buy 100c_c"
wait 5
click "Market Close Button"
wait 10
log step: continue
click "Add Energy Button"
wait 30
quit
SCRIPT
} >"$work/level.txt"
if [ -f "$(dirname "$0")/../../assets/scenes/Brazil_Pre_03.json" ]; then
  run_game level --purchases approved --data-dir "$work/level" --scene Brazil_Pre_03 \
    --script "$work/level.txt"
  sed -n '/step: game over without gems/,/step: continue/p' "$work/level.log" |
    grep -q '\[StoreActions\] Tab in view: Coins' || fail "the lost level did not open the Gems tab"
  # 100 bought, 2 picked up on the way, 10 paid for the continue.
  expect_stored level coins 92 "a pack bought from a lost level, then the continue"
  keep_screenshot "$work/level_market.png" market_over_level
fi

# 11. Remote lists replace the built-in tabs; bad codes are skipped with a warning naming them,
# a list of 5000 codes keeps its first 40 and a code of 900 KB is skipped, without a stall.
folder remote 0 0
python3 - "$work/remote/remote_settings.json" <<'PY'
import json, sys
json.dump({"tab_bones_ANDROID": "10000b_c,1000b_C,," + "7" * 900000 + "b_c",
           "tab_coins_ANDROID": ",".join(["100c_c"] * 5000)}, open(sys.argv[1], "w"))
PY
{
  open_market
  echo 'quit'
} >"$work/remote.txt"
run_game --ends-in country remote --data-dir "$work/remote" --script "$work/remote.txt"
grep -q 'The market shows 53 cards: 2 sales, 1 bones, 40 coins, 7 free, 3 power-ups' "$work/remote.log" ||
  fail "the remote lists: $(grep 'market shows' "$work/remote.log")"
grep -q "^\[warning\] \[PurchaseManager\] Item code '1000b_C' has the unknown suffix 'C'" "$work/remote.log" ||
  fail "the bad suffix was not named"
grep -q "^\[warning\] \[PurchaseManager\] Item code '7777.*(900003 characters)' is longer than 64" "$work/remote.log" ||
  fail "the long code was not named"

# 12. The home's gem and bone counters open the market on their tab.
folder shortcuts 0 0
cat >"$work/shortcuts.txt" <<'SCRIPT'
wait_scene country
wait_object "Tap To Play Button" 90
wait 10
click "Tap To Play Button"
wait 20
log step: bones
click "Bones Shortcut"
wait_object "Market Close Button" 30
wait 40
click "Market Close Button"
wait 5
log step: gems
click "Gems Shortcut"
wait 40
log step: end
quit
SCRIPT
run_game --ends-in country --clean-log shortcuts --data-dir "$work/shortcuts" --script "$work/shortcuts.txt"
sed -n '/step: bones/,/step: gems/p' "$work/shortcuts.log" | grep -q 'Tab in view: Bones$' ||
  fail "the bones counter did not open the Bones tab"
sed -n '/step: gems/,/step: end/p' "$work/shortcuts.log" | grep -q 'Tab in view: Coins$' ||
  fail "the gems counter did not open the Gems tab"

# 9. The detail panel; the market in Spanish.
folder detail 0 0
{
  open_market
  cat <<SCRIPT
click "Info 50c_1000b_10m_c"
wait_object "Market Detail Close" 30
wait 5
screenshot $work/detail.png
click "Market Detail Close"
wait 5
quit
SCRIPT
} >"$work/detail.txt"
run_game --ends-in country detail --data-dir "$work/detail" --script "$work/detail.txt"
keep_screenshot "$work/detail.png" market_detail
folder spanish 2500 40 ', "lang": "es"'
{
  open_market
  cat <<SCRIPT
click "Market Tab Free"
wait 40
screenshot $work/spanish.png
quit
SCRIPT
} >"$work/spanish.txt"
run_game --ends-in country spanish --lang es-ES --data-dir "$work/spanish" --script "$work/spanish.txt"
keep_screenshot "$work/spanish.png" market_spanish
echo "market: OK"
