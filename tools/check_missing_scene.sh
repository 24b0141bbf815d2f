#!/usr/bin/env bash
# The content check must fail when a scene the game loads by name (here the camp, "MainLoop")
# has no scene file. Runs the check on a copy of the content without that file.
set -euo pipefail
check=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/assets"
rm "$work/assets/scenes/MainLoop.json"
if "$check" --assets "$work/assets" --frames 1 >"$work/out.txt" 2>&1; then
  echo "the content check passed without scenes/MainLoop.json"
  exit 1
fi
grep -q "ERROR scene MainLoop: the game loads it, but there is no scenes/MainLoop.json" "$work/out.txt" ||
  { cat "$work/out.txt"; exit 1; }
echo "a missing camp scene fails the content check"
