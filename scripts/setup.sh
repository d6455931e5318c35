#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs everything Velmora needs to build, test and run on Debian 12, as root.
# Safe to run again: apt and npm skip what is already there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

say() { printf '==> %s\n' "$*"; }

if [ "$(id -u)" -ne 0 ]; then
  echo "setup.sh installs Debian packages and must run as root (try: sudo $0)" >&2
  exit 1
fi

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libqt6opengl6-dev libgl-dev
  nlohmann-json3-dev libzip-dev zip unzip
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcpp-httplib-dev libssl-dev libsqlite3-dev sqlite3
  libpq-dev postgresql
  clang libclang-rt-14-dev wrk
  fonts-dejavu-core fonts-liberation2 fontconfig
  curl ca-certificates
  chromium chromium-driver
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi

if [ "${#missing[@]}" -gt 0 ]; then
  say "installing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=900 update -q
  apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
else
  say "Debian packages already installed"
fi

# The single-node S3 gateway the storage-facing tests also run against (scripts/ceph-gateway.sh). The
# build needs none of it: when it cannot be installed, those tests are skipped and say why.
gateway=(radosgw ceph-mon ceph-osd)
gateway_missing=()
for p in "${gateway[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || gateway_missing+=("$p")
done
if [ "${#gateway_missing[@]}" -gt 0 ]; then
  say "installing the storage gateway: ${gateway_missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${gateway_missing[@]}"; then
    apt-get -o DPkg::Lock::Timeout=900 update -q || true
    apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${gateway_missing[@]}" ||
      say "the storage gateway could not be installed: its tests will be skipped"
  fi
fi

say "installing the pinned npm test peers (package-lock.json)"
cd "$here"
if [ -d node_modules/s3rver ] && [ node_modules/.package-lock.json -nt package-lock.json ]; then
  say "npm packages already installed"
else
  npm ci --no-audit --no-fund --loglevel=error
fi
say "setup done"
