#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders every page of the interface gallery through the driver, at scale 1 and 2.
#   scripts/gallery.sh [OUTPUT_DIR] [BUILD_DIR]     (defaults: build/gallery, build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/gallery}")"
build="$(realpath -m "${2:-$root/build}")"
binary="$build/app/velmora"
[[ -x "$binary" ]] || { echo "gallery.sh: build the app first ($binary not found)" >&2; exit 1; }
mkdir -p "$out"
documents="$(mktemp -d)"
trap 'rm -rf "$documents"' EXIT

QT_QPA_PLATFORM=offscreen python3 - "$binary" "$root/config/local.json" "$documents" "$out" <<'PY'
import json, subprocess, sys

binary, config, documents, out = sys.argv[1:5]
app = subprocess.Popen([binary, "--drive", "--config", config, "--documents", documents],
                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

def send(command):
    app.stdin.write(json.dumps(command) + "\n")
    app.stdin.flush()
    answer = json.loads(app.stdout.readline())
    if not answer.get("ok"):
        sys.exit(f"gallery.sh: {command['cmd']} failed: {answer.get('error')}")
    return answer

send({"cmd": "advance", "ms": 100})
pages = send({"cmd": "goto", "scene": "gallery", "page": 1})["pages"]
for page in range(1, pages + 1):
    send({"cmd": "goto", "scene": "gallery", "page": page})
    # Let the page's animations settle (a progress bar fills, a switch slides).
    send({"cmd": "advance", "ms": 700})
    for scale in (1, 2):
        send({"cmd": "screenshot", "path": f"{out}/gallery-{page:02d}@{scale}x.png", "scale": scale})
send({"cmd": "quit"})
app.wait()
print(f"{pages} pages written to {out}")
PY
