#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Loads a fresh velmora-service on the loopback with wrk: POST /VerifyKeyCode from 50 clients, on
# kept-alive connections, on a new connection per request, and kept-alive again with 20 slow clients
# alongside, each sending one header line a second. Prints requests per second, the 99th percentile
# latency and the requests not answered 200 for each run. Traffic never leaves 127.0.0.1 and every
# run ends by itself.
#   bash scripts/load.sh [SECONDS_PER_RUN]        (default 10)
#   VELMORA_BUILD_DIR  the build holding service/velmora-service (default: build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$here/build}"
seconds="${1:-10}"
service="$build/service/velmora-service"
command -v wrk >/dev/null || { echo "wrk is missing: run scripts/setup.sh" >&2; exit 1; }
[ -x "$service" ] || { echo "build first: $service is missing" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$service" shop add --db "$work/service.db" --code roma --id roma-42 --label "Pizza Roma" \
  --home-msg en=Welcome --event-folder roma-42/events >/dev/null
"$service" serve --db "$work/service.db" --listen 127.0.0.1:0 >"$work/out" 2>"$work/log" &
pids+=($!)
for _ in $(seq 1 100); do
  grep -q '^listening on' "$work/out" 2>/dev/null && break
  sleep 0.05
done
port="$(sed -n 's/^listening on http:\/\/127.0.0.1:\([0-9]*\)$/\1/p' "$work/out")"
[ -n "$port" ] || { echo "the service did not start" >&2; cat "$work/log" >&2; exit 1; }

cat >"$work/verify.lua" <<'LUA'
wrk.method = "POST"
wrk.body = "keycode=roma"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
done = function(summary, latency, requests)
  local failed = summary.errors.status + summary.errors.connect + summary.errors.read
    + summary.errors.write + summary.errors.timeout
  io.write(string.format("RESULT %.0f %.2f %d %d\n", summary.requests / (summary.duration / 1e6),
    latency:percentile(99) / 1000, summary.requests, failed))
end
LUA

# One slow client: a request line, then a header line a second until the service cuts it off at
# its request deadline, then again, until the run ends.
slow_client() {
  local end=$((SECONDS + seconds + 2))
  while [ "$SECONDS" -lt "$end" ]; do
    exec 3<>"/dev/tcp/127.0.0.1/$port" || return 0
    printf 'POST /VerifyKeyCode HTTP/1.1\r\nHost: 127.0.0.1\r\n' >&3 || true
    local line=0
    while [ "$SECONDS" -lt "$end" ] && printf 'X-Slow-%d: 1\r\n' "$line" >&3 2>/dev/null; do
      line=$((line + 1))
      sleep 1
    done
    exec 3>&-
  done
}

run() {
  local title="$1"
  shift
  local result
  result="$(wrk -t 4 -c 50 -d "${seconds}s" --timeout 5s -s "$work/verify.lua" "$@" "http://127.0.0.1:$port/VerifyKeyCode" |
    sed -n 's/^RESULT //p')"
  read -r rate p99 total failed <<<"$result"
  printf '%-38s %10s req/s   p99 %8s ms   %9s requests   %s not answered 200\n' "$title" "$rate" "$p99" "$total" "$failed"
}

echo "velmora-service on 127.0.0.1:$port, 50 clients, ${seconds} s per run"
run "keep-alive"
run "closing connections" -H "Connection: close"
slow=()
for _ in $(seq 1 20); do
  slow_client &
  slow+=($!)
  pids+=($!)
done
sleep 1
run "keep-alive, 20 slow clients alongside"
for pid in "${slow[@]}"; do wait "$pid" 2>/dev/null || true; done
