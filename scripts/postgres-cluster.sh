#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A throw-away PostgreSQL server for the tests: a new cluster in DIR, listening on loopback only, on a
# free port, with its socket in DIR too. "start" writes the connection URI of its "postgres" database
# to DIR/uri; "stop" stops it and removes DIR. Every step is bounded in time.
#   bash scripts/postgres-cluster.sh start|stop DIR
set -euo pipefail
action="${1:-}"
dir="${2:-}"
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: postgres-cluster.sh start|stop DIR" >&2
  exit 2
fi
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "postgres-cluster: PostgreSQL's server is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
# PostgreSQL refuses to run as root: as root the cluster belongs to the "postgres" user of the package.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
  start)
    [ ! -e "$dir/data/postmaster.pid" ] || as_owner timeout 30 "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    mkdir -p "$dir"
    [ "$(id -u)" -ne 0 ] || chown postgres "$dir"
    port="$(node -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{process.stdout.write(String(s.address().port));s.close()})')"
    as_owner timeout 60 "$bin/initdb" -D "$dir/data" -U postgres --auth=trust --no-sync -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    # Durability is not what the tests look at: without fsync the cluster is fast on any disk.
    as_owner timeout 60 "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 50 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c synchronous_commit=off -c max_connections=200" \
      start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    printf 'postgresql://postgres@127.0.0.1:%s/postgres' "$port" >"$dir/uri"
    echo "postgres-cluster: serving on 127.0.0.1:$port ($dir)"
    ;;
  stop)
    if [ -e "$dir/data/postmaster.pid" ]; then
      as_owner timeout 60 "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null ||
        as_owner timeout 30 "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: postgres-cluster.sh start|stop DIR" >&2
    exit 2
    ;;
esac
