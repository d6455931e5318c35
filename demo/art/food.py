# SPDX-License-Identifier: MIT
"""Food drawn for the demo shop: pizzas seen from above, toppings, breads, bowls, glasses and sweets.

Every function returns a list of SVG elements for a box of 120 × 120 units centred on (60, 60) unless
it takes its own position. Scatter and wobble come from a seeded random generator, so the same seed
always draws the same picture.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "authoring"))

from kit import (BASIL, BASIL_DARK, BASIL_LIGHT, CHARCOAL, CHEESE, CREAM, CREAM_LIGHT, CRUST,  # noqa: E402
                 CRUST_DARK, TOMATO, TOMATO_DARK, TOMATO_LIGHT, WHITE, circle, ellipse, fmt, group, line,
                 path, rect)

SAUCE = "#C8361F"
SAUCE_DARK = "#A52716"
MOZZARELLA = "#FFF8EA"
MOZZARELLA_SHADE = "#EBDCBF"
MELTED = "#F7CF62"
MELTED_LIGHT = "#FBE29A"
BROWNED = "#D9A24A"
WOOD = "#B9814C"
WOOD_DARK = "#93602F"
WOOD_LIGHT = "#CF9A63"
CHAR = "#5B3A1E"
PLATE = "#FFFDF8"
PLATE_SHADE = "#E9E0D0"


def rng_for(name):
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))


def at(children, x, y, angle=0.0, scale=1.0):
    transform = f"translate({fmt(x)} {fmt(y)})"
    if angle:
        transform += f" rotate({fmt(angle)})"
    if scale != 1.0:
        transform += f" scale({fmt(scale)})"
    return group(children, transform=transform)


def blob(cx, cy, r, rng, wobble=0.08, points=10, ry=None, **kw):
    """A smooth closed shape around (cx, cy), irregular by `wobble` of its radius."""
    ry = r if ry is None else ry
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points + rng.uniform(-0.12, 0.12)
        k = 1 + rng.uniform(-wobble, wobble)
        pts.append((cx + math.cos(a) * r * k, cy + math.sin(a) * ry * k))
    mids = [((pts[i][0] + pts[(i + 1) % points][0]) / 2, (pts[i][1] + pts[(i + 1) % points][1]) / 2)
            for i in range(points)]
    d = f"M{fmt(mids[-1][0])} {fmt(mids[-1][1])} "
    d += " ".join(f"Q{fmt(p[0])} {fmt(p[1])} {fmt(m[0])} {fmt(m[1])}" for p, m in zip(pts, mids)) + " Z"
    return path(d, **kw)


def scatter(rng, count, radius, spacing, cx=60, cy=60, inner=0.0):
    """Up to `count` points in a ring (inner..radius) around (cx, cy), no two closer than `spacing`."""
    points = []
    for _ in range(count * 60):
        if len(points) == count:
            break
        a = rng.uniform(0, 2 * math.pi)
        d = math.sqrt(rng.uniform((inner / radius) ** 2, 1)) * radius
        p = (cx + math.cos(a) * d, cy + math.sin(a) * d)
        if all(math.hypot(p[0] - q[0], p[1] - q[1]) >= spacing for q in points):
            points.append(p)
    return points


# ---------------------------------------------------------------- grounds

def gingham(svg, w, h, r=12, base=CREAM_LIGHT, ink=TOMATO, step=10):
    """A pizzeria table cloth: a cream ground with soft red checks."""
    out = [rect(0, 0, w, h, r, fill=base)]
    bands = []
    for i in range(int(max(w, h) / step) + 1):
        if i * 2 * step < w:
            bands.append(rect(i * 2 * step, 0, step, h, fill=ink, fill_opacity=0.09))
        if i * 2 * step < h:
            bands.append(rect(0, i * 2 * step, w, step, fill=ink, fill_opacity=0.09))
    out.append(group(bands))
    # A soft light from the top left, as in a photo taken by a window.
    out.append(rect(0, 0, w, h, r, fill=svg.radial([(0, WHITE, 0.45), (1, WHITE, 0)], cx=0.3, cy=0.25, r=0.8)))
    out.append(rect(0.5, 0.5, w - 1, h - 1, r, fill="none", stroke=CRUST, stroke_width=1))
    return out


def slate(svg, w, h, r=12):
    out = [rect(0, 0, w, h, r, fill=svg.radial([(0, "#4E4843"), (1, "#26221F")], cx=0.4, cy=0.35, r=0.8))]
    rng = rng_for(f"slate{w}{h}")
    for _ in range(int(w * h / 60)):
        out.append(circle(rng.uniform(2, w - 2), rng.uniform(2, h - 2), rng.uniform(0.2, 0.5), fill=WHITE,
                          fill_opacity=rng.uniform(0.03, 0.1)))
    out.append(rect(0.5, 0.5, w - 1, h - 1, r, fill="none", stroke="#1B1816", stroke_width=1))
    return out


def shadow(cx, cy, rx, ry=None, alpha=0.22):
    ry = rx if ry is None else ry
    return [ellipse(cx + 1.2, cy + 2.6, rx * 1.02, ry * 1.02, fill=CHARCOAL, fill_opacity=alpha * 0.6),
            ellipse(cx + 0.6, cy + 1.4, rx, ry, fill=CHARCOAL, fill_opacity=alpha * 0.6)]


def board(svg, cx, cy, r):
    """A round wooden serving board with its grain."""
    rng = rng_for(f"board{r}")
    out = shadow(cx, cy, r)
    out.append(circle(cx, cy, r, fill=WOOD_DARK))
    out.append(circle(cx, cy - 0.6, r - 1.2, fill=svg.gradient([(0, WOOD_LIGHT), (1, WOOD)], x1=0, y1=0, x2=1, y2=1)))
    for i in range(9):
        y = cy - r + 6 + i * (2 * r - 12) / 8 + rng.uniform(-1.5, 1.5)
        half = math.sqrt(max(0.0, (r - 3) ** 2 - (y - cy) ** 2))
        bend = rng.uniform(-2.5, 2.5)
        out.append(path(f"M{fmt(cx - half)} {fmt(y)} Q{fmt(cx)} {fmt(y + bend)} {fmt(cx + half)} {fmt(y)}",
                        fill="none", stroke=WOOD_DARK, stroke_width=0.5, stroke_opacity=0.35))
    return out


def plate(svg, cx, cy, r, rim=0.16):
    out = shadow(cx, cy, r)
    out.append(circle(cx, cy, r, fill=PLATE_SHADE))
    out.append(circle(cx, cy - 0.5, r - 0.6, fill=PLATE))
    out.append(circle(cx, cy, r * (1 - rim), fill=svg.radial([(0, PLATE), (0.85, PLATE), (1, PLATE_SHADE)])))
    return out


def oval_plate(svg, cx, cy, rx, ry):
    out = shadow(cx, cy, rx, ry)
    out.append(ellipse(cx, cy, rx, ry, fill=PLATE_SHADE))
    out.append(ellipse(cx, cy - 0.5, rx - 0.6, ry - 0.6, fill=PLATE))
    out.append(ellipse(cx, cy, rx * 0.84, ry * 0.8, fill=svg.radial([(0, PLATE), (0.85, PLATE), (1, PLATE_SHADE)])))
    return out


def bowl(svg, cx, cy, r, inside="#F4EFE6"):
    out = shadow(cx, cy, r, alpha=0.28)
    out.append(circle(cx, cy, r, fill=svg.gradient([(0, WHITE), (1, PLATE_SHADE)], x1=0, y1=0, x2=1, y2=1)))
    out.append(circle(cx, cy, r * 0.88, fill=svg.radial([(0, WHITE), (0.7, inside), (1, "#E2D6C2")], cx=0.5, cy=0.5, r=0.5)))
    out.append(circle(cx, cy, r - 0.5, fill="none", stroke=BASIL, stroke_width=1.1, stroke_opacity=0.7))
    return out


# ---------------------------------------------------------------- pizza

def crust(svg, cx, cy, r, rng, colour=CRUST):
    """The risen rim of a wood-fired pizza, with its charred blisters."""
    out = [blob(cx, cy, r, rng, 0.025, 16, fill=CRUST_DARK),
           blob(cx - 0.4, cy - 0.8, r * 0.97, rng, 0.025, 16,
                fill=svg.radial([(0, colour), (0.8, colour), (1, "#D6A662")], cx=0.45, cy=0.42, r=0.55))]
    for _ in range(int(r * 0.55)):
        a = rng.uniform(0, 2 * math.pi)
        d = r * rng.uniform(0.86, 0.95)
        size = rng.uniform(0.6, 1.8)
        out.append(ellipse(cx + math.cos(a) * d, cy + math.sin(a) * d, size, size * 0.7, fill=CHAR,
                           fill_opacity=rng.uniform(0.35, 0.75)))
    # Flour and the shine of the rim's top.
    out.append(path(f"M{fmt(cx - r * 0.78)} {fmt(cy - r * 0.5)} A{fmt(r * 0.92)} {fmt(r * 0.92)} 0 0 1 "
                    f"{fmt(cx + r * 0.2)} {fmt(cy - r * 0.9)}", fill="none", stroke=WHITE, stroke_width=r * 0.05,
                    stroke_opacity=0.35, stroke_linecap="round"))
    return out


def sauce(svg, cx, cy, r, rng, colour=SAUCE, dark=SAUCE_DARK):
    out = [blob(cx, cy, r, rng, 0.05, 14, fill=dark),
           blob(cx, cy - 0.3, r * 0.96, rng, 0.05, 14, fill=colour)]
    for _ in range(8):
        x, y = scatter(rng, 1, r * 0.8, 1, cx, cy)[0]
        out.append(blob(x, y, rng.uniform(2, 4), rng, 0.3, 6, fill=dark, fill_opacity=0.45))
    return out


def mozzarella(svg, cx, cy, r, rng, count=7, size=7.5):
    out = []
    for x, y in scatter(rng, count, r * 0.72, size * 1.5, cx, cy):
        s = size * rng.uniform(0.85, 1.15)
        out.append(blob(x + 0.6, y + 0.9, s, rng, 0.22, 8, fill=MOZZARELLA_SHADE))
        out.append(blob(x, y, s, rng, 0.22, 8, fill=MOZZARELLA))
        out.append(blob(x - s * 0.25, y - s * 0.25, s * 0.45, rng, 0.2, 7, fill=WHITE, fill_opacity=0.8))
        if rng.random() < 0.45:
            out.append(blob(x + s * 0.35, y + s * 0.3, s * 0.2, rng, 0.3, 6, fill=BROWNED, fill_opacity=0.35))
    return out


def melted(svg, cx, cy, r, rng, colour=MELTED, light=MELTED_LIGHT):
    out = [blob(cx, cy, r, rng, 0.09, 12, fill=colour)]
    for x, y in scatter(rng, 6, r * 0.7, r * 0.35, cx, cy):
        out.append(blob(x, y, r * rng.uniform(0.18, 0.3), rng, 0.25, 8, fill=light, fill_opacity=0.7))
    for x, y in scatter(rng, 9, r * 0.85, r * 0.2, cx, cy):
        out.append(circle(x, y, rng.uniform(0.8, 2.0), fill=BROWNED, fill_opacity=0.7))
    return out


def basil_leaf(x, y, s, angle, rng=None):
    leaf = [path(f"M{fmt(-s)} 0 Q{fmt(-s * 0.2)} {fmt(-s * 0.72)} {fmt(s)} 0 Q{fmt(-s * 0.2)} {fmt(s * 0.72)} {fmt(-s)} 0 Z",
                 fill=BASIL),
            path(f"M{fmt(-s)} 0 Q{fmt(-s * 0.2)} {fmt(-s * 0.72)} {fmt(s)} 0 Q{fmt(-s * 0.1)} {fmt(-s * 0.1)} {fmt(-s)} 0 Z",
                 fill=BASIL_LIGHT),
            path(f"M{fmt(-s * 0.95)} 0 Q0 {fmt(s * 0.06)} {fmt(s * 0.85)} 0", fill="none", stroke=BASIL_DARK,
                 stroke_width=max(0.35, s * 0.07), stroke_linecap="round")]
    return at(leaf, x, y, angle)


def basil_sprig(x, y, s, angle):
    return at([basil_leaf(s * 0.9, 0, s, 0), basil_leaf(-s * 0.2, -s * 0.55, s * 0.8, -60),
               basil_leaf(-s * 0.2, s * 0.55, s * 0.8, 60)], x, y, angle)


def ham(x, y, s, angle, rng):
    return at([blob(0.4, 0.6, s, rng, 0.22, 6, ry=s * 0.8, fill="#C9706E"),
               blob(0, 0, s, rng, 0.22, 6, ry=s * 0.8, fill="#EDA3A0"),
               blob(-s * 0.2, -s * 0.15, s * 0.55, rng, 0.25, 6, fill="#F6C2BA", fill_opacity=0.8)], x, y, angle)


def mushroom(x, y, s, angle):
    cap = f"M{fmt(-s)} {fmt(s * 0.15)} Q{fmt(-s)} {fmt(-s * 0.9)} 0 {fmt(-s * 0.9)} Q{fmt(s)} {fmt(-s * 0.9)} {fmt(s)} {fmt(s * 0.15)} Z"
    stem = f"M{fmt(-s * 0.35)} {fmt(s * 0.1)} L{fmt(-s * 0.3)} {fmt(s * 0.9)} Q0 {fmt(s * 1.05)} {fmt(s * 0.3)} {fmt(s * 0.9)} L{fmt(s * 0.35)} {fmt(s * 0.1)} Z"
    return at([path(cap, fill="#8A6A4C"), path(stem, fill="#8A6A4C"),
               path(cap, fill="#E6D3B5", transform="scale(0.84)"), path(stem, fill="#E6D3B5", transform="scale(0.8)"),
               path(f"M{fmt(-s * 0.7)} {fmt(-s * 0.05)} Q0 {fmt(-s * 0.3)} {fmt(s * 0.7)} {fmt(-s * 0.05)}", fill="none",
                    stroke="#B99A78", stroke_width=max(0.3, s * 0.1))], x, y, angle)


def salami(x, y, s, rng, dark="#9E2621", base="#C23A2E"):
    out = [circle(x + 0.4, y + 0.7, s, fill="#6E1713", fill_opacity=0.6), circle(x, y, s, fill=dark),
           circle(x - s * 0.05, y - s * 0.05, s * 0.86, fill=base)]
    for px, py in scatter(rng, 6, s * 0.65, s * 0.4, x, y):
        out.append(circle(px, py, s * rng.uniform(0.08, 0.14), fill="#F3B6A4"))
    out.append(path(f"M{fmt(x - s * 0.6)} {fmt(y - s * 0.3)} Q{fmt(x - s * 0.3)} {fmt(y - s * 0.7)} {fmt(x + s * 0.2)} {fmt(y - s * 0.7)}",
                    fill="none", stroke=WHITE, stroke_opacity=0.35, stroke_width=s * 0.14, stroke_linecap="round"))
    return out


def chili_ring(x, y, s):
    return [circle(x, y, s, fill="none", stroke="#E1301C", stroke_width=s * 0.45),
            circle(x, y, s, fill="none", stroke="#F25A3A", stroke_width=s * 0.12),
            circle(x + s * 0.25, y - s * 0.1, s * 0.14, fill="#FBE9B0"),
            circle(x - s * 0.2, y + s * 0.2, s * 0.12, fill="#FBE9B0")]


def pepper_strip(x, y, s, angle, colour, light):
    d = f"M{fmt(-s)} 0 Q0 {fmt(-s * 0.55)} {fmt(s)} 0"
    return at([path(d, fill="none", stroke=colour, stroke_width=s * 0.42, stroke_linecap="round"),
               path(d, fill="none", stroke=light, stroke_width=s * 0.12, stroke_linecap="round",
                    transform=f"translate(0 {fmt(-s * 0.08)})")], x, y, angle)


def courgette(x, y, s):
    return [circle(x, y, s, fill="#3F7A33"), circle(x, y, s * 0.84, fill="#E4EDB6"),
            circle(x, y, s * 0.45, fill="#CFDD94"),
            path(f"M{fmt(x - s * 0.7)} {fmt(y - s * 0.2)} L{fmt(x + s * 0.7)} {fmt(y - s * 0.2)} "
                 f"M{fmt(x - s * 0.7)} {fmt(y + s * 0.3)} L{fmt(x + s * 0.7)} {fmt(y + s * 0.3)}",
                 stroke="#7B6A3A", stroke_width=s * 0.16, stroke_opacity=0.55)]


def onion(x, y, s, angle):
    return at([path(f"M{fmt(-s)} 0 A{fmt(s)} {fmt(s)} 0 0 1 {fmt(s)} 0", fill="none", stroke="#8C3577",
                    stroke_width=s * 0.3, stroke_linecap="round"),
               path(f"M{fmt(-s * 0.95)} {fmt(-s * 0.1)} A{fmt(s)} {fmt(s)} 0 0 1 {fmt(s * 0.95)} {fmt(-s * 0.1)}",
                    fill="none", stroke="#D7A5CB", stroke_width=s * 0.1, stroke_linecap="round")], x, y, angle)


def olive(x, y, s, colour="#2E2824"):
    return [circle(x, y, s, fill=colour), circle(x, y, s * 0.42, fill="#5C3A2E"),
            circle(x - s * 0.4, y - s * 0.45, s * 0.2, fill=WHITE, fill_opacity=0.4)]


def green_olive(x, y, s):
    return [ellipse(x, y, s, s * 0.8, fill="#7F8F2E"), ellipse(x, y, s * 0.4, s * 0.3, fill="#D2513A"),
            ellipse(x - s * 0.4, y - s * 0.35, s * 0.22, s * 0.15, fill=WHITE, fill_opacity=0.45)]


def gorgonzola(x, y, s, rng):
    out = [blob(x + 0.4, y + 0.6, s, rng, 0.2, 7, fill="#D9CDAE"), blob(x, y, s, rng, 0.2, 7, fill="#F3ECD6")]
    for px, py in scatter(rng, 6, s * 0.7, s * 0.3, x, y):
        out.append(blob(px, py, s * rng.uniform(0.12, 0.2), rng, 0.35, 6, fill="#4F7478", fill_opacity=0.85))
    return out


def goat_cheese(x, y, s):
    return [circle(x + 0.4, y + 0.6, s, fill="#CFC4AC"), circle(x, y, s, fill="#F2ECDF"),
            circle(x, y, s * 0.8, fill=WHITE), circle(x + s * 0.25, y + s * 0.2, s * 0.3, fill=BROWNED, fill_opacity=0.5)]


def shaving(x, y, s, angle):
    return at([path(f"M{fmt(-s)} {fmt(-s * 0.2)} L{fmt(s * 0.9)} {fmt(-s * 0.35)} L{fmt(s)} {fmt(s * 0.2)} "
                    f"L{fmt(-s * 0.8)} {fmt(s * 0.35)} Z", fill="#F2DE9C", stroke="#D8BD6A", stroke_width=0.35,
                    stroke_linejoin="round"),
               line(-s * 0.6, -s * 0.05, s * 0.6, -s * 0.15, stroke=WHITE, stroke_width=s * 0.12, stroke_opacity=0.6)],
              x, y, angle)


def salmon(x, y, s, angle, rng):
    out = [blob(0.4, 0.6, s, rng, 0.18, 8, ry=s * 0.55, fill="#D8653F"),
           blob(0, 0, s, rng, 0.18, 8, ry=s * 0.55, fill="#F28B5E")]
    for k in range(-2, 3):
        out.append(path(f"M{fmt(k * s * 0.3 - s * 0.12)} {fmt(-s * 0.4)} Q{fmt(k * s * 0.3 + s * 0.12)} 0 "
                        f"{fmt(k * s * 0.3 - s * 0.05)} {fmt(s * 0.4)}", fill="none", stroke="#FFD5BF",
                        stroke_width=s * 0.09, stroke_opacity=0.85))
    return at(out, x, y, angle)


def dill(x, y, s, angle):
    parts = [line(-s, 0, s, 0, stroke="#3E7F33", stroke_width=0.5, stroke_linecap="round")]
    for k in range(5):
        px = -s * 0.8 + k * s * 0.4
        parts.append(line(px, 0, px + s * 0.3, -s * 0.35, stroke="#4F9A3E", stroke_width=0.4, stroke_linecap="round"))
        parts.append(line(px, 0, px + s * 0.3, s * 0.35, stroke="#4F9A3E", stroke_width=0.4, stroke_linecap="round"))
    return at(parts, x, y, angle)


def lemon_wedge(x, y, s, angle):
    return at([path(f"M{fmt(-s)} 0 A{fmt(s)} {fmt(s)} 0 0 0 {fmt(s)} 0 Z", fill="#F0C419"),
               path(f"M{fmt(-s * 0.86)} 0 A{fmt(s * 0.86)} {fmt(s * 0.86)} 0 0 0 {fmt(s * 0.86)} 0 Z", fill="#FFF1B0"),
               path(f"M{fmt(-s * 0.78)} 0 A{fmt(s * 0.78)} {fmt(s * 0.78)} 0 0 0 {fmt(s * 0.78)} 0 Z", fill="#F8DB54")]
              + [line(0, 0, math.cos(math.radians(a)) * s * 0.78, math.sin(math.radians(a)) * s * 0.78,
                      stroke="#FFF1B0", stroke_width=s * 0.08) for a in (30, 60, 90, 120, 150)], x, y, angle)


def citrus_wheel(x, y, s, peel="#F0C419", flesh="#F8DB54", pith="#FFF3C4"):
    out = [circle(x, y, s, fill=peel), circle(x, y, s * 0.88, fill=pith), circle(x, y, s * 0.8, fill=flesh)]
    for k in range(8):
        a = math.radians(k * 45 + 10)
        out.append(line(x, y, x + math.cos(a) * s * 0.8, y + math.sin(a) * s * 0.8, stroke=pith, stroke_width=s * 0.07))
    out.append(circle(x, y, s * 0.12, fill=pith))
    return out


def oregano(cx, cy, r, rng, count=26):
    return [circle(x, y, rng.uniform(0.25, 0.5), fill="#4F6B2A", fill_opacity=0.85)
            for x, y in scatter(rng, count, r, 1.5, cx, cy)]


def gloss(svg, cx, cy, r):
    return [ellipse(cx - r * 0.25, cy - r * 0.3, r * 0.45, r * 0.28,
                    fill=svg.radial([(0, WHITE, 0.3), (1, WHITE, 0)]), transform=f"rotate(-30 {fmt(cx - r * 0.25)} {fmt(cy - r * 0.3)})")]


def pizza(svg, name, cx=60, cy=60, r=47, base="tomato", cheese="mozzarella", toppings=None, herbs=True):
    """A whole pizza seen from above; `toppings(out, rng, cx, cy, inner_radius)` adds what lies on it."""
    rng = rng_for(name)
    out = crust(svg, cx, cy, r, rng)
    inner = r * 0.8
    if base == "tomato":
        out += sauce(svg, cx, cy, inner, rng)
    elif base == "cream":
        out += sauce(svg, cx, cy, inner, rng, colour="#F8EFD9", dark="#E7D6B2")
    elif base == "chocolate":
        out += sauce(svg, cx, cy, inner, rng, colour="#5B3020", dark="#3E1E13")
    if cheese == "mozzarella":
        out += mozzarella(svg, cx, cy, inner, rng, count=7, size=inner * 0.2)
    elif cheese == "melted":
        out += melted(svg, cx, cy, inner * 0.86, rng)
    elif cheese == "golden":
        # Cheese baked until it blisters: deeper yellow with browned bubbles.
        out += melted(svg, cx, cy, inner * 0.93, rng, colour="#F0B940", light="#F8D57A")
        for x, y in scatter(rng, 16, inner * 0.85, inner * 0.16, cx, cy):
            out.append(blob(x, y, inner * rng.uniform(0.05, 0.09), rng, 0.3, 6, fill="#C98A32", fill_opacity=0.75))
    if toppings:
        toppings(out, rng, cx, cy, inner)
    if herbs:
        out += oregano(cx, cy, inner * 0.9, rng)
    out += gloss(svg, cx, cy, r)
    return out


def slice_of_pizza(svg, cx, cy, s, angle=0):
    """One slice, point down, for small icons."""
    rng = rng_for(f"slice{s}")
    tri = f"M{fmt(-s * 0.85)} {fmt(-s * 0.7)} Q0 {fmt(-s * 1.05)} {fmt(s * 0.85)} {fmt(-s * 0.7)} L0 {fmt(s)} Z"
    parts = [path(tri, fill=CRUST_DARK, transform="translate(0.5 0.8)"), path(tri, fill=CRUST),
             path(f"M{fmt(-s * 0.72)} {fmt(-s * 0.52)} Q0 {fmt(-s * 0.82)} {fmt(s * 0.72)} {fmt(-s * 0.52)} L0 {fmt(s * 0.85)} Z",
                  fill=SAUCE),
             path(f"M{fmt(-s * 0.64)} {fmt(-s * 0.46)} Q0 {fmt(-s * 0.74)} {fmt(s * 0.64)} {fmt(-s * 0.46)} "
                  f"L{fmt(s * 0.1)} {fmt(s * 0.55)} Q0 {fmt(s * 0.72)} {fmt(-s * 0.08)} {fmt(s * 0.5)} Z", fill=MELTED)]
    for px, py in ((-s * 0.3, -s * 0.4), (s * 0.28, -s * 0.3), (0, s * 0.1)):
        parts += salami(px, py, s * 0.17, rng)
    parts.append(basil_leaf(s * 0.05, -s * 0.55, s * 0.2, 20))
    return at(parts, cx, cy, angle)
