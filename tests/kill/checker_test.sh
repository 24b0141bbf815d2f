#!/usr/bin/env bash
# check_data_folder, which the kill test relies on, must see damage: the first-start folder of
# the end-to-end tests passes, and each damage below, made in a copy of it, fails the check
# without changing the folder (a preference the store drops is seen only by the start-up
# readers, which the checker runs on a copy).
# Usage: checker_test.sh PATH_TO_CHECK_DATA_FOLDER
set -u
checker="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

whole="$here/../e2e/expected/first_start"
"$checker" "$whole" >"$work/whole.out" || fail "the first-start folder fails: $(cat "$work/whole.out")"

# NAME|SHELL COMMAND run in the copy: one damage each.
damages=(
  'truncated save|head -c 20 v6_user.json >t && mv t v6_user.json'
  'save of the wrong shape|echo "[1,2]" >v6_collectables.json'
  'wrong type in a save|sed -i "s/\"bones\":10/\"bones\":\"ten\"/" v6_collectables.json'
  'truncated preferences|printf "{\"lang\": " >prefs.json'
  'preferences not an object|echo "[]" >prefs.json'
  'a preference of a type the store drops|echo "{\"lang\": [1]}" >prefs.json'
  'analytics line not ended|printf "{\"event\":\"a\"}\n{\"ev" >analytics.jsonl'
  'a copy kept aside|cp v6_homes.json v6_homes.json.corrupt'
)
for damage in "${damages[@]}"; do
  name="${damage%%|*}"
  rm -rf "$work/data" && cp -r "$whole" "$work/data"
  (cd "$work/data" && eval "${damage#*|}") || fail "$name: could not make the damage"
  before="$(cd "$work/data" && sha1sum ./* | sort)"
  if "$checker" "$work/data" >"$work/out"; then
    fail "$name: not seen: $(cat "$work/out")"
  fi
  [ "$(cd "$work/data" && sha1sum ./* | sort)" = "$before" ] || fail "$name: the check changed the folder"
  echo "$name: $(grep -v '^[0-9]' "$work/out" | head -1)"
done
echo ok
