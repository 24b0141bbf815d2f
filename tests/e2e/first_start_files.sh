#!/usr/bin/env bash
# A first start on an empty data folder, headless: every save file of the first start exists
# and holds exactly its initial record (the texts in expected/first_start/), nothing else is
# left in the folder but the preferences and the analytics log, and a second start reads the
# files without changing them.
# Usage: first_start_files.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
expected="$(cd "$(dirname "$0")" && pwd)/expected/first_start"
. "$(dirname "$0")/lib/common.sh"

run() {  # NAME
  # Scenes still missing from the content are refused with an error and end the run non-zero;
  # a crash or a signal is a failure.
  run_game --any-status "$1" --data-dir "$work/data" --frames 120
  # The only errors allowed are refused scene loads: nothing about the save files.
  if grep '^\[error\]' "$work/$1.log" | grep -qv '^\[error\] \[GameManager\] Error with load scene:'; then
    fail "$1: unexpected errors"
  fi
}

compare_files() {  # NAME
  for want in "$expected"/*; do
    name="$(basename "$want")"
    [ -f "$work/data/$name" ] || fail "$1: no $name"
    cmp -s "$want" "$work/data/$name" ||
      fail "$1: $name holds '$(cat "$work/data/$name")', expected '$(cat "$want")'"
  done
  for got in "$work/data"/*; do
    name="$(basename "$got")"
    case "$name" in
      prefs.json | analytics.jsonl) ;;
      *) [ -f "$expected/$name" ] || fail "$1: unexpected file $name" ;;
    esac
  done
}

run first
compare_files first
run second
compare_files second
echo "ok"
