#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for SECONDS seconds on its seed corpus
# (fuzz/corpus/TARGET). A crash, a sanitizer report, an input slower than a second or a run above
# 2 GB of memory fails the target; libFuzzer leaves the input as crash-*, timeout-*, slow-unit-*
# or oom-* in fuzz/findings/TARGET/. New inputs the run finds go to build-fuzz/corpus/TARGET (the
# seed corpus in the repository is never changed), so a later run starts from them.
# Usage: fuzz/run.sh SECONDS [TARGET...] (all targets without names)
# Environment: ZG_FUZZ_JOBS (1): processes per target (libFuzzer -fork), for longer campaigns.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz/run.sh SECONDS [TARGET...]}"
shift
jobs="${ZG_FUZZ_JOBS:-1}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

./scripts/setup
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# UndefinedBehaviorSanitizer reports end the process (the build does not recover), with a stack.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
failed=()
for target in "${targets[@]}"; do
  findings="fuzz/findings/$target"
  grown="build-fuzz/corpus/$target"
  mkdir -p "$findings" "$grown"
  fork=()
  [ "$jobs" -gt 1 ] && fork=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  echo "fuzz: $target for $seconds s"
  status=0
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${fork[@]}" \
    "$grown" "fuzz/corpus/$target" >"build-fuzz/fuzz/$target.log" 2>&1 || status=$?
  # With several processes libFuzzer goes on after a finding, so the findings folder decides.
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    failed+=("$target")
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "build-fuzz/fuzz/$target.log" |
      head -n 20 >&2 || true
  fi
  grep -E '^stat::number_of_executed_units' "build-fuzz/fuzz/$target.log" | tail -n 1 || true
  rmdir "$findings" 2>/dev/null || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (fuzz/findings/)" >&2
  exit 1
fi
echo "fuzz: ok"
