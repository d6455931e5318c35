#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs each for a given time on a copy of its seed
# corpus; prints the executions of each and fails on any crash, leak, hang or out-of-memory.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]     (default 5 seconds, every target)
#   VELMORA_FUZZ_DIR   build folder (default: build-fuzz)
#   VELMORA_JOBS       parallel build jobs (default: one per core, as far as the available memory
#                      holds 0.75 GB per job; scripts/build-jobs.sh)
#   VELMORA_FUZZ_RUNS  stop each target after so many executions (within the seconds)
#   VELMORA_FUZZ_WORKERS
#                      processes per target (default 1), sharing its corpus; each takes its share of
#                      the executions, and the figures printed are their sums
# What a run found is kept in $VELMORA_FUZZ_DIR/findings/<target>/, the grown corpus in
# $VELMORA_FUZZ_DIR/corpus/<target>/ (the committed seeds stay as they are).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_FUZZ_DIR:-$here/build-fuzz}"
seconds="${1:-5}"
shift || true

echo "==> configuring the fuzzing build in $build"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
jobs="$(bash "$here/scripts/build-jobs.sh")"
echo "==> building the fuzz targets with $jobs jobs"
cmake --build "$build" --target fuzz_all --parallel "$jobs"

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for dir in "$here"/fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

failed=0
printf '%-16s %12s %8s  %s\n' target executions exec/s outcome
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  cp -n "$here/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
  workers="${VELMORA_FUZZ_WORKERS:-1}"
  runs=()
  [ -n "${VELMORA_FUZZ_RUNS:-}" ] && runs=(-runs=$(((VELMORA_FUZZ_RUNS + workers - 1) / workers)))
  outcome=clean
  pids=()
  rm -f "$build/findings/$name".log "$build/findings/$name".[0-9]*.log
  for ((w = 1; w <= workers; w++)); do
    log="$build/findings/$name.$w.log"
    [ "$workers" -eq 1 ] && log="$build/findings/$name.log"
    # -timeout flags a hang, -rss_limit_mb an input that takes too much memory.
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" "${runs[@]}" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    if ! wait "$pid"; then
      outcome="FOUND: $(ls "$findings" | head -1) (see $build/findings/$name*.log)"
      failed=1
    fi
  done
  logs=("$build/findings/$name".log)
  [ "$workers" -gt 1 ] && logs=("$build/findings/$name".[0-9]*.log)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "${logs[@]}" | awk '{s += $1} END {print s}')
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "${logs[@]}" | awk '{s += $1} END {print s}')
  printf '%-16s %12s %8s  %s\n' "$name" "${executions:-?}" "${rate:-?}" "$outcome"
done
exit "$failed"
