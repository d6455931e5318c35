#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the SVG sources of the demo shop's pictures into demo/art/svg/.

Each source is named after the picture it becomes below demo/catalog/images/ ("products/
product-regina.svg" gives "products/product-regina.png", "<name>.jpg.svg" a JPEG). Sizes are content
units; the pictures are rendered at 2 pixels a unit (scripts/render-demo-art.sh), so a 120-unit
product picture is 240 pixels square.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from food import *  # noqa: E402,F401,F403
from food import (BROWNED, CHAR, MELTED, MOZZARELLA, PLATE, PLATE_SHADE, SAUCE, SAUCE_DARK, WOOD,  # noqa: E402
                  WOOD_DARK, WOOD_LIGHT)
from kit import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg")
PICTURES, picture = registry()


def tile(draw, ground="cloth", size=120):
    """A product picture: the food drawn by `draw(svg)` on a table cloth or a slate."""
    svg = Svg(size, size)
    for element in (gingham(svg, size, size) if ground == "cloth" else slate(svg, size, size)):
        svg.add(element)
    for element in draw(svg):
        svg.add(element)
    return svg


# ---------------------------------------------------------------- pizzas

def pizza_on_board(name, **kw):
    def draw(svg):
        return board(svg, 60, 60, 56) + pizza(svg, name, **kw)
    return draw


def margherita_toppings(out, rng, cx, cy, r):
    for i, (x, y) in enumerate(scatter(rng, 6, r * 0.62, r * 0.38, cx, cy)):
        out.append(basil_leaf(x, y, r * rng.uniform(0.17, 0.21), rng.uniform(0, 360)))
    out.append(ellipse(cx + 4, cy - 2, r * 0.5, 1.0, fill="#C9B23A", fill_opacity=0.4,
                       transform=f"rotate(25 {cx} {cy})"))


def regina_toppings(out, rng, cx, cy, r):
    points = scatter(rng, 12, r * 0.78, r * 0.34, cx, cy)
    for i, (x, y) in enumerate(points):
        if i % 2:
            out.append(ham(x, y, r * 0.19, rng.uniform(0, 90), rng))
        else:
            out.append(mushroom(x, y, r * 0.16, rng.uniform(-40, 40)))
    out += green_olive(cx, cy, r * 0.07)


def four_cheese_toppings(out, rng, cx, cy, r):
    # Four cheeses, one in each quarter, so each can be told apart.
    for q in range(4):
        a0 = q * math.pi / 2 + math.pi / 4
        for k in range(3):
            a = a0 + (k - 1) * 0.5 + rng.uniform(-0.12, 0.12)
            d = r * (0.62 if k != 1 else 0.3)
            x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
            if q == 0:
                out += gorgonzola(x, y, r * 0.17, rng)
            elif q == 1:
                out += goat_cheese(x, y, r * 0.15)
            elif q == 2:
                out.append(shaving(x, y, r * 0.17, rng.uniform(0, 180)))
            else:
                out += [blob(x + 0.5, y + 0.8, r * 0.17, rng, 0.2, 8, fill=MOZZARELLA_SHADE), blob(x, y, r * 0.17, rng, 0.2, 8, fill=MOZZARELLA)]
    for x, y in scatter(rng, 8, r * 0.8, r * 0.2, cx, cy):
        out.append(circle(x, y, 0.5, fill=CHARCOAL, fill_opacity=0.6))


def vegetariana_toppings(out, rng, cx, cy, r):
    points = scatter(rng, 15, r * 0.8, r * 0.27, cx, cy)
    kinds = ["red", "courgette", "yellow", "onion", "olive", "green"]
    for i, (x, y) in enumerate(points):
        kind = kinds[i % len(kinds)]
        a = rng.uniform(0, 180)
        if kind == "red":
            out.append(pepper_strip(x, y, r * 0.2, a, "#D8352A", "#F07A60"))
        elif kind == "yellow":
            out.append(pepper_strip(x, y, r * 0.2, a, "#F2B51E", "#FBE27A"))
        elif kind == "green":
            out.append(pepper_strip(x, y, r * 0.19, a, "#4E9A3A", "#8CCB6C"))
        elif kind == "courgette":
            out += courgette(x, y, r * 0.14)
        elif kind == "onion":
            out.append(onion(x, y, r * 0.15, a))
        else:
            out += olive(x, y, r * 0.085)


def diavola_toppings(out, rng, cx, cy, r):
    points = scatter(rng, 15, r * 0.8, r * 0.26, cx, cy)
    for i, (x, y) in enumerate(points):
        if i < 10:
            out += salami(x, y, r * 0.16, rng, dark="#7E1A15", base="#B12A22")
        else:
            out += chili_ring(x, y, r * 0.08)
    for x, y in scatter(rng, 14, r * 0.85, 2.5, cx, cy):
        out.append(circle(x, y, 0.55, fill="#E8461E"))


def salmone_toppings(out, rng, cx, cy, r):
    for x, y in scatter(rng, 7, r * 0.66, r * 0.38, cx, cy):
        out.append(salmon(x, y, r * 0.22, rng.uniform(0, 180), rng))
    for x, y in scatter(rng, 9, r * 0.8, r * 0.2, cx, cy):
        out.append(dill(x, y, r * 0.12, rng.uniform(0, 180)))
    out.append(lemon_wedge(cx + r * 0.05, cy + r * 0.05, r * 0.17, 200))
    for x, y in scatter(rng, 10, r * 0.8, 3, cx, cy):
        out.append(circle(x, y, 0.45, fill=CHARCOAL, fill_opacity=0.7))


PICTURES["products/product-margherita"] = lambda: tile(pizza_on_board("margherita", toppings=margherita_toppings))
PICTURES["products/product-regina"] = lambda: tile(pizza_on_board("regina", cheese="melted", toppings=regina_toppings))
PICTURES["products/product-four-cheese"] = lambda: tile(pizza_on_board(
    "four-cheese", base="cream", cheese="golden", toppings=four_cheese_toppings))
PICTURES["products/product-vegetariana"] = lambda: tile(pizza_on_board(
    "vegetariana", cheese="melted", toppings=vegetariana_toppings))
PICTURES["products/product-diavola"] = lambda: tile(pizza_on_board("diavola", cheese="melted", toppings=diavola_toppings))
PICTURES["products/product-salmone"] = lambda: tile(pizza_on_board(
    "salmone", base="cream", cheese="mozzarella", toppings=salmone_toppings, herbs=False))


def calzone(svg, cx=60, cy=62, s=44, angle=-12):
    """A folded pizza: a half moon with a crimped edge, blistered on top, cut open at one end."""
    rng = rng_for("calzone")
    top = f"M{fmt(-s)} {fmt(s * 0.2)} Q{fmt(-s)} {fmt(-s * 0.85)} 0 {fmt(-s * 0.85)} Q{fmt(s)} {fmt(-s * 0.85)} {fmt(s)} {fmt(s * 0.2)} Z"
    parts = [path(top, fill=CHARCOAL, fill_opacity=0.25, transform="translate(1.2 3)"),
             path(top, fill="#A8662B", transform="translate(0.6 1.4)"),
             path(top, fill=svg.radial([(0, "#F2C77E"), (0.6, "#E2A452"), (1, "#C07A34")], cx=0.45, cy=0.4, r=0.65))]
    for k in range(15):
        x = -s + k * (2 * s / 14)
        parts.append(ellipse(x, s * 0.22, s * 0.075, s * 0.1, fill="#D3923F", stroke="#9A5A24", stroke_width=0.5))
    for _ in range(22):
        a = rng.uniform(math.pi * 1.05, math.pi * 1.95)
        d = s * rng.uniform(0.3, 0.82)
        parts.append(ellipse(math.cos(a) * d, math.sin(a) * d * 0.95 + s * 0.12, rng.uniform(0.6, 1.7), rng.uniform(0.5, 1.1),
                             fill=CHAR, fill_opacity=rng.uniform(0.3, 0.7)))
    # A spoon of sauce and basil on top, as the oven sends it out.
    parts.append(blob(-s * 0.05, -s * 0.35, s * 0.2, rng, 0.2, 9, fill=SAUCE))
    parts.append(blob(-s * 0.05, -s * 0.36, s * 0.1, rng, 0.2, 7, fill=MELTED, fill_opacity=0.8))
    parts.append(basil_leaf(s * 0.12, -s * 0.45, s * 0.12, -20))
    parts.append(basil_leaf(-s * 0.2, -s * 0.5, s * 0.1, 200))
    parts += oregano(0, -s * 0.3, s * 0.55, rng, 20)
    parts.append(path(f"M{fmt(-s * 0.7)} {fmt(-s * 0.45)} Q{fmt(-s * 0.3)} {fmt(-s * 0.78)} {fmt(s * 0.3)} {fmt(-s * 0.72)}",
                      fill="none", stroke=WHITE, stroke_width=s * 0.06, stroke_opacity=0.3, stroke_linecap="round"))
    return [at(parts, cx, cy, angle)]


@picture("products/product-calzone")
def calzone_picture():
    return tile(lambda svg: plate(svg, 60, 60, 55) + calzone(svg, cx=60, cy=66, s=46))


# ---------------------------------------------------------------- starters

def rect_board(svg, x, y, w, h, angle=0):
    rng = rng_for(f"rb{w}{h}")
    parts = [rect(1, 2.5, w, h, 6, fill=CHARCOAL, fill_opacity=0.25), rect(0, 0, w, h, 6, fill=WOOD_DARK),
             rect(0, 0, w, h - 1.4, 6, fill=svg.gradient([(0, WOOD_LIGHT), (1, WOOD)], x2=1, y2=1))]
    for i in range(7):
        gy = 5 + i * (h - 10) / 6 + rng.uniform(-1, 1)
        parts.append(path(f"M4 {fmt(gy)} Q{fmt(w / 2)} {fmt(gy + rng.uniform(-2, 2))} {fmt(w - 4)} {fmt(gy)}", fill="none",
                          stroke=WOOD_DARK, stroke_width=0.5, stroke_opacity=0.35))
    return at(parts, x, y, angle)


def toast(svg, x, y, w, h, angle, rng, crumb="#F1CF8E"):
    parts = [ellipse(0.6, 1.2, w, h, fill=CHARCOAL, fill_opacity=0.25), ellipse(0, 0, w, h, fill="#B8722F"),
             ellipse(0, -0.3, w * 0.9, h * 0.82, fill=svg.radial([(0, "#F6DDA4"), (0.7, crumb), (1, "#D49A4E")]))]
    for _ in range(int(w * h / 5)):
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.random())
        parts.append(circle(math.cos(a) * d * w * 0.8, math.sin(a) * d * h * 0.72, rng.uniform(0.3, 0.7),
                            fill="#C98E45", fill_opacity=0.55))
    return parts, (x, y, angle)


@picture("products/product-garlic-bread")
def garlic_bread():
    def draw(svg):
        rng = rng_for("garlic-bread")
        out = [rect_board(svg, 12, 22, 96, 76, -8)]
        for i in range(4):
            parts, (x, y, a) = toast(svg, 0, 0, 17, 12, 0, rng)
            for px, py in scatter(rng, 22, 12, 1.8, 0, 0):
                parts.append(circle(px, py * 0.75, rng.uniform(0.5, 0.9), fill=BASIL if rng.random() < 0.7 else BASIL_LIGHT))
            parts.append(ellipse(-2, -2, 9, 5, fill="#FFE9A8", fill_opacity=0.55))
            out.append(at(parts, 30 + i * 20, 50 + (i % 2) * 12 + i * 2, -24 + i * 5))
        out.append(at([ellipse(0, 0, 8, 7, fill="#F3EDE0"), path("M-6 -3 Q0 -9 6 -3", fill="none", stroke="#DCD0B8", stroke_width=1),
                       path("M0 -7 L0 -10", stroke="#A8966E", stroke_width=1.2, stroke_linecap="round"),
                       path("M-3 0 Q0 5 3 0", fill="none", stroke="#DCD0B8", stroke_width=0.8)], 92, 88, 15))
        out.append(at([ellipse(0, 0, 3.5, 2.2, fill="#F3EDE0", stroke="#DCD0B8", stroke_width=0.5)], 78, 96, 40))
        out.append(basil_sprig(24, 92, 6, -30))
        return out
    return tile(draw)


@picture("products/product-bruschetta")
def bruschetta():
    def draw(svg):
        rng = rng_for("bruschetta")
        out = [at(slate(svg, 100, 64, 6), 10, 30)]
        out[0] = at([rect(1, 2.5, 100, 64, 6, fill=CHARCOAL, fill_opacity=0.3)] + slate(svg, 100, 64, 6), 10, 26)
        for i in range(3):
            parts, _ = toast(svg, 0, 0, 14, 20, 0, rng)
            for px, py in scatter(rng, 18, 11, 3.2, 0, 0):
                size = rng.uniform(1.6, 2.4)
                parts.append(rect(px - size, py * 1.3 - size, size * 2, size * 2, size * 0.6, fill="#C7321F",
                                  transform=f"rotate({rng.randint(0, 90)} {fmt(px)} {fmt(py * 1.3)})"))
                parts.append(circle(px - size * 0.3, py * 1.3 - size * 0.3, size * 0.45, fill="#F06A4E"))
            for px, py in scatter(rng, 6, 9, 3, 0, 0):
                parts.append(rect(px - 2, py * 1.4 - 0.5, 4, 1, 0.5, fill=BASIL, transform=f"rotate({rng.randint(0, 180)} {fmt(px)} {fmt(py * 1.4)})"))
            parts.append(basil_leaf(2, -4, 4, rng.uniform(0, 360)))
            out.append(at(parts, 30 + i * 30, 58 + (i - 1) * 2, 8 - i * 6))
        out.append(basil_sprig(100, 100, 6, -20))
        return out
    return tile(draw)


def stick(svg, x, y, angle, rng, length=44, thick=12):
    half, r = length / 2, thick / 2
    parts = [rect(-half + 0.8, -r + 1.4, length, thick, r, fill=CHARCOAL, fill_opacity=0.2),
             rect(-half, -r, length, thick, r, fill="#B0692B"),
             rect(-half + 0.5, -r, length - 1, thick - 1.4, r, fill=svg.gradient([(0, "#F6CF7C"), (0.6, "#E4A04A"), (1, "#C57D34")]))]
    for _ in range(40):
        parts.append(circle(rng.uniform(-half + 3, half - 3), rng.uniform(-r + 1.5, r - 2), rng.uniform(0.3, 0.8),
                            fill="#B9702D" if rng.random() < 0.7 else "#FBE3A6", fill_opacity=0.7))
    return at(parts, x, y, angle)


def ramekin(svg, x, y, r, fill=SAUCE, dark=SAUCE_DARK):
    return shadow(x, y, r) + [circle(x, y, r, fill=PLATE_SHADE), circle(x, y, r * 0.92, fill=WHITE),
                              circle(x, y, r * 0.74, fill=dark), circle(x - 0.3, y - 0.3, r * 0.68, fill=fill),
                              ellipse(x - r * 0.25, y - r * 0.3, r * 0.25, r * 0.12, fill=WHITE, fill_opacity=0.35)]


@picture("products/product-mozzarella-sticks")
def mozzarella_sticks():
    def draw(svg):
        rng = rng_for("sticks")
        out = plate(svg, 60, 60, 54)
        # Sticks piled in a criss-cross, one of them bitten open on its cheese.
        for x, y, a in ((46, 46, -35), (58, 40, 55), (40, 64, 50), (62, 62, -30), (50, 80, -10)):
            out.append(stick(svg, x, y, a, rng, length=36, thick=14))
        bitten = [ellipse(0, 0, 6, 7, fill="#C57D34"), ellipse(0.6, 0, 4.8, 5.8, fill=MOZZARELLA, stroke="#E8D9B6", stroke_width=0.6),
                  path("M2 -2 Q9 -4 13 0 Q15 3 12 5", fill="none", stroke=MOZZARELLA, stroke_width=2.4, stroke_linecap="round"),
                  path("M2 -2 Q9 -4 13 0 Q15 3 12 5", fill="none", stroke="#E8D9B6", stroke_width=0.5, stroke_linecap="round")]
        out.append(at(bitten, 75, 71, -30))
        out += ramekin(svg, 86, 90, 15)
        out.append(basil_leaf(82, 84, 4.5, 30))
        out.append(basil_sprig(26, 88, 5, 200))
        return out
    return tile(draw)


def grilled_courgette(x, y, angle, s=12):
    return at([ellipse(0, 0, s, s * 0.42, fill="#4D7F35"), ellipse(0, 0, s * 0.9, s * 0.34, fill="#D7E2A0")]
              + [line(k * s * 0.35 - 1, -s * 0.3, k * s * 0.35 + 1, s * 0.3, stroke="#6B5A33", stroke_width=1.1, stroke_opacity=0.7)
                 for k in (-2, -1, 0, 1, 2)], x, y, angle)


def ham_fold(x, y, s, angle):
    return at([path(f"M{fmt(-s)} 0 Q{fmt(-s)} {fmt(-s)} 0 {fmt(-s * 0.8)} Q{fmt(s)} {fmt(-s)} {fmt(s)} 0 "
                    f"Q{fmt(s * 0.2)} {fmt(s * 0.4)} 0 {fmt(s * 0.1)} Q{fmt(-s * 0.2)} {fmt(s * 0.4)} {fmt(-s)} 0 Z",
                    fill="#E38E8C", stroke="#C4605F", stroke_width=0.6),
               path(f"M{fmt(-s * 0.6)} {fmt(-s * 0.2)} Q0 {fmt(-s * 0.7)} {fmt(s * 0.6)} {fmt(-s * 0.2)}", fill="none",
                    stroke="#F7D2CB", stroke_width=s * 0.18, stroke_linecap="round")], x, y, angle)


@picture("products/product-antipasti")
def antipasti():
    def draw(svg):
        rng = rng_for("antipasti")
        out = board(svg, 60, 60, 56)
        for k in range(4):
            out.append(grilled_courgette(36 + k * 4, 38 + k * 9, -30 + k * 8))
        for k in range(5):
            out.append(pepper_strip(82 + rng.uniform(-3, 3), 38 + k * 6, 9, 10 + k * 12, "#D8352A", "#F07A60"))
        for k in range(4):
            out.append(ham_fold(50 + (k % 2) * 16, 80 + (k // 2) * 10 - (k % 2) * 4, 9, -10 + k * 15))
        for x, y in ((62, 46), (66, 52), (58, 54), (70, 45), (64, 60)):
            out += olive(x, y, 3)
        for x, y in ((86, 80), (92, 72), (80, 88)):
            out += green_olive(x, y, 3.2)
        out.append(basil_sprig(28, 74, 5, 40))
        return out
    return tile(draw)


# ---------------------------------------------------------------- salads

def romaine(x, y, s, angle, rng):
    return at([blob(0, 0, s, rng, 0.18, 10, ry=s * 0.45, fill="#6FAE4A"),
               blob(0, 0, s * 0.8, rng, 0.2, 10, ry=s * 0.3, fill="#9DCB66"),
               line(-s * 0.9, 0, s * 0.85, 0, stroke="#E4F0B8", stroke_width=s * 0.1, stroke_linecap="round")], x, y, angle)


def rocket_leaf(x, y, s, angle):
    d = (f"M{fmt(-s)} 0 L{fmt(-s * 0.6)} {fmt(-s * 0.22)} L{fmt(-s * 0.45)} {fmt(-s * 0.05)} L{fmt(-s * 0.1)} {fmt(-s * 0.35)} "
         f"L{fmt(s * 0.05)} {fmt(-s * 0.1)} L{fmt(s * 0.45)} {fmt(-s * 0.4)} L{fmt(s)} 0 L{fmt(s * 0.45)} {fmt(s * 0.38)} "
         f"L{fmt(s * 0.05)} {fmt(s * 0.1)} L{fmt(-s * 0.1)} {fmt(s * 0.34)} L{fmt(-s * 0.45)} {fmt(s * 0.06)} "
         f"L{fmt(-s * 0.6)} {fmt(s * 0.22)} Z")
    return at([path(d, fill="#3E7F2F", stroke="#2F6524", stroke_width=0.4, stroke_linejoin="round"),
               line(-s, 0, s * 0.9, 0, stroke="#7DB35A", stroke_width=0.5)], x, y, angle)


def cherry_half(x, y, s):
    return [circle(x, y, s, fill="#C42A1E"), circle(x, y, s * 0.82, fill="#E85A42"),
            circle(x, y, s * 0.28, fill="#F59A7E")] + [
        ellipse(x + math.cos(math.radians(a)) * s * 0.5, y + math.sin(math.radians(a)) * s * 0.5, s * 0.16, s * 0.1,
                fill="#F8D68A", transform=f"rotate({a} {fmt(x + math.cos(math.radians(a)) * s * 0.5)} {fmt(y + math.sin(math.radians(a)) * s * 0.5)})")
        for a in (0, 120, 240)]


def crouton(x, y, s, angle):
    return at([rect(-s, -s, s * 2, s * 2, s * 0.4, fill="#C4873D"), rect(-s * 0.8, -s * 0.85, s * 1.6, s * 1.5, s * 0.35, fill="#E8B665"),
               circle(-s * 0.2, -s * 0.2, s * 0.2, fill="#C4873D", fill_opacity=0.5)], x, y, angle)


def chicken(x, y, s, angle):
    return at([rect(-s, -s * 0.4, s * 2, s * 0.8, s * 0.3, fill="#D6A36A"), rect(-s * 0.9, -s * 0.32, s * 1.8, s * 0.6, s * 0.25, fill="#EED2A6")]
              + [line(k * s * 0.5 - 1, -s * 0.3, k * s * 0.5 + 1, s * 0.3, stroke="#8A5A2B", stroke_width=0.9, stroke_opacity=0.7)
                 for k in (-1, 0, 1)], x, y, angle)


@picture("products/product-caesar")
def caesar():
    def draw(svg):
        rng = rng_for("caesar")
        out = bowl(svg, 60, 60, 53)
        for x, y in scatter(rng, 11, 34, 11):
            out.append(romaine(x, y, rng.uniform(15, 19), rng.uniform(0, 180), rng))
        for x, y in scatter(rng, 6, 24, 13):
            out.append(chicken(x, y, 9, rng.uniform(0, 180)))
        for x, y in scatter(rng, 8, 32, 9):
            out.append(crouton(x, y, 3.6, rng.uniform(0, 90)))
        for x, y in scatter(rng, 8, 30, 8):
            out.append(shaving(x, y, 4.5, rng.uniform(0, 180)))
        out.append(path("M38 50 Q50 42 60 52 Q70 62 82 54", fill="none", stroke="#FBF3DD", stroke_width=1.6,
                        stroke_linecap="round", stroke_opacity=0.9))
        return out
    return tile(draw)


def tomato_slice(x, y, s):
    out = [circle(x, y, s, fill="#C42A1E"), circle(x, y, s * 0.9, fill="#E2483A")]
    for k in range(4):
        a = math.radians(k * 90 + 45)
        out.append(ellipse(x + math.cos(a) * s * 0.48, y + math.sin(a) * s * 0.48, s * 0.24, s * 0.3, fill="#F27A5E",
                           transform=f"rotate({k * 90 + 45} {fmt(x + math.cos(a) * s * 0.48)} {fmt(y + math.sin(a) * s * 0.48)})"))
        out.append(circle(x + math.cos(a) * s * 0.5, y + math.sin(a) * s * 0.5, s * 0.07, fill="#F8D68A"))
    out.append(circle(x, y, s * 0.14, fill="#F59A7E"))
    return out


@picture("products/product-caprese")
def caprese():
    def draw(svg):
        rng = rng_for("caprese")
        out = plate(svg, 60, 60, 54)
        for k in range(10):
            a = math.radians(k * 36 - 90)
            x, y = 60 + math.cos(a) * 28, 60 + math.sin(a) * 28
            if k % 2:
                out += [circle(x + 0.4, y + 0.7, 9.5, fill=MOZZARELLA_SHADE), circle(x, y, 9.5, fill=MOZZARELLA),
                        circle(x - 2.5, y - 2.5, 4, fill=WHITE, fill_opacity=0.8)]
            else:
                out += tomato_slice(x, y, 10)
        for k in range(5):
            a = math.radians(k * 72 - 54)
            out.append(basil_leaf(60 + math.cos(a) * 13, 60 + math.sin(a) * 13, 6, k * 72))
        out.append(path("M34 42 Q60 30 86 48 Q96 62 84 80", fill="none", stroke="#B8A62E", stroke_width=1.3, stroke_opacity=0.55,
                        stroke_linecap="round"))
        for x, y in scatter(rng, 30, 40, 2):
            out.append(circle(x, y, 0.45, fill=CHARCOAL, fill_opacity=0.7))
        return out
    return tile(draw)


@picture("products/product-rocket-salad")
def rocket_salad():
    def draw(svg):
        rng = rng_for("rocket")
        out = bowl(svg, 60, 60, 53)
        for x, y in scatter(rng, 55, 38, 3.6):
            out.append(rocket_leaf(x, y, rng.uniform(9, 12), rng.uniform(0, 360)))
        for x, y in scatter(rng, 7, 30, 12):
            out += cherry_half(x, y, 4.8)
        for x, y in scatter(rng, 8, 30, 8):
            out.append(shaving(x, y, 4.5, rng.uniform(0, 180)))
        return out
    return tile(draw)


# ---------------------------------------------------------------- drinks (seen from the side, on the cloth)

def glass(svg, cx, bottom, w, h, liquid, fill_level=0.8, foam=None, ice=True, rng=None):
    """A tumbler: a slightly tapered glass with its drink, ice and bubbles."""
    top_w, bot_w = w, w * 0.82
    left_top, right_top = cx - top_w / 2, cx + top_w / 2
    left_bot, right_bot = cx - bot_w / 2, cx + bot_w / 2
    top = bottom - h
    level = bottom - h * fill_level
    lw = bot_w + (top_w - bot_w) * fill_level
    out = [ellipse(cx + 2, bottom + 1, w * 0.6, 3.5, fill=CHARCOAL, fill_opacity=0.2)]
    body = f"M{fmt(left_top)} {fmt(top)} L{fmt(left_bot)} {fmt(bottom - 3)} Q{fmt(left_bot)} {fmt(bottom)} {fmt(left_bot + 3)} {fmt(bottom)} L{fmt(right_bot - 3)} {fmt(bottom)} Q{fmt(right_bot)} {fmt(bottom)} {fmt(right_bot)} {fmt(bottom - 3)} L{fmt(right_top)} {fmt(top)} Z"
    out.append(path(body, fill=WHITE, fill_opacity=0.55, stroke="#BFB6A8", stroke_width=0.8))
    drink = (f"M{fmt(cx - lw / 2)} {fmt(level)} L{fmt(left_bot + 1.2)} {fmt(bottom - 4)} Q{fmt(left_bot + 1.5)} {fmt(bottom - 1.5)} "
             f"{fmt(left_bot + 4)} {fmt(bottom - 1.5)} L{fmt(right_bot - 4)} {fmt(bottom - 1.5)} Q{fmt(right_bot - 1.5)} {fmt(bottom - 1.5)} "
             f"{fmt(right_bot - 1.2)} {fmt(bottom - 4)} L{fmt(cx + lw / 2)} {fmt(level)} Z")
    out.append(path(drink, fill=svg.gradient([(0, liquid[0]), (1, liquid[1])], x1=0, y1=0, x2=1, y2=0)))
    out.append(ellipse(cx, level, lw / 2 - 0.6, 2.2, fill=liquid[2]))
    if foam:
        out.append(ellipse(cx, level - 0.4, lw / 2 - 0.6, 2.6, fill=foam))
    if ice:
        for k, (dx, dy, a) in enumerate(((-0.22, 0.02, 12), (0.18, 0.06, -18), (0.0, 0.2, 30))):
            x, y = cx + dx * w, level + dy * h + 3
            out.append(rect(x - 5, y - 5, 10, 10, 2.5, fill=WHITE, fill_opacity=0.35, stroke=WHITE, stroke_opacity=0.7,
                            stroke_width=0.6, transform=f"rotate({a} {fmt(x)} {fmt(y)})"))
    if rng:
        for _ in range(9):
            out.append(circle(cx + rng.uniform(-lw * 0.35, lw * 0.35), rng.uniform(level + 6, bottom - 4), rng.uniform(0.4, 0.9),
                              fill="none", stroke=WHITE, stroke_width=0.4, stroke_opacity=0.8))
    out.append(path(f"M{fmt(left_top + 3)} {fmt(top + 4)} L{fmt(left_bot + 2.5)} {fmt(bottom - 6)}", stroke=WHITE, stroke_width=2.2,
                    stroke_opacity=0.55, stroke_linecap="round"))
    out.append(ellipse(cx, top, top_w / 2, 2.4, fill="none", stroke="#BFB6A8", stroke_width=0.8))
    return out


def straw(x1, y1, x2, y2, colour=TOMATO):
    return [line(x1, y1, x2, y2, stroke=WHITE, stroke_width=3.2, stroke_linecap="round"),
            line(x1, y1, x2, y2, stroke=colour, stroke_width=3.2, stroke_dasharray="2.5 2.5")]


def mint(x, y, s, angle):
    return at([basil_leaf(s * 0.7, 0, s, 0), basil_leaf(-s * 0.5, -s * 0.3, s * 0.8, 210)], x, y, angle)


def bottle(svg, cx, bottom, w, h, glass_colour, liquid, label_fill, label_ink, glyph, cap=TOMATO):
    neck_w = w * 0.34
    shoulder = bottom - h * 0.62
    top = bottom - h
    body = (f"M{fmt(cx - neck_w / 2)} {fmt(top + 4)} L{fmt(cx - neck_w / 2)} {fmt(shoulder - h * 0.12)} "
            f"Q{fmt(cx - w / 2)} {fmt(shoulder - h * 0.05)} {fmt(cx - w / 2)} {fmt(shoulder + h * 0.06)} "
            f"L{fmt(cx - w / 2)} {fmt(bottom - 3)} Q{fmt(cx - w / 2)} {fmt(bottom)} {fmt(cx - w / 2 + 3)} {fmt(bottom)} "
            f"L{fmt(cx + w / 2 - 3)} {fmt(bottom)} Q{fmt(cx + w / 2)} {fmt(bottom)} {fmt(cx + w / 2)} {fmt(bottom - 3)} "
            f"L{fmt(cx + w / 2)} {fmt(shoulder + h * 0.06)} Q{fmt(cx + w / 2)} {fmt(shoulder - h * 0.05)} {fmt(cx + neck_w / 2)} {fmt(shoulder - h * 0.12)} "
            f"L{fmt(cx + neck_w / 2)} {fmt(top + 4)} Z")
    out = [ellipse(cx + 2, bottom + 1, w * 0.7, 3.5, fill=CHARCOAL, fill_opacity=0.22),
           path(body, fill=glass_colour, stroke="#8F9A94", stroke_width=0.7)]
    out.append(rect(cx - w / 2 + 1.2, shoulder + h * 0.02, w - 2.4, bottom - shoulder - h * 0.02 - 1.5, 2,
                    fill=svg.gradient([(0, liquid[0]), (1, liquid[1])], x2=1, y2=0)))
    out.append(rect(cx - neck_w / 2 - 1, top, neck_w + 2, 6, 1.5, fill=cap))
    label_y = shoulder + h * 0.16
    out.append(rect(cx - w / 2, label_y, w, h * 0.3, 0, fill=label_fill))
    out.append(rect(cx - w / 2, label_y, w, 1.4, 0, fill=label_ink))
    out.append(rect(cx - w / 2, label_y + h * 0.3 - 1.4, w, 1.4, 0, fill=label_ink))
    out.append(at(glyph, cx, label_y + h * 0.15))
    out.append(rect(cx - w / 2 + 2.5, shoulder + 2, 2.6, bottom - shoulder - 6, 1.3, fill=WHITE, fill_opacity=0.4))
    return out


def can(svg, cx, bottom, w, h, body, band, glyph):
    top = bottom - h
    out = [ellipse(cx + 2, bottom + 1, w * 0.65, 3, fill=CHARCOAL, fill_opacity=0.22),
           rect(cx - w / 2, top + 3, w, h - 4, 3, fill=svg.gradient([(0, body[0]), (0.35, body[1]), (1, body[0])], x2=1, y2=0)),
           rect(cx - w / 2 + 1.5, top, w - 3, 5, 2, fill="#C9C4BD"), rect(cx - w / 2 + 1.5, bottom - 3, w - 3, 3, 1.5, fill="#B5AFA7"),
           rect(cx - w / 2, top + h * 0.42, w, h * 0.12, 0, fill=band)]
    out.append(at(glyph, cx, top + h * 0.3))
    out.append(rect(cx - w / 2 + 2.5, top + 6, 2.4, h - 12, 1.2, fill=WHITE, fill_opacity=0.35))
    return out


@picture("products/product-cola")
def cola():
    def draw(svg):
        rng = rng_for("cola")
        out = can(svg, 86, 100, 26, 46, (TOMATO_DARK, TOMATO_LIGHT), CREAM_LIGHT,
                  [circle(0, 0, 6.5, fill=CREAM_LIGHT), path("M-4 1 Q0 -6 4 1", fill="none", stroke=TOMATO, stroke_width=1.8,
                                                             stroke_linecap="round")])
        out += straw(48, 40, 36, 12)
        out += glass(svg, 46, 104, 40, 66, ("#3B1C12", "#6A3220", "#7A3E27"), 0.84, foam="#B07A56", rng=rng)
        out += citrus_wheel(64, 40, 8)
        return out
    return tile(draw)


@picture("products/product-lemonade")
def lemonade():
    def draw(svg):
        rng = rng_for("lemonade")
        out = bottle(svg, 84, 104, 24, 78, "#E6F1E8", ("#F6EDA3", "#EEDC6C"), CREAM_LIGHT, BASIL,
                     [circle(0, 0, 5, fill="#F0C419"), circle(0, 0, 3.8, fill="#F8DB54")], cap=BASIL)
        out += glass(svg, 44, 104, 40, 62, ("#F7EEAE", "#EEDC70", "#FAF3C8"), 0.82, rng=rng)
        out += citrus_wheel(30, 60, 7.5)
        out.append(mint(54, 40, 6, -30))
        out.append(lemon_wedge(20, 100, 9, 200))
        return out
    return tile(draw)


@picture("products/product-iced-tea")
def iced_tea():
    def draw(svg):
        rng = rng_for("iced-tea")
        out = glass(svg, 56, 106, 44, 74, ("#A8501E", "#D98A3C", "#E3A35A"), 0.85, rng=rng)
        for dx, dy, a in ((-8, 62, 20), (6, 74, -25)):
            out.append(at([path("M-9 0 A9 9 0 0 1 9 0 Z", fill="#F39A55", fill_opacity=0.85),
                           path("M-7 0 A7 7 0 0 1 7 0 Z", fill="#FBC77E", fill_opacity=0.85)], 56 + dx, dy, a))
        out += straw(62, 44, 76, 14, BASIL)
        out.append(mint(44, 38, 6, -20))
        # A peach beside the glass.
        out += [ellipse(96, 102, 10, 3, fill=CHARCOAL, fill_opacity=0.2), circle(94, 92, 11, fill="#F08A4B"),
                circle(91, 89, 8, fill="#F7B06A"), path("M94 81 Q96 86 94 92", fill="none", stroke="#D2663A", stroke_width=1),
                basil_leaf(99, 80, 5, -30)]
        return out
    return tile(draw)


@picture("products/product-water")
def water():
    def draw(svg):
        rng = rng_for("water")
        drop = [path("M0 -4.5 Q4 0.5 3 2.5 Q0 6 -3 2.5 Q-4 0.5 0 -4.5 Z", fill="#5AA9C9")]
        out = bottle(svg, 78, 106, 28, 88, "#DDEFF4", ("#CBE6EE", "#A9D4E2"), WHITE, "#5AA9C9", drop, cap="#3D86A6")
        out += glass(svg, 38, 106, 36, 54, ("#D9EEF5", "#B8DDEA", "#E8F6FA"), 0.8, rng=rng)
        out += citrus_wheel(26, 62, 7, peel="#7FB03C", flesh="#B9D86A", pith="#E6F2C2")
        return out
    return tile(draw)


@picture("products/product-orange-juice")
def orange_juice():
    def draw(svg):
        rng = rng_for("orange-juice")
        out = glass(svg, 50, 106, 44, 72, ("#F08A12", "#F9B03A", "#FCC45E"), 0.86, ice=False, rng=rng)
        out += citrus_wheel(70, 38, 11, peel="#F08A12", flesh="#F9A83A", pith="#FFE2B0")
        out += [ellipse(98, 106, 12, 3, fill=CHARCOAL, fill_opacity=0.2)] + citrus_wheel(96, 96, 12, peel="#F08A12",
                                                                                          flesh="#F9A83A", pith="#FFE2B0")
        out.append(basil_leaf(100, 80, 5, -40))
        return out
    return tile(draw)


# ---------------------------------------------------------------- desserts

@picture("products/product-tiramisu")
def tiramisu():
    def draw(svg):
        rng = rng_for("tiramisu")
        out = oval_plate(svg, 60, 74, 54, 34)
        # A square piece in a three-quarter view: top, front with its layers, right side.
        x0, y0, w, h, d = 30, 50, 52, 30, 14
        top = f"M{x0} {y0} L{x0 + w} {y0} L{x0 + w + d} {y0 - d * 0.7} L{x0 + d} {y0 - d * 0.7} Z"
        out.append(path(f"M{x0} {y0} L{x0 + w} {y0} L{x0 + w} {y0 + h} L{x0} {y0 + h} Z", fill="#F3E3C4"))
        layers = [("#7A4A2A", 5), ("#F6EBD2", 6), ("#8E5A34", 5), ("#F6EBD2", 7), ("#6E4024", 4)]
        y = y0
        for colour, thick in layers:
            out.append(rect(x0, y, w, thick, 0, fill=colour))
            y += thick
        out.append(path(f"M{x0 + w} {y0} L{x0 + w + d} {y0 - d * 0.7} L{x0 + w + d} {y0 + h - d * 0.7} L{x0 + w} {y0 + h} Z", fill="#C99E70"))
        out.append(path(f"M{x0 + w} {y0 + 5} L{x0 + w + d} {y0 + 5 - d * 0.7} L{x0 + w + d} {y0 + 11 - d * 0.7} L{x0 + w} {y0 + 11} Z", fill="#E8D8B8"))
        out.append(path(f"M{x0 + w} {y0 + 16} L{x0 + w + d} {y0 + 16 - d * 0.7} L{x0 + w + d} {y0 + 23 - d * 0.7} L{x0 + w} {y0 + 23} Z", fill="#E8D8B8"))
        out.append(path(top, fill="#6B3D22"))
        for _ in range(120):
            u, v = rng.random(), rng.random()
            out.append(circle(x0 + u * w + v * d, y0 - v * d * 0.7, rng.uniform(0.25, 0.6), fill="#3E2112", fill_opacity=0.6))
        for bx, by in ((44, 44), (62, 41)):
            out += [ellipse(bx, by, 3.2, 2.2, fill="#3A1F12"), line(bx - 2.2, by, bx + 2.2, by, stroke="#7A4A2A", stroke_width=0.6)]
        out.append(mint(92, 90, 5, -20))
        out += [ellipse(24, 92, 4, 2.6, fill="#3A1F12"), line(21, 92, 27, 92, stroke="#7A4A2A", stroke_width=0.6)]
        return out
    return tile(draw)


def raspberry(x, y, s):
    out = [circle(x, y, s, fill="#B5213A")]
    for k in range(7):
        a = math.radians(k * 51)
        out.append(circle(x + math.cos(a) * s * 0.55, y + math.sin(a) * s * 0.55, s * 0.4, fill="#D63A50"))
    out.append(circle(x, y, s * 0.35, fill="#E05566"))
    out.append(circle(x - s * 0.35, y - s * 0.4, s * 0.18, fill=WHITE, fill_opacity=0.5))
    return out


@picture("products/product-panna-cotta")
def panna_cotta():
    def draw(svg):
        out = oval_plate(svg, 60, 80, 52, 28)
        dome = "M30 84 Q30 54 40 44 Q50 38 60 38 Q70 38 80 44 Q90 54 90 84 Q60 92 30 84 Z"
        out.append(ellipse(60, 84, 32, 7, fill=CHARCOAL, fill_opacity=0.12))
        out.append(path(dome, fill=svg.gradient([(0, WHITE), (0.5, "#FBF3E2"), (1, "#EAD9B8")], x2=1, y2=0)))
        coulis = ("M40 44 Q50 38 60 38 Q70 38 80 44 Q84 48 84 54 Q82 60 80 54 Q78 49 74 56 Q72 64 70 56 Q66 48 60 50 "
                  "Q54 50 52 60 Q50 70 48 58 Q46 50 42 54 Q38 58 38 50 Q38 46 40 44 Z")
        out.append(path(coulis, fill="#B8213A"))
        out.append(path("M46 44 Q56 40 66 42", fill="none", stroke="#E66A7C", stroke_width=1.6, stroke_linecap="round"))
        out.append(ellipse(60, 87, 44, 6, fill="#B8213A", fill_opacity=0.85))
        out.append(ellipse(58, 86, 30, 3.5, fill="#D94B5F", fill_opacity=0.8))
        out += raspberry(58, 36, 5) + raspberry(24, 84, 4.5) + raspberry(94, 86, 4.5)
        out.append(mint(66, 32, 5, -30))
        out.append(path("M36 80 Q34 62 40 52", fill="none", stroke=WHITE, stroke_width=2.2, stroke_opacity=0.7, stroke_linecap="round"))
        return out
    return tile(draw)


def strawberry_slice(x, y, s, angle):
    return at([path(f"M0 {fmt(-s)} Q{fmt(s)} {fmt(-s)} {fmt(s * 0.8)} 0 Q{fmt(s * 0.5)} {fmt(s * 0.8)} 0 {fmt(s)} "
                    f"Q{fmt(-s * 0.5)} {fmt(s * 0.8)} {fmt(-s * 0.8)} 0 Q{fmt(-s)} {fmt(-s)} 0 {fmt(-s)} Z", fill="#D9283A"),
               path(f"M0 {fmt(-s * 0.7)} Q{fmt(s * 0.6)} {fmt(-s * 0.6)} {fmt(s * 0.5)} 0 Q{fmt(s * 0.3)} {fmt(s * 0.5)} 0 {fmt(s * 0.7)} "
                    f"Q{fmt(-s * 0.3)} {fmt(s * 0.5)} {fmt(-s * 0.5)} 0 Q{fmt(-s * 0.6)} {fmt(-s * 0.6)} 0 {fmt(-s * 0.7)} Z", fill="#F5838B"),
               ellipse(0, 0, s * 0.15, s * 0.45, fill="#FBD0D0")], x, y, angle)


def hazelnut(x, y, s, angle):
    return at([ellipse(0, 0, s, s * 0.85, fill="#A8703E"), ellipse(-s * 0.2, -s * 0.2, s * 0.5, s * 0.35, fill="#C99660"),
               ellipse(s * 0.55, 0, s * 0.3, s * 0.55, fill="#7A4A24")], x, y, angle)


def chocolate_toppings(out, rng, cx, cy, r):
    out.append(blob(cx, cy, r * 0.95, rng, 0.03, 14, fill="none", stroke="#7A4530", stroke_width=1.2, stroke_opacity=0.6))
    for x, y in scatter(rng, 8, r * 0.72, r * 0.35, cx, cy):
        out.append(strawberry_slice(x, y, r * 0.13, rng.uniform(0, 360)))
    for x, y in scatter(rng, 10, r * 0.8, r * 0.2, cx, cy):
        out.append(hazelnut(x, y, r * 0.06, rng.uniform(0, 360)))
    for x, y in scatter(rng, 90, r * 1.05, 1.4, cx, cy):
        out.append(circle(x, y, rng.uniform(0.3, 0.7), fill=WHITE, fill_opacity=0.8))


PICTURES["products/product-nutella-pizza"] = lambda: tile(pizza_on_board(
    "nutella-pizza", base="chocolate", cheese=None, toppings=chocolate_toppings, herbs=False))


def scoop(svg, x, y, s, colour, light, dark, rng, specks=None):
    out = [blob(x, y + s * 0.15, s * 1.02, rng, 0.06, 12, ry=s * 0.9, fill=dark),
           blob(x, y, s, rng, 0.07, 12, ry=s * 0.88, fill=svg.radial([(0, light), (1, colour)], cx=0.35, cy=0.35, r=0.7))]
    # The frilled foot each scoop gets from the spoon.
    for k in range(7):
        a = math.radians(20 + k * 23)
        out.append(circle(x + math.cos(a) * s * 0.92, y + math.sin(a) * s * 0.75, s * 0.2, fill=colour))
    if specks:
        for px, py in scatter(rng, 10, s * 0.7, s * 0.2, x, y):
            out.append(circle(px, py, s * 0.06, fill=specks))
    return out


@picture("products/product-gelato")
def gelato():
    def draw(svg):
        rng = rng_for("gelato")
        out = [ellipse(62, 106, 30, 5, fill=CHARCOAL, fill_opacity=0.2)]
        cup = "M30 66 L94 66 L86 104 Q85 107 82 107 L42 107 Q39 107 38 104 Z"
        out.append(path(cup, fill=svg.gradient([(0, TOMATO_LIGHT), (1, TOMATO_DARK)], x2=1, y2=0)))
        out.append(rect(28, 62, 68, 7, 3.5, fill=CREAM_LIGHT))
        for k in range(5):
            out.append(circle(44 + k * 9, 86, 2, fill=CREAM_LIGHT, fill_opacity=0.8))
        out += scoop(svg, 46, 58, 15, "#F3DFAE", "#FFF6DC", "#D9BE84", rng, specks="#3A2A1E")
        out += scoop(svg, 78, 58, 15, "#9FC265", "#CFE39C", "#7C9E48", rng, specks="#5E7A2E")
        out += scoop(svg, 62, 40, 16, "#6B3A24", "#9A5C3A", "#4A2616", rng)
        out.append(at([rect(-3.5, -22, 7, 26, 2, fill="#E9B868"), line(-3.5, -16, 3.5, -16, stroke="#C08A45", stroke_width=0.8),
                       line(-3.5, -10, 3.5, -10, stroke="#C08A45", stroke_width=0.8)], 84, 40, 25))
        out.append(mint(56, 26, 5, -20))
        out += [ellipse(62, 28, 4, 2, fill=WHITE, fill_opacity=0.35)]
        return out
    return tile(draw)


# ---------------------------------------------------------------- menus

@picture("products/product-lunch")
def lunch_menu():
    def draw(svg):
        rng = rng_for("lunch")
        out = board(svg, 48, 66, 44)
        out += pizza(svg, "lunch", cx=48, cy=66, r=37, cheese="mozzarella", toppings=margherita_toppings)
        out += straw(94, 38, 104, 14)
        out += glass(svg, 94, 108, 28, 52, ("#3B1C12", "#6A3220", "#7A3E27"), 0.84, foam="#B07A56", rng=rng)
        out += citrus_wheel(104, 58, 6)
        return out
    return tile(draw)


@picture("products/product-evening")
def evening_menu():
    def draw(svg):
        rng = rng_for("evening")
        out = board(svg, 58, 50, 42)
        out += pizza(svg, "evening", cx=58, cy=50, r=35, cheese="melted", toppings=diavola_toppings)
        parts, _ = toast(svg, 0, 0, 11, 16, 0, rng)
        for px, py in scatter(rng, 10, 8, 3, 0, 0):
            parts.append(rect(px - 1.8, py * 1.3 - 1.8, 3.6, 3.6, 1, fill="#C7321F"))
        out.append(at(parts, 20, 96, 60))
        out += [ellipse(96, 108, 16, 4, fill=CHARCOAL, fill_opacity=0.2)]
        out.append(path("M84 94 L108 94 L104 110 L88 110 Z", fill=TOMATO))
        out.append(rect(82, 92, 28, 4, 2, fill=CREAM_LIGHT))
        out += scoop(svg, 96, 88, 10, "#F3DFAE", "#FFF6DC", "#D9BE84", rng, specks="#3A2A1E")
        out += scoop(svg, 96, 78, 9, "#6B3A24", "#9A5C3A", "#4A2616", rng)
        # A candle: the evening light.
        out += [ellipse(22, 40, 8, 3, fill=CHARCOAL, fill_opacity=0.25), rect(17, 20, 10, 20, 2, fill=CREAM_LIGHT),
                ellipse(22, 20, 5, 1.6, fill=CREAM), path("M22 10 Q26 15 22 18 Q18 15 22 10 Z", fill=CHEESE),
                path("M22 13 Q24 15.5 22 17 Q20 15.5 22 13 Z", fill=WHITE),
                circle(22, 15, 9, fill=CHEESE, fill_opacity=0.18)]
        return out
    return tile(draw, ground="slate")


# ---------------------------------------------------------------- category and slot pictures

def badge(draw, ring, size=60, scale=0.42, shape="circle"):
    """A small picture: the food drawn by `draw(svg)` (for a 120 box) on a cream disc with a coloured ring."""
    svg = Svg(size, size)
    c = size / 2
    if shape == "circle":
        svg.add(circle(c + 0.6, c + 1.4, c - 2, fill=CHARCOAL, fill_opacity=0.22))
        svg.add(circle(c, c, c - 2, fill=ring))
        svg.add(circle(c, c - 0.4, c - 5.5, fill=svg.radial([(0, CREAM_LIGHT), (1, CREAM)], cx=0.4, cy=0.35, r=0.7)))
    else:
        svg.add(rect(2.6, 3.4, size - 4, size - 4, 12, fill=CHARCOAL, fill_opacity=0.22))
        svg.add(rect(2, 2, size - 4, size - 4, 12, fill=ring))
        svg.add(rect(5.5, 5, size - 11, size - 11, 9, fill=svg.radial([(0, CREAM_LIGHT), (1, CREAM)], cx=0.4, cy=0.35, r=0.7)))
    offset = c - 60 * scale
    svg.add(group(draw(svg), transform=f"translate({fmt(offset)} {fmt(offset)}) scale({fmt(scale)})"))
    return svg


def glass_only(liquid, foam=None, straw_colour=TOMATO, fruit=None):
    def draw(svg):
        out = straw(64, 30, 76, 4, straw_colour)
        out += glass(svg, 60, 110, 54, 86, liquid, 0.84, foam=foam, rng=rng_for("badge"))
        if fruit:
            out += fruit
        return out
    return draw


COLA = ("#3B1C12", "#6A3220", "#7A3E27")


def gelato_only(svg):
    rng = rng_for("gelato-badge")
    out = [path("M26 70 L94 70 L86 110 L34 110 Z", fill=TOMATO), rect(24, 66, 72, 7, 3.5, fill=CREAM_LIGHT)]
    out += scoop(svg, 44, 60, 17, "#F3DFAE", "#FFF6DC", "#D9BE84", rng, specks="#3A2A1E")
    out += scoop(svg, 76, 60, 17, "#9FC265", "#CFE39C", "#7C9E48", rng)
    out += scoop(svg, 60, 40, 18, "#6B3A24", "#9A5C3A", "#4A2616", rng)
    return out


PICTURES["categories/menu-item-pizzas"] = lambda: badge(lambda svg: pizza(svg, "cat-pizzas", r=54, toppings=margherita_toppings), TOMATO)
PICTURES["categories/menu-item-menus"] = lambda: badge(
    lambda svg: pizza(svg, "cat-menus", cx=48, cy=66, r=40, cheese="melted", toppings=diavola_toppings)
    + straw(96, 34, 106, 8) + glass(svg, 96, 112, 32, 58, COLA, 0.84, foam="#B07A56"), CHARCOAL_LIGHT)
PICTURES["categories/menu-item-starters"] = lambda: badge(lambda svg: starter_only(svg), CRUST_DARK)
PICTURES["categories/menu-item-salads"] = lambda: badge(lambda svg: salad_only(svg), BASIL)
PICTURES["categories/menu-item-drinks"] = lambda: badge(glass_only(("#F7EEAE", "#EEDC70", "#FAF3C8"), straw_colour=BASIL,
                                                                   fruit=citrus_wheel(84, 36, 11)), "#3D86A6")
PICTURES["categories/menu-item-desserts"] = lambda: badge(gelato_only, "#B8213A")


def starter_only(svg):
    rng = rng_for("starter-badge")
    out = []
    for i in range(3):
        parts, _ = toast(svg, 0, 0, 15, 24, 0, rng)
        for px, py in scatter(rng, 16, 12, 3.6, 0, 0):
            parts.append(rect(px - 2.2, py * 1.4 - 2.2, 4.4, 4.4, 1.2, fill="#C7321F"))
            parts.append(circle(px - 0.6, py * 1.4 - 0.6, 1, fill="#F06A4E"))
        parts.append(basil_leaf(2, -6, 5, 30 + i * 50))
        out.append(at(parts, 28 + i * 32, 60 + (i - 1) * 3, 10 - i * 10))
    return out


def salad_only(svg):
    rng = rng_for("salad-badge")
    out = bowl(svg, 60, 60, 56)
    for x, y in scatter(rng, 26, 40, 6):
        out.append(rocket_leaf(x, y, rng.uniform(9, 12), rng.uniform(0, 360)))
    for x, y in scatter(rng, 6, 30, 14):
        out += cherry_half(x, y, 6)
    return out


PICTURES["menus/menu-group-pizza"] = lambda: badge(lambda svg: [slice_of_pizza(svg, 60, 62, 50, 0)], TOMATO, shape="square", scale=0.4)
PICTURES["menus/menu-group-drink"] = lambda: badge(glass_only(COLA, foam="#B07A56", fruit=citrus_wheel(86, 34, 10)), TOMATO,
                                                  shape="square", scale=0.4)
PICTURES["menus/menu-group-starter"] = lambda: badge(starter_only, TOMATO, shape="square", scale=0.4)
PICTURES["menus/menu-group-treat"] = lambda: badge(
    lambda svg: [at(gelato_only(svg), -14, 12, 0, 0.8)] + [at(glass_only(("#F08A12", "#F9B03A", "#FCC45E"))(svg), 48, 24, 0, 0.72)],
    TOMATO, shape="square", scale=0.4)


# ---------------------------------------------------------------- the shop's logo and home picture

def emblem(svg, cx, cy, r):
    out = [circle(cx + 0.8, cy + 1.8, r, fill=CHARCOAL, fill_opacity=0.25), circle(cx, cy, r, fill=TOMATO),
           circle(cx, cy, r * 0.9, fill="none", stroke=CREAM_LIGHT, stroke_width=r * 0.04),
           circle(cx, cy, r * 0.8, fill=CREAM_LIGHT)]
    out += pizza(svg, "emblem", cx=cx, cy=cy, r=r * 0.7, toppings=margherita_toppings)
    return out


@picture("pizza-logo")
def shop_logo():
    # Shown 237.5 × 100 at the foot of the side menu: an emblem beside the shop's name.
    svg = Svg(237.5, 100)
    for element in emblem(svg, 50, 50, 44):
        svg.add(element)
    svg.add(basil_sprig(88, 16, 7, 20))
    svg.add(label(104, 50, "Bella", 34, fill=TOMATO, family="DejaVu Serif", anchor="start"))
    svg.add(label(104, 76, "VELMORA", 21, fill=CHARCOAL, anchor="start"))
    svg.add(rect(104, 83, 118, 2, 1, fill=BASIL))
    svg.add(label(163, 96, "PIZZERIA · LYON", 9, fill=BASIL_DARK, anchor="middle"))
    return svg


@picture("pizza-home-background.jpg")
def home_background():
    # Shown 360 × 571 from the top left under the top bar, the three buttons in the middle and the app's
    # logo at the foot: the food keeps to the edges, the middle stays calm.
    w, h = 360, 571
    svg = Svg(w, h)
    rng = rng_for("home")
    svg.add(rect(0, 0, w, h, fill="#3A2A20"))
    for i in range(8):
        x = i * 46
        svg.add(rect(x, 0, 46, h, fill=svg.gradient([(0, "#5A3F2C"), (0.5, "#4C3424"), (1, "#5A3F2C")], x2=1, y2=0)))
        svg.add(rect(x, 0, 1.4, h, fill="#22170F"))
        # Long grain lines along each plank, gently wavering.
        for _ in range(6):
            gx = x + rng.uniform(5, 41)
            d = f"M{fmt(gx)} 0"
            for k in range(1, 7):
                d += f" Q{fmt(gx + rng.uniform(-3, 3))} {fmt(k * h / 6 - h / 12)} {fmt(gx + rng.uniform(-1.5, 1.5))} {fmt(k * h / 6)}"
            svg.add(path(d, fill="none", stroke="#2A1C13", stroke_width=rng.uniform(0.4, 0.9), stroke_opacity=0.45))
    # Flour dusted over the table.
    for x, y in scatter(rng, 260, 150, 2, cx=300, cy=330):
        svg.add(circle(x, y, rng.uniform(0.4, 1.3), fill=WHITE, fill_opacity=rng.uniform(0.15, 0.45)))
    # A corner of table cloth at the top left.
    svg.add(path("M0 0 L154 0 Q124 64 62 124 Q32 144 0 156 Z", fill=CHARCOAL, fill_opacity=0.35))
    svg.add(path("M0 0 L150 0 Q120 60 60 120 Q30 140 0 150 Z", fill=CREAM_LIGHT))
    for i in range(8):
        for j in range(8):
            x, y = i * 20, j * 20
            if x + y < 140 - (x * y) / 400:
                svg.add(rect(x, 0 + y, 10, 10, fill=TOMATO, fill_opacity=0.55))
                svg.add(rect(x + 10, y, 10, 10, fill=TOMATO, fill_opacity=0.25))
                svg.add(rect(x, y + 10, 10, 10, fill=TOMATO, fill_opacity=0.25))
    # The big pizza at the foot, cut by the edges, on its board.
    for element in board(svg, 262, 520, 150) + pizza(svg, "home-big", cx=262, cy=520, r=128, toppings=margherita_toppings):
        svg.add(element)
    for element in board(svg, -20, 330, 70) + pizza(svg, "home-small", cx=-20, cy=330, r=60, cheese="melted",
                                                     toppings=regina_toppings):
        svg.add(element)
    # Loose ingredients around.
    for x, y, a in ((300, 90, 20), (330, 130, 140), (70, 470, 60), (40, 520, 200), (230, 40, -30)):
        svg.add(basil_leaf(x, y, 12, a))
    for x, y in ((320, 200), (345, 240), (300, 235)):
        for element in cherry_half(x, y, 11):
            svg.add(element)
    for x, y in ((30, 420), (20, 200)):
        for element in [circle(x + 1, y + 2, 12, fill=CHARCOAL, fill_opacity=0.3), circle(x, y, 12, fill="#C42A1E"),
                        circle(x - 4, y - 4, 3.5, fill=WHITE, fill_opacity=0.35), path(f"M{x} {y - 12} l2 -5", stroke=BASIL_DARK,
                                                                                        stroke_width=2, stroke_linecap="round")]:
            svg.add(element)
    for element in [ellipse(268, 178, 14, 11, fill=CHARCOAL, fill_opacity=0.3), ellipse(266, 175, 14, 11, fill="#F3EDE0"),
                    path("M256 170 Q266 160 276 170", fill="none", stroke="#DCD0B8", stroke_width=1.4),
                    path("M266 164 L266 160", stroke="#A8966E", stroke_width=1.6, stroke_linecap="round")]:
        svg.add(element)
    # A soft shade in the middle keeps the buttons and their labels easy to read.
    svg.add(rect(0, 0, w, h, fill=svg.radial([(0, "#1A120C", 0.45), (0.7, "#1A120C", 0.15), (1, "#1A120C", 0)], cx=0.5, cy=0.48, r=0.6)))
    return svg


# ---------------------------------------------------------------- writing

def main():
    write_sources(PICTURES, OUT)


if __name__ == "__main__":
    main()
