# SPDX-License-Identifier: MIT
"""Drawing kit for Velmora's pictures: palette, SVG document helpers, buttons and panels.

Every picture is an SVG whose view box is its size in content units; the build renders it at each
image variant's scale. Only SVG Tiny features are used (no filters, masks or clip paths), so that
every renderer draws them the same way.
"""

TOMATO = "#D9432F"
TOMATO_DARK = "#A9301F"
TOMATO_LIGHT = "#EF6B50"
BASIL = "#3C8D45"
BASIL_DARK = "#2A6A31"
BASIL_LIGHT = "#5DB466"
CREAM = "#F7EBD3"
CREAM_LIGHT = "#FFF9EF"
CRUST = "#E3B777"
CRUST_DARK = "#C08A45"
CHEESE = "#F5C24F"
CHARCOAL = "#2F2B28"
CHARCOAL_LIGHT = "#4A4540"
GRAY = "#8E877F"
GRAY_LIGHT = "#D9D1C4"
WHITE = "#FFFFFF"

FONT = "DejaVu Sans"

# Advance widths of DejaVu Sans Bold in ems, close enough to fit labels to their buttons.
_NARROW = set("iljI.,:;'!|")
_SEMI = set("frtJ ()-/")
_WIDE = set("mwMWÀÉ")


def text_width(text, size, bold=True):
    width = 0.0
    for ch in text:
        if ch in _NARROW:
            width += 0.34
        elif ch in _SEMI:
            width += 0.47
        elif ch in _WIDE:
            width += 1.0
        elif ch.isupper() or ch.isdigit():
            width += 0.76
        else:
            width += 0.66
    return width * size * (1.0 if bold else 0.92)


def fit_size(text, max_width, preferred):
    size = preferred
    while size > 6 and text_width(text, size) > max_width:
        size -= 0.5
    return size


def fmt(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


class Svg:
    """One picture being drawn; `defs` collects gradients, `body` the shapes."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def add(self, element):
        self.body.append(element)
        return self

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1):
        self._ids += 1
        gid = f"g{self._ids}"
        stop_text = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a != 1 else "") + "/>"
            for o, c, a in (s if len(s) == 3 else (s[0], s[1], 1) for s in stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">'
                         f"{stop_text}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        self._ids += 1
        gid = f"g{self._ids}"
        stop_text = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a != 1 else "") + "/>"
            for o, c, a in (s if len(s) == 3 else (s[0], s[1], 1) for s in stops))
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">'
                         f"{stop_text}</radialGradient>")
        return f"url(#{gid})"

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{fmt(self.width)}" height="{fmt(self.height)}" '
                f'viewBox="0 0 {fmt(self.width)} {fmt(self.height)}">\n'
                f"{defs}\n" + "\n".join(self.body) + "\n</svg>\n")


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(value) if isinstance(value, (int, float)) else value}"')
    return " ".join(parts)


def rect(x, y, w, h, r=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r if r else None, ry=r if r else None, **kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>'


def path(d, **kw):
    return f'<path {attrs(d=d, **kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)}/>'


def group(children, transform=None, opacity=None):
    return f'<g {attrs(transform=transform, opacity=opacity)}>' + "".join(children) + "</g>"


def label(x, y, text, size, fill=WHITE, weight="bold", anchor="middle", family=FONT, opacity=None):
    escaped = text.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text {attrs(x=x, y=y, fill=fill, font_family=family, font_size=size, font_weight=weight, text_anchor=anchor, fill_opacity=opacity)}>'
            f"{escaped}</text>")


def centred_label(cx, cy, text, size, fill=WHITE, shadow=None, weight="bold"):
    """A label whose capital letters sit centred on (cx, cy)."""
    baseline = cy + size * 0.36
    parts = []
    if shadow:
        parts.append(label(cx, baseline + max(0.8, size * 0.07), text, size, fill=shadow, weight=weight, opacity=0.35))
    parts.append(label(cx, baseline, text, size, fill=fill, weight=weight))
    return "".join(parts)


# Shapes shared by buttons, rows and panels.

def soft_shadow(svg, x, y, w, h, r, depth=2.0, alpha=0.18):
    """A shadow under a card: two translucent layers below it."""
    svg.add(rect(x, y + depth, w, h, r, fill=CHARCOAL, fill_opacity=alpha * 0.6))
    svg.add(rect(x + 0.5, y + depth * 0.5, w - 1, h, r, fill=CHARCOAL, fill_opacity=alpha * 0.6))


def pill(svg, x, y, w, h, base, dark, light, r=None):
    """A raised rounded button face: a darker lip under a vertical gradient and a soft top shine."""
    r = h / 2 if r is None else r
    lip = max(1.5, h * 0.07)
    svg.add(rect(x, y + lip, w, h - lip, r, fill=dark))
    face = svg.gradient([(0, light), (0.55, base), (1, base)])
    svg.add(rect(x, y, w, h - lip, r, fill=face))
    shine = svg.gradient([(0, WHITE, 0.3), (1, WHITE, 0)])
    shine_h = (h - lip) * 0.45
    svg.add(rect(x + r * 0.45, y + 1.2, w - r * 0.9, shine_h, shine_h / 2, fill=shine))
    return lip


def card(svg, x, y, w, h, r=10, fill=WHITE, stroke=None, shadow=True, stroke_width=1):
    if shadow:
        soft_shadow(svg, x, y, w, h, r)
    svg.add(rect(x, y, w, h, r, fill=fill, stroke=stroke, stroke_width=stroke_width if stroke else None))


# Colour families of buttons.
RED = (TOMATO, TOMATO_DARK, TOMATO_LIGHT)
GREEN = (BASIL, BASIL_DARK, BASIL_LIGHT)
GREY = ("#A39B91", "#7F776E", "#BDB5AA")
CHARCOALS = (CHARCOAL_LIGHT, "#1E1B19", "#5E5852")
