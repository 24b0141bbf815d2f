#!/usr/bin/env bash
# Builds the fuzz preset and runs fuzz targets (docs/fuzzing.md). Each target reads its seeds
# from fuzz/corpus/TARGET (in the repository) and build-fuzz/fuzz/seeds/TARGET (taken from
# assets/ by the build). A crash, a sanitizer report, an input slower than the time limit or a
# run above 2 GB of memory fails the target; libFuzzer leaves the input as crash-*, timeout-*,
# slow-unit-* or oom-* in build-fuzz/findings/TARGET/.
#
#   fuzz/run.sh SECONDS [TARGET...]  a campaign: every target (or those named) SECONDS seconds,
#                                    1 s per input at most (see slow below); the inputs found go
#                                    to build-fuzz/corpus/TARGET, where the next campaign starts
#   fuzz/run.sh --ci [TARGET...]     the short run of CI: a fixed number of inputs per target
#                                    (the table below) from a fixed random seed and the seeds
#                                    alone, 20 s per input at most (a loaded machine is slow)
#   fuzz/run.sh --replay [TARGET...] runs each target on the reproducers of open faults in
#                                    fuzz/findings/TARGET/ and says which still fail
# Environment: ZG_FUZZ_JOBS (1): processes per target in a campaign (libFuzzer's fork mode);
# ZG_FUZZ_PARALLEL: targets run at once (one per processor for --ci, else 1).
set -euo pipefail
cd "$(dirname "$0")/.."

# Inputs per target in the CI run: 5 to 15 s each on one core of the build machine.
declare -A ci_runs=(
  [input_script]=80000 [culture]=60000 [prefs]=30000 [remote_settings]=80000 [bindings]=80000
  [animation_clip]=60000 [animator]=30000 [sound]=30000 [mixer]=80000 [sprite]=40000
  [save_records]=150000 [data_facade]=500 [country]=80000 [scene]=2500 [template]=4000
  [nrbf]=100000
)
ci_runs[market_codes]=30000

# Seconds one input may take in a campaign (1 unless listed). Under the sanitizers a shipped
# level takes 0.4 s to build and the synthesiser up to seconds to render two minutes of sound,
# so those targets get 5 s. The CI run allows 20 s for any (a loaded machine is slow).
declare -A slow=([sound]=5 [scene]=5 [template]=5)

mode=campaign
case "${1:?usage: fuzz/run.sh SECONDS|--ci|--replay [TARGET...]}" in
  --ci) mode=ci ;;
  --replay) mode=replay ;;
  *) seconds="$1" ;;
esac
shift
# Targets left out of the CI run because their checks still stop at once on an open fault with a
# reproducer in fuzz/findings/TARGET/ (none at the moment). Campaigns and --replay still run them;
# take a target off this list with the fix of its faults.
ci_held=()

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(printf '%s\n' "${!ci_runs[@]}" | sort)
  if [ "$mode" = ci ]; then
    for held in "${ci_held[@]}"; do
      echo "fuzz: $held left out of the CI run (open fault, fuzz/findings/$held/)"
      mapfile -t targets < <(printf '%s\n' "${targets[@]}" | grep -vx "$held")
    done
  fi
fi

./scripts/setup --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# A sanitizer report ends the process with a stack (the build does not recover).
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"

if [ "$mode" = replay ]; then
  open=0
  for target in "${targets[@]}"; do
    for input in fuzz/findings/"$target"/*; do
      [ -f "$input" ] || continue
      case "$input" in *.md) continue ;; esac
      if "build-fuzz/fuzz/fuzz_$target" -timeout=20 -rss_limit_mb=2048 "$input" \
        >"build-fuzz/fuzz/replay.log" 2>&1; then
        echo "fixed: $input"
      else
        echo "open:  $input"
        open=$((open + 1))
      fi
    done
  done
  echo "fuzz: $open open findings"
  exit 0
fi

# run_target TARGET: one target's run; its log in build-fuzz/fuzz/TARGET.log, and
# build-fuzz/fuzz/TARGET.failed left when it found something.
run_target() {
  local target="$1"
  local findings="build-fuzz/findings/$target" log="build-fuzz/fuzz/$target.log"
  local seeds=() options=() grown status=0 began=$SECONDS inputs dir
  rm -rf "$findings" "build-fuzz/fuzz/$target.failed"
  mkdir -p "$findings"
  for dir in "fuzz/corpus/$target" "build-fuzz/fuzz/seeds/$target"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  if [ "$mode" = ci ]; then
    # New inputs go to a folder of this run only, so every CI run is the same run.
    grown="$(mktemp -d)"
    options=(-seed=1 -runs="${ci_runs[$target]}" -timeout=20)
  else
    grown="build-fuzz/corpus/$target"
    mkdir -p "$grown"
    options=(-max_total_time="$seconds" -timeout="${slow[$target]:-1}")
    local jobs="${ZG_FUZZ_JOBS:-1}"
    [ "$jobs" -gt 1 ] && options+=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  "build-fuzz/fuzz/fuzz_$target" "${options[@]}" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$grown" "${seeds[@]}" >"$log" 2>&1 || status=$?
  [ "$mode" = ci ] && rm -rf "$grown"
  # One process prints its count at the end; fork mode keeps a running count on its "#N:" lines.
  inputs="$(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1 | sed 's/.*: *//' || true)"
  [ -n "$inputs" ] ||
    inputs="$(grep -E '^#[0-9]+:' "$log" | tail -n 1 | sed -E 's/^#([0-9]+):.*/\1/' || true)"
  # With several processes libFuzzer goes on after a finding, so the findings folder decides.
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    touch "build-fuzz/fuzz/$target.failed"
    {
      echo "fuzz: $target: FOUND after ${inputs:-?} inputs in $((SECONDS - began)) s:"
      grep -E 'ERROR|SUMMARY|runtime error|what\(\)|Test unit written' "$log" | head -n 12 || true
    } >&2
  else
    rmdir "$findings"
    echo "fuzz: $target: ${inputs:-no} inputs in $((SECONDS - began)) s"
  fi
}

for target in "${targets[@]}"; do
  [ -n "${ci_runs[$target]:-}" ] || { echo "fuzz: no target $target" >&2; exit 2; }
done
# Targets at once: one per processor for the CI run (each is one process), else one.
parallel="${ZG_FUZZ_PARALLEL:-1}"
[ "$mode" = ci ] && parallel="${ZG_FUZZ_PARALLEL:-$(nproc)}"
if [ "$mode" = ci ]; then
  echo "fuzz: ${#targets[@]} targets, $parallel at a time"
else
  echo "fuzz: ${#targets[@]} targets for $seconds s each, $parallel at a time"
fi
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run_target "$target" &
done
wait
failed=()
for target in "${targets[@]}"; do
  [ -f "build-fuzz/fuzz/$target.failed" ] && failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (build-fuzz/findings/, logs in build-fuzz/fuzz/)" >&2
  exit 1
fi
echo "fuzz: ok"
