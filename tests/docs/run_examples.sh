#!/usr/bin/env bash
# The examples of README.md and docs/*.md, run against the built game so that none goes stale.
#
# Every fenced block must name its kind after the opening fence. Two kinds run:
#   ```sh          each command runs in a scratch folder (bash, stops at the first failure) that
#                  has build/ (the game's build folder), assets/, docs/, fuzz/, scripts/ and
#                  tests/ of the source tree, a home folder of its own (no real save is touched)
#                  and no display (a window run uses SDL's dummy video driver); every command
#                  must exit 0.
#   ```script      an input script (docs/input-scripts.md), run headless from a fresh data folder
#                  with `--headless --script`; the run must exit 0. After the word `script` may
#                  come a file name, under which the script is also saved in the scratch folder
#                  before the file's `sh` blocks run (so a command can use it), and then options
#                  for the game (`script pause.txt --scene country`).
# ```sh no-run marks commands that must not run here (they build the game or open a window); the
# program each of its commands starts must still exist. Any other kind (cpp, json, text, ...) is
# shown, not run. Also, the README's table of options and the game's --help name the same
# options.
# Usage: run_examples.sh PATH_TO_ZOBLE_GIXO SOURCE_DIR
set -u
exe="$1"
src="$(cd "$2" && pwd)"
. "$src/tests/e2e/lib/common.sh"

build="$(cd "$(dirname "$exe")" && pwd)"
scratch="$work/scratch"
mkdir -p "$scratch" "$work/home"
ln -s "$build" "$scratch/build"
for d in assets docs fuzz scripts tests; do ln -s "$src/$d" "$scratch/$d"; done

# The sandbox every example runs in.
sandboxed() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 \
    HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_VIDEODRIVER=dummy "$@"
}

ran=0
problems=0
problem() {
  echo "FAIL: $*" >&2
  problems=$((problems + 1))
}

# blocks MD: splits MD's fenced blocks into $work/blocks/N (the text) and prints one line per
# block: "N<TAB>LINE<TAB>INFO" (LINE is the opening fence's line, INFO what follows the fence).
blocks_of() {
  awk -v out="$work/blocks" '
    /^[ \t]*```/ {
      if (!inside) {
        inside = 1; n++; info = $0; sub(/^[ \t]*```[ \t]*/, "", info)
        file = out "/" n; printf "" > file
        printf "%d\t%d\t%s\n", n, NR, info
      } else {
        inside = 0; close(file)
      }
      next
    }
    inside { print >> file }
  ' "$1"
}

run_script() {  # WHERE NAME OPTIONS...: the block in $work/blocks/$block
  local where="$1" name="$2"
  shift 2
  local tag="example$block"
  cp "$work/blocks/$block" "$work/$tag.txt"
  [ -n "$name" ] && cp "$work/blocks/$block" "$scratch/$name"
  (cd "$scratch" && sandboxed timeout 300 "$exe" --headless --data-dir "$work/data-$tag" \
    --log-file "$work/$tag.log" "$@" --script "$work/$tag.txt" \
    </dev/null >"$work/$tag.out" 2>"$work/$tag.err")
  local status=$?
  ran=$((ran + 1))
  if [ "$status" -ne 0 ]; then
    problem "$where: the script exited with status $status: $(grep -E '^\[error\]' "$work/$tag.log" | head -3)"
  fi
}

run_commands() {  # WHERE
  local where="$1" tag="example$block"
  (cd "$scratch" && sandboxed timeout 300 bash -e -o pipefail "$work/blocks/$block" \
    </dev/null >"$work/$tag.out" 2>"$work/$tag.err")
  local status=$?
  ran=$((ran + 1))
  [ "$status" -eq 0 ] ||
    problem "$where: the commands exited with status $status: $(tail -n 3 "$work/$tag.err")"
}

check_programs() {  # WHERE: each command's program exists
  local where="$1" line program
  while IFS= read -r line; do
    line="${line%%#*}"
    read -r program _ <<<"$line"
    [ -n "$program" ] || continue
    case "$program" in
      */*) [ -x "$scratch/$program" ] || problem "$where: '$program' is not there" ;;
      *) command -v "$program" >/dev/null || problem "$where: no program '$program'" ;;
    esac
  done <"$work/blocks/$block"
}

mkdir -p "$work/blocks"
for md in "$src/README.md" "$src"/docs/*.md; do
  rel="${md#"$src"/}"
  rm -f "$work/blocks"/*
  blocks_of "$md" >"$work/index"
  # Scripts first, so that the file's commands find the ones they name.
  for pass in script sh; do
    while IFS=$'\t' read -r block line info; do
      where="$rel:$line"
      read -r -a words <<<"$info"
      kind="${words[0]:-}"
      case "$kind" in
        "") [ "$pass" = script ] &&
          problem "$where: a fenced block without a kind (sh, script, text, cpp, json, ...)" ;;
        script)
          [ "$pass" = script ] || continue
          name=""
          rest=("${words[@]:1}")
          if [ "${#rest[@]}" -gt 0 ] && [ "${rest[0]#-}" = "${rest[0]}" ]; then
            name="${rest[0]}"
            rest=("${rest[@]:1}")
          fi
          run_script "$where" "$name" "${rest[@]}"
          ;;
        sh)
          [ "$pass" = sh ] || continue
          if [ "${words[1]:-}" = no-run ]; then
            check_programs "$where"
          else
            run_commands "$where"
          fi
          ;;
      esac
    done <"$work/index"
  done
done

# The README's options against the game's own list.
sandboxed "$exe" --help >"$work/help.txt" 2>&1 || problem "--help failed"
grep -oE -- '--[a-z][a-z-]*' "$work/help.txt" | grep -vx -- --help | sort -u >"$work/help_options"
grep -E '^\| `-' "$src/README.md" | grep -oE -- '--[a-z][a-z-]*' | sort -u >"$work/readme_options"
missing="$(comm -23 "$work/help_options" "$work/readme_options" | tr '\n' ' ')"
extra="$(comm -13 "$work/help_options" "$work/readme_options" | tr '\n' ' ')"
[ -z "$missing" ] || problem "README.md: the table of options lacks $missing"
[ -z "$extra" ] || problem "README.md: the table of options names $extra, which the game does not take"

[ "$problems" -eq 0 ] || fail "$problems example(s) of the docs did not run"
[ "$ran" -gt 0 ] || fail "no example ran"
echo "docs examples: $ran ran"
