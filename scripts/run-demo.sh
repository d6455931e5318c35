#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The main job: installs what is missing, builds what the demo runs (not the tests), starts the local
# storage, the web service with the demo shops registered and the two sandboxes, publishes the demo
# content, then opens the app. Everything started here stops when the app closes or at Ctrl-C. A port
# of the configuration that something else holds is replaced by a free one, in the copy of the
# configuration the services, the publisher and the app are given. Arguments are handed to the app
# (e.g. --language fr-FR).
#   VELMORA_CONFIG      the app's configuration (default: config/local.json)
#   VELMORA_SHOP_CONFIG the shops' consoles' settings, without their keys (default:
#                       config/local-shop.json)
#   VELMORA_DEMO_DIR    where the local services and the app keep their state (default: a new
#                       temporary folder); the folder of an earlier run resumes it: the same storage,
#                       accounts and customer (shop code, basket, history)
#   VELMORA_DEMO_DRIVE  1: no window; the app reads driver commands from this terminal
#   VELMORA_DEMO_ORDERS auto (default): the demo shops answer each order by themselves, the business
#                       shop ("demo") accepts, the card shop ("demo-card") proposes half an hour later
#                       and confirms once the customer accepts; manual: answer them yourself on each
#                       shop's order board (its address and login are printed) or with velmora-shop
#                       orders (see the README). The boards run in both cases.
#   VELMORA_JOBS        parallel build jobs (default: one per core, as far as the available memory
#                       holds 0.75 GB per job; scripts/build-jobs.sh)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$here/build}"
config="${VELMORA_CONFIG:-$here/config/local.json}"
shop_settings="${VELMORA_SHOP_CONFIG:-$here/config/local-shop.json}"
say() { printf '==> %s\n' "$*"; }

# Said before anything is built or started.
if [ "${VELMORA_DEMO_DRIVE:-0}" != 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run it on a desktop, or with VELMORA_DEMO_DRIVE=1 to drive the app from this terminal" >&2
  echo "(one JSON command per line, see the README)." >&2
  exit 1
fi
state="${VELMORA_DEMO_DIR:-$(mktemp -d -t velmora-demo.XXXXXX)}"

if [ "$(id -u)" -eq 0 ]; then bash "$here/scripts/setup.sh"; else sudo bash "$here/scripts/setup.sh"; fi
jobs="$(bash "$here/scripts/build-jobs.sh")"
say "building the demo in $build with $jobs jobs (scripts/test.sh builds the tests too)"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target demo --parallel "$jobs"

# One value of the configuration, by its dotted name.
value_of() { node -e 'const c=require(process.argv[1]);let v=c;for(const k of process.argv[2].split("."))v=v[k];process.stdout.write(String(v))' "$1" "$2"; }
setting() { value_of "$config" "$1"; }
# The services' secrets that no customer's device may hold live in a file of their own.
secret() { value_of "$here/config/local-secrets.json" "$1"; }
port_of() { node -e 'process.stdout.write(new URL(process.argv[1]).port)' "$1"; }

# Everything started here, the app last. Each ends at SIGTERM; whatever is still there after five
# seconds is killed, so no service outlives the demo.
pids=()
stop_all() {
  [ "${#pids[@]}" -gt 0 ] || return 0
  kill -TERM "${pids[@]}" 2>/dev/null || true
  local alive=("${pids[@]}")
  for _ in $(seq 1 50); do
    local still=()
    for pid in "${alive[@]}"; do
      # A child that has ended but is not reaped yet still answers kill -0: ask ps for its state.
      case "$(ps -o stat= -p "$pid" 2>/dev/null)" in "" | Z*) ;; *) still+=("$pid") ;; esac
    done
    alive=("${still[@]}")
    [ "${#alive[@]}" -gt 0 ] || break
    sleep 0.1
  done
  [ "${#alive[@]}" -eq 0 ] || kill -KILL "${alive[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  printf '==> the demo and its services stopped; its state stays in %s\n' "$state" >&2
  printf '    VELMORA_DEMO_DIR=%q bash %q resumes it\n' "$state" "${BASH_SOURCE[0]}" >&2
  pids=()
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ -d "$state/customer" ]; then
  say "resuming the demo of $state: its storage, accounts and customer as they were"
else
  say "local state and logs in $state"
fi
mkdir -p "$state/storage" "$state/logs"

say "checking the ports of $config"
node "$here/scripts/demo-ports.js" "$config" "$state/config.json" "$shop_settings" "$state/shop.json"
config="$state/config.json"
shop_settings="$state/shop.json"
say "the app uses $config"

say "starting the local storage on port $(port_of "$(setting storage.endpoint)")"
# The readiness check below reads this log: a line left by an earlier run in the same state folder
# must not pass for this run's peer, which opens the log only once its own command line is ready.
rm -f "$state/logs/storage.log"
VELMORA_STORAGE_SECRET="$(secret storage.secretAccessKey)" node "$here/scripts/storage-peer.js" --dir "$state/storage" --port "$(port_of "$(setting storage.endpoint)")" \
  --id "$(secret storage.accessKeyId)" --buckets velmora,liveappversion >"$state/logs/storage.log" 2>&1 &
pids+=($!)

say "registering the demo shops and starting the web service"
db="$state/service.db"
for shop in "$here"/demo/shops/*/; do
  for code in $(node -e 'for (const c of require(process.argv[1]).codes) console.log(c)' "$shop/shop.json"); do
    "$build/service/velmora-service" shop add --db "$db" --code "$code" --from "$shop/shop.json" --replace >/dev/null
  done
done
# The web service sends the shops' notifications with the push key and signs the app's storage requests
# with the storage key, which the app's configuration does not carry: they come from the services' own
# file.
VELMORA_PUSH_REST_KEY="$(secret push.restApiKey)" \
  VELMORA_STORAGE_ACCESS_KEY_ID="$(secret storage.accessKeyId)" VELMORA_STORAGE_SECRET="$(secret storage.secretAccessKey)" \
  "$build/service/velmora-service" serve --db "$db" --listen "127.0.0.1:$(port_of "$(setting webService.url)")" \
  --push-host "http://127.0.0.1:$(port_of "$(setting push.restHost)")" --push-app-id "$(setting push.messageAppId)" \
  --storage-endpoint "$(setting storage.endpoint)" >"$state/logs/service.log" 2>&1 &
pids+=($!)

say "starting the payment and push sandboxes"
# Secrets go to the services through their environment, never their command lines (readable in ps).
VELMORA_PAYMENT_SECRET_KEY="$(secret payment.secretKey)" \
  "$build/service/sandboxes/velmora-payment-sandbox" --listen "127.0.0.1:$(port_of "$(setting payment.host)")" \
  --publishable-key "$(setting payment.publishableKey)" --record "$state/payments.jsonl" \
  >"$state/logs/payment.log" 2>&1 &
pids+=($!)
VELMORA_PUSH_REST_KEY="$(secret push.restApiKey)" \
  "$build/service/sandboxes/velmora-push-sandbox" --listen "127.0.0.1:$(port_of "$(setting push.restHost)")" \
  --record "$state/push.jsonl" >"$state/logs/push.log" 2>&1 &
pids+=($!)

# The storage must answer before anything is published to it.
for _ in $(seq 1 50); do
  grep -q S3PEER-PORT "$state/logs/storage.log" 2>/dev/null && break
  sleep 0.1
done

# The shops' consoles sign with the storage key and charge with the card-charging key: they get their
# settings with those keys, in a file of their own that only this user reads.
shop_config="$state/shop-config.json"
(umask 077 && node -e 'const fs=require("fs");const c=require(process.argv[1]);const s=require(process.argv[2]);
  Object.assign(c.storage,s.storage);Object.assign(c.payment,{secretKey:s.payment.secretKey});
  fs.writeFileSync(process.argv[3],JSON.stringify(c,null,4)+"\n")' "$shop_settings" "$here/config/local-secrets.json" "$shop_config")
say "the shops' consoles use $shop_config"

say "publishing the demo content"
for shop in "$here"/demo/shops/*/; do
  "$build/shop/velmora-shop" publish --config "$shop_config" --shop "$shop"
done

# The order boards' login: the password comes from the services' own file, and the configuration the
# boards read holds only its hash. It reaches the hashing tool on its standard input, never a command line.
board_password="$(secret board.password)"
board_hash="$(printf '%s\n' "$board_password" | "$build/shop/velmora-shop" board hash-password)"
BOARD_HASH="$board_hash" node -e 'const fs=require("fs");const f=process.argv[1];const c=JSON.parse(fs.readFileSync(f,"utf8"));
  c.board=Object.assign(c.board||{},{passwordHash:process.env.BOARD_HASH});fs.writeFileSync(f,JSON.stringify(c,null,4)+"\n")' "$shop_config"
board_of() { # the address of a shop's board, by the shop's id
  node -e 'const b=require(process.argv[1]).board;process.stdout.write((b.listenByShop||{})[process.argv[2]]||b.listen)' "$shop_config" "$1"
}
say "starting the order boards"
for shop in "$here"/demo/shops/*/; do
  id="$(node -e 'process.stdout.write(require(process.argv[1]).id)' "$shop/shop.json")"
  "$build/shop/velmora-shop" board --config "$shop_config" --shop "$shop" >"$state/logs/board-$(basename "$shop").log" 2>&1 &
  pids+=($!)
  say "  $(basename "$shop") (shop $id): http://$(board_of "$id")/"
done
say "  log in to a board with the password $board_password"

orders="${VELMORA_DEMO_ORDERS:-auto}"
case "$orders" in
  auto | accept) ;; # "accept" is what the automatic answers were first called
  manual) say "answer the orders yourself on the boards above, or: $build/shop/velmora-shop orders list --config $shop_config --shop DIR" ;;
  *) echo "VELMORA_DEMO_ORDERS takes auto or manual, not \"$orders\"" >&2; exit 2 ;;
esac
if [ "$orders" != manual ]; then
  say "the demo shops answer their orders by themselves (logs in $state/logs/orders-*.log)"
  for shop in "$here"/demo/shops/*/; do
    policy=(--auto accept)
    [ "$(basename "$shop")" = card ] && policy=(--auto propose --period +30)
    "$build/shop/velmora-shop" orders watch "${policy[@]}" --delay 3000 --config "$shop_config" --shop "$shop" \
      >"$state/logs/orders-$(basename "$shop").log" 2>&1 &
    pids+=($!)
  done
fi

documents="$state/customer"
if [ -d "$documents" ]; then
  say "opening the app (documents in $documents)"
else
  say "opening the app (documents in $documents); type the shop code \"demo\" or \"demo-card\""
fi
app=("$build/app/velmora" --config "$config" --documents "$documents" "$@")
if [ "${VELMORA_DEMO_DRIVE:-0}" = 1 ]; then
  say "the end of the input (Ctrl-D), quit or Ctrl-C stops the demo and every service it started"
  # In the background, so that a signal to this script alone is heard at once, with this
  # terminal's input, which a background command would not get by itself.
  QT_QPA_PLATFORM=offscreen "${app[@]}" --drive <&0 &
else
  say "closing the app's window or Ctrl-C here stops the demo and every service it started"
  "${app[@]}" &
fi
app_pid=$!
pids+=("$app_pid")
status=0
wait "$app_pid" || status=$?
exit "$status"
