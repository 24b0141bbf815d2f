#!/usr/bin/env bash
# A scripted headless run of the level editor (DevLevelEditor) through its panels, as a designer
# uses it: open the tile panel, place two stones and a grass tile with left clicks, delete a stone
# with a right click, name the level and save it in the "old" layout, switch to "new" and save
# twice (the second save is renamed), clear the screen with right clicks and load the layout
# back. The level files must hold the layouts as one-string MS-NRBF streams, the scene fragment
# beside them the placed objects, and the run may log no error and no warning but the rename's.
# The picture of the loaded layout with both panels is docs/screenshots/level_editor.png (kept
# with ZG_SCREENSHOTS).
# Usage: level_editor.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"

mkdir -p "$work/data"
# The panel's places on the 1280 x 720 picture: "Editor" and the tile list at the top left, the
# file panel beside it.
cat >"$work/run.txt" <<SCRIPT
wait_scene DevLevelEditor 300
wait_object Dog 30
wait 20
tap 35 29
wait 5
log editor: place
tap 60 137
wait 3
tap 800 470
wait 2
tap 872 470
wait 2
tap 60 85
wait 3
tap 800 398
wait 2
log editor: delete
right_tap 872 470
wait 2
log editor: save old
tap 35 355
wait 5
tap 280 77
wait 2
type meadow
wait 2
tap 174 103
wait 3
log editor: save new
tap 263 50
wait 2
tap 174 103
wait 3
tap 174 103
wait 3
log editor: clear and load
right_tap 800 470
wait 2
right_tap 800 398
wait 3
tap 224 103
wait 3
screenshot $work/loaded.png
quit
SCRIPT

run_game --ends-in DevLevelEditor run --data-dir "$work/data" --scene DevLevelEditor \
  --script "$work/run.txt"
for line in "editor: place" "editor: delete" "editor: save old" "editor: save new" \
  "editor: clear and load"; do
  grep -Fqx "[info] $line" "$work/run.log" || fail "the script did not reach '$line'"
done
grep -E '^\[(warning|error)\]' "$work/run.log" >"$work/problems.txt"
[ "$(cat "$work/problems.txt")" = "[warning] meadow.lvl exists! Renaming to meadow_0" ] ||
  fail "the warnings and errors are not just the rename: $(cat "$work/problems.txt")"
grep -Fq "Level editor: loaded '$work/data/new/meadow_0.lvl' (2 objects)" "$work/run.log" ||
  fail "the renamed layout was not loaded back"

# The files: each level file one string record, the texts made of what the log says was placed
# and kept (the first stone and the grass tile).
python3 - "$work" <<'PY' || fail "the level files are not what was placed"
import json, re, struct, sys
work = sys.argv[1]
def layout(path):
    data = open(path, "rb").read()
    assert data[0] == 0 and struct.unpack("<iiii", data[1:17]) == (1, -1, 1, 0), "header"
    assert data[17] == 6 and struct.unpack("<i", data[18:22])[0] == 1, "string record"
    length, shift, at = 0, 0, 22
    while True:
        byte = data[at]; at += 1
        length |= (byte & 0x7F) << shift; shift += 7
        if byte < 0x80: break
    assert data[at + length:] == b"\x0b", "message end"
    return data[at:at + length].decode()
placed = re.findall(r"placed (\S+) at (\S+) (\S+) (\S+)", open(f"{work}/run.log").read())
stone, grass = placed[0], placed[2]
assert [p[0] for p in placed] == ["Tile_Stone", "Tile_Stone", "Tile_Grass"], placed
want = f"2@{stone[1]}@{stone[2]}@{stone[3]},0@{grass[1]}@{grass[2]}@{grass[3]}"
for name in ("meadow", "meadow_0"):
    got = layout(f"{work}/data/new/{name}.lvl")
    assert got == want, f"new/{name}: {got!r}, not {want!r}"
old = layout(f"{work}/data/old/meadow.lvl")
rows = old.split("\n")
assert rows[-1] == "" and all(re.fullmatch(r"([0-9]+,)+", r) for r in rows[:-1]), old
assert "3," in old and "1," in old and set(old) <= set("0123,\n"), old
fragment = json.load(open(f"{work}/data/new/meadow.json"))
assert [o["template"] for o in fragment["objects"]] == ["Tile_Stone", "Tile_Grass"], fragment
PY
keep_screenshot "$work/loaded.png" level_editor
echo "ok"
