#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes ../CATALOG.md: every picture with its size in content units and where the app shows it."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SVG = os.path.normpath(os.path.join(HERE, "..", "svg"))

USES = {
    "arrow-detail": "history rows; the pizza picker's arrows (one mirrored)",
    "arrow-detail-white": "the same arrow for dark grounds",
    "back-button": "back button of every screen's top bar (by the key \"back-button.png\")",
    "basket-button": "basket button in the catalog screens' top bar",
    "btn-ok": "OK of the ingredient dialogs (key \"btn-ok.png\")",
    "button-backgd-gray": "plain button face behind a text",
    "button-backgd-red": "plain button face behind a text",
    "combobox-select-arrow-backgd": "drop-down arrow box beside a field",
    "combobox_backgd": "drop-down field",
    "couleur_barre": "progress bar fill (seen through the progress mask)",
    "fond_barre": "progress bar track",
    "sep_dessous": "progress bar quarter mark under the fill",
    "sep_dessus": "progress bar quarter mark over the fill",
    "delivery-button": "delivery button of the basket view (key \"delivery-button.png\")",
    "to-take-button": "take-away button of the basket view (key \"to-take-button.png\")",
    "order-button": "order button of the confirmation and composition screens (key \"order-button.png\")",
    "ok-button": "OK of the account screen and the sent-order view (key \"ok-button.png\"), 90 × 90",
    "edit-button": "edit button of the account screen (key \"edit-button.png\"), 90 × 90",
    "menu": "a \"menu\" button (spare)",
    "dough-info-close": "close button of the dough information dialog",
    "home-item-1": "side menu icon: home (spare)",
    "home-item-2": "side menu icon: pizza (spare)",
    "home-item-3": "side menu row \"my account\"",
    "home-item-4": "side menu icon: telephone (spare)",
    "home-item-5": "side menu row \"credits\"",
    "home-menu-button": "menu button at the left of the home page's top bar",
    "info-button": "information button at the right of top bars (touch area 0.15)",
    "info-btn": "information button of the pizza panel",
    "item-switch-off": "light slide switch, OFF background",
    "item-switch-on": "light slide switch, ON background",
    "item-switch": "light slide switch knob",
    "order-detail-switch-backgd-off": "dark slide switch, OFF background",
    "order-detail-switch-backgd-on": "dark slide switch, ON background",
    "order-detail-switch": "dark slide switch knob",
    "loading": "a small busy mark",
    "menu-group-backgd": "stand-in product picture when a shop picture is missing",
    "menu-group-sel-off": "menu slot without a selection",
    "menu-group-sel-on": "menu slot with a selection",
    "menu-group-delete-btn": "clears a menu slot's selection",
    "my-menu-cell-backgd-hd": "catalog row background (sheet copy)",
    "my-menu-cell-border-hd": "catalog row border (sheet copy)",
    "my-order-item-backgd": "basket row background (sheet copy)",
    "my-order-item-add-btn": "basket row: quantity plus one",
    "my-order-item-dec-btn": "basket row: quantity minus one",
    "my-order-item-del-btn": "basket row: remove the entry",
    "my-order-total-panel": "total panel of the basket view; stretched to 311 × 60 on the pay screen",
    "order-filter-btn-off": "filter toggle, off",
    "order-filter-btn-on": "filter toggle, on",
    "order-filter-delivery-icon": "delivery mark on a filter toggle",
    "order-item-delivery-icon-gray": "delivery mark of an order, inactive",
    "order-item-delivery-icon-red": "delivery mark of an order, active",
    "order-title-panel": "title band of an order",
    "pizza-remove-comonent-backgd": "ingredient dialog row, with the slide switch on it",
    "pizza_panel_backgd": "pizza composition panel (dough, size, ingredients, quantity)",
    "quantity-item": "quantity box of the pizza panel",
    "product-detail-add-btn": "quantity plus one (quantity and pizza screens)",
    "product-detail-del-btn": "quantity minus one (quantity and pizza screens)",
    "accept_order_button": "accepts the period the shop proposes (sent-order view); the app writes its label",
    "refuse_order_button": "refuses the period the shop proposes (sent-order view); the app writes its label",
    "new_order_button": "orders a past order again (history mode of the basket view); the app writes its label",
    "delivery_man_icon": "home page button \"my order\", shown at half size",
    "history_icon": "home page button \"history\", shown at half size",
    "pizza_chef_icon": "home page button \"menu\", shown at half size",
    "order_history_entry_bg": "history row background",
    "cmb_left": "left cap of the stretchable selector, shown at half size",
    "cmb_middle": "middle of the stretchable selector, stretched, shown at half size",
    "cmb_right": "right cap with the drop-down arrow, shown at half size",
    "tmp": "waiting dialog animation, 12 frames in 1500 ms, shown at 0.3 of its size",
    "large/my-order-item-backgd": "basket row of a simple product, loaded at 311 × 118",
    "large/my-order-item-pizza-backgd": "basket row of a pizza or a menu",
    "large/my-order-total-panel": "variant row background in menu mode of the quantity screen",
    "large/my-menu-cell-backgd": "category, product, slot and choice rows",
    "large/my-menu-cell-border": "border over category and menu rows",
    "large/product-detail-item-backgd": "variant row of the quantity screen",
    "large/product-detail-title-panel": "title panel under the product picture",
    "large/dough-info-backgd": "panel of the dough information and ingredient dialogs",
    "large/order-other-period-backgd": "panel of the menu choice dialog",
    "large/popup_waiting": "every dialog and popup: 274 × 129.5, the error dialog 274 × 179.5; the app-update dialog",
    "large/popup_keycode": "frame of the shop code dialog, 274 × 129.5",
    "large/btn-ok-en": "OK of the error, shop code and app-update dialogs, 93.5 × 34",
    "large/main_menu_button_bg": "the home page's three big buttons, 233 × 95",
    "large/logo-pizza-app": "the app's logo under the home page's buttons, 113 × 60",
    "large/top-bar.jpg": "top bar of every screen, 360 × 56",
    "payMyOrder": "pay button of the pay-for-order screen, 90 × 90, with the pay text over it",
    "imageForPayment/bgImage": "background of the card form",
    "imageForPayment/visa": "accepted-card badge (lettered, no brand artwork)",
    "imageForPayment/mastercard": "accepted-card badge (lettered, no brand artwork)",
    "imageForPayment/amex": "accepted-card badge (lettered, no brand artwork)",
    "imageForPayment/disc": "accepted-card badge (lettered, no brand artwork)",
    "widgets/mask-progress": "progress bar mask: white shows the fill, black hides it; slides left to empty",
    "data-protection": "side menu row \"data protection\", shown at 0.094 × 0.09 of the content width",
    "logout": "side menu row \"change of shop\", same size",
    "splash": "launch picture on platforms other than the phone one, at the visible size",
    "default": "phone launch picture, 320 × 480",
    "default@2x": "phone launch picture when the \"-hd\" variants are in use, 320 × 480",
    "default-568h@2x": "phone launch picture for tall screens, 320 × 568",
}


def size_of(path):
    with open(path, encoding="utf-8") as handle:
        text = handle.read(600)
    box = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text)
    return box.group(1), box.group(2)


def use_of(key, frame):
    if key in USES:
        return USES[key]
    base = re.sub(r"-(en|fr)$", "", frame)
    if base in USES:
        lang = "English" if frame.endswith("-en") else "French"
        return f"{USES[base]}; {lang}"
    if frame.startswith("tmp-"):
        return USES["tmp"]
    return ""


def main():
    lines = ["# The app's pictures", "",
             "Every picture the app shows, drawn by us as SVG under `svg/` (written by `authoring/draw.py`).",
             "Sizes are content units (the 320 × 480 content area); the build renders each picture in every",
             "image variant: base file at 2 pixels a unit, \"-hd\" at 3, \"-hdpi\" at 1.5, \"-sd\" at 1.25.",
             "Frames of a sheet are found by name (\"<frame>.png\"; \"<frame>.gif\" in the animation sheet);",
             "other pictures are files under `graphics/`. Language variants end in \"-en\" and \"-fr\": screens",
             "reach them through a translation key such as \"back-button.png\".", "",
             "## How they are built", "",
             "- `cmake --build build` renders every picture into `build/resources/graphics/` (only the SVGs that",
             "  changed) and copies the source tree's `resources/` beside them: `build/resources` is the app's",
             "  resource folder. Targets: `velmora_graphics` (pictures), `velmora_resources` (both).",
             "- A folder `svg/imagesheet_*` or `svg/animation_*` is one sheet: `graphics/imagesheet/<sheet>.png`",
             "  (+ variants) and `<sheet>.json`, `{\"spriteInfo\": {\"frames\": [...], \"sheetContentWidth\",",
             "  \"sheetContentHeight\"}, \"frameInfo\": {\"<name>.png\": index}}`, all in content units (a variant's",
             "  pixels per unit = its pixel width / sheetContentWidth). Frames are not trimmed.",
             "- Any other `svg/<path>.svg` becomes `graphics/<path>.png`; `<name>.jpg.svg` becomes a JPEG.",
             "- To change a picture, edit `authoring/draw.py` and run `python3 assets/authoring/draw.py`, then",
             "  `python3 assets/authoring/catalog.py` for this page. `cmake --build build -t contact_sheet`",
             "  draws every picture on pages `build/assets/contact-sheet-N.png`; `authoring/mockup.py` lays",
             "  rough screens out of them for a look in context.",
             "- The tool alone: `velmora-assets render SVG TARGET`, `velmora-assets sheet NAME DIR SVG...`,",
             "  `velmora-assets contact PREFIX SVG...`.", ""]
    folders = sorted(os.listdir(SVG))
    sheets = [f for f in folders if f.startswith(("imagesheet_", "animation_"))]
    for sheet in sheets:
        names = sorted(n[:-4] for n in os.listdir(os.path.join(SVG, sheet)))
        lines += [f"## Sheet `{sheet}` ({len(names)} frames) — `graphics/imagesheet/{sheet}.png` + `.json`", "",
                  "| Frame | Size | Used for |", "|---|---|---|"]
        for name in names:
            w, h = size_of(os.path.join(SVG, sheet, name + ".svg"))
            lines.append(f"| {name} | {w} × {h} | {use_of(name, name)} |")
        lines.append("")
    lines += ["## Pictures loaded as files — `graphics/<path>`", "", "| File | Size | Used for |", "|---|---|---|"]
    files = []
    for folder, _, names in os.walk(SVG):
        rel = os.path.relpath(folder, SVG)
        if rel.split(os.sep)[0] in sheets:
            continue
        for name in names:
            files.append(os.path.normpath(os.path.join(rel, name[:-4])).replace(os.sep, "/"))
    for key in sorted(files):
        w, h = size_of(os.path.join(SVG, key + ".svg"))
        shown = key if re.search(r"\.(png|jpg)$", key) else key + ".png"
        lines.append(f"| {shown} | {w} × {h} | {use_of(key, key)} |")
    lines += ["", "Shop pictures (categories, products, menu groups, the shop's logo and home picture) come with",
              "each shop's images archive, not from here.", ""]
    with open(os.path.join(HERE, "..", "CATALOG.md"), "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines))


if __name__ == "__main__":
    main()
