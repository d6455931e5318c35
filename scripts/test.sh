#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting, builds everything (the tests and benchmarks too)
# and runs the whole test suite through CTest.
#   VELMORA_BUILD_DIR  build folder (default: build)
#   VELMORA_SANITIZE   ON for an AddressSanitizer/UndefinedBehaviorSanitizer build
#   VELMORA_WERROR     ON to treat warnings as errors (CI's plain build)
#   VELMORA_BENCH      OFF to leave the benchmarks out of the build (CI's sanitizer build: they are
#                      built once, in the plain build, and never run under the sanitizers)
#   VELMORA_JOBS       parallel build and test jobs (default: one per core, as far as the available
#                      memory holds 0.75 GB per job; scripts/build-jobs.sh)
# The storage-facing tests run against the local peer and, outside the sanitizer build, against a
# single-node S3 gateway too (label gateway, scripts/ceph-gateway.sh), which CTest starts once and stops.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$here/build}"

if [ "$(id -u)" -eq 0 ]; then
  bash "$here/scripts/setup.sh"
else
  sudo bash "$here/scripts/setup.sh"
fi

echo "==> configuring in $build"
# The tests and benchmarks are switched on explicitly: the folder may be one configured without them.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_SANITIZE="${VELMORA_SANITIZE:-OFF}" -DVELMORA_WERROR="${VELMORA_WERROR:-OFF}" \
  -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_BENCH="${VELMORA_BENCH:-ON}"
echo "==> checking the formatting"
cmake --build "$build" --target format-check
jobs="$(bash "$here/scripts/build-jobs.sh")"
echo "==> building with $jobs jobs"
cmake --build "$build" --parallel "$jobs"
# Bounded by memory as the build is, read again now that the build has given its memory back: many
# tests start the app, the storage peer and the built services together, and a machine short of
# memory would swap them past their time-outs.
jobs="$(bash "$here/scripts/build-jobs.sh")"
echo "==> testing with $jobs jobs"
cd "$build"
# CTest stops the gateway itself; this is for a run that is interrupted before it can.
trap 'bash "$here/scripts/ceph-gateway.sh" stop "$build/storage-gateway" >/dev/null 2>&1 || true' EXIT
ctest --output-on-failure --parallel "$jobs" --timeout 600
