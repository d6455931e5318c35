#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Composes rough screens from the SVG sources, for looking at the pictures together.

Writes SVG files into the folder given (default /tmp/velmora-mockups); render them with
`velmora-assets render FILE OUT.png`. Nothing here is shipped.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SVG = os.path.normpath(os.path.join(HERE, "..", "svg"))
sys.path.insert(0, HERE)

from kit import CHARCOAL, FONT, TOMATO, WHITE, label  # noqa: E402

_count = [0]


def inline(name, x, y, w=None, h=None):
    """The body of svg/<name>.svg placed at (x, y), scaled to w × h when given."""
    with open(os.path.join(SVG, name + ".svg"), encoding="utf-8") as handle:
        text = handle.read()
    vw, vh = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text).groups())
    _count[0] += 1
    prefix = f"m{_count[0]}"
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    body = re.sub(r'id="(g\d+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#(g\d+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    sx = (w / vw) if w else 1
    sy = (h / vh) if h else sx
    return f'<g transform="translate({x} {y}) scale({sx} {sy})">{body}</g>'


def page(w, h, parts, ground="#F4EEE4"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><rect x="0" y="0" width="{w}" height="{h}" fill="{ground}"/>'
            + "".join(parts) + "</svg>")


def text(x, y, t, size, fill=CHARCOAL, weight="normal", anchor="start"):
    return label(x, y, t, size, fill=fill, weight=weight, anchor=anchor, family=FONT)


def top_bar(title, back=True, basket=False, info=True, menu=False):
    parts = [inline("large/top-bar.jpg", -20, 0, 360, 56), text(160, 33, title, 18, WHITE, "bold", "middle")]
    if back:
        parts.append(inline("imagesheet_static0/back-button-en", 6, 12))
    if menu:
        parts.append(inline("imagesheet_static0/home-menu-button", 10, 13))
    if info:
        parts.append(inline("imagesheet_static0/info-button", 282, 12))
    if basket:
        parts.append(inline("imagesheet_static0/basket-button", 242, 12))
    return parts


def home():
    parts = [f'<rect x="0" y="0" width="320" height="480" fill="#8A5A3C"/>']
    parts += top_bar("Pizzeria Demo", back=False, menu=True)
    for i, (icon, name) in enumerate((("pizza_chef_icon", "Menu"), ("delivery_man_icon", "My order"),
                                      ("history_icon", "History"))):
        y = 90 + i * 105
        parts.append(inline("large/main_menu_button_bg", 43.5, y, 233, 95))
        parts.append(inline(f"imagesheet_static2/{icon}", 61.5, y + 16, 60, 60))
        parts.append(text(135, y + 53, name, 18, "#FF5247", "bold"))
    parts.append(inline("large/logo-pizza-app", 103.5, 410, 113, 60))
    return page(320, 480, parts)


def basket():
    parts = top_bar("Order")
    y = 66
    for title in ("Margherita", "Cola 33 cl"):
        parts.append(inline("large/my-order-item-backgd", 4.5, y, 311, 118))
        parts.append(text(20, y + 22, title, 15, CHARCOAL, "bold"))
        parts.append(text(20, y + 58, "Quantity: 2", 12))
        parts.append(text(300, y + 22, "19.80€", 15, TOMATO, "bold", "end"))
        parts.append(inline("imagesheet_static1/my-order-item-dec-btn", 170, y + 70))
        parts.append(text(212, y + 89, "2", 15, CHARCOAL, "bold", "middle"))
        parts.append(inline("imagesheet_static1/my-order-item-add-btn", 230, y + 70))
        parts.append(inline("imagesheet_static1/my-order-item-del-btn", 276, y + 70))
        y += 124
    parts.append(inline("imagesheet_static1/my-order-total-panel", 4.5, y))
    parts.append(text(22, y + 29, "Total", 15, CHARCOAL, "bold"))
    parts.append(text(300, y + 29, "39.60€", 16, TOMATO, "bold", "end"))
    parts.append(inline("imagesheet_static0/to-take-button-en", 8, 420))
    parts.append(inline("imagesheet_static0/delivery-button-en", 164, 420))
    return page(320, 480, parts)


def dialogs():
    parts = [inline("default", 0, 0, 320, 480), '<rect x="0" y="0" width="320" height="480" fill="#000" '
             'fill-opacity="0.7"/>']
    parts.append(inline("large/popup_waiting", 23, 40, 274, 129.5))
    parts.append(text(160, 70, "Synchronisation", 15, TOMATO, "bold", "middle"))
    parts.append(text(160, 108, "Please wait...", 14, CHARCOAL, "normal", "middle"))
    parts.append(inline("animation_init/tmp-04", 128.5, 120, 31.5, 22.5))
    parts.append(inline("large/popup_waiting", 23, 200, 274, 179.5))
    parts.append(text(160, 250, "The network cannot be reached.", 14, CHARCOAL, "normal", "middle"))
    parts.append(inline("large/btn-ok-en", 113.25, 310, 93.5, 34))
    parts.append(inline("large/popup_keycode", 23, 395, 274, 80))
    return page(320, 480, parts)


def pizza():
    parts = top_bar("Pizzas", basket=True)
    parts.append(inline("imagesheet_static0/pizza_panel_backgd", 10, 70))
    parts.append(text(26, 100, "Dough", 13, CHARCOAL, "bold"))
    x = 130
    parts.append(inline("imagesheet_combobox/cmb_left", x, 84, 15, 25))
    parts.append(inline("imagesheet_combobox/cmb_middle", x + 15, 84, 92.5, 25))
    parts.append(inline("imagesheet_combobox/cmb_right", x + 107.5, 84, 20, 25))
    parts.append(text(x + 12, 101, "Thin crust", 12))
    parts.append(text(26, 150, "Ingredients", 13, CHARCOAL, "bold"))
    parts.append(inline("imagesheet_static1/info-btn", 262, 136))
    parts.append(inline("imagesheet_static0/quantity-item", 138, 238))
    parts.append(text(160, 258, "1", 15, CHARCOAL, "bold", "middle"))
    parts.append(inline("imagesheet_static1/product-detail-del-btn", 96, 237))
    parts.append(inline("imagesheet_static1/product-detail-add-btn", 192, 237))
    parts.append(inline("imagesheet_static0/pizza-remove-comonent-backgd", 25, 300))
    parts.append(text(30, 327, "Mozzarella", 13))
    parts.append(inline("imagesheet_static0/item-switch-on", 225, 307.5))
    parts.append(inline("imagesheet_static0/item-switch", 225 + 62 - 2 - 27, 308.5))
    parts.append(inline("imagesheet_static0/pizza-remove-comonent-backgd", 25, 350))
    parts.append(text(30, 377, "Olives", 13))
    parts.append(inline("imagesheet_static0/item-switch-off", 225, 357.5))
    parts.append(inline("imagesheet_static0/item-switch", 228, 358.5))
    parts.append(inline("imagesheet_static0/order-detail-switch-backgd-off", 30, 400))
    parts.append(inline("imagesheet_static1/order-detail-switch", 33, 400.5))
    parts.append(inline("imagesheet_static0/order-button-en", 86, 430))
    return page(320, 480, parts)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/velmora-mockups"
    os.makedirs(out, exist_ok=True)
    for name, fn in (("home", home), ("basket", basket), ("dialogs", dialogs), ("pizza", pizza)):
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as handle:
            handle.write(fn())


if __name__ == "__main__":
    main()
