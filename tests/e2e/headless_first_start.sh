#!/usr/bin/env bash
# First start on an empty data folder, headless: the preferences the game writes, the tutorial it
# opens, and how the device language is taken only on the very first start.
# Usage: headless_first_start.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

# The language the environment gives is fixed (lib/common.sh), so the first run does not depend
# on the machine.
run() {  # NAME DATA_DIR [extra options...]
  local name="$1" data="$2"
  shift 2
  run_game "$name" --data-dir "$data" --frames 90 "$@"
  [ "$(wc -l <"$work/$name.out")" -eq 1 ] || fail "$name: expected exactly one line on stdout"
  # The tutorial has not been played, so every start opens it.
  grep -Fqx "Ran 90 frames; ended in scene 'Tutorial'" "$work/$name.out" ||
    fail "$name: closing line is '$(cat "$work/$name.out")'"
  grep -Fqx "[info] Scene 'Tutorial' loaded" "$work/$name.log" ||
    fail "$name: the Tutorial scene was not loaded"
  ! grep -F "Error with load scene" "$work/$name.log" || fail "$name: a scene load was refused"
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
grep -Fqx "[info] Loading scene 'Tutorial'" "$work/first.log" ||
  fail "first: the game manager did not ask for the Tutorial scene"

# 2. The same folder with another device language: the stored choice stays.
run second "$work/data" --lang es-ES
prefs "$work/data" 'lang="en"' || fail "second: the language changed on a later start"

# 3. A fresh folder with a Spanish device: the first start takes it.
run third "$work/fresh" --lang es-ES
prefs "$work/fresh" 'lang="es"' 'default="config"' || fail "third: preferences"

echo "ok"
