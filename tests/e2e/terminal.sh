#!/usr/bin/env bash
# What a run prints on the terminal. By default only warnings and errors reach standard error
# (and standard output has only the closing line), while --log-file gets every line, debug lines
# included; --verbose adds the info lines to the terminal and -vv the debug lines. A run with a
# window (SDL's dummy video driver, so no display is needed) opens the sound device: on a machine
# without a sound card the sound library's probing stays off the terminal, and only the game's
# own warning says that sounds play silently.
# Usage: terminal.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

# The world map logs info lines (scene loads) and the debug line "added event click".
cat >"$work/map.txt" <<'SCRIPT'
wait_scene WorldMap
wait 10
quit
SCRIPT

# unexpected NAME LEVEL...: the terminal output of run NAME has no line of those levels.
unexpected() {
  local name="$1" level
  shift
  for level in "$@"; do
    if grep -q "^\[$level\]" "$work/$name.err" "$work/$name.out"; then
      fail "$name: the terminal shows $level lines: $(grep -h "^\[$level\]" "$work/$name.err" | head -3)"
    fi
  done
}

run_game --ends-in WorldMap quiet --data-dir "$work/data1" --scene WorldMap --script "$work/map.txt"
unexpected quiet info debug
[ "$(grep -cv '^\[\(warning\|error\)\]' "$work/quiet.err")" = 0 ] ||
  fail "quiet: the terminal shows other lines: $(grep -v '^\[\(warning\|error\)\]' "$work/quiet.err" | head -3)"
grep -Fqx "[info] Scene 'WorldMap' loaded" "$work/quiet.log" || fail "quiet: the log file lacks the info lines"
grep -Fqx "[debug] added event click" "$work/quiet.log" || fail "quiet: the log file lacks the debug lines"

run_game --ends-in WorldMap verbose --data-dir "$work/data2" --scene WorldMap --script "$work/map.txt" \
  --verbose
grep -Fqx "[info] Scene 'WorldMap' loaded" "$work/verbose.err" || fail "verbose: no info lines on the terminal"
unexpected verbose debug

run_game --ends-in WorldMap debug --data-dir "$work/data3" --scene WorldMap --script "$work/map.txt" -vv
grep -Fqx "[info] Scene 'WorldMap' loaded" "$work/debug.err" || fail "-vv: no info lines on the terminal"
grep -Fqx "[debug] added event click" "$work/debug.err" || fail "-vv: no debug lines on the terminal"

# A window run opens the sound device. Only the game's own lines reach the terminal, whatever the
# machine's sound card (ALSA and OpenAL write "ALSA lib ..." and "AL lib: ..." when they fail).
env -u DISPLAY -u WAYLAND_DISPLAY -u ALSOFT_LOGLEVEL -u ALSOFT_LOGFILE SDL_VIDEODRIVER=dummy \
  LANG=C.UTF-8 "$exe" --frames 30 --data-dir "$work/data4" --log-file "$work/window.log" \
  >"$work/window.out" 2>"$work/window.err" </dev/null
status=$?
[ "$status" -eq 0 ] || fail "window: exit status $status"
grep -q "AL lib\|ALSA lib" "$work/window.err" && fail "window: the sound library wrote to the terminal"
unexpected window info debug
[ "$(grep -cv '^\[\(warning\|error\)\]' "$work/window.err")" = 0 ] ||
  fail "window: the terminal shows other lines: $(grep -v '^\[\(warning\|error\)\]' "$work/window.err" | head -3)"
echo "terminal: OK"
