#!/usr/bin/env bash
# A scripted headless run of the development scene DevDog: the dog runs right, jumps the first
# gap (three dog lengths), lands on the far side and barks. The picture of the dog in the air
# over the gap is docs/screenshots/dog_in_air.png (kept with ZG_SCREENSHOTS). The run must end
# well (no error, no warning from the dog's content), and no respawn may have happened: a fall
# into the gap closes the screen with the camera rig's transition, which would blacken most of
# the later picture.
# Usage: dev_dog.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/lib/common.sh"

# The keyboard steers through the buttons scheme (the joystick scheme reads the on-screen stick).
mkdir -p "$work/data"
printf '{"typeControl": "Buttons"}\n' >"$work/data/prefs.json"

cat >"$work/run.txt" <<SCRIPT
# Start-up opens DevDog; the dog drops onto the start ledge.
wait_scene DevDog 300
wait_object Dog 30
wait 5
log dog: run right
axis Horizontal 1
wait 80
log dog: jump the gap
press Jump
wait 11
screenshot $work/in_air.png
wait 20
release Jump
wait 30
axis Horizontal 0
wait 10
log dog: bark
press Bark
wait 12
screenshot $work/bark.png
release Bark
wait 10
quit
SCRIPT

run_game --ends-in DevDog --clean-log run --data-dir "$work/data" --scene DevDog \
  --script "$work/run.txt"
for line in "dog: run right" "dog: jump the gap" "dog: bark"; do
  grep -Fqx "[info] $line" "$work/run.log" || fail "the script did not reach '$line'"
done
[ -s "$work/in_air.png" ] || fail "no picture of the dog in the air"
[ -s "$work/bark.png" ] || fail "no picture of the bark"
dark_share() {  # FILE: the share of nearly black pixels in a PNG
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, width, height, ctype = 8, b"", 0, 0, 0
while pos < len(data):
    size, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + size]
    if kind == b"IHDR":
        width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + size
bpp = {2: 3, 6: 4}[ctype]
raw, stride, prev, dark = zlib.decompress(idat), width * bpp, bytearray(width * bpp), 0
for y in range(height):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    dark += sum(1 for x in range(0, stride, bpp) if max(line[x:x + 3]) < 16)
    prev = line
print(f"{dark / (width * height):.4f}")
PY
}
if command -v python3 >/dev/null; then
  for shot in in_air bark; do
    share="$(dark_share "$work/$shot.png")" || fail "$shot.png could not be read"
    awk -v s="$share" 'BEGIN { exit !(s < 0.02) }' ||
      fail "$shot.png is $share dark: the screen closed, the dog fell into the gap"
  done
fi
keep_screenshot "$work/in_air.png" dog_in_air
echo "ok"
