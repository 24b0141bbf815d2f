#!/usr/bin/env bash
# Scripted headless runs: a script that waits for the start scene and quits ends well; a script
# with a bad line, or a wait that times out, ends the run non-zero with the file and line named.
# Usage: script_run.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

run() {  # NAME SCRIPT_FILE [CHECK...]: a run on a data folder of its own (see run_game)
  run_game --any-status "${@:3}" "$1" --data-dir "$work/data-$1" --script "$2"
}

# 1. A good script.
cat >"$work/good.txt" <<'SCRIPT'
# Start-up, then a second of play.
wait_scene Start
wait 30
log script reached its end
quit
SCRIPT
run_game --ends-in "[^']+" good --data-dir "$work/data-good" --script "$work/good.txt"
grep -Fqx '[info] script reached its end' "$work/good.log" || fail "good: the script's log line"

# 2. A bad line: refused before the first frame.
printf 'wait_scene Start\nwiat 3\nquit\n' >"$work/bad.txt"
run bad "$work/bad.txt"
[ "$status" -ne 0 ] || fail "bad: exit status 0 for a script with a bad line"
grep -Fq "script $work/bad.txt:2: unknown command 'wiat'" "$work/bad.err" ||
  fail "bad: the error does not name the file and line"
[ ! -s "$work/bad.out" ] || fail "bad: frames ran: $(cat "$work/bad.out")"

# 3. A wait that times out.
printf 'wait_scene Start\nwait_object NoSuchThing 5\nquit\n' >"$work/timeout.txt"
run timeout "$work/timeout.txt" --ends-in "[^']+"
[ "$status" -ne 0 ] || fail "timeout: exit status 0 after a wait timed out"
grep -Fq "[error] script $work/timeout.txt:2: timed out waiting for object 'NoSuchThing' after 5 frames" \
  "$work/timeout.log" || fail "timeout: no timeout error naming the file and line"

echo "ok"
