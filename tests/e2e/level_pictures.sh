#!/usr/bin/env bash
# The level picture (--level-picture) shows the pieces a level is made of: each picture is a PNG
# and its report counts what it drew. The dig and sniff spots are told apart (a scent trail is
# no dig spot: Brazil_Pre_03 has one dig spot, Brazil_06 two scent trails); DevMoversSpawners
# has a rage bird, a crate drop with its three drop points and a wasp that sleeps until the dog
# passes (drawn all the same); DevWorld a boulder and a rolling log.
# Usage: level_pictures.sh PATH_TO_ZOBLE_GIXO
set -u
exe="$1"
. "$(dirname "$0")/lib/common.sh"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"

# scene, then the report's count of pieces (after its count of pick-ups)
while read -r scene expected; do
  "$exe" --assets "$assets" --level-picture "$scene" "$work/$scene.png" >"$work/$scene.out" 2>&1 ||
    fail "$scene: the picture was not drawn: $(cat "$work/$scene.out")"
  expect_png "$work/$scene.png" "$scene"
  report="$(sed -n 's/.* balloons; //p' "$work/$scene.out")"
  [ "$report" = "$expected" ] || fail "$scene: the picture shows '$report', expected '$expected'"
done <<'TABLE'
Brazil_Pre_03 1 dig spots, 0 sniff spots, 0 birds, 0 crate drops, 0 chasers (0 asleep), 0 rocks, 0 logs
Brazil_06 0 dig spots, 2 sniff spots, 0 birds, 0 crate drops, 0 chasers (0 asleep), 1 rocks, 3 logs
DevMoversSpawners 0 dig spots, 0 sniff spots, 1 birds, 3 crate drops, 1 chasers (1 asleep), 0 rocks, 0 logs
DevWorld 0 dig spots, 0 sniff spots, 0 birds, 0 crate drops, 0 chasers (0 asleep), 1 rocks, 1 logs
TABLE
echo ok
