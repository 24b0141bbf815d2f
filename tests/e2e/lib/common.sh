# Shared by the end-to-end scripts (sourced, not run; the script sets exe to the game's executable
# first): a work folder that is removed at exit; fail, which prints its message and what the run
# left in the work folder (logs, error output, the closing line, the preference file), then exits
# 1; game and run_game, which run the game headless and check how the run ended; expect_steps for
# what a run logged in order; expect_png and keep_screenshot for the pictures a run takes.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.log "$work"/*.err "$work"/*.out "$work"/data/prefs.json; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -n 200 "$f" >&2; }
  done
  exit 1
}

# game [--background] NAME OPTION...: one headless run of the game with OPTIONs (--data-dir,
# --scene, --script, --frames, ...), the language the environment gives fixed (so a run does not
# depend on the machine), its log in $work/NAME.log and its standard output and error in
# $work/NAME.out and $work/NAME.err. Returns the game's exit status; with --background it returns
# at once and leaves the game's process id in $pid.
game() {
  local background=0
  [ "$1" = --background ] && { background=1; shift; }
  local name="$1"
  shift
  set -- env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 \
    "$exe" --headless "$@" --log-file "$work/$name.log"
  if [ "$background" = 1 ]; then
    "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pid=$!
  else
    "$@" >"$work/$name.out" 2>"$work/$name.err"
  fi
}

# run_game [CHECK...] NAME OPTION...: game NAME OPTION..., its exit status in $status, then the
# checks, each failing with NAME in the message:
#   (always)          the game did not die (a status of 128 or more is a signal)
#   (unless --any-status) the exit status is 0
#   --ends-in SCENE   the closing line is "Ran N frames; ended in scene 'SCENE'" (SCENE an ERE)
#   --clean-log       no warning or error in the log
run_game() {
  local any_status=0 ends_in="" clean_log=0
  while :; do
    case "$1" in
      --any-status) any_status=1; shift ;;
      --ends-in) ends_in="$2"; shift 2 ;;
      --clean-log) clean_log=1; shift ;;
      *) break ;;
    esac
  done
  local name="$1"
  shift
  game "$name" "$@"
  status=$?
  [ "$status" -lt 128 ] || fail "$name: the game died with status $status"
  [ "$any_status" = 1 ] || [ "$status" -eq 0 ] || fail "$name: exit status $status, expected 0"
  if [ -n "$ends_in" ]; then
    grep -Eqx "Ran [0-9]+ frames; ended in scene '$ends_in'" "$work/$name.out" ||
      fail "$name: closing line is '$(cat "$work/$name.out")'"
  fi
  if [ "$clean_log" = 1 ] && grep -Eq '^\[(warning|error)\]' "$work/$name.log"; then
    fail "$name: warnings or errors in the log: $(grep -E '^\[(warning|error)\]' "$work/$name.log" | head -5)"
  fi
  return 0
}

# expect_steps NAME TAG WHAT: the lines "step: ..." and "[TAG] ..." of $work/NAME.log, in their
# order, must be the lines on standard input; fails "WHAT: " and the difference.
expect_steps() {
  grep -E "^\[info\] (step: |\[$2\] )" "$work/$1.log" | sed 's/^\[info\] //' >"$work/$1.steps"
  diff -u - "$work/$1.steps" >"$work/$1.steps.diff" || fail "$3: $(cat "$work/$1.steps.diff")"
}

# expect_png FILE WHAT: FILE must be a PNG (a screenshot the run wrote); fails "no screenshot WHAT".
expect_png() {
  head -c 8 "$1" 2>/dev/null | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
    fail "no screenshot $2"
}

# keep_screenshot FILE NAME: FILE must be a PNG the run wrote; with ZG_SCREENSHOTS set to a
# folder (ZG_SCREENSHOTS=$PWD/docs/screenshots ctest -R e2e refreshes the pictures of the docs)
# it is kept there as NAME.png. Without it nothing outside the work folder is written.
keep_screenshot() {
  expect_png "$1" "$1"
  if [ -n "${ZG_SCREENSHOTS:-}" ]; then
    mkdir -p "$ZG_SCREENSHOTS" && cp "$1" "$ZG_SCREENSHOTS/$2.png"
  fi
}

# lose_hearts_in_level3: input script lines that start in Brazil_Pre_03, bark the first snapping
# plant away and then run into the spike pit until its three falls have taken the three hearts
# (each fall closes and opens the screen; the game over then pauses the play).
lose_hearts_in_level3() {
  printf '%s\n' "wait_scene Brazil_Pre_03 300" "wait_object Dog 30" "wait 5" \
    "axis Horizontal 1" "wait 134" "axis Horizontal 0" "press Bark" "wait 15" "release Bark" \
    "wait 2" "axis Horizontal 1" "wait 300"
}
