#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A single-node S3 gateway (Debian's radosgw over one monitor and one memstore OSD) on loopback, in a
# folder of its own, for running the storage-facing tests against a production S3 engine.
#   bash scripts/ceph-gateway.sh start DIR [--buckets a,b]  brings it up in DIR (made if missing)
#   bash scripts/ceph-gateway.sh reset DIR [--buckets a,b]  empties the buckets (made if missing)
#   bash scripts/ceph-gateway.sh check DIR                  fails when the log shows a refused signature
#   bash scripts/ceph-gateway.sh stop DIR                   stops every daemon it started, then checks
#   bash scripts/ceph-gateway.sh run DIR -- COMMAND...      runs COMMAND with VELMORA_STORAGE_GATEWAY=DIR,
#                                                           or exits 77 saying why when there is none
# The key id is VELMORA_STORAGE_ACCESS_KEY, else the test peer's; the gateway makes the secret itself, so
# that it never stands on a command line, which every user can read. DIR then holds `endpoint` (the URL),
# `access-key`, `secret-key` (mode 600), the daemons' logs and their pids.
# Every daemon start and every call is bounded in time: a stalled OSD makes the gateway hang rather than
# fail. `start` exits 77 when the packages are not installed, so a caller can skip rather than fail.
set -euo pipefail

usage() {
  echo "usage: $0 start|reset|check|stop DIR [--buckets a,b] | run DIR -- COMMAND..." >&2
  exit 2
}
[ $# -ge 2 ] || usage
action="$1"
dir="$2"
shift 2
buckets="velmora,liveappversion"
while [ $# -gt 0 ]; do
  case "$1" in
    --buckets) buckets="$2"; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
  esac
done

say() { printf 'ceph-gateway: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

# Seconds each step may take.
step_timeout="${VELMORA_GATEWAY_STEP_TIMEOUT:-60}"
call_timeout=20

conf="$dir/ceph.conf"
ceph_cli() { timeout "$call_timeout" ceph --conf "$conf" --connect-timeout 15 "$@"; }
admin() { timeout "$call_timeout" radosgw-admin --conf "$conf" -n client.admin "$@"; }

# curl signs with version 4 by itself; every call has its own time-out (a gateway over a dead OSD keeps
# connections open without answering).
s3() {
  local method="$1" path="$2"
  shift 2
  # The key pair reaches curl on its standard input, not its command line.
  printf 'user = "%s:%s"\n' "$(cat "$dir/access-key")" "$(cat "$dir/secret-key")" |
    curl --config - -sS --max-time "$call_timeout" -o /dev/null -w '%{http_code}' -X "$method" \
      -H 'x-amz-content-sha256: UNSIGNED-PAYLOAD' --aws-sigv4 "aws:amz:us-east-1:s3" \
      "$@" "$(cat "$dir/endpoint")$path"
}

# A port below the system's range of ephemeral ports, which every outgoing connection and every server
# on port 0 takes from, so that nothing takes it between this check and the daemon's bind.
free_port() {
  local port low
  read -r low _ </proc/sys/net/ipv4/ip_local_port_range
  [ "$low" -gt 12000 ] || low=32768
  for _ in $(seq 1 200); do
    port=$((10000 + RANDOM % (low - 10000)))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  die "no free port on loopback"
}

# Starts a daemon in a session of its own and records its pid: `stop` ends it by that id alone.
spawn() {
  local name="$1"
  shift
  setsid "$@" </dev/null >>"$dir/log/$name.out" 2>&1 &
  echo "$!" >"$dir/pids/$name"
}

# Polls the probe every half second until it succeeds, the daemon has ended or the step's time is up.
await() {
  local what="$1" daemon="$2"
  shift 2
  local deadline=$((SECONDS + step_timeout))
  until "$@" >/dev/null 2>&1; do
    kill -0 "$(cat "$dir/pids/$daemon")" 2>/dev/null || die "$what ended at its start (logs in $dir/log)"
    [ "$SECONDS" -lt "$deadline" ] || die "$what did not come within ${step_timeout}s (logs in $dir/log)"
    sleep 0.5
  done
}

# Probes answer within a few seconds, so a daemon that ends is seen at once.
mon_up() { timeout 5 ceph --conf "$conf" --connect-timeout 4 mon stat; }
osd_up() { timeout 5 ceph --conf "$conf" --connect-timeout 4 osd stat 2>/dev/null | grep -q ' 1 up'; }
gateway_answers() { [ "$(curl -s --max-time 3 -o /dev/null -w '%{http_code}' "$(cat "$dir/endpoint")/")" = 200 ]; }

# Anyone may read what the app reads without signing, and nothing else: the published app version (the
# whole of its bucket), each shop's payment identifiers and the personal-data page. Orders, answers,
# accounts and the shops' archives stay behind the signature.
public_read_policy() {
  local resources
  if [ "$1" = liveappversion ]; then
    resources="\"arn:aws:s3:::$1/*\""
  else
    resources="\"arn:aws:s3:::$1/v1.0/pizza-shops/*/pizzeria_stripe.json\",\"arn:aws:s3:::$1/v1.0/pizza-shops/ppdp.html\""
  fi
  printf '{"Version":"2012-10-17","Statement":[{"Effect":"Allow","Principal":{"AWS":["*"]},"Action":["s3:GetObject"],"Resource":[%s]}]}' "$resources"
}

# Each bucket exists, empty, with the public reads of its policy.
make_buckets() {
  local bucket status
  IFS=, read -ra list <<<"$buckets"
  for bucket in "${list[@]}"; do
    [ -n "$bucket" ] || continue
    if admin bucket stats --bucket="$bucket" >/dev/null 2>&1; then
      admin bucket rm --bucket="$bucket" --purge-objects >/dev/null 2>&1 ||
        die "cannot empty the bucket $bucket"
    fi
    status="$(s3 PUT "/$bucket")"
    [ "$status" = 200 ] || die "creating the bucket $bucket answered $status"
    status="$(s3 PUT "/$bucket?policy=" -H 'Content-Type: application/json' \
      --data-binary "$(public_read_policy "$bucket")")"
    case "$status" in 200 | 204) ;; *) die "the public read policy of $bucket answered $status" ;; esac
  done
}

start() {
  # A gateway a killed run left behind is stopped, and its folder (ours: it holds ceph.conf) cleared.
  if [ -d "$dir/pids" ]; then
    stop >/dev/null 2>&1 || true
  fi
  if [ -f "$dir/ceph.conf" ] || [ -f "$dir/unavailable" ]; then
    rm -rf "$dir"
  fi
  mkdir -p "$dir"
  dir="$(cd "$dir" && pwd)"
  conf="$dir/ceph.conf"
  for tool in ceph-mon ceph-osd radosgw radosgw-admin monmaptool ceph curl; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed (scripts/setup.sh installs radosgw, ceph-mon and ceph-osd)" \
        >"$dir/unavailable"
      say "$(cat "$dir/unavailable")"
      exit 77
    fi
  done
  mkdir -p "$dir/log" "$dir/pids" "$dir/run" "$dir/mon" "$dir/osd" "$dir/rgw"

  local mon_v2 mon_v1 port fsid uuid id
  mon_v2="$(free_port)"
  mon_v1="$(free_port)"
  port="$(free_port)"
  while [ "$mon_v1" = "$mon_v2" ]; do mon_v1="$(free_port)"; done
  while [ "$port" = "$mon_v1" ] || [ "$port" = "$mon_v2" ]; do port="$(free_port)"; done
  fsid="$(cat /proc/sys/kernel/random/uuid)"
  cat >"$conf" <<EOF
[global]
fsid = $fsid
mon_host = [v2:127.0.0.1:$mon_v2,v1:127.0.0.1:$mon_v1]
public_network = 127.0.0.0/8
auth_cluster_required = none
auth_service_required = none
auth_client_required = none
osd_pool_default_size = 1
osd_pool_default_min_size = 1
mon_allow_pool_size_one = true
osd_pool_default_pg_num = 8
osd_pool_default_pgp_num = 8
osd_pool_default_pg_autoscale_mode = off
mon_max_pg_per_osd = 1000
osd_crush_chooseleaf_type = 0
# The monitor's store is a few megabytes: a disk short of free space (5% by default) must not stop it,
# nor one whose free share rounds down to 0%.
mon_data_avail_crit = -1
run_dir = $dir/run
admin_socket = $dir/run/\$name.asok
log_file = $dir/log/\$name.log
mon_data = $dir/mon/\$id
osd_data = $dir/osd/\$id
keyring = $dir/\$name.keyring
[osd]
osd_objectstore = memstore
memstore_device_bytes = 1073741824
[client.rgw.a]
rgw_frontends = beast endpoint=127.0.0.1:$port
rgw_data = $dir/rgw
auth_client_required = none
ms_mon_client_mode = crc
ms_client_mode = crc
debug_rgw = 5
EOF
  echo "http://127.0.0.1:$port" >"$dir/endpoint"
  echo "${VELMORA_STORAGE_ACCESS_KEY:-AKIAVELMORA0TESTPEER}" >"$dir/access-key"

  say "monitor"
  timeout "$step_timeout" monmaptool --create --addv a "[v2:127.0.0.1:$mon_v2,v1:127.0.0.1:$mon_v1]" \
    --fsid "$fsid" "$dir/monmap" >/dev/null
  timeout "$step_timeout" ceph-mon --conf "$conf" --mkfs -i a --monmap "$dir/monmap" >>"$dir/log/mkfs.out" 2>&1
  spawn mon ceph-mon --conf "$conf" -f -i a
  await "the monitor" mon mon_up

  say "storage daemon"
  uuid="$(cat /proc/sys/kernel/random/uuid)"
  id="$(ceph_cli osd new "$uuid")"
  mkdir -p "$dir/osd/$id"
  timeout "$step_timeout" ceph-osd --conf "$conf" -i "$id" --mkfs --osd-uuid "$uuid" >>"$dir/log/mkfs.out" 2>&1
  spawn osd ceph-osd --conf "$conf" -f -i "$id"
  await "the storage daemon" osd osd_up

  say "gateway on port $port"
  spawn rgw radosgw --conf "$conf" -f -n client.rgw.a
  await "the gateway" rgw gateway_answers
  local user secret
  user="$(admin user create --uid=velmora --display-name=velmora --access-key="$(cat "$dir/access-key")" \
    --gen-secret)" || die "cannot make the gateway's user"
  secret="$(printf '%s\n' "$user" | sed -n 's/^ *"secret_key": "\([A-Za-z0-9+/=]*\)".*/\1/p' | head -n 1)"
  [ -n "$secret" ] || die "the gateway's user came without a secret"
  (umask 077 && printf '%s\n' "$secret" >"$dir/secret-key")
  # The health check: a gateway over a stalled OSD still answers "/", but making the buckets writes
  # through to the OSD, bounded as every call is.
  make_buckets
  say "ready at $(cat "$dir/endpoint")"
}

# The refusals that mean our signing or our digests are wrong: SignatureDoesNotMatch (-2027) and
# BadDigest (-2005), as the gateway logs them. Other refusals (an unknown key a test sends on purpose, an
# anonymous read of a private object) are expected.
check() {
  local refused='SignatureDoesNotMatch|BadDigest|reason=-2027|status=-2027|status=-2005'
  if grep -hE "$refused" "$dir"/log/*.log 2>/dev/null | head -5 | grep .; then
    die "the gateway refused a signature or a digest (see $dir/log/client.rgw.a.log)"
  fi
}

stop() {
  local name pid
  [ -d "$dir/pids" ] || return 0
  # The gateway first, then the storage daemon and the monitor; each by its own id and its session.
  for name in rgw osd mon; do
    [ -f "$dir/pids/$name" ] || continue
    pid="$(cat "$dir/pids/$name")"
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.25
    done
    # The storage daemon may ignore SIGTERM.
    kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    rm -f "$dir/pids/$name"
  done
  rmdir "$dir/pids" 2>/dev/null || true
  check
}

run() {
  [ $# -gt 0 ] || usage
  if [ -f "$dir/unavailable" ]; then
    echo "skipped: no storage gateway: $(cat "$dir/unavailable")"
    exit 77
  fi
  [ -d "$dir/pids" ] && [ -f "$dir/endpoint" ] || die "no gateway runs in $dir (start it first)"
  VELMORA_STORAGE_GATEWAY="$(cd "$dir" && pwd)" exec "$@"
}

case "$action" in
  run) run "$@" ;;
  start)
    # A start that fails half-way leaves nothing running.
    trap 'status=$?; if [ $status -ne 0 ] && [ $status -ne 77 ]; then stop || true; fi' EXIT
    start
    trap - EXIT
    ;;
  reset) make_buckets ;;
  check) check ;;
  stop) stop ;;
  *) usage ;;
esac
