#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting, builds everything and runs the whole test suite
# through CTest.
#   VELMORA_BUILD_DIR  build folder (default: build)
#   VELMORA_SANITIZE   ON for an AddressSanitizer/UndefinedBehaviorSanitizer build
#   VELMORA_JOBS       parallel build and test jobs (default: all cores)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$here/build}"
jobs="${VELMORA_JOBS:-$(nproc)}"

if [ "$(id -u)" -eq 0 ]; then
  bash "$here/scripts/setup.sh"
else
  sudo bash "$here/scripts/setup.sh"
fi

echo "==> configuring in $build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_SANITIZE="${VELMORA_SANITIZE:-OFF}"
echo "==> checking the formatting"
cmake --build "$build" --target format-check
echo "==> building"
cmake --build "$build" --parallel "$jobs"
echo "==> testing"
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 600
