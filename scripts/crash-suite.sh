#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The crash consistency suite at length: for each kind of work (synchronizing, basket, history and
# account saves, new orders, handling the shop's answers) RUNS kills of the worker at random moments,
# each followed by the check of every local file and a start of the app. Prints one line of figures
# per kind.
#   scripts/crash-suite.sh [RUNS]     RUNS per kind (default 200, so 1 200 runs in all)
#   VELMORA_BUILD_DIR  build folder (default: build), built beforehand
#   VELMORA_CRASH_SEED a seed, to run the same moments again
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$here/build}"
runs="${1:-200}"
binary="$build/tests/crash/test_crash_consistency"
[ -x "$binary" ] || { echo "crash-suite: build first ($binary is missing)" >&2; exit 1; }

log="$(mktemp -d)"
status=0
for step in sync basket history account order answer; do
  # The kinds run side by side, each with its own peers.
  QT_QPA_PLATFORM=offscreen VELMORA_CRASH_RUNS="$runs" "$binary" --gtest_filter="*/$step" >"$log/$step.log" 2>&1 &
done
for job in $(jobs -p); do
  wait "$job" || status=1
done
for step in sync basket history account order answer; do
  grep -h '^crash-suite ' "$log/$step.log" || { echo "crash-suite step=$step did not finish:"; tail -20 "$log/$step.log"; }
  grep -h 'Failure\|torn \|set aside\|left after' "$log/$step.log" | head -20 || true
done
echo "logs in $log"
exit "$status"
