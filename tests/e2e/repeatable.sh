#!/usr/bin/env bash
# Headless runs repeat frame for frame, also on a machine whose every core is busy: two scripts
# are each run four times at once while a loop on every core (spinning, or starting processes
# as a build does) competes with them, and every run of a script must leave the same
# thing: the same closing line, the same log (the run's own folder written as RUN), the same
# dog's position at the end, and byte for byte the same data folder (save files, preferences
# with the energy refill's date, analytics with their time stamps). The scripts: the third
# Brazil level won with --scene (barks, a dig, a double jump), and a first run from an empty data
# folder: start-up, the tutorial, the home, the first level from its card, won, and back home.
# Usage: repeatable.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib/common.sh"
. "$here/lib/level_routes.sh"
. "$here/lib/tutorial_play.sh"

runs=4
load_pids=()
stop_load() {
  [ "${#load_pids[@]}" -gt 0 ] && kill "${load_pids[@]}" 2>/dev/null
  load_pids=()
}
trap 'stop_load; rm -rf "$work"' EXIT
# One loop per core: every other one spins, the rest start process after process, as a build does.
for core in $(seq "$(nproc)"); do
  if [ $((core % 2)) = 0 ]; then
    (while :; do :; done) &
  else
    (while :; do /bin/true; done) &
  fi
  load_pids+=($!)
done

# The level win: its script ends by logging where the dog stands.
{
  echo "wait_scene Brazil_Pre_03 300"
  echo "wait_object Dog 30"
  echo "wait 5"
  route_to_script <<<"$route3" || fail "bad route"
  echo 'wait_object "Next Button" 90'
  echo "axis Horizontal 0"
  echo "wait 30"
  echo "log_position Dog"
  echo "quit"
} >"$work/level.txt"

# The first run.
{
  echo "wait_scene Start"
  tutorial_script | grep -v "^screenshot"
  echo 'wait_object "Tap To Play Button" 120'
  echo "wait 20"
  echo 'click "Tap To Play Button"'
  echo "wait 30"
  echo 'click "Level Card 1"'
  echo "wait_scene Brazil_Pre_01 300"
  echo "wait_object Dog 30"
  echo "wait 5"
  route_to_script <<<"$route1" | grep -v '^screenshot'
  echo 'wait_object "Next Button" 90'
  echo "axis Horizontal 0"
  echo "wait 30"
  echo "log_position Dog"
  echo 'click "Next Button"'
  echo "wait_scene country 300"
  echo "wait 30"
  echo "quit"
} >"$work/first.txt"

# repeat NAME SCRIPT OPTION...: the script run $runs times at once, each in its own data folder
# $work/NAME.N/data; then each run's record is compared with the first run's.
repeat() {
  local name="$1" script="$2"
  shift 2
  local i pids=() status
  for i in $(seq "$runs"); do
    mkdir -p "$work/$name.$i/data"
    game --background "$name.$i" --data-dir "$work/$name.$i/data" --script "$script" "$@"
    pids+=("$pid")
  done
  for i in $(seq "$runs"); do
    wait "${pids[$((i - 1))]}"
    status=$?
    [ "$status" -eq 0 ] || fail "$name run $i: exit status $status"
  done
  for i in $(seq "$runs"); do
    record "$name.$i"
  done
  grep -q '^\[info\] position .Dog.' "$work/$name.1.record" || fail "$name: no position logged"
  grep -q '"event":"level_complete"' "$work/$name.1/data/analytics.jsonl" ||
    fail "$name: the level was not won"
  for i in $(seq 2 "$runs"); do
    diff -u "$work/$name.1.record" "$work/$name.$i.record" >"$work/$name.$i.diff" ||
      fail "$name: run $i differs from run 1: $(head -40 "$work/$name.$i.diff")"
  done
  echo "$name: $runs runs alike: $(cat "$work/$name.1.out"), dog at $(
    sed -n "s/^\[info\] position 'Dog' //p" "$work/$name.1.record" | head -1)"
}

# record RUN: what a run left, in one file to compare: the closing line, the log with the run's
# folder written as RUN, and each file of the data folder with its digest and its text.
record() {
  local run="$1" file
  {
    cat "$work/$run.out"
    sed "s|$work/$run/|RUN/|g" "$work/$run.log"
    for file in $(cd "$work/$run/data" && ls | sort); do
      echo "--- $file $(sha256sum <"$work/$run/data/$file" | cut -d' ' -f1)"
      cat "$work/$run/data/$file"
      echo
    done
  } >"$work/$run.record"
}

repeat level "$work/level.txt" --scene Brazil_Pre_03
repeat first "$work/first.txt"
stop_load
echo ok
