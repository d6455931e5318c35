#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders every page of the interface gallery through the driver, at scale 1 and 2. With --shop it
# then starts the demo (scripts/run-demo.sh) and renders every screen of the shop's side of the app on
# the demo shop (home page, side menu, web pages, menu card, every category card, the composition
# screens and their dialogs), then the whole road of an order on each demo shop, answered with the order
# console (basket, delivery checks, account, hour picker, confirmation, payment, every status of the sent
# order, history, order again), in English and in French. --road renders the ordering road alone.
#   scripts/gallery.sh [--shop | --road] [OUTPUT_DIR] [BUILD_DIR]     (defaults: build/gallery, build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shop=0
case "${1:-}" in
  --shop) shop=1; shift ;;
  --road) shop=road; shift ;;
esac
out="$(realpath -m "${1:-$root/build/gallery}")"
build="$(realpath -m "${2:-$root/build}")"
binary="$build/app/velmora"
[[ -x "$binary" ]] || { echo "gallery.sh: build the app first ($binary not found)" >&2; exit 1; }
mkdir -p "$out"
documents="$(mktemp -d)"
trap 'rm -rf "$documents"' EXIT

QT_QPA_PLATFORM=offscreen python3 - "$binary" "$root/config/local.json" "$documents" "$out" "$shop" \
  "$root/scripts/run-demo.sh" "$build" <<'PY'
import json, os, shutil, subprocess, sys, tempfile

binary, config, documents, out, shop, run_demo, build = sys.argv[1:8]


class App:
    def __init__(self, command, env=None):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                        env=env)

    def send(self, command, must=True):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        # The demo's own progress lines come before the app's answers.
        while True:
            line = self.process.stdout.readline()
            if not line:
                sys.exit(f"gallery.sh: the app ended during {command['cmd']}")
            if line.startswith("{"):
                break
        answer = json.loads(line)
        if must and not answer.get("ok"):
            sys.exit(f"gallery.sh: {command['cmd']} failed: {answer.get('error')}")
        return answer

    def shoot(self, name):
        for scale in (1, 2):
            self.send({"cmd": "screenshot", "path": f"{out}/{name}@{scale}x.png", "scale": scale})

    def quit(self):
        self.send({"cmd": "quit"})
        self.process.wait()


if shop != "road":
    app = App([binary, "--drive", "--config", config, "--documents", documents])
    app.send({"cmd": "advance", "ms": 100})
    pages = app.send({"cmd": "goto", "scene": "gallery", "page": 1})["pages"]
    for page in range(1, pages + 1):
        app.send({"cmd": "goto", "scene": "gallery", "page": page})
        # Let the page's animations settle (a progress bar fills, a switch slides).
        app.send({"cmd": "advance", "ms": 700})
        app.shoot(f"gallery-{page:02d}")
    app.quit()
    print(f"{pages} pages written to {out}")
if shop == "0":
    sys.exit(0)

# The shop's screens on the demo shop: (picture name, commands before it).
TITLES = {"en": {"pizzas": "Pizzas", "menus": "Menus", "drinks": "Drinks"},
          "fr": {"pizzas": "Pizzas", "menus": "Menus", "drinks": "Boissons"}}


def goto(scene, **params):
    return [{"cmd": "goto", "scene": scene, "params": params}, {"cmd": "advance", "ms": 700}]


def tap(id, ms=700):
    return [{"cmd": "tap", "id": id}, {"cmd": "advance", "ms": ms}]


# The demo's categories in the menu card's order.
CATEGORIES = ["pizzas", "menus", "starters", "salads", "drinks", "desserts"]


def walk(titles):
    pizza = goto("quantityPizzaScene", title=titles["pizzas"], index=2, lastIndex=1, target="regina")
    menu = dict(title=titles["menus"], index=2, lastIndex=2)
    return [
        ("home", [{"cmd": "advance", "ms": 700}]),
        ("side-menu", tap("menuButton")),
        # The web pages load from the shop's files: let them finish before the picture.
        ("credits", tap("menuRowCredits", 1500)),
        ("information", tap("backButton") + tap("infoButton", 1500)),
        ("refresh", tap("backButton") + goto("tmpScene")[:1]),
        ("menu-card", [{"cmd": "advance", "ms": 1500}] + goto("menuCardScene")),
    ] + [(f"category-{index}-{name}", goto("menuCardScene") + goto("categoriesCardScene", index=index))
         # goto the screen already shown does nothing: each card is entered from the menu card.
         for index, name in enumerate(CATEGORIES, start=1)] + [
        ("pizza", pizza),
        ("pizza-supplements", tap("addIngredientsButton")),
        ("pizza-removals", tap("ingredientOk") + tap("deleteIngredientsButton")),
        ("pizza-dough-info", tap("ingredientOk") + tap("infoButton")),
        ("pizza-picker", tap("doughInfoClose") + tap("doughSelector")),
        ("quantity", goto("quantitySelectionScene", title=titles["drinks"], index=1, lastIndex=5, target="cola")),
        ("quantity-menu-mode", goto("quantitySelectionScene", title=titles["menus"], index=1, lastIndex=2,
                                    target="cola", comesFromMenu=True)),
        # Drawing the menus category registers the menus, as a customer's visit does.
        ("menu", goto("categoriesCardScene", title=titles["menus"], index=2)
         + goto("quantityMenuScene", target="lunch", categoriesId="lunch", **menu)),
        ("menu-products", tap("menuSlot2")),
        ("menu-pizza", tap("menuProduct1") + tap("menuSlot1") + tap("menuProduct2")),
        ("menu-filled", tap("orderButton")),
        ("menu-category-choice", goto("categoriesCardScene", title=titles["menus"], index=2)
         + goto("quantityMenuScene", target="evening", categoriesId="evening", **menu) + tap("menuSlot3", 50)),
    ]


env = dict(os.environ, VELMORA_DEMO_DRIVE="1", VELMORA_BUILD_DIR=build)
for language in ("en", "fr") if shop == "1" else ():
    demo = App(["bash", run_demo, "--language", language], env=env)
    demo.send({"cmd": "type", "field": "placeCode", "text": "demo"})
    demo.send({"cmd": "tap", "id": "buttonOk"})
    demo.send({"cmd": "wait", "text": "Bella Velmora", "timeout_ms": 30000})
    for name, commands in walk(TITLES[language]):
        for command in commands:
            demo.send(command)
        demo.shoot(f"screen-{name}-{language}")
    demo.quit()
    print(f"the shop's screens in {language} written to {out}")

# The ordering road on each demo shop, answered here with the order console so that every status
# of the sent order stays on screen for its picture.
texts = {}
for language in ("en", "fr"):
    with open(os.path.join(os.path.dirname(run_demo), "..", "resources", "translations",
                           f"lang-{language}.json")) as f:
        texts[language] = json.load(f)

ACCOUNT = [("accountName", "Dupont"), ("accountFirstName", "Jean"), ("accountAdress", "3 rue Neuve"),
           ("accountTown", "Lyon"), ("accountPostalCode", "69006"), ("accountTelephone", "0601020304"),
           ("accountMail", "jean.dupont@example.com")]
CARD = [("cardName", "Jean Dupont"), ("cardNo", "4242424242424242"), ("expMonthTxt", "12"),
        ("expYearTxt", "30"), ("securityCode", "123")]


def road(language, code, label, shop_folder):
    state = tempfile.mkdtemp(prefix="velmora-gallery.")
    try:
        walk_road(language, code, label, shop_folder, state)
    finally:
        shutil.rmtree(state, ignore_errors=True)


def walk_road(language, code, label, shop_folder, state):
    text = texts[language]

    def start():
        return App(["bash", run_demo, "--language", language, "--clock", "2024-03-07T18:00"],
                   env=dict(env, VELMORA_DEMO_ORDERS="manual", VELMORA_DEMO_DIR=state))

    demo = start()

    def console(*args):
        return subprocess.run([f"{build}/shop/velmora-shop", "orders", *args, "--config", f"{state}/shop-config.json",
                               "--shop", shop_folder], capture_output=True, text=True, check=True).stdout

    def answer(flag, *value):
        listed = console("list")
        message = next(line.split()[0] for line in listed.splitlines() if line and not line.startswith(" "))
        console("answer", message, flag, *value)
        demo.send({"cmd": "wait", "text": text["dialogUpdateOrder"], "timeout_ms": 30000})

    def run(commands):
        for command in commands:
            demo.send(command, must=command is not page_loaded[0])

    def shoot(name, commands=()):
        run(commands)
        demo.shoot(f"order-{code}-{name}-{language}")

    def wait(key):
        return [{"cmd": "wait", "text": text[key], "timeout_ms": 30000}, {"cmd": "advance", "ms": 700}]

    # A web page comes from storage in wall time, which the driven clock does not wait for: a wait
    # for a text never shown lets two seconds of it pass.
    page_loaded = [{"cmd": "wait", "text": "\u00a0never shown", "timeout_ms": 2000}]

    def typed(fields):
        return [{"cmd": "type", "field": field, "text": value} for field, value in fields]

    run([{"cmd": "type", "field": "placeCode", "text": code}, {"cmd": "tap", "id": "buttonOk"},
         {"cmd": "wait", "text": label, "timeout_ms": 30000}, {"cmd": "advance", "ms": 700}])
    for id in ("homeMenuCardButton", "categoryTitle-pizzas", "productTitle-regina", "addIngredientsButton",
               "ingredientSwitch1", "ingredientOk", "orderButton"):
        run(tap(id))
    shoot("basket", tap("basketButton"))
    deliver = code == "demo"
    if deliver:
        # 14.50 is below the delivery minimum of 15, which is told before the account is asked for;
        # two pizzas are above it.
        shoot("delivery-minimum", tap("deliveryButton", 300))
        run(tap("deliveryPopupBack", 300))
        shoot("basket-two", tap("orderRowIncrement1"))
    shoot("account-create", tap("deliveryButton" if deliver else "takeAwayButton"))
    shoot("account-create-filled", typed(ACCOUNT))
    shoot("account-created", tap("accountOkButton", 50) + wait("accountCreatedMessage"))
    if deliver:
        # Saved, the account's OK goes on with the delivery by itself, to its surcharge.
        shoot("delivery-popup", tap("buttonOk", 1500))
        run([{"cmd": "tap", "id": "deliveryPopupAccept"}])
    else:
        run(tap("buttonOk", 1500))
    shoot("hour-picker", [{"cmd": "wait", "text": "18:15 - 18:30", "timeout_ms": 30000},
                          {"cmd": "advance", "ms": 700}])
    shoot("confirmation", tap("hourConfirm", 1500))
    if deliver:
        shoot("sent-popup", [{"cmd": "tap", "id": "orderButton"}] + wait("validationmsg1"))
        run([{"cmd": "advance", "ms": 5000}])
    else:
        shoot("pay-for-order", [{"cmd": "tap", "id": "orderButton"}] + wait("payTxt"))
        shoot("payment", tap("payForOrderButton", 1500))
        # The validation messages are native alerts, drawn in the picture over the form.
        shoot("payment-empty", tap("payButton"))
        run([{"cmd": "alert", "button": 1}])
        shoot("payment-month", typed([(f, "13" if f == "expMonthTxt" else v) for f, v in CARD]) + tap("payButton"))
        run([{"cmd": "alert", "button": 1}])
        shoot("payment-filled", typed(CARD))
        shoot("payment-accepted", [{"cmd": "tap", "id": "payButton"}] + wait("paymentTxt"))
        shoot("sent-popup", tap("buttonOk", 50) + wait("validationmsg1"))
        run([{"cmd": "advance", "ms": 5000}])
    shoot("sent-101", tap("homeOrderButton"))
    if deliver:
        answer("--accept")
        shoot("answer")
    else:
        answer("--propose", "19:30")
        shoot("answer")
        shoot("sent-111", tap("buttonOk", 1500) + tap("homeOrderButton"))
        shoot("period-accepted", tap("acceptPeriodButton", 300))
        run([{"cmd": "advance", "ms": 5000}])
        shoot("sent-112", tap("homeOrderButton"))
        answer("--confirm")
    # An app stopped before the final answer's notice was dismissed finishes the order when it starts
    # again, and says the shop answered (the answer itself is gone from the shop's folder by then).
    run([{"cmd": "advance", "ms": 1000}])
    demo.quit()
    demo = start()
    run([{"cmd": "wait", "text": label, "timeout_ms": 30000}, {"cmd": "advance", "ms": 700}])
    shoot("answered-at-start-102" if deliver else "answered-at-start-113")
    shoot("home-after", tap("buttonOk", 1500))
    shoot("history", tap("homeHistoryButton"))
    shoot("history-order", tap("historyRow1"))
    shoot("order-again", tap("newOrderButton", 1500))
    if deliver:
        shoot("account", goto("homePage") + tap("menuButton") + tap("menuRowAccount"))
        shoot("account-edit", tap("accountEditButton"))
        # Moved out of the area: the delivery says so, and leads back to the postal code.
        run(typed([("accountPostalCode", "29200")]) + tap("accountOkButton", 50) + wait("accountUpdatedMessage")
            + tap("buttonOk", 1500))
        shoot("delivery-outside", goto("homePage") + tap("homeOrderButton") + tap("deliveryButton", 300))
        shoot("account-postal-code", tap("deliveryPopupPostalCode", 1500))
        run([{"cmd": "submit", "field": "accountPostalCode"}, {"cmd": "advance", "ms": 700}] + tap("backButton", 1500))
        shoot("personal-data", goto("homePage") + tap("menuButton") + tap("menuRowPrivacy") + page_loaded)
    demo.quit()


shops = os.path.join(os.path.dirname(run_demo), "..", "demo", "shops")
for language in ("en", "fr"):
    for code, label, folder in (("demo", "Bella Velmora", "business"),
                                ("demo-card", "Bella Velmora \u2014 Croix-Rousse", "card")):
        road(language, code, label, os.path.join(shops, folder))
    print(f"the ordering road in {language} written to {out}")
PY
