#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders every page of the interface gallery through the driver, at scale 1 and 2. With --shop it
# then starts the demo (scripts/run-demo.sh) and renders every screen of the shop's side of the app on
# the demo shop (home page, side menu, web pages, menu card, every category card, the composition
# screens and their dialogs), in English and in French.
#   scripts/gallery.sh [--shop] [OUTPUT_DIR] [BUILD_DIR]     (defaults: build/gallery, build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shop=0
if [[ "${1:-}" == --shop ]]; then
  shop=1
  shift
fi
out="$(realpath -m "${1:-$root/build/gallery}")"
build="$(realpath -m "${2:-$root/build}")"
binary="$build/app/velmora"
[[ -x "$binary" ]] || { echo "gallery.sh: build the app first ($binary not found)" >&2; exit 1; }
mkdir -p "$out"
documents="$(mktemp -d)"
trap 'rm -rf "$documents"' EXIT

QT_QPA_PLATFORM=offscreen python3 - "$binary" "$root/config/local.json" "$documents" "$out" "$shop" \
  "$root/scripts/run-demo.sh" "$build" <<'PY'
import json, os, subprocess, sys

binary, config, documents, out, shop, run_demo, build = sys.argv[1:8]


class App:
    def __init__(self, command, env=None):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                        env=env)

    def send(self, command):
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
        if not answer.get("ok"):
            sys.exit(f"gallery.sh: {command['cmd']} failed: {answer.get('error')}")
        return answer

    def shoot(self, name):
        for scale in (1, 2):
            self.send({"cmd": "screenshot", "path": f"{out}/{name}@{scale}x.png", "scale": scale})

    def quit(self):
        self.send({"cmd": "quit"})
        self.process.wait()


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
if shop != "1":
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
for language in ("en", "fr"):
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
PY
