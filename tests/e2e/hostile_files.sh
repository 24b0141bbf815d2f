#!/usr/bin/env bash
# Starts with hostile files in the data folder and on the command line: a FIFO in the place of
# analytics.jsonl, a script that is a FIFO or a folder, a save file with a number no double holds,
# a preferences file of 200,000 keys. None may hang the start or end the game: each is refused
# with a line that names the file and says what is wrong, and a damaged file is kept aside.
# Usage: hostile_files.sh PATH_TO_ZOBLE_GIXO
set -u
game_exe="$1"
. "$(dirname "$0")/lib/common.sh"

# A start that waits for ever fails on the time limit (status 124) instead of hanging the test.
# The runs below log errors on purpose, so they end with status 1; they must still run their
# frames to the end.
exe="$work/game-with-limit"
printf '#!/bin/sh\nexec timeout 60 "%s" "$@"\n' "$game_exe" >"$exe"
chmod +x "$exe"

# 1. analytics.jsonl is a FIFO nobody reads: opening it for appending used to wait for a reader.
mkdir -p "$work/data"
mkfifo "$work/data/analytics.jsonl"
run_game --any-status --ends-in "[^']+" fifo --data-dir "$work/data" --frames 30
grep -Fq "[error] Could not open the analytics file '$work/data/analytics.jsonl': not a regular file" \
  "$work/fifo.log" || fail "fifo: no error naming the analytics file"

# 2. A script that is a FIFO or a folder is refused for what it is, before the first frame.
mkfifo "$work/script.fifo"
mkdir "$work/script.dir"
for kind in fifo:"not a regular file" dir:"it is a directory"; do
  name="${kind%%:*}"
  run_game --any-status "script-$name" --data-dir "$work/data" --script "$work/script.$name"
  [ "$status" -eq 2 ] || fail "script-$name: exit status $status, expected 2 (set-up)"
  grep -Fq "script $work/script.$name: cannot be read (${kind#*:})" "$work/script-$name.err" ||
    fail "script-$name: the error does not say what the file is"
done

# 3. Damaged saves: a bone count no double holds, and preferences far larger than they can be.
rm -rf "$work/data"
mkdir -p "$work/data"
printf '{"star":0,"bones":1e400}' >"$work/data/v6_collectables.json"
python3 -c '
import sys
sys.stdout.write("{" + ",".join("\"k%d\":%d" % (i, i) for i in range(200000)) + "}")
' >"$work/data/prefs.json"
run_game --any-status --ends-in "[^']+" damaged --data-dir "$work/data" --frames 30
cmp -s "$work/data/v6_collectables.json.corrupt" <(printf '{"star":0,"bones":1e400}') ||
  fail "damaged: the damaged save was not kept aside as it was"
grep -Fq '"bones":10' "$work/data/v6_collectables.json" ||
  fail "damaged: the save does not hold the initial record"
grep -Fq "v6_collectables.json' cannot be used: line 1, column 24: a number too large" \
  "$work/damaged.log" || fail "damaged: no error naming the save and the number"
[ "$(head -c 12 "$work/data/prefs.json.corrupt")" = '{"k0":0,"k1"' ] ||
  fail "damaged: the large preferences file was not kept aside"
grep -Fq "Preferences file '$work/data/prefs.json' is unusable" "$work/damaged.log" ||
  fail "damaged: no error naming the preferences file"

echo "ok"
