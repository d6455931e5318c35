#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes every SVG source of the app's pictures into ../svg/.

Run it after changing a drawing (python3 assets/authoring/draw.py); the SVG files it writes are the
committed sources that the build renders. Sizes are content units.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icons as ic  # noqa: E402
from kit import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "svg")
PICTURES, picture = registry()


def many(names_and_args):
    def register(fn):
        for name, args in names_and_args:
            PICTURES[name] = (lambda a: (lambda: fn(*a)))(args)
        return fn
    return register


# ---------------------------------------------------------------- buttons with labels

def label_button(w, h, text, colours, icon=None, size=15):
    svg = Svg(w, h)
    lip = pill(svg, 0.5, 0.5, w - 1, h - 1, *colours)
    face_h = h - 1 - lip
    cy = 0.5 + face_h / 2
    left = 0.5 + h * 0.28
    if icon:
        icon_size = face_h * 0.62
        svg.add(ic.place(icon, left, cy - icon_size / 2, icon_size))
        left += icon_size + 4
    right = w - 0.5 - h * 0.3
    size = fit_size(text, right - left, size)
    svg.add(centred_label((left + right) / 2, cy, text, size, shadow=colours[1]))
    return svg


def wide_button(text, colours, icon):
    return label_button(148, 44, text, colours, icon, 15)


LANG = {
    "back": ("Back", "Retour"),
    "ok": ("OK", "Valider"),
    "edit": ("Edit", "Modifier"),
    "order": ("Order", "Commander"),
    "to-take": ("Take away", "À emporter"),
    "delivery": ("Delivery", "Livraison"),
    "menu": ("Menu", "Carte"),
}


def back_button(text):
    svg = Svg(76, 30)
    svg.add(rect(0.5, 1.5, 75, 28, 14, fill=TOMATO_DARK, fill_opacity=0.55))
    svg.add(rect(0.5, 0.5, 75, 27.5, 13.75, fill=CREAM_LIGHT))
    svg.add(ic.place(ic.chevron(TOMATO, "left", 3.4), 3, 5, 18))
    size = fit_size(text, 50, 13)
    svg.add(centred_label(45, 14.2, text, size, fill=TOMATO_DARK))
    return svg


for lang, index in (("en", 0), ("fr", 1)):
    PICTURES[f"imagesheet_static0/back-button-{lang}"] = (lambda t: lambda: back_button(t))(LANG["back"][index])
    PICTURES[f"imagesheet_static0/btn-ok-{lang}"] = (
        lambda t: lambda: label_button(94, 34, t, GREEN, None, 15))(LANG["ok"][index])
    PICTURES[f"imagesheet_static0/order-button-{lang}"] = (
        lambda t: lambda: wide_button(t, RED, ic.basket(WHITE)))(LANG["order"][index])
    PICTURES[f"imagesheet_static0/to-take-button-{lang}"] = (
        lambda t: lambda: wide_button(t, GREEN, ic.bag(WHITE, BASIL)))(LANG["to-take"][index])
    sheet = "imagesheet_static0" if lang == "en" else "imagesheet_static1"
    PICTURES[f"{sheet}/delivery-button-{lang}"] = (
        lambda t: lambda: wide_button(t, RED, ic.scooter(WHITE, TOMATO_LIGHT)))(LANG["delivery"][index])
    PICTURES[f"imagesheet_static1/menu-{lang}"] = (
        lambda t: lambda: label_button(110, 36, t, RED, ic.slice_glyph(WHITE, TOMATO), 15))(LANG["menu"][index])


def round_label_button(text, colours, icon):
    svg = Svg(90, 90)
    svg.add(circle(45, 47, 43, fill=CHARCOAL, fill_opacity=0.18))
    svg.add(circle(45, 46, 43, fill=colours[1]))
    face = svg.gradient([(0, colours[2]), (0.6, colours[0]), (1, colours[0])])
    svg.add(circle(45, 44, 42, fill=face))
    svg.add(circle(45, 44, 36.5, fill="none", stroke=WHITE, stroke_width=1.6, stroke_opacity=0.55))
    shine = svg.gradient([(0, WHITE, 0.35), (1, WHITE, 0)])
    svg.add(ellipse(45, 22, 26, 14, fill=shine))
    svg.add(ic.place(icon, 31, 17, 28))
    # The label stays inside the white ring, which narrows towards the label's baseline.
    size = fit_size(text, 54, 15)
    svg.add(centred_label(45, 59, text, size, shadow=colours[1]))
    return svg


for lang, index in (("en", 0), ("fr", 1)):
    PICTURES[f"imagesheet_static1/ok-button-{lang}"] = (
        lambda t: lambda: round_label_button(t, GREEN, ic.check(WHITE, 3.6)))(LANG["ok"][index])
    PICTURES[f"imagesheet_static1/edit-button-{lang}"] = (
        lambda t: lambda: round_label_button(t, RED, ic.pencil(WHITE)))(LANG["edit"][index])


@picture("large/btn-ok-en")
def large_ok():
    return label_button(93.5, 34, "OK", GREEN, None, 15)


def icon_pill(w, h, colours, icon):
    svg = Svg(w, h)
    lip = pill(svg, 0.5, 0.5, w - 1, h - 1, *colours)
    size = (h - 1 - lip) * 0.7
    svg.add(ic.place(icon, w / 2 - size / 2, 0.5 + (h - 1 - lip) / 2 - size / 2, size))
    return svg


def icon_label_pill(w, h, colours, icon):
    """A wide button's face with its icon on the left; the app writes the label, in the customer's
    language, right of it."""
    svg = Svg(w, h)
    lip = pill(svg, 0.5, 0.5, w - 1, h - 1, *colours)
    face_h = h - 1 - lip
    icon_size = face_h * 0.62
    svg.add(ic.place(icon, 0.5 + h * 0.28, 0.5 + face_h / 2 - icon_size / 2, icon_size))
    return svg


PICTURES["imagesheet_static2/accept_order_button"] = lambda: icon_label_pill(120, 44, GREEN, ic.check(WHITE, 3.4))
PICTURES["imagesheet_static2/refuse_order_button"] = lambda: icon_label_pill(120, 44, RED, ic.cross(WHITE, 3.4))
PICTURES["imagesheet_static2/new_order_button"] = lambda: icon_label_pill(148, 44, GREEN, ic.refresh(WHITE))


PICTURES["imagesheet_static0/button-backgd-red"] = lambda: plain_pill(120, 36, RED)
PICTURES["imagesheet_static0/button-backgd-gray"] = lambda: plain_pill(120, 36, GREY)


def plain_pill(w, h, colours):
    svg = Svg(w, h)
    pill(svg, 0.5, 0.5, w - 1, h - 1, *colours)
    return svg


# ---------------------------------------------------------------- small round buttons and icons

def round_icon(size, colours, icon, icon_scale=0.62, ring=False):
    svg = Svg(size, size)
    r = size / 2 - 0.5
    svg.add(circle(size / 2, size / 2 + 0.8, r - 0.2, fill=colours[1]))
    face = svg.gradient([(0, colours[2]), (1, colours[0])])
    svg.add(circle(size / 2, size / 2, r - 0.6, fill=face))
    if ring:
        svg.add(circle(size / 2, size / 2, r - 2.2, fill="none", stroke=WHITE, stroke_width=1, stroke_opacity=0.5))
    s = size * icon_scale
    svg.add(ic.place(icon, size / 2 - s / 2, size / 2 - s / 2, s))
    return svg


PICTURES["imagesheet_static1/product-detail-add-btn"] = lambda: round_icon(32, GREEN, ic.plus(WHITE, 3.6))
PICTURES["imagesheet_static1/product-detail-del-btn"] = lambda: round_icon(32, RED, ic.minus(WHITE, 3.6))
PICTURES["imagesheet_static1/my-order-item-add-btn"] = lambda: round_icon(28, GREEN, ic.plus(WHITE, 3.8))
PICTURES["imagesheet_static1/my-order-item-dec-btn"] = lambda: round_icon(28, GREY, ic.minus(WHITE, 3.8))
PICTURES["imagesheet_static1/menu-group-delete-btn"] = lambda: round_icon(26, RED, ic.cross(WHITE, 3.6), 0.56)
PICTURES["imagesheet_static0/dough-info-close"] = lambda: round_icon(30, RED, ic.cross(WHITE, 3.4), 0.56, True)
PICTURES["imagesheet_static1/info-btn"] = lambda: round_icon(26, RED, ic.info(WHITE), 0.66)


@picture("imagesheet_static1/my-order-item-del-btn")
def delete_item():
    svg = Svg(28, 28)
    svg.add(circle(14, 14.6, 13.3, fill=TOMATO, fill_opacity=0.35))
    svg.add(circle(14, 14, 13, fill=WHITE, stroke=TOMATO, stroke_width=1.6))
    svg.add(ic.place(ic.trash(TOMATO), 5, 5, 18))
    return svg


@picture("imagesheet_static0/info-button")
def info_button():
    svg = Svg(30, 30)
    svg.add(circle(15, 15.8, 13.8, fill=TOMATO_DARK, fill_opacity=0.5))
    svg.add(circle(15, 15, 13.8, fill=CREAM_LIGHT))
    svg.add(ic.place(ic.info(TOMATO), 5, 5, 20))
    return svg


@picture("imagesheet_static0/home-menu-button")
def menu_button():
    svg = Svg(32, 28)
    svg.add(group(ic.hamburger(TOMATO_DARK), transform="translate(4 3.5) scale(1)", opacity=0.45))
    svg.add(group(ic.hamburger(WHITE), transform="translate(4 2) scale(1)"))
    return svg


@picture("imagesheet_static0/basket-button")
def basket_button():
    svg = Svg(34, 30)
    svg.add(group(ic.basket(TOMATO_DARK), transform="translate(4 3.5) scale(1.1)", opacity=0.45))
    svg.add(group(ic.basket(WHITE), transform="translate(4 2) scale(1.1)"))
    return svg


def arrow(colour, shadow=None):
    svg = Svg(12, 20)
    if shadow:
        svg.add(path("M3 3 L9.5 10 L3 17", fill="none", stroke=shadow, stroke_width=2.8, stroke_linecap="round",
                     stroke_linejoin="round", stroke_opacity=0.35, transform="translate(0 1)"))
    svg.add(path("M3 3 L9.5 10 L3 17", fill="none", stroke=colour, stroke_width=2.8, stroke_linecap="round",
                 stroke_linejoin="round"))
    return svg


PICTURES["imagesheet_static0/arrow-detail"] = lambda: arrow(TOMATO)
PICTURES["imagesheet_static0/arrow-detail-white"] = lambda: arrow(WHITE, CHARCOAL)


def menu_icon(size, glyph_fn):
    svg = Svg(size, size)
    c = size / 2
    svg.add(circle(c, c, c - 0.5, fill=CREAM))
    svg.add(circle(c, c, c - 0.5, fill="none", stroke=CRUST, stroke_width=1))
    s = size * 0.58
    svg.add(ic.place(glyph_fn(), c - s / 2, c - s / 2, s))
    return svg


PICTURES["imagesheet_static1/home-item-1"] = lambda: menu_icon(36, lambda: ic.home(TOMATO))
PICTURES["imagesheet_static0/home-item-2"] = lambda: menu_icon(36, lambda: ic.slice_glyph(TOMATO, CREAM))
PICTURES["imagesheet_static0/home-item-3"] = lambda: menu_icon(36, lambda: ic.user(TOMATO))
PICTURES["imagesheet_static1/home-item-4"] = lambda: menu_icon(36, lambda: ic.phone(TOMATO))
PICTURES["imagesheet_static0/home-item-5"] = lambda: menu_icon(36, lambda: ic.star(TOMATO))


def wide_menu_icon(glyph_fn):
    # Shown at 0.094 × 0.09 of the content width beside the side menu's sheet icons.
    svg = Svg(30, 29)
    svg.add(ellipse(15, 14.5, 14.5, 14, fill=CREAM))
    svg.add(ellipse(15, 14.5, 14.5, 14, fill="none", stroke=CRUST, stroke_width=1))
    svg.add(ic.place(glyph_fn(), 6.5, 6, 17))
    return svg


PICTURES["data-protection"] = lambda: wide_menu_icon(lambda: ic.shield(TOMATO, WHITE))
PICTURES["logout"] = lambda: wide_menu_icon(lambda: ic.logout(TOMATO))


def selection(on):
    svg = Svg(26, 26)
    if on:
        svg.add(circle(13, 13.7, 12, fill=BASIL_DARK))
        svg.add(circle(13, 13, 12, fill=BASIL))
        svg.add(ic.place(ic.check(WHITE, 3.6), 5, 5, 16))
    else:
        svg.add(circle(13, 13, 11.2, fill=WHITE, stroke=GRAY_LIGHT, stroke_width=2.2))
        svg.add(circle(13, 13, 4, fill=GRAY_LIGHT))
    return svg


PICTURES["imagesheet_static0/menu-group-sel-on"] = lambda: selection(True)
PICTURES["imagesheet_static0/menu-group-sel-off"] = lambda: selection(False)


def delivery_icon(colour, size=22):
    svg = Svg(size, size)
    svg.add(ic.place(ic.scooter(colour, WHITE), 0, 0, size))
    return svg


PICTURES["imagesheet_static0/order-filter-delivery-icon"] = lambda: delivery_icon(WHITE)
PICTURES["imagesheet_static0/order-item-delivery-icon-gray"] = lambda: delivery_icon(GRAY)
PICTURES["imagesheet_static1/order-item-delivery-icon-red"] = lambda: delivery_icon(TOMATO)


@picture("imagesheet_static0/loading")
def loading():
    svg = Svg(40, 40)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        alpha = 0.15 + 0.85 * (i / 11)
        x1, y1 = 20 + math.cos(a) * 9, 20 + math.sin(a) * 9
        x2, y2 = 20 + math.cos(a) * 16, 20 + math.sin(a) * 16
        svg.add(line(x1, y1, x2, y2, stroke=TOMATO, stroke_width=3.4, stroke_linecap="round", stroke_opacity=alpha))
    return svg


# ---------------------------------------------------------------- switches

def switch_track(w, h, on_colours, off_fill, on, dark):
    svg = Svg(w, h)
    r = h / 2
    if on:
        svg.add(rect(0.5, 0.5, w - 1, h - 1, r - 0.5, fill=on_colours[1]))
        face = svg.gradient([(0, on_colours[0]), (1, on_colours[2])])
        svg.add(rect(1.5, 1.5, w - 3, h - 3, r - 1.5, fill=face))
        # A small mark on the free side tells the state without colour.
        svg.add(rect(r * 0.9, h / 2 - h * 0.2, 2.2, h * 0.4, 1.1, fill=WHITE, fill_opacity=0.9))
    else:
        svg.add(rect(0.5, 0.5, w - 1, h - 1, r - 0.5, fill=off_fill[1]))
        svg.add(rect(1.5, 1.5, w - 3, h - 3, r - 1.5, fill=off_fill[0]))
        mark = GRAY if not dark else "#9C948A"
        svg.add(circle(w - r * 1.05, h / 2, h * 0.17, fill="none", stroke=mark, stroke_width=1.8))
    return svg


def knob(size, fill, rim):
    svg = Svg(size, size)
    c = size / 2
    svg.add(circle(c, c + 0.9, c - 0.9, fill=CHARCOAL, fill_opacity=0.25))
    svg.add(circle(c, c, c - 1, fill=rim))
    face = svg.gradient([(0, WHITE), (1, fill)])
    svg.add(circle(c, c - 0.3, c - 1.8, fill=face))
    return svg


PICTURES["imagesheet_static0/item-switch-on"] = lambda: switch_track(62, 29, GREEN, ("#ECE6DC", "#CFC6B8"), True, False)
PICTURES["imagesheet_static0/item-switch-off"] = lambda: switch_track(62, 29, GREEN, ("#ECE6DC", "#CFC6B8"), False, False)
PICTURES["imagesheet_static0/item-switch"] = lambda: knob(27, "#F1ECE4", "#CFC6B8")
PICTURES["imagesheet_static1/order-detail-switch-backgd-on"] = lambda: switch_track(55, 26, RED, None, True, True)
PICTURES["imagesheet_static0/order-detail-switch-backgd-off"] = lambda: switch_track(
    55, 26, RED, (CHARCOAL_LIGHT, "#1E1B19"), False, True)
PICTURES["imagesheet_static1/order-detail-switch"] = lambda: knob(25, CREAM, CRUST_DARK)


# ---------------------------------------------------------------- fields, filters, quantity

@picture("imagesheet_static0/combobox_backgd")
def combobox_background():
    svg = Svg(160, 30)
    svg.add(rect(0.5, 1, 159, 28.5, 7, fill=GRAY_LIGHT))
    svg.add(rect(0.5, 0.5, 159, 28, 7, fill=WHITE, stroke=GRAY_LIGHT, stroke_width=1))
    return svg


@picture("imagesheet_static0/combobox-select-arrow-backgd")
def combobox_arrow():
    svg = Svg(30, 30)
    svg.add(path("M0.5 0.5 L22.5 0.5 Q29.5 0.5 29.5 7.5 L29.5 22.5 Q29.5 29.5 22.5 29.5 L0.5 29.5 Z", fill=TOMATO_DARK))
    svg.add(path("M0.5 0.5 L22.5 0.5 Q29.5 0.5 29.5 7.5 L29.5 21 Q29.5 28 22.5 28 L0.5 28 Z", fill=TOMATO))
    svg.add(ic.place(ic.chevron(WHITE, "down", 3.4), 6, 5, 18))
    return svg


# The selector is drawn at twice the size it is shown at, as three pieces that must meet seamlessly.
CMB_BORDER = "#CDBFA9"


@picture("imagesheet_combobox/cmb_left")
def cmb_left():
    svg = Svg(30, 50)
    svg.add(path("M30 1 L16 1 Q1.5 1 1.5 15.5 L1.5 34.5 Q1.5 49 16 49 L30 49 Z", fill=WHITE, stroke=CMB_BORDER,
                 stroke_width=2))
    svg.add(rect(28, 2, 2, 46, fill=WHITE))
    svg.add(path("M30 44 L16 44 Q7 44 5.2 37", fill="none", stroke=CREAM, stroke_width=3, stroke_linecap="round"))
    return svg


@picture("imagesheet_combobox/cmb_middle")
def cmb_middle():
    svg = Svg(2, 50)
    svg.add(rect(0, 0, 2, 2, fill=CMB_BORDER))
    svg.add(rect(0, 2, 2, 46, fill=WHITE))
    svg.add(rect(0, 42.5, 2, 3, fill=CREAM))
    svg.add(rect(0, 48, 2, 2, fill=CMB_BORDER))
    return svg


@picture("imagesheet_combobox/cmb_right")
def cmb_right():
    svg = Svg(40, 50)
    svg.add(path("M0 1 L24 1 Q38.5 1 38.5 15.5 L38.5 34.5 Q38.5 49 24 49 L0 49 Z", fill=TOMATO, stroke=CMB_BORDER,
                 stroke_width=2))
    svg.add(path("M0 2 L3 2 L3 48 L0 48 Z", fill=WHITE))
    svg.add(rect(0, 0, 3, 2, fill=CMB_BORDER))
    svg.add(rect(0, 48, 3, 2, fill=CMB_BORDER))
    svg.add(path("M3 2 L24 2 Q37.5 2 37.5 15.5 L37.5 20 L3 20 Z", fill=TOMATO_LIGHT, fill_opacity=0.5))
    svg.add(ic.place(ic.chevron(WHITE, "down", 3.6), 8.5, 12, 26))
    return svg


def filter_button(on):
    svg = Svg(100, 30)
    if on:
        svg.add(rect(0.5, 1.5, 99, 28, 14, fill=TOMATO_DARK))
        svg.add(rect(0.5, 0.5, 99, 27.5, 13.75, fill=svg.gradient([(0, TOMATO_LIGHT), (1, TOMATO)])))
    else:
        svg.add(rect(1, 1, 98, 28, 14, fill=WHITE, stroke=TOMATO, stroke_width=1.5))
    return svg


PICTURES["imagesheet_static0/order-filter-btn-on"] = lambda: filter_button(True)
PICTURES["imagesheet_static0/order-filter-btn-off"] = lambda: filter_button(False)


@picture("imagesheet_static0/quantity-item")
def quantity_item():
    svg = Svg(44, 30)
    svg.add(rect(0.5, 1.5, 43, 28, 8, fill=CRUST, fill_opacity=0.6))
    svg.add(rect(0.5, 0.5, 43, 27.5, 8, fill=WHITE, stroke=CRUST, stroke_width=1))
    return svg


# ---------------------------------------------------------------- progress bar

@picture("imagesheet_static1/fond_barre")
def bar_background():
    svg = Svg(212, 20)
    svg.add(rect(0.5, 1.5, 211, 18, 9, fill=WHITE, fill_opacity=0.8))
    svg.add(rect(0.5, 0.5, 211, 18, 9, fill=svg.gradient([(0, "#D6CCBD"), (1, "#E9E1D4")])))
    svg.add(rect(3, 3, 206, 14, 7, fill="#CFC4B3"))
    return svg


@picture("imagesheet_static0/couleur_barre")
def bar_fill():
    svg = Svg(204, 12)
    svg.add(rect(0, 0, 204, 12, 6, fill=svg.gradient([(0, TOMATO), (0.6, TOMATO_LIGHT), (1, CHEESE)], x2=1, y2=0)))
    # Stripes stay clear of the rounded ends, having no clip path to keep them inside.
    for i in range(1, 19):
        x = i * 10
        svg.add(path(f"M{x} 12 L{x + 6} 0 L{x + 10} 0 L{x + 4} 12 Z", fill=WHITE, fill_opacity=0.15))
    svg.add(rect(3, 1.2, 198, 3.5, 1.75, fill=WHITE, fill_opacity=0.35))
    return svg


@picture("imagesheet_static0/sep_dessous")
def separator_under():
    svg = Svg(2, 12)
    svg.add(rect(0, 0, 2, 12, fill=TOMATO_DARK, fill_opacity=0.55))
    return svg


@picture("imagesheet_static0/sep_dessus")
def separator_over():
    svg = Svg(2, 12)
    svg.add(rect(0.5, 0, 1, 12, fill=WHITE, fill_opacity=0.7))
    return svg


@picture("widgets/mask-progress")
def progress_mask():
    # White shows the fill beneath, black hides it; the black border keeps the edges hidden while it slides.
    svg = Svg(212, 20)
    svg.add(rect(0, 0, 212, 20, fill="#000000"))
    svg.add(rect(4, 4, 204, 12, 6, fill=WHITE))
    return svg


# ---------------------------------------------------------------- rows, panels and cards

def row_card(w, h, accent=None, band=None, watermark=None):
    svg = Svg(w, h)
    card(svg, 1, 0.5, w - 2, h - 3.5, 10, fill=WHITE)
    if band:
        svg.add(path(f"M1 {band} L1 10.5 Q1 0.5 11 0.5 L{w - 11} 0.5 Q{w - 1} 0.5 {w - 1} 10.5 L{w - 1} {band} Z",
                     fill=CREAM))
        svg.add(line(1, band, w - 1, band, stroke=CRUST, stroke_width=1, stroke_opacity=0.7))
    if accent:
        svg.add(rect(5, 10, 3, h - 23, 1.5, fill=accent))
    if watermark:
        svg.add(watermark)
    return svg


PICTURES["large/my-order-item-backgd"] = lambda: row_card(311, 118, TOMATO, 34)
PICTURES["imagesheet_static0/my-order-item-backgd"] = lambda: row_card(311, 118, TOMATO, 34)
PICTURES["large/my-order-item-pizza-backgd"] = lambda: row_card(
    311, 150, TOMATO, 34, ic.place(ic.slice_glyph(CREAM, "#F3E2C4"), 236, 62, 64))
PICTURES["large/product-detail-item-backgd"] = lambda: row_card(311, 50, BASIL)
PICTURES["imagesheet_static2/order_history_entry_bg"] = lambda: history_row()


def history_row():
    # Three lines: the date and total, what the shop answered, the period; the clock by the first.
    svg = row_card(311, 76, BASIL)
    svg.add(circle(26, 22, 14, fill=CREAM))
    svg.add(ic.place(ic.clock(BASIL), 15, 11, 22))
    return svg


def menu_cell():
    svg = Svg(311, 90)
    card(svg, 1, 0.5, 309, 86.5, 12, fill=WHITE)
    svg.add(path("M1 12.5 Q1 0.5 13 0.5 L88 0.5 L88 87 L13 87 Q1 87 1 75 Z", fill=CREAM))
    return svg


def menu_cell_border():
    svg = Svg(311, 90)
    svg.add(rect(1.75, 1.25, 307.5, 85, 11.5, fill="none", stroke=CRUST, stroke_width=1.5))
    svg.add(line(88, 1.5, 88, 86, stroke=CRUST, stroke_width=1, stroke_opacity=0.6))
    svg.add(ic.place(ic.chevron(TOMATO, "right", 3), 284, 32, 22))
    return svg


PICTURES["large/my-menu-cell-backgd"] = menu_cell
PICTURES["imagesheet_static0/my-menu-cell-backgd-hd"] = menu_cell
PICTURES["large/my-menu-cell-border"] = menu_cell_border
PICTURES["imagesheet_static0/my-menu-cell-border-hd"] = menu_cell_border


def total_panel(w, h):
    svg = Svg(w, h)
    # A tomato cap on the left, the rest cream: two shapes that share the card's rounded outline.
    card(svg, 1, 0.5, w - 2, h - 3.5, 10, fill=TOMATO)
    svg.add(path(f"M9 0.5 L{w - 11} 0.5 Q{w - 1} 0.5 {w - 1} 10.5 L{w - 1} {h - 13} Q{w - 1} {h - 3} {w - 11} {h - 3} "
                 f"L9 {h - 3} Z", fill=CREAM_LIGHT))
    svg.add(rect(1, 0.5, w - 2, h - 3.5, 10, fill="none", stroke=CRUST, stroke_width=1))
    return svg


PICTURES["imagesheet_static1/my-order-total-panel"] = lambda: total_panel(311, 50)
PICTURES["large/my-order-total-panel"] = lambda: total_panel(311, 60)


@picture("imagesheet_static1/order-title-panel")
def order_title_panel():
    svg = Svg(311, 40)
    svg.add(rect(1, 2, 309, 37, 10, fill=TOMATO_DARK))
    svg.add(rect(1, 0.5, 309, 37, 10, fill=svg.gradient([(0, TOMATO_LIGHT), (1, TOMATO)])))
    svg.add(rect(10, 2, 291, 12, 6, fill=WHITE, fill_opacity=0.12))
    return svg


@picture("large/product-detail-title-panel")
def title_panel():
    svg = Svg(311, 56)
    card(svg, 1, 0.5, 309, 52.5, 12, fill=CREAM_LIGHT, stroke=CRUST, stroke_width=1)
    svg.add(line(24, 46, 287, 46, stroke=TOMATO, stroke_width=2, stroke_linecap="round", stroke_opacity=0.85))
    return svg


@picture("imagesheet_static0/pizza-remove-comonent-backgd")
def ingredient_row():
    svg = Svg(270, 44)
    svg.add(rect(0.5, 1.5, 269, 42, 9, fill=CRUST, fill_opacity=0.45))
    svg.add(rect(0.5, 0.5, 269, 41.5, 9, fill=WHITE, stroke="#EADDC6", stroke_width=1))
    return svg


@picture("imagesheet_static0/pizza_panel_backgd")
def pizza_panel():
    svg = Svg(300, 210)
    card(svg, 1, 0.5, 298, 205.5, 14, fill=CREAM_LIGHT, stroke=CRUST, stroke_width=1.2)
    for y in (48, 96, 150):
        svg.add(line(16, y, 284, y, stroke=CRUST, stroke_width=1, stroke_opacity=0.55, stroke_dasharray="3 4"))
    return svg


@picture("imagesheet_static0/menu-group-backgd")
def product_placeholder():
    svg = Svg(70, 70)
    svg.add(rect(0.5, 0.5, 69, 69, 12, fill=CREAM))
    svg.add(rect(0.5, 0.5, 69, 69, 12, fill="none", stroke=CRUST, stroke_width=1))
    svg.add(group(ic.pizza_top(35, 35, 24), opacity=0.55))
    return svg


def dialog_panel(w, h, header_colour, motif):
    svg = Svg(w, h)
    svg.add(rect(2, 4, w - 4, h - 4, 18, fill=CHARCOAL, fill_opacity=0.3))
    svg.add(rect(1, 1, w - 2, h - 4, 18, fill=CREAM_LIGHT))
    svg.add(path(f"M1 56 L1 19 Q1 1 19 1 L{w - 19} 1 Q{w - 1} 1 {w - 1} 19 L{w - 1} 56 Z", fill=header_colour))
    svg.add(path(f"M1 56 L{w - 1} 56", stroke=TOMATO_DARK if header_colour == TOMATO else BASIL_DARK, stroke_width=2))
    svg.add(rect(1, 1, w - 2, h - 4, 18, fill="none", stroke=CRUST, stroke_width=1.2))
    svg.add(motif)
    return svg


PICTURES["large/dough-info-backgd"] = lambda: dialog_panel(
    290, 380, TOMATO, group(ic.pizza_top(238, 326, 34, leaves=False), opacity=0.1))
PICTURES["large/order-other-period-backgd"] = lambda: dialog_panel(
    290, 380, BASIL, ic.place(ic.clock(BASIL), 214, 304, 64).replace("<g ", '<g opacity="0.12" ', 1))


def popup(w, h, motif=None):
    svg = Svg(w, h)
    svg.add(rect(2, 3, w - 4, h - 3, 16, fill=CHARCOAL, fill_opacity=0.35))
    svg.add(rect(1, 1, w - 2, h - 3.5, 16, fill=svg.gradient([(0, CREAM_LIGHT), (1, CREAM)])))
    svg.add(rect(1, 1, w - 2, h - 3.5, 16, fill="none", stroke=CRUST, stroke_width=1.2))
    svg.add(rect(24, 1, w - 48, 4, 2, fill=TOMATO))
    if motif:
        svg.add(motif)
    return svg


PICTURES["large/popup_waiting"] = lambda: popup(274, 129.5)
PICTURES["large/popup_keycode"] = lambda: popup(
    274, 129.5, ic.place(ic.key_glyph(CRUST), 16, 14, 24).replace("<g ", '<g opacity="0.7" ', 1))


@picture("large/main_menu_button_bg")
def main_menu_button():
    svg = Svg(233, 95)
    svg.add(rect(2, 5, 229, 90, 18, fill=CHARCOAL, fill_opacity=0.25))
    svg.add(rect(1, 1, 231, 90, 18, fill=svg.gradient([(0, WHITE), (1, CREAM_LIGHT)])))
    svg.add(rect(1, 1, 231, 90, 18, fill="none", stroke=CRUST, stroke_width=1.2))
    svg.add(circle(48, 46, 36, fill=CREAM))
    svg.add(circle(48, 46, 36, fill="none", stroke=CRUST, stroke_width=1, stroke_dasharray="2 3"))
    svg.add(ic.place(ic.chevron(TOMATO, "right", 3), 203, 35, 22))
    return svg


@picture("large/top-bar.jpg")
def top_bar():
    svg = Svg(360, 56)
    svg.add(rect(0, 0, 360, 56, fill=svg.gradient([(0, TOMATO_LIGHT), (1, TOMATO)])))
    # A row of faint crust-coloured dots gives the bar texture without competing with the title.
    for i in range(24):
        svg.add(circle(8 + i * 15, 8 + (i % 2) * 4, 1.3, fill=WHITE, fill_opacity=0.12))
    svg.add(rect(0, 52, 360, 4, fill=TOMATO_DARK))
    svg.add(rect(0, 51, 360, 1, fill=CHEESE, fill_opacity=0.6))
    return svg


def wordmark(svg, cx, baseline, size, colour, accent):
    svg.add(label(cx, baseline, "Velmora", size, fill=colour, family="DejaVu Serif"))
    width = text_width("Velmora", size) * 0.95
    svg.add(path(f"M{cx - width * 0.42} {baseline + size * 0.22} Q{cx} {baseline + size * 0.42} "
                 f"{cx + width * 0.42} {baseline + size * 0.22}", fill="none", stroke=accent,
                 stroke_width=size * 0.09, stroke_linecap="round"))


@picture("large/logo-pizza-app")
def app_logo():
    svg = Svg(113, 60)
    # A plate of its own keeps the logo legible over any shop's home picture.
    svg.add(rect(1, 4, 111, 55, 14, fill=CHARCOAL, fill_opacity=0.25))
    svg.add(rect(1, 2, 111, 55, 14, fill=CREAM_LIGHT, fill_opacity=0.94))
    svg.add(circle(56.5, 17, 15, fill=WHITE, fill_opacity=0.9))
    svg.add(group(ic.pizza_top(56.5, 17, 13)))
    wordmark(svg, 56.5, 46, 19, CHARCOAL, TOMATO)
    return svg


# ---------------------------------------------------------------- big illustrated icons of the home page

@picture("imagesheet_static2/pizza_chef_icon")
def chef_icon():
    svg = Svg(120, 120)
    svg.add(circle(60, 62, 56, fill=TOMATO))
    svg.add(circle(60, 60, 56, fill=svg.gradient([(0, TOMATO_LIGHT), (1, TOMATO)])))
    # Face
    svg.add(circle(60, 66, 24, fill="#F4C9A0"))
    svg.add(circle(51.5, 64, 2.6, fill=CHARCOAL))
    svg.add(circle(68.5, 64, 2.6, fill=CHARCOAL))
    svg.add(path("M47 72 Q53 68 60 72 Q67 68 73 72 Q67 76 60 73.5 Q53 76 47 72 Z", fill=CHARCOAL))
    svg.add(path("M53 80 Q60 85 67 80", fill="none", stroke=TOMATO_DARK, stroke_width=2, stroke_linecap="round"))
    svg.add(circle(46, 72, 3.5, fill="#EE9C84", fill_opacity=0.6))
    svg.add(circle(74, 72, 3.5, fill="#EE9C84", fill_opacity=0.6))
    # Chef's hat
    svg.add(rect(40, 40, 40, 12, 3, fill=WHITE, stroke=GRAY_LIGHT, stroke_width=1))
    for cx, cy, r in ((44, 32, 11), (60, 25, 14), (76, 32, 11)):
        svg.add(circle(cx, cy, r, fill=WHITE))
    svg.add(path("M40 42 L80 42", stroke=GRAY_LIGHT, stroke_width=1.2))
    # Pizza on the palm
    svg.add(ellipse(88, 97, 22, 7, fill=CRUST_DARK))
    svg.add(ellipse(88, 95.5, 21, 6.2, fill=CRUST))
    svg.add(ellipse(88, 95.5, 17, 4.6, fill=TOMATO_DARK))
    svg.add(ellipse(88, 95.2, 15, 3.8, fill=CHEESE))
    for px, py in ((81, 95), (89, 94), (95, 96.5)):
        svg.add(ellipse(px, py, 2.6, 1.3, fill="#B8321F"))
    svg.add(ellipse(85, 96.5, 2.4, 1, fill=BASIL))
    return svg


@picture("imagesheet_static2/delivery_man_icon")
def delivery_icon_big():
    svg = Svg(120, 120)
    skin = "#F4C9A0"
    svg.add(circle(60, 62, 56, fill=BASIL_DARK))
    svg.add(circle(60, 60, 56, fill=svg.gradient([(0, BASIL_LIGHT), (1, BASIL)])))
    svg.add(path("M12 97 L108 97", stroke=WHITE, stroke_width=2, stroke_opacity=0.45, stroke_dasharray="8 6"))
    # Wheels
    for cx in (36, 88):
        svg.add(circle(cx, 86, 10.5, fill=CHARCOAL))
        svg.add(circle(cx, 86, 4.5, fill=GRAY_LIGHT))
    # Delivery box on the rack
    svg.add(rect(17, 38, 30, 24, 3.5, fill=CREAM, stroke=CRUST_DARK, stroke_width=1.5))
    svg.add(rect(17, 38, 30, 7, 3.5, fill=CRUST))
    svg.add(group(ic.slice_glyph(TOMATO, CREAM), transform="translate(25.5 46) scale(0.55)"))
    # Scooter: rear cowl, seat, footboard, steering column and front fender
    svg.add(path("M22 82 Q22 63 42 62 L58 62 Q62 62 62 67 L62 82 Z", fill=TOMATO))
    svg.add(path("M26 74 Q28 66 40 65 L56 65", fill="none", stroke=TOMATO_LIGHT, stroke_width=2.5,
                 stroke_linecap="round"))
    svg.add(rect(36, 56, 24, 7, 3.5, fill=CHARCOAL))
    svg.add(rect(58, 76, 18, 6, 2, fill=TOMATO_DARK))
    svg.add(path("M70 82 L78 82 L87 50 L81 48 Z", fill=TOMATO))
    svg.add(path("M75 81 Q88 68 101 81 Z", fill=TOMATO))
    svg.add(circle(89, 57, 3.6, fill=CHEESE))
    svg.add(line(79, 46, 90, 44, stroke=CHARCOAL, stroke_width=4, stroke_linecap="round"))
    # Rider: leg, body, arm, head and helmet
    svg.add(path("M50 58 L64 64 L68 76", fill="none", stroke=CHARCOAL, stroke_width=7, stroke_linecap="round",
                 stroke_linejoin="round"))
    svg.add(rect(64, 74, 9, 5, 2.5, fill=CHARCOAL))
    svg.add(path("M44 59 Q43 40 55 35 Q65 33 66 42 L62 60 Z", fill=CREAM_LIGHT))
    svg.add(path("M52 37 Q58 35 64 39", fill="none", stroke=TOMATO, stroke_width=3, stroke_linecap="round"))
    svg.add(path("M60 43 L79 47", fill="none", stroke=CREAM_LIGHT, stroke_width=6, stroke_linecap="round"))
    svg.add(circle(80, 47, 3.2, fill=skin))
    svg.add(circle(60, 26, 8.5, fill=skin))
    svg.add(path("M50.5 26 Q50.5 14.5 61 14.5 Q71.5 14.5 71.5 25 L65 25 L64 21 L50.5 26 Z", fill=TOMATO_DARK))
    svg.add(path("M64 21.5 L72 22 Q72.5 26 70 27 L65 25 Z", fill=CHARCOAL, fill_opacity=0.7))
    svg.add(circle(63.5, 29, 1.3, fill=CHARCOAL))
    svg.add(path("M61 32.5 Q63.5 34 66 32.5", fill="none", stroke=CHARCOAL, stroke_width=1.1, stroke_linecap="round"))
    return svg


@picture("imagesheet_static2/history_icon")
def history_icon_big():
    svg = Svg(120, 120)
    svg.add(circle(60, 62, 56, fill=CRUST_DARK))
    svg.add(circle(60, 60, 56, fill=svg.gradient([(0, CHEESE), (1, CRUST)])))
    # Receipt
    svg.add(path("M30 24 L74 24 L74 94 L69 90 L63 94 L57 90 L51 94 L45 90 L39 94 L35 90 L30 94 Z", fill=WHITE,
                 stroke=CRUST_DARK, stroke_width=1.2))
    for y, w in ((36, 30), (46, 24), (56, 30), (66, 18)):
        svg.add(rect(37, y, w, 4, 2, fill=GRAY_LIGHT))
    svg.add(rect(37, 76, 14, 5, 2.5, fill=TOMATO))
    # Clock
    svg.add(circle(80, 76, 23, fill=WHITE))
    svg.add(circle(80, 76, 23, fill="none", stroke=TOMATO, stroke_width=5))
    for i in range(12):
        a = math.radians(i * 30)
        svg.add(circle(80 + math.cos(a) * 15, 76 + math.sin(a) * 15, 1.3 if i % 3 else 2, fill=CHARCOAL))
    svg.add(path("M80 76 L80 63 M80 76 L89 81", stroke=CHARCOAL, stroke_width=3.4, stroke_linecap="round"))
    svg.add(circle(80, 76, 3, fill=TOMATO))
    svg.add(path("M52 62 A28 28 0 0 1 58 53", fill="none", stroke=TOMATO, stroke_width=3, stroke_linecap="round"))
    return svg


# ---------------------------------------------------------------- waiting animation: a pizza tossed and spun

def toss_frame(index):
    # Shown small (a third of its size) in the waiting dialog, so it keeps to big, clear shapes:
    # a pizza thrown up and caught once per cycle, turning a quarter of its pattern every frame.
    svg = Svg(105, 75)
    t = index / 12.0
    height = math.sin(math.pi * t)
    cy = 50 - height * 24
    tilt = 0.5 + 0.3 * height
    shadow_w = 26 - height * 10
    svg.add(ellipse(52.5, 70.5, shadow_w, 3.6 - height * 1.4, fill=CHARCOAL, fill_opacity=0.28 - height * 0.12))
    # Swooshes on both sides tell the turn.
    for side in (-1, 1):
        x0 = 52.5 + side * 31
        svg.add(path(f"M{fmt(x0)} {fmt(cy - 7)} Q{fmt(x0 + side * 6)} {fmt(cy)} {fmt(x0)} {fmt(cy + 7)}", fill="none",
                     stroke=TOMATO, stroke_width=2.6, stroke_linecap="round", stroke_opacity=0.55))
    # Rising or falling fast leaves short trails behind.
    speed = math.cos(math.pi * t)
    if abs(speed) > 0.5:
        direction = 1 if speed > 0 else -1
        for dx in (-10, 0, 10):
            y0 = cy + direction * (tilt * 26 + 3)
            svg.add(line(52.5 + dx, y0, 52.5 + dx, y0 + 7 * direction, stroke=CRUST_DARK, stroke_width=2.2,
                         stroke_linecap="round", stroke_opacity=0.5))
    svg.add(group(ic.pizza_top(0, 0, 27, rotation=index * 30),
                  transform=f"translate(52.5 {fmt(cy)}) scale(1 {fmt(tilt)})"))
    if height > 0.85:
        for sx, sy in ((16, 12), (89, 10), (22, 30), (84, 30)):
            svg.add(circle(sx, sy, 1.8, fill=CHEESE))
    return svg


for i in range(12):
    PICTURES[f"animation_init/tmp-{i:02d}"] = (lambda n: lambda: toss_frame(n))(i)


# ---------------------------------------------------------------- launch pictures

def launch(w, h):
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, fill=svg.radial([(0, TOMATO_LIGHT), (1, TOMATO_DARK)], cy=0.42, r=0.75)))
    # Scattered basil leaves and tomato slices frame the pizza.
    rng_points = [(0.12, 0.1), (0.86, 0.14), (0.08, 0.72), (0.9, 0.8), (0.18, 0.9), (0.78, 0.95), (0.5, 0.06)]
    for i, (fx, fy) in enumerate(rng_points):
        x, y = fx * w, fy * h
        if i % 2:
            svg.add(group([ellipse(0, 0, 16, 8, fill=BASIL), line(-13, 0, 13, 0, stroke=BASIL_DARK, stroke_width=1.4)],
                          transform=f"translate({fmt(x)} {fmt(y)}) rotate({i * 47})"))
        else:
            svg.add(circle(x, y, 12, fill="#C7321F"))
            svg.add(circle(x, y, 9, fill="#E65A40"))
            for k in range(3):
                a = math.radians(k * 120 + i * 20)
                svg.add(ellipse(x + math.cos(a) * 4.5, y + math.sin(a) * 4.5, 2.2, 1.3, fill=CHEESE, fill_opacity=0.9))
    cx, cy = w / 2, h * 0.42
    svg.add(circle(cx, cy + 6, 96, fill="#5A1D14", fill_opacity=0.35))
    svg.add(circle(cx, cy, 98, fill=CREAM_LIGHT))
    svg.add(circle(cx, cy, 92, fill=CREAM))
    svg.add(group(ic.pizza_top(cx, cy, 84, rotation=12)))
    wordmark(svg, cx, h * 0.42 + 150, 44, CREAM_LIGHT, CHEESE)
    svg.add(label(cx, h * 0.42 + 190, "pizza, just the way you like it", 13, fill=CREAM, weight="normal"))
    return svg


PICTURES["splash"] = lambda: launch(360, 570)
PICTURES["default"] = lambda: launch(320, 480)
PICTURES["default@2x"] = lambda: launch(320, 480)
PICTURES["default-568h@2x"] = lambda: launch(320, 568)


# ---------------------------------------------------------------- payment

@picture("payMyOrder")
def pay_button():
    svg = Svg(90, 90)
    svg.add(circle(45, 47.5, 43, fill=CHARCOAL, fill_opacity=0.2))
    svg.add(circle(45, 46, 43, fill=BASIL_DARK))
    svg.add(circle(45, 44, 42, fill=svg.gradient([(0, BASIL_LIGHT), (0.6, BASIL), (1, BASIL)])))
    svg.add(circle(45, 44, 36, fill="none", stroke=WHITE, stroke_width=1.6, stroke_opacity=0.5))
    svg.add(ellipse(45, 22, 26, 13, fill=svg.gradient([(0, WHITE, 0.3), (1, WHITE, 0)])))
    svg.add(ic.place(ic.card_glyph(WHITE, BASIL), 35, 12, 20))
    return svg


@picture("imageForPayment/bgImage")
def payment_background():
    svg = Svg(320, 720)
    svg.add(rect(0, 0, 320, 720, fill=svg.gradient([(0, CREAM_LIGHT), (1, CREAM)])))
    for row in range(36):
        for col in range(16):
            if (row + col) % 2 == 0:
                svg.add(circle(10 + col * 20, 10 + row * 20, 1, fill=CRUST, fill_opacity=0.35))
    return svg


def card_badge(letters, fill, ink, stripe):
    # Neutral lettered badges: each card network is told by its initials, not by any artwork of its own.
    svg = Svg(52, 34)
    svg.add(rect(0.5, 1.5, 51, 32, 5, fill=CHARCOAL, fill_opacity=0.2))
    svg.add(rect(0.5, 0.5, 51, 32, 5, fill=fill))
    svg.add(rect(0.5, 22, 51, 4, 0, fill=stripe))
    svg.add(rect(6, 7, 9, 7, 1.5, fill=CHEESE, stroke=CRUST_DARK, stroke_width=0.6))
    svg.add(label(46, 17, letters, fit_size(letters, 28, 11), fill=ink, anchor="end"))
    return svg


PICTURES["imageForPayment/visa"] = lambda: card_badge("VISA", "#FFFFFF", CHARCOAL, GRAY_LIGHT)
PICTURES["imageForPayment/mastercard"] = lambda: card_badge("MC", CHARCOAL_LIGHT, WHITE, TOMATO)
PICTURES["imageForPayment/amex"] = lambda: card_badge("AMEX", BASIL, WHITE, BASIL_DARK)
PICTURES["imageForPayment/disc"] = lambda: card_badge("DISC", CREAM, CHARCOAL, CRUST)


# ---------------------------------------------------------------- writing

def main():
    write_sources(PICTURES, OUT)


if __name__ == "__main__":
    main()
