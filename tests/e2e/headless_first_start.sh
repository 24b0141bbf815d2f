#!/usr/bin/env bash
# First start on an empty data folder, headless: the preferences the game writes, the scene it
# asks for, and how the device language is taken only on the very first start.
# Usage: headless_first_start.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

# The language the environment gives is fixed, so the first run does not depend on the machine.
run() {  # NAME DATA_DIR [extra options...]
  local name="$1" data="$2"
  shift 2
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 \
    "$exe" --headless --data-dir "$data" --frames 90 --log-file "$work/$name.log" "$@" \
    >"$work/$name.out" 2>"$work/$name.err"
  status=$?
  # Today the tutorial scene does not exist yet and its load is refused with an error, so every
  # run ends non-zero; the closing line is printed all the same.
  [ "$status" -ne 0 ] || fail "$name: exit status 0, expected non-zero (the refused Tutorial load)"
  [ "$status" -lt 128 ] || fail "$name: the game died with status $status"
  [ "$(wc -l <"$work/$name.out")" -eq 1 ] || fail "$name: expected exactly one line on stdout"
  grep -Eqx "Ran 90 frames; ended in scene '[^']+'" "$work/$name.out" ||
    fail "$name: closing line is '$(cat "$work/$name.out")'"
}

prefs() {  # DATA_DIR KEY=VALUE... (VALUE as JSON)
  python3 - "$@" <<'PY'
import json, sys
path = sys.argv[1] + "/prefs.json"
try:
    with open(path) as f:
        prefs = json.load(f)
except (OSError, ValueError) as e:
    sys.exit(f"{path}: {e}")
for pair in sys.argv[2:]:
    key, want = pair.split("=", 1)
    want = json.loads(want)
    if key not in prefs:
        sys.exit(f"{path}: no \"{key}\"")
    got = prefs[key]
    # 0 must be stored as the integer 0, not as false or 0.0.
    if got != want or type(got) is not type(want):
        sys.exit(f"{path}: \"{key}\" is {json.dumps(got)}, expected {json.dumps(want)}")
PY
}

# 1. First start, language from the environment.
run first "$work/data"
prefs "$work/data" 'default="config"' 'typeControl="Joystick"' 'lang="en"' 'highQuality=0' ||
  fail "first: preferences"
# The game manager's request reaches the engine, which refuses it: there is no scene file yet.
grep -Fqx "[warning] Scene 'Tutorial' cannot be loaded: there is no such scene" "$work/first.log" ||
  fail "first: the game manager did not ask for the Tutorial scene"
grep -Fqx '[error] [GameManager] Error with load scene:Tutorial' "$work/first.log" ||
  fail "first: the refused Tutorial load was not logged"

# 2. The same folder with another device language: the stored choice stays.
run second "$work/data" --lang es-ES
prefs "$work/data" 'lang="en"' || fail "second: the language changed on a later start"

# 3. A fresh folder with a Spanish device: the first start takes it.
run third "$work/fresh" --lang es-ES
prefs "$work/fresh" 'lang="es"' 'default="config"' || fail "third: preferences"

echo "ok"
