#!/usr/bin/env bash
# --ads on the real executable: a bad value stops the program with status 2 before any frame;
# each good value is taken, and start-up initialises the ad service in test mode.
# Usage: ads.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

# 1. Bad values.
for bad in maybe FINISHED ""; do
  run_game --any-status bad --frames 1 --data-dir "$work/data-bad" --ads "$bad"
  [ "$status" -eq 2 ] || fail "--ads '$bad': exit status $status, expected 2"
  grep -q -- "--ads" "$work/bad.err" || fail "--ads '$bad': the message does not name the option"
  grep -q "Ran " "$work/bad.out" && fail "--ads '$bad': frames ran"
done

# 2. Good values: the run starts and the start scene initialises the service.
cat >"$work/start.txt" <<'SCRIPT'
wait_scene Start
wait 5
quit
SCRIPT
for good in finished skipped failed; do
  run_game "$good" --ads "$good" --data-dir "$work/data-$good" --script "$work/start.txt"
  grep -Fqx "[info] Ad service initialised: game 'zoble-gixo', test mode" "$work/$good.log" ||
    fail "$good: the ad service was not initialised"
done
echo "ads: OK"
