# SPDX-License-Identifier: MIT
"""Line and solid icons drawn on a 24 × 24 grid, placed with `place`."""

from kit import (BASIL, BASIL_DARK, BASIL_LIGHT, CHARCOAL, CHEESE, CREAM, CREAM_LIGHT, CRUST, CRUST_DARK,
                 TOMATO, TOMATO_DARK, WHITE, circle, ellipse, group, line, path, rect, fmt)


def place(children, x, y, size):
    """Puts 24-grid drawings into a box of `size` at (x, y)."""
    return group(children, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(size / 24)})")


def _stroke(colour, width=2.4):
    return dict(fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def chevron(colour, direction="right", width=3):
    d = {"right": "M9 5 L16 12 L9 19", "left": "M15 5 L8 12 L15 19",
         "down": "M5 9 L12 16 L19 9", "up": "M5 15 L12 8 L19 15"}[direction]
    return [path(d, **_stroke(colour, width))]


def check(colour, width=3.2):
    return [path("M5 12.5 L10 17.5 L19.5 7", **_stroke(colour, width))]


def cross(colour, width=3.2):
    return [path("M6.5 6.5 L17.5 17.5 M17.5 6.5 L6.5 17.5", **_stroke(colour, width))]


def plus(colour, width=3.4):
    return [path("M12 5 L12 19 M5 12 L19 12", **_stroke(colour, width))]


def minus(colour, width=3.4):
    return [path("M5 12 L19 12", **_stroke(colour, width))]


def trash(colour):
    return [path("M4.5 6.5 L19.5 6.5 M9.5 6.5 L9.5 4.2 L14.5 4.2 L14.5 6.5", **_stroke(colour, 2.2)),
            path("M6.5 6.5 L7.5 19.5 Q7.6 20.5 8.6 20.5 L15.4 20.5 Q16.4 20.5 16.5 19.5 L17.5 6.5", **_stroke(colour, 2.2)),
            path("M10.2 10 L10.5 17 M13.8 10 L13.5 17", **_stroke(colour, 1.8))]


def basket(colour):
    return [path("M3 9.5 L21 9.5 L19.2 19 Q19 20 18 20 L6 20 Q5 20 4.8 19 Z", fill=colour),
            path("M7.5 9 L11 3.8 M16.5 9 L13 3.8", **_stroke(colour, 2.2)),
            path("M9 12.5 L9 17 M12 12.5 L12 17 M15 12.5 L15 17", stroke=TOMATO if colour == WHITE else WHITE,
                 stroke_width=1.6, stroke_linecap="round", fill="none")]


def bag(colour, detail):
    return [path("M5 8 L19 8 L18 21 L6 21 Z", fill=colour),
            path("M8.5 8 L8.5 6 Q8.5 2.8 12 2.8 Q15.5 2.8 15.5 6 L15.5 8", **_stroke(colour, 2)),
            circle(12, 14.5, 3.2, fill=detail), path("M10.6 14.5 L11.6 15.6 L13.6 13.4", **_stroke(colour, 1.2))]


def scooter(colour, detail):
    return [circle(6, 18, 3.2, fill="none", stroke=colour, stroke_width=2.2),
            circle(18.5, 18, 3.2, fill="none", stroke=colour, stroke_width=2.2),
            path("M6 18 L9 12.5 L15 12.5 L17 18", **_stroke(colour, 2.2)),
            path("M15 12.5 L16.5 6.5 L19 6.5", **_stroke(colour, 2.2)),
            rect(3.2, 6.5, 7.6, 5.2, 1.2, fill=detail, stroke=colour, stroke_width=1.6)]


def clock(colour):
    return [circle(12, 12, 8.5, **_stroke(colour, 2.4)), path("M12 7.5 L12 12 L15.5 14", **_stroke(colour, 2.4))]


def user(colour):
    return [circle(12, 8, 4.2, fill=colour), path("M4 20.5 Q4 13.8 12 13.8 Q20 13.8 20 20.5 Z", fill=colour)]


def shield(colour, detail):
    return [path("M12 2.5 L20 5.5 L20 11 Q20 17.5 12 21.5 Q4 17.5 4 11 L4 5.5 Z", fill=colour),
            path("M8.3 11.8 L11 14.5 L16 9.2", **_stroke(detail, 2.2))]


def logout(colour):
    return [path("M13 4 L6 4 Q5 4 5 5 L5 19 Q5 20 6 20 L13 20", **_stroke(colour, 2.3)),
            path("M10 12 L20 12 M16.5 8.5 L20 12 L16.5 15.5", **_stroke(colour, 2.3))]


def star(colour):
    return [path("M12 2.8 L14.7 8.9 L21.2 9.4 L16.2 13.7 L17.8 20.2 L12 16.7 L6.2 20.2 L7.8 13.7 L2.8 9.4 L9.3 8.9 Z",
                 fill=colour, stroke=colour, stroke_width=1, stroke_linejoin="round")]


def home(colour):
    return [path("M3.5 11.5 L12 4 L20.5 11.5", **_stroke(colour, 2.4)),
            path("M6 10 L6 20 L10 20 L10 14.5 L14 14.5 L14 20 L18 20 L18 10", **_stroke(colour, 2.2))]


def phone(colour):
    return [path("M6.5 3.5 L9.5 3.5 L11 8 L8.8 9.6 Q10.2 13.3 14.4 15.2 L16 13 L20.5 14.5 L20.5 17.5 "
                 "Q20.5 20.5 17.5 20.5 Q10 20 6 14.5 Q3.5 11 3.5 6.5 Q3.5 3.5 6.5 3.5 Z", fill=colour)]


def pencil(colour):
    return [path("M4 20 L5 15.5 L15.5 5 Q16.5 4 17.5 5 L19 6.5 Q20 7.5 19 8.5 L8.5 19 Z", fill=colour),
            path("M13.8 6.8 L17.2 10.2", stroke=TOMATO_DARK, stroke_width=1.4, fill="none")]


def refresh(colour):
    return [path("M19 12 A7 7 0 1 1 16.9 7", **_stroke(colour, 2.6)),
            path("M13.8 6 L17.6 6.6 L17.2 2.8", **_stroke(colour, 2.6))]


def info(colour):
    return [circle(12, 6.6, 1.9, fill=colour), rect(10.3, 10, 3.4, 9.8, 1.4, fill=colour)]


def hamburger(colour):
    return [rect(3, 5, 18, 2.8, 1.4, fill=colour), rect(3, 10.6, 18, 2.8, 1.4, fill=colour),
            rect(3, 16.2, 18, 2.8, 1.4, fill=colour)]


def card_glyph(colour, detail):
    return [rect(2.5, 5.5, 19, 13, 2.2, fill=colour), rect(2.5, 8.5, 19, 2.6, 0, fill=detail),
            rect(5, 14, 6, 1.8, 0.9, fill=detail)]


def pizza_top(cx, cy, r, rotation=0.0, leaves=True):
    """A whole pizza seen from above: crust, sauce, cheese, pepperoni and basil."""
    import math
    parts = [circle(cx, cy, r, fill=CRUST_DARK), circle(cx, cy - r * 0.03, r * 0.97, fill=CRUST),
             circle(cx, cy, r * 0.82, fill=TOMATO), circle(cx, cy, r * 0.74, fill=CHEESE)]
    # Melted cheese patches lighten the middle.
    parts.append(circle(cx - r * 0.15, cy - r * 0.12, r * 0.42, fill="#F8D273"))
    for i in range(6):
        a = math.radians(rotation + i * 60 + 20)
        d = r * (0.48 if i % 2 else 0.38)
        px, py = cx + math.cos(a) * d, cy + math.sin(a) * d
        parts.append(circle(px, py, r * 0.14, fill="#B8321F"))
        parts.append(circle(px - r * 0.03, py - r * 0.03, r * 0.05, fill="#D9543E"))
    if leaves:
        for i in range(3):
            a = math.radians(rotation + i * 120 + 75)
            d = r * 0.5
            px, py = cx + math.cos(a) * d, cy + math.sin(a) * d
            deg = rotation + i * 120 + 75
            parts.append(group([ellipse(0, 0, r * 0.14, r * 0.07, fill=BASIL),
                                line(-r * 0.11, 0, r * 0.11, 0, stroke=BASIL_DARK, stroke_width=max(0.4, r * 0.015))],
                               transform=f"translate({fmt(px)} {fmt(py)}) rotate({fmt(deg)})"))
    return parts


def slice_glyph(colour, detail):
    return [path("M3.5 6 Q12 1.5 20.5 6 L12 21.5 Z", fill=colour),
            path("M3.5 6 Q12 1.5 20.5 6", fill="none", stroke=detail, stroke_width=2.4, stroke_linecap="round"),
            circle(10, 9.5, 1.6, fill=detail), circle(14.2, 12.2, 1.5, fill=detail), circle(11.8, 15.8, 1.2, fill=detail)]


def key_glyph(colour):
    return [circle(8, 12, 4.5, **_stroke(colour, 2.4)), path("M12.5 12 L21 12 M18 12 L18 15.5 M21 12 L21 15",
                                                             **_stroke(colour, 2.4))]


__all__ = [name for name in dir() if not name.startswith("__")]
_ = (BASIL_LIGHT, CHARCOAL, CREAM, CREAM_LIGHT, TOMATO_DARK, WHITE)
