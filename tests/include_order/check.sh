#!/usr/bin/env bash
# The include checker on a small tree: it must report exactly the edges against its table,
# the libraries and detail headers outside the engine, the unknown folder and the missing file,
# exit 1, and find the cycle in a table that has one.
set -uo pipefail
tool="$1"
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
out="$("$tool" tree layers.txt)"
status=$?
if [ "$status" -ne 1 ]; then echo "expected exit 1, got $status"; exit 1; fi
if ! diff <(echo "$out") expected.txt; then echo "the report differs from expected.txt"; exit 1; fi
out="$("$tool" tree layers_cycle.txt)"
status=$?
if [ "$status" -ne 1 ]; then echo "a table with a cycle: expected exit 1, got $status"; exit 1; fi
grep -q "the table has a cycle: low -> high -> low" <<<"$out" || { echo "no cycle reported: $out"; exit 1; }
grep -q "'high' names the unknown folder 'nowhere'" <<<"$out" || { echo "unknown folder not reported"; exit 1; }
echo "include checker: all cases as expected"
