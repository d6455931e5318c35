#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak memory of the built app for each hostile object storage or the web service can hand it, beside
# a normal synchronization of the demo shop. Starts its own storage peer, web service and canned
# peers on free ports, publishes the demo shop, then for each case puts the hostile object in place,
# runs `velmora --drive` on a fresh documents folder under /usr/bin/time -v and puts the content back.
#   bash bench/hostile/run.sh [CASE ...]      (default: every case; needs a build in build/)
#   VELMORA_BUILD_DIR  the build (default: build/)
#   VELMORA_HOSTILE_DIR  where the peers, the objects and the documents go (default: a temporary
#                        folder, removed at the end unless this is set)
# Prints one Markdown table: case, max RSS, wall time, where the app ended, size of its documents.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${VELMORA_BUILD_DIR:-$here/build}"
app="$build/app/velmora"
if [ -n "${VELMORA_HOSTILE_DIR:-}" ]; then work="$VELMORA_HOSTILE_DIR"; mkdir -p "$work"; else work="$(mktemp -d -t velmora-hostile.XXXXXX)"; fi
for tool in "$app" "$build/service/velmora-service" "$build/shop/velmora-shop"; do
  [ -x "$tool" ] || { echo "run.sh: $tool is not built" >&2; exit 1; }
done

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${VELMORA_HOSTILE_DIR:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/storage" "$work/logs" "$work/objects"
node "$here/scripts/demo-ports.js" "$here/config/local.json" "$work/config.json" 2>"$work/logs/ports.log"
config="$work/config.json"
# The app signs its own requests here (the direct mode), so that only what storage hands it is measured;
# the key pair comes from the services' file.
node -e 'const fs=require("fs");const c=require(process.argv[1]);const s=require(process.argv[2]);
  delete c.storage.mode;Object.assign(c.storage,s.storage);fs.writeFileSync(process.argv[1],JSON.stringify(c,null,2))' \
  "$config" "$here/config/local-secrets.json"
setting() { node -e 'const c=require(process.argv[1]);let v=c;for(const k of process.argv[2].split("."))v=v[k];process.stdout.write(String(v))' "$config" "$1"; }
port_of() { node -e 'process.stdout.write(new URL(process.argv[1]).port)' "$1"; }
# A peer started with its standard input on a pipe that this script holds: it ends with the script.
started_port() { # LOG MARK
  for _ in $(seq 1 100); do
    if grep -q "$2" "$1" 2>/dev/null; then sed -n "s/^$2 //p" "$1"; return; fi
    sleep 0.1
  done
  echo "run.sh: a peer did not start, see $1" >&2
  exit 1
}
# The storage takes any free port (a fixed one may be taken meanwhile); the configuration follows it.
VELMORA_STORAGE_SECRET="$(setting storage.secretAccessKey)" node "$here/scripts/storage-peer.js" \
  --dir "$work/storage" --port 0 --id "$(setting storage.accessKeyId)" \
  --buckets velmora,liveappversion >"$work/logs/storage.log" 2>&1 &
pids+=($!)
storage_port="$(started_port "$work/logs/storage.log" S3PEER-PORT)"
node -e 'const fs=require("fs");const [file,port]=process.argv.slice(1);const c=JSON.parse(fs.readFileSync(file));
  for (const k of ["endpoint","publicEndpoint","regionalPublicEndpoint"]) c.storage[k]=`http://127.0.0.1:${port}`;
  c.probe.port=Number(port);fs.writeFileSync(file,JSON.stringify(c,null,2))' "$config" "$storage_port"
endpoint="$(setting storage.endpoint)"

db="$work/service.db"
shop="$here/demo/shops/business"
"$build/service/velmora-service" shop add --db "$db" --code demo --from "$shop/shop.json" --replace >/dev/null
"$build/service/velmora-service" serve --db "$db" --listen "127.0.0.1:$(port_of "$(setting webService.url)")" \
  >"$work/logs/service.log" 2>&1 &
pids+=($!)
"$build/shop/velmora-shop" publish --config "$config" --shop "$shop" >"$work/logs/publish.log"
shop_id="$(node -e 'process.stdout.write(require(process.argv[1]).id)' "$shop/shop.json")"
updates="v1.0/pizza-shops/$shop_id/content-updates"

# A signed request to the storage; the key pair goes to the signer in its environment, not its command line.
object() { # METHOD KEY [FILE]
  VELMORA_STORAGE_ACCESS_KEY_ID="$(setting storage.accessKeyId)" VELMORA_STORAGE_SECRET="$(setting storage.secretAccessKey)" \
    node "$here/bench/hostile/signed-object.js" "$1" "$endpoint/velmora/$2" "${3:-}" "${OUT:-}"
}
OUT="$work/objects/content-version.json" object GET "$updates/content-version.json"
versions="$(cat "$work/objects/content-version.json")"
data_version="$(node -e 'process.stdout.write(String(JSON.parse(process.argv[1]).data))' "$versions")"
images_version="$(node -e 'process.stdout.write(String(JSON.parse(process.argv[1]).images))' "$versions")"
hostile_version=$((data_version + 1000))
hostile_archive="$updates/data-v$(printf %04d "$hostile_version").zip"

nested() { # DEPTH: DEPTH opening brackets, then as many closing ones
  node -e 'const d=Number(process.argv[1]);process.stdout.write("[".repeat(d)+"]".repeat(d))' "$1"
}
# A data archive of the demo shop's catalog with the files of EXTRA (a folder) added or replaced.
catalog_archive() { # OUT EXTRA
  local tree="$work/objects/tree" folder="velmora/v1.0/pizza-shops/$shop_id/data"
  rm -rf "$tree" && mkdir -p "$tree/$folder"
  cp -r "$here/demo/catalog/data/." "$tree/$folder/"
  cp -r "$2/." "$tree/$folder/"
  rm -f "$1" && (cd "$tree" && zip -qr "$1" velmora) && rm -rf "$tree" "$2"
}
publish_hostile_archive() { # ARCHIVE
  object PUT "$hostile_archive" "$1"
  printf '{"data": %s, "images": %s}' "$hostile_version" "$images_version" >"$work/objects/bumped.json"
  object PUT "$updates/content-version.json" "$work/objects/bumped.json"
}
restore() {
  object PUT "$updates/content-version.json" "$work/objects/content-version.json"
  object DELETE "$hostile_archive" 2>/dev/null || true
}
canned_config() { # STATUS BODY_FILE SECTION.KEY OUT_CONFIG: a configuration with one address on a canned peer
  local log="$work/logs/canned-$RANDOM.log"
  node "$here/bench/hostile/canned-peer.js" --status "$1" --body "$2" <"$work/logs/hold" >"$log" 2>&1 &
  pids+=($!)
  local port
  port="$(started_port "$log" CANNED-PORT)"
  node -e 'const fs=require("fs");const [file,name,url,out]=process.argv.slice(1);const c=JSON.parse(fs.readFileSync(file));
    const [s,k]=name.split(".");c[s][k]=url;fs.writeFileSync(out,JSON.stringify(c,null,2))' "$config" "$3" "http://127.0.0.1:$port" "$4"
}
mkfifo "$work/logs/hold"
exec 9<>"$work/logs/hold"

rows=()
synced="Bella Velmora"
sync_failed="The shop's menu could not be updated. Please try again later."
no_network="We can't reach the network. Please check your connection and try again."
# Runs the app through a first synchronization of the demo shop under CONFIG until it shows TEXT
# (by default the shop's home page) and records one row.
measure() { # CASE CONFIG [TEXT]
  local name="$1" docs="$work/documents-$1" until
  until="$(node -e 'process.stdout.write(JSON.stringify({cmd: "wait", text: process.argv[1], timeout_ms: 60000}))' "${3:-$synced}")"
  rm -rf "$docs"
  printf '%s\n' '{"cmd":"type","field":"placeCode","text":"demo"}' '{"cmd":"tap","id":"buttonOk"}' \
    "$until" '{"cmd":"natives"}' '{"cmd":"tree"}' '{"cmd":"quit"}' |
    QT_QPA_PLATFORM=offscreen /usr/bin/time -v -o "$work/logs/$name.time" \
      "$app" --drive --config "$2" --documents "$docs" >"$work/logs/$name.out" 2>"$work/logs/$name.err" || true
  local rss wall ended size
  rss="$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/logs/$name.time")"
  wall="$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/logs/$name.time")"
  ended="$(node "$here/bench/hostile/outcome.js" "$work/logs/$name.out" "${3:-$synced}" "$(sed -n 's/.*Exit status: //p' "$work/logs/$name.time")")"
  size="$(du -sk "$docs" 2>/dev/null | cut -f1)"
  rows+=("| $name | $((rss / 1024)) | $wall | $ended | $((${size:-0} / 1024)) |")
  echo "==> $name: $((rss / 1024)) MB, $wall, $ended" >&2
}

case_normal() { measure normal "$config"; }
case_version_100k() {
  printf '{"data": %s, "images": %s}' "$(nested 100000)" "$images_version" >"$work/objects/v.json"
  object PUT "$updates/content-version.json" "$work/objects/v.json"
  measure version-100k-deep "$config" "$sync_failed"; restore
}
case_version_30k() {
  printf '{"data": %s, "images": %s}' "$(nested 30000)" "$images_version" >"$work/objects/v.json"
  object PUT "$updates/content-version.json" "$work/objects/v.json"
  measure version-30k-deep "$config" "$sync_failed"; restore
}
case_verify_100k() {
  printf '{"code": 200, "result": {"id": "%s", "label": "Bella Velmora", "deep": %s}}' "$shop_id" "$(nested 100000)" \
    >"$work/objects/verify.json"
  canned_config 200 "$work/objects/verify.json" webService.url "$work/verify.json"
  measure verify-100k-deep "$work/verify.json" "$no_network"
}
case_archive_1g() {
  truncate -s 1G "$work/objects/huge.zip"
  publish_hostile_archive "$work/objects/huge.zip"; rm -f "$work/objects/huge.zip"
  measure archive-1GiB "$config" "$sync_failed"; restore
}
case_string_50m() {
  mkdir -p "$work/objects/extra"
  node -e 'process.stdout.write(JSON.stringify({list: [{id: "pizzas", title: {en: "x".repeat(50e6)}}]}))' \
    >"$work/objects/extra/categories.json"
  catalog_archive "$work/objects/string.zip" "$work/objects/extra"
  publish_hostile_archive "$work/objects/string.zip"
  measure catalog-50MB-string "$config"; restore
}
case_categories_100k() {
  # Each category with a file of its own, so that every one of them is a category the app shows.
  mkdir -p "$work/objects/extra"
  node -e 'const fs=require("fs");const dir=process.argv[1];const list=[];
    for(let i=0;i<100000;i++){list.push({id:"c"+i,title:{en:"C"+i}});
      fs.writeFileSync(`${dir}/c${i}.json`,JSON.stringify({profile:"pizza",variant_type:"list",products:[]}));}
    fs.writeFileSync(`${dir}/categories.json`,JSON.stringify({list}))' "$work/objects/extra"
  catalog_archive "$work/objects/many.zip" "$work/objects/extra"
  publish_hostile_archive "$work/objects/many.zip"
  measure catalog-100k-categories "$config" "$sync_failed"; restore
}
case_zero_bomb() {
  mkdir -p "$work/objects/extra"
  head -c 900M /dev/zero >"$work/objects/extra/zeros.json"
  catalog_archive "$work/objects/bomb.zip" "$work/objects/extra"
  publish_hostile_archive "$work/objects/bomb.zip"
  measure zero-bomb-900MB "$config" "$sync_failed"; restore
}
case_payment_403() {
  echo '{"error": "forbidden"}' >"$work/objects/403.json"
  canned_config 403 "$work/objects/403.json" storage.regionalPublicEndpoint "$work/payment-403.json"
  measure payment-ids-403 "$work/payment-403.json"
}
case_payment_404() {
  echo '{"error": "not found"}' >"$work/objects/404.json"
  canned_config 404 "$work/objects/404.json" storage.regionalPublicEndpoint "$work/payment-404.json"
  measure payment-ids-404 "$work/payment-404.json"
}

all=(normal version_100k version_30k verify_100k archive_1g string_50m categories_100k zero_bomb payment_403 payment_404)
[ $# -gt 0 ] || set -- "${all[@]}"
for name in "$@"; do "case_${name//-/_}"; done

echo "| case | max RSS (MB) | wall | ended | documents (MB) |"
echo "|---|---:|---:|---|---:|"
printf '%s\n' "${rows[@]}"
