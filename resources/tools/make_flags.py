#!/usr/bin/env python3
"""Writes the flag pictures of Countryimages/ (one SVG per currency's country).

Every flag is drawn on a 30 x 20 canvas from plain shapes only (rect, circle,
ellipse, polygon, path), so the files stay small and render with any SVG
Tiny reader. Coats of arms and other fine detail are reduced to simple
emblems. Run without arguments to rewrite all files; pass names (e.g. "hk")
to rewrite only those.
"""

import math
import pathlib
import sys

W, H = 30, 20
OUT = pathlib.Path(__file__).resolve().parent.parent / "Countryimages"

WHITE, BLACK = "#FFFFFF", "#000000"
UJ_BLUE, UJ_RED = "#012169", "#C8102E"


def num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def clip(poly, x0, y0, x1, y1):
    """Sutherland-Hodgman clip of a polygon to an axis-aligned box."""

    def edge(points, inside, cut):
        out = []
        for i, cur in enumerate(points):
            prev = points[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cut(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cut(prev, cur))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    for inside, cut in (
        (lambda p: p[0] >= x0, at_x(x0)),
        (lambda p: p[0] <= x1, at_x(x1)),
        (lambda p: p[1] >= y0, at_y(y0)),
        (lambda p: p[1] <= y1, at_y(y1)),
    ):
        poly = edge(poly, inside, cut)
        if not poly:
            break
    return poly


def band(a, b, half):
    """Rectangle of half-width `half` around the segment a-b, extended past both ends."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy * half, ux * half
    a2 = (a[0] - ux * 50, a[1] - uy * 50)
    b2 = (b[0] + ux * 50, b[1] + uy * 50)
    return [(a2[0] + nx, a2[1] + ny), (b2[0] + nx, b2[1] + ny), (b2[0] - nx, b2[1] - ny), (a2[0] - nx, a2[1] - ny)]


class Flag:
    def __init__(self):
        self.parts = []

    def add(self, text):
        self.parts.append(text)

    def rect(self, x, y, w, h, fill):
        self.add(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" fill="{fill}"/>')

    def poly(self, points, fill, box=(0, 0, W, H)):
        points = clip(list(points), *box)
        if len(points) >= 3:
            self.add(f'<polygon points="{pts(points)}" fill="{fill}"/>')

    def circle(self, cx, cy, r, fill):
        self.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"/>')

    def ring(self, cx, cy, r, stroke, width):
        self.add(
            f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="none" '
            f'stroke="{stroke}" stroke-width="{num(width)}"/>'
        )

    def ellipse(self, cx, cy, rx, ry, fill, rot=0):
        tr = f' transform="rotate({num(rot)} {num(cx)} {num(cy)})"' if rot else ""
        self.add(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="{fill}"{tr}/>')

    def path(self, d, fill="none", stroke=None, width=None, rotate=None):
        extra = f' stroke="{stroke}" stroke-width="{num(width)}"' if stroke else ""
        if rotate:
            angle, cx, cy = rotate
            extra += f' transform="rotate({num(angle)} {num(cx)} {num(cy)})"'
        self.add(f'<path d="{d}" fill="{fill}"{extra}/>')

    def disc(self, cx, cy, r, fill, box):
        """A circle as a polygon, cut to a box (for discs that straddle two colours)."""
        points = [(cx + r * math.cos(2 * math.pi * i / 48), cy + r * math.sin(2 * math.pi * i / 48)) for i in range(48)]
        self.poly(points, fill, box)

    def line(self, x1, y1, x2, y2, stroke, width):
        self.path(f"M{num(x1)},{num(y1)} L{num(x2)},{num(y2)}", stroke=stroke, width=width)

    def star(self, cx, cy, r, fill, n=5, rot=0.0, inner=None):
        if inner is None:
            inner = 0.382 if n == 5 else 0.5
        points = []
        for i in range(2 * n):
            rr = r if i % 2 == 0 else r * inner
            a = math.radians(rot + i * 180.0 / n)
            points.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
        self.add(f'<polygon points="{pts(points)}" fill="{fill}"/>')

    def star_outline(self, cx, cy, r, stroke, width, rot=0.0):
        """A pentagram drawn as five lines (Morocco, Ethiopia)."""
        corners = [
            (cx + r * math.sin(math.radians(rot + i * 72)), cy - r * math.cos(math.radians(rot + i * 72)))
            for i in range(5)
        ]
        order = [corners[(i * 2) % 5] for i in range(5)]
        d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in order) + " Z"
        self.path(d, stroke=stroke, width=width)

    def hstripes(self, colors, weights=None, x=0, y=0, w=W, h=H):
        weights = weights or [1] * len(colors)
        total = sum(weights)
        pos = y
        for color, weight in zip(colors, weights):
            part = h * weight / total
            self.rect(x, pos, w, part, color)
            pos += part

    def vstripes(self, colors, weights=None, x=0, y=0, w=W, h=H):
        weights = weights or [1] * len(colors)
        total = sum(weights)
        pos = x
        for color, weight in zip(colors, weights):
            part = w * weight / total
            self.rect(pos, y, part, h, color)
            pos += part

    def nordic(self, cross, x, width, inner=None, inner_width=0):
        self.rect(x, 0, width, H, cross)
        self.rect(0, (H - width) / 2, W, width, cross)
        if inner:
            off = (width - inner_width) / 2
            self.rect(x + off, 0, inner_width, H, inner)
            self.rect(0, (H - inner_width) / 2, W, inner_width, inner)

    def crescent(self, cx, cy, r, fill, bg, dx, dy=0.0, r2=None):
        self.circle(cx, cy, r, fill)
        self.circle(cx + dx, cy + dy, r2 if r2 is not None else r * 0.8, bg)

    def shield(self, cx, cy, w, h, fill):
        x0, x1, top = cx - w / 2, cx + w / 2, cy - h / 2
        self.path(
            f"M{num(x0)},{num(top)} H{num(x1)} V{num(cy + h * 0.1)} "
            f"Q{num(x1)},{num(cy + h * 0.42)} {num(cx)},{num(cy + h / 2)} "
            f"Q{num(x0)},{num(cy + h * 0.42)} {num(x0)},{num(cy + h * 0.1)} Z",
            fill=fill,
        )

    def union_jack(self, x=0.0, y=0.0, w=W, h=H):
        """The Union Flag drawn into the box (its 60 x 30 design scaled to fit)."""
        sx, sy = w / 60, h / 30

        def put(points, fill, box=(0, 0, 60, 30)):
            points = clip(points, *box)
            if len(points) >= 3:
                self.add(f'<polygon points="{pts([(x + px * sx, y + py * sy) for px, py in points])}" fill="{fill}"/>')

        put([(0, 0), (60, 0), (60, 30), (0, 30)], UJ_BLUE)
        put(band((0, 0), (60, 30), 3), WHITE)
        put(band((0, 30), (60, 0), 3), WHITE)
        # Counterchanged red saltire: each arm's red lies on the same turning side.
        c = (30, 15)
        for corner, (nx, ny), box in (
            ((0, 0), (-0.894, 1.789), (0, 0, 30, 15)),
            ((60, 0), (-0.894, -1.789), (30, 0, 60, 15)),
            ((60, 30), (0.894, -1.789), (30, 15, 60, 30)),
            ((0, 30), (0.894, 1.789), (0, 15, 30, 30)),
        ):
            dx, dy = corner[0] - c[0], corner[1] - c[1]
            far = (c[0] + dx * 1.2, c[1] + dy * 1.2)
            put([c, far, (far[0] + nx, far[1] + ny), (c[0] + nx, c[1] + ny)], UJ_RED, box)
        put([(25, 0), (35, 0), (35, 30), (25, 30)], WHITE)
        put([(0, 10), (60, 10), (60, 20), (0, 20)], WHITE)
        put([(27, 0), (33, 0), (33, 30), (27, 30)], UJ_RED)
        put([(0, 12), (60, 12), (60, 18), (0, 18)], UJ_RED)

    def svg(self):
        body = "".join(self.parts)
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'viewBox="0 0 {W} {H}" width="{W * 10}" height="{H * 10}">{body}</svg>\n'
        )


FLAGS = {}


def flag(name):
    def register(fn):
        FLAGS[name] = fn
        return fn

    return register


def sun(f, cx, cy, r, color, rays=12, inner=0.6, disc=None):
    f.star(cx, cy, r, color, n=rays, inner=inner)
    if disc:
        f.circle(cx, cy, r * inner * 0.9, disc)


def blue_ensign(f, bg=UJ_BLUE):
    f.rect(0, 0, W, H, bg)
    f.union_jack(0, 0, 15, 10)


def southern_cross(f, fill, r, stars):
    for cx, cy, scale in stars:
        f.star(cx, cy, r * scale, fill, n=7, inner=0.45)


# --- A ---------------------------------------------------------------------


@flag("ae")
def _(f):
    f.hstripes(["#00732F", WHITE, BLACK])
    f.rect(0, 0, 7.5, H, "#FF0000")


@flag("af")
def _(f):
    f.vstripes([BLACK, "#D32011", "#007A36"])
    f.ring(15, 10, 3.6, WHITE, 0.6)
    f.path("M13,11.6 L15,7.6 L17,11.6 Z", fill=WHITE)


@flag("al")
def _(f):
    f.rect(0, 0, W, H, "#E41E20")
    # Double-headed eagle reduced to a symmetric silhouette.
    f.path(
        "M15,5 L13.2,3.6 L12.6,4.6 L13.6,5.6 L9,4.2 L10,6.2 L8.6,6.6 L10.6,8 L9.6,9 L12,9.6 L13.6,11.4 "
        "L12.6,14.4 L14.2,13.6 L15,16 L15.8,13.6 L17.4,14.4 L16.4,11.4 L18,9.6 L20.4,9 L19.4,8 "
        "L21.4,6.6 L20,6.2 L21,4.2 L16.4,5.6 L17.4,4.6 L16.8,3.6 Z",
        fill=BLACK,
    )


@flag("am")
def _(f):
    f.hstripes(["#D90012", "#0033A0", "#F2A800"])


@flag("ao")
def _(f):
    f.hstripes(["#CC092F", BLACK])
    f.path("M11.6,12.6 A4.4,4.4 0 1 0 14.4,6", stroke="#FFCB00", width=1.2)
    f.path("M12,13.4 L18.6,6.8", stroke="#FFCB00", width=0.9)
    f.star(14.2, 9.8, 1.4, "#FFCB00")


@flag("ar")
def _(f):
    f.hstripes(["#74ACDF", WHITE, "#74ACDF"])
    sun(f, 15, 10, 2.6, "#F6B40E", rays=16, inner=0.62, disc="#F6B40E")
    f.circle(15, 10, 1.3, "#F6B40E")


@flag("au")
def _(f):
    blue_ensign(f)
    f.star(7.5, 15, 3, WHITE, n=7, inner=0.45)
    southern_cross(f, WHITE, 1.35, [(22.5, 16.8, 1), (22.5, 3.4, 1), (18.4, 8.4, 1), (26.4, 7.4, 1)])
    f.star(24.4, 11, 0.75, WHITE)


@flag("aw")
def _(f):
    f.rect(0, 0, W, H, "#418FDE")
    f.rect(0, 13.3, W, 1, "#FFD100")
    f.rect(0, 15.3, W, 1, "#FFD100")
    f.star(5, 5, 3.3, WHITE, n=4, inner=0.3)
    f.star(5, 5, 2.7, "#EF3340", n=4, inner=0.28)


@flag("az")
def _(f):
    f.hstripes(["#00B5E2", "#EF3340", "#509E2F"])
    f.crescent(14.2, 10, 3, WHITE, "#EF3340", 0.8, r2=2.45)
    f.star(17.1, 10, 1.2, WHITE, n=8, inner=0.45)


# --- B ---------------------------------------------------------------------


@flag("ba")
def _(f):
    f.rect(0, 0, W, H, "#002395")
    f.poly([(8.4, 0), (21.8, 0), (21.8, 20)], "#FECB00")
    for i in range(9):
        t = (i + 0.2) / 8.4
        f.star(5.4 + 13.4 * t, 20 * t, 1.05, WHITE)


@flag("bb")
def _(f):
    f.vstripes(["#00267F", "#FFC726", "#00267F"])
    f.path(
        "M14.4,15.5 L14.4,11 L12.6,11 Q11.6,8.4 11.8,5.6 L12.8,7.8 L13.2,9.8 L14.4,9.8 L14.4,6.4 "
        "L15,4.6 L15.6,6.4 L15.6,9.8 L16.8,9.8 L17.2,7.8 L18.2,5.6 Q18.4,8.4 17.4,11 L15.6,11 L15.6,15.5 Z",
        fill=BLACK,
    )


@flag("bd")
def _(f):
    f.rect(0, 0, W, H, "#006A4E")
    f.circle(13.5, 10, 6, "#F42A41")


@flag("bg")
def _(f):
    f.hstripes([WHITE, "#00966E", "#D62612"])


@flag("bh")
def _(f):
    f.rect(0, 0, W, H, WHITE)
    teeth = [(30, 0), (7.5, 0)]
    for i in range(5):
        teeth += [(11.5, 4 * i + 2), (7.5, 4 * i + 4)]
    f.poly(teeth + [(30, 20)], "#CE1126")


@flag("bi")
def _(f):
    f.rect(0, 0, W, H, "#CE1126")
    f.poly([(0, 0), (15, 10), (0, 20)], "#1EB53A")
    f.poly([(30, 0), (15, 10), (30, 20)], "#1EB53A")
    f.poly(band((0, 0), (30, 20), 1.6), WHITE)
    f.poly(band((0, 20), (30, 0), 1.6), WHITE)
    f.circle(15, 10, 5, WHITE)
    for cx, cy in ((15, 7.9), (13.2, 11.1), (16.8, 11.1)):
        f.star(cx, cy, 1.35, "#1EB53A")
        f.star(cx, cy, 1.05, "#CE1126")


@flag("bm")
def _(f):
    f.rect(0, 0, W, H, "#C8102E")
    f.union_jack(0, 0, 15, 10)
    f.shield(22.5, 10, 6, 7.4, WHITE)
    f.path("M19.6,11 L25.4,11 L25.4,11.7 Q25,14.2 22.5,13.7 Q20,14.2 19.6,11.7 Z", fill="#00843D")
    f.circle(22.5, 9, 1.5, "#C8102E")


@flag("bn")
def _(f):
    f.rect(0, 0, W, H, "#F7E017")
    f.poly([(0, 2.4), (30, 12.2), (30, 15.4), (0, 5.6)], WHITE)
    f.poly([(0, 5.6), (30, 15.4), (30, 18.4), (0, 8.6)], BLACK)
    f.crescent(15, 11, 3.6, "#CF1126", "#F7E017", 0, -1.2, 3.2)
    f.rect(14.5, 5.2, 1, 6.6, "#CF1126")
    f.path("M12.6,6.4 Q15,4.2 17.4,6.4 Z", fill="#CF1126")
    f.rect(12.4, 14.4, 5.2, 0.9, "#CF1126")


@flag("bo")
def _(f):
    f.hstripes(["#D52B1E", "#F9E300", "#007934"])


@flag("br")
def _(f):
    f.rect(0, 0, W, H, "#009C3B")
    f.poly([(2.6, 10), (15, 1.8), (27.4, 10), (15, 18.2)], "#FFDF00")
    f.circle(15, 10, 5.2, "#002776")
    f.path("M10.1,10.9 A10,10 0 0 1 19.9,8.9", stroke=WHITE, width=0.8)
    for cx, cy, r in ((13.2, 12.6, 0.35), (15.4, 13.6, 0.35), (17.2, 12.2, 0.3), (12.4, 14.4, 0.3), (16.2, 15.2, 0.3)):
        f.star(cx, cy, r, WHITE)


@flag("bs")
def _(f):
    f.hstripes(["#00778B", "#FFC72C", "#00778B"])
    f.poly([(0, 0), (12, 10), (0, 20)], BLACK)


@flag("bt")
def _(f):
    f.poly([(0, 0), (30, 0), (0, 20)], "#FFD520")
    f.poly([(30, 0), (30, 20), (0, 20)], "#FF4E12")
    # Thunder dragon as a white serpentine band with a head.
    f.path(
        "M7,14.6 C9,12 11,15 13,12.6 C15,10.2 17,13 19,10.4 C20.6,8.4 22,9.4 23.2,7.4",
        stroke=WHITE,
        width=1.6,
    )
    f.circle(23.4, 6.8, 1.3, WHITE)
    for x, y in ((9, 12), (13.6, 10.4), (18, 9), (11.4, 15.6), (16.4, 13.6)):
        f.circle(x, y, 0.5, WHITE)


@flag("bw")
def _(f):
    f.hstripes(["#6DA9D2", WHITE, BLACK, WHITE, "#6DA9D2"], [9, 1, 4, 1, 9])


@flag("by")
def _(f):
    f.hstripes(["#C8313E", "#4AA657"], [2, 1])
    f.rect(0, 0, 2.6, H, WHITE)
    for i in range(10):
        cy = 1 + 2 * i
        f.poly([(1.3, cy - 0.9), (2.2, cy), (1.3, cy + 0.9), (0.4, cy)], "#C8313E")


@flag("bz")
def _(f):
    f.rect(0, 0, W, H, "#003F87")
    f.rect(0, 0, W, 2, "#CE1126")
    f.rect(0, 18, W, 2, "#CE1126")
    f.circle(15, 10, 5.6, WHITE)
    f.ring(15, 10, 4.8, "#3A7728", 1)
    f.shield(15, 10, 3.6, 4.4, "#003F87")
    f.rect(13.2, 7.8, 3.6, 1.4, "#F2C300")


# --- C ---------------------------------------------------------------------


CANADA_LEAF = [
    (-90, 2030), (-45, 1167), (-156, 1069), (-1015, 1220), (-899, 900), (-919, 827), (-1860, 65),
    (-1648, -34), (-1614, -113), (-1800, -685), (-1258, -570), (-1185, -608), (-1080, -855),
    (-657, -401), (-546, -458), (-750, -1510), (-423, -1321), (-332, -1348), (0, -2000),
]


@flag("ca")
def _(f):
    f.vstripes(["#D80621", WHITE, "#D80621"], [1, 2, 1])
    half = CANADA_LEAF
    outline = half + [(-x, y) for x, y in reversed(half[:-1])]
    s = 0.0037
    f.poly([(15 + x * s, 10.4 + y * s) for x, y in outline], "#D80621")


@flag("cd")
def _(f):
    f.rect(0, 0, W, H, "#007FFF")
    f.poly(band((0, 20), (30, 0), 3.6), "#F7D618")
    f.poly(band((0, 20), (30, 0), 2.6), "#CE1021")
    f.star(5, 4.6, 3.2, "#F7D618")


@flag("ch")
def _(f):
    f.rect(0, 0, W, H, "#DA291C")
    f.rect(13.1, 3.75, 3.8, 12.5, WHITE)
    f.rect(8.75, 8.1, 12.5, 3.8, WHITE)


@flag("cl")
def _(f):
    f.hstripes([WHITE, "#D52B1E"])
    f.rect(0, 0, 10, 10, "#0039A6")
    f.star(5, 5, 2.4, WHITE)


@flag("cn")
def _(f):
    f.rect(0, 0, W, H, "#EE1C25")
    f.star(5, 5, 3, "#FFFF00")
    for cx, cy in ((10, 2), (12, 4), (12, 7), (10, 9)):
        rot = math.degrees(math.atan2(5 - cx, -(5 - cy)))
        f.star(cx, cy, 1, "#FFFF00", rot=rot)


@flag("co")
def _(f):
    f.hstripes(["#FCD116", "#003893", "#CE1126"], [2, 1, 1])


@flag("cr")
def _(f):
    f.hstripes(["#002B7F", WHITE, "#CE1126", WHITE, "#002B7F"], [1, 1, 2, 1, 1])


@flag("cu")
def _(f):
    f.hstripes(["#002A8F", WHITE, "#002A8F", WHITE, "#002A8F"])
    f.poly([(0, 0), (14, 10), (0, 20)], "#CF142B")
    f.star(4.6, 10, 2.6, WHITE)


@flag("cv")
def _(f):
    f.hstripes(["#003893", WHITE, "#CF2027", WHITE, "#003893"], [6, 1, 1, 1, 3])
    for i in range(10):
        a = math.radians(i * 36)
        f.star(11.25 + 4.2 * math.sin(a), 11.7 - 4.2 * math.cos(a), 0.75, "#F7D116")


@flag("cw")
def _(f):
    f.rect(0, 0, W, H, "#002B7F")
    f.rect(0, 12.5, W, 2.5, "#F9E814")
    f.star(3.2, 3.2, 1.3, WHITE)
    f.star(6.6, 6.4, 1.8, WHITE)


@flag("cz")
def _(f):
    f.hstripes([WHITE, "#D7141A"])
    f.poly([(0, 0), (15, 10), (0, 20)], "#11457E")


# --- D-F -------------------------------------------------------------------


@flag("dj")
def _(f):
    f.hstripes(["#6AB2E7", "#12AD2B"])
    f.poly([(0, 0), (14, 10), (0, 20)], WHITE)
    f.star(4.6, 10, 2, "#D7141A")


@flag("dk")
def _(f):
    f.rect(0, 0, W, H, "#C8102E")
    f.nordic(WHITE, 9, 2.8)


@flag("do")
def _(f):
    f.rect(0, 0, W, H, WHITE)
    f.rect(0, 0, 13.2, 8.6, "#002D62")
    f.rect(16.8, 0, 13.2, 8.6, "#CE1126")
    f.rect(0, 11.4, 13.2, 8.6, "#CE1126")
    f.rect(16.8, 11.4, 13.2, 8.6, "#002D62")
    f.shield(15, 10, 2.2, 2.6, "#00853F")


@flag("dz")
def _(f):
    green, red = "#006233", "#D21034"
    f.vstripes([green, WHITE])
    f.circle(15, 10, 5, red)
    # The crescent's hollow straddles both halves.
    f.disc(16.25, 10, 4, green, (0, 0, 15, 20))
    f.disc(16.25, 10, 4, WHITE, (15, 0, 30, 20))
    f.star(17.4, 10, 2.5, red, rot=-90)


@flag("eg")
def _(f):
    f.hstripes(["#CE1126", WHITE, BLACK])
    f.path("M12.6,8.4 L15,7.2 L17.4,8.4 L16.6,12.2 L15,13 L13.4,12.2 Z", fill="#C09300")
    f.circle(15, 7.4, 0.8, "#C09300")


@flag("er")
def _(f):
    f.poly([(0, 0), (30, 0), (30, 10)], "#12AD2B")
    f.poly([(0, 20), (30, 20), (30, 10)], "#4189DD")
    f.poly([(0, 0), (30, 10), (0, 20)], "#EA0437")
    f.ring(7, 10, 3.2, "#FFC726", 0.7)
    f.rect(6.7, 7, 0.6, 6.6, "#FFC726")


@flag("et")
def _(f):
    f.hstripes(["#078930", "#FCDD09", "#DA121A"])
    f.circle(15, 10, 5, "#0F47AF")
    f.star_outline(15, 10.2, 3.6, "#FCDD09", 0.6)


@flag("eu")
def _(f):
    f.rect(0, 0, W, H, "#003399")
    for i in range(12):
        a = math.radians(i * 30)
        f.star(15 + 6.67 * math.sin(a), 10 - 6.67 * math.cos(a), 1.1, "#FFCC00")


@flag("fj")
def _(f):
    blue_ensign(f, "#68BFE5")
    f.shield(22.5, 11, 6, 7.6, WHITE)
    f.rect(19.5, 7.2, 6, 1.8, "#CE1126")
    f.rect(22, 9, 1, 5.8, "#CE1126")
    f.rect(19.5, 10.8, 6, 1, "#CE1126")
    f.circle(22.5, 8.1, 0.6, "#FFD100")


@flag("fk")
def _(f):
    blue_ensign(f)
    f.shield(22.5, 11, 6, 7.6, "#2B5DC1")
    f.rect(19.5, 12.2, 6, 0.7, WHITE)
    f.rect(19.7, 13.6, 5.6, 0.7, WHITE)
    f.ellipse(22.5, 9.4, 1.8, 1.1, WHITE)
    f.rect(21.2, 10.2, 0.5, 1.2, WHITE)
    f.rect(23.3, 10.2, 0.5, 1.2, WHITE)


# --- G-I -------------------------------------------------------------------


@flag("gb")
def _(f):
    f.union_jack(0, 0, W, H)


@flag("ge")
def _(f):
    red = "#FF0000"
    f.rect(0, 0, W, H, WHITE)
    f.rect(13, 0, 4, H, red)
    f.rect(0, 8, W, 4, red)
    for cx, cy in ((6.5, 4), (23.5, 4), (6.5, 16), (23.5, 16)):
        f.rect(cx - 0.5, cy - 2, 1, 4, red)
        f.rect(cx - 2, cy - 0.5, 4, 1, red)


@flag("gh")
def _(f):
    f.hstripes(["#CE1126", "#FCD116", "#006B3F"])
    f.star(15, 10, 3.3, BLACK)


@flag("gi")
def _(f):
    f.hstripes([WHITE, "#DA000C"], [2, 1])
    red = "#DA000C"
    f.rect(10, 8.4, 10, 5.2, red)
    for x in (10, 13.5, 17):
        f.rect(x, 5, 3, 4, red)
    f.rect(13.9, 10.6, 2.2, 3, BLACK)
    f.ring(15, 15.4, 0.9, "#F8D80F", 0.45)
    f.rect(14.8, 16.2, 0.4, 3, "#F8D80F")


@flag("gm")
def _(f):
    f.hstripes(["#CE1126", WHITE, "#0C1C8C", WHITE, "#3A7728"], [6, 1, 4, 1, 6])


@flag("gn")
def _(f):
    f.vstripes(["#CE1126", "#FCD116", "#009460"])


@flag("gt")
def _(f):
    f.vstripes(["#4997D0", WHITE, "#4997D0"])
    f.path("M12.2,10 A2.8,2.8 0 0 0 17.8,10", stroke="#3E8E2F", width=0.7)
    f.path("M12.6,8 A2.8,2.8 0 0 1 14,7.5", stroke="#3E8E2F", width=0.7)
    f.path("M16,7.5 A2.8,2.8 0 0 1 17.4,8", stroke="#3E8E2F", width=0.7)
    f.ellipse(15, 9.4, 1.4, 1.8, "#F3E5AB")
    f.ellipse(15, 9.2, 0.7, 0.9, "#3E8E2F")


@flag("gy")
def _(f):
    f.rect(0, 0, W, H, "#009E49")
    f.poly([(0, 0), (30, 10), (0, 20)], WHITE)
    f.poly([(0, 0.9), (27.6, 10), (0, 19.1)], "#FCD116")
    f.poly([(0, 0), (15, 10), (0, 20)], BLACK)
    f.poly([(0, 1.4), (13, 10), (0, 18.6)], "#CE1126")


@flag("hk")
def _(f):
    f.rect(0, 0, W, H, "#DE2910")
    for i in range(5):
        a = i * 72
        f.path(
            "M15,10 C13.2,8.6 12.6,5.6 14.2,3.6 C14.2,5.2 15.6,6 16.4,5 C17,7 16.8,8.8 15,10 Z",
            fill=WHITE,
            rotate=(a, 15, 10),
        )
        sx = 15 + 3.7 * math.sin(math.radians(a - 8))
        sy = 10 - 3.7 * math.cos(math.radians(a - 8))
        f.star(sx, sy, 0.55, "#DE2910", rot=a)
        f.line(15, 10, 15 + 2.4 * math.sin(math.radians(a - 14)), 10 - 2.4 * math.cos(math.radians(a - 14)), "#DE2910", 0.2)


@flag("hn")
def _(f):
    f.hstripes(["#00BCE4", WHITE, "#00BCE4"])
    for cx, cy in ((15, 10), (11.6, 8.4), (11.6, 11.6), (18.4, 8.4), (18.4, 11.6)):
        f.star(cx, cy, 0.95, "#00BCE4")


@flag("ht")
def _(f):
    f.hstripes(["#00209F", "#D21034"])
    f.rect(11, 6.6, 8, 6.8, WHITE)
    f.poly([(15, 7.2), (16.6, 11), (13.4, 11)], "#016A16")
    f.rect(14.75, 9.8, 0.5, 2.6, "#016A16")
    f.rect(12, 11.6, 6, 1.2, "#016A16")


@flag("hu")
def _(f):
    f.hstripes(["#CD2A3E", WHITE, "#436F4D"])


@flag("id")
def _(f):
    f.hstripes(["#FF0000", WHITE])


@flag("il")
def _(f):
    blue = "#0038B8"
    f.rect(0, 0, W, H, WHITE)
    f.rect(0, 1.8, W, 2.8, blue)
    f.rect(0, 15.4, W, 2.8, blue)
    for rot in (0, 180):
        corners = [
            (15 + 3.7 * math.sin(math.radians(rot + k * 120)), 10 - 3.7 * math.cos(math.radians(rot + k * 120)))
            for k in range(3)
        ]
        f.path("M" + " L".join(f"{num(x)},{num(y)}" for x, y in corners) + " Z", stroke=blue, width=0.7)


@flag("in")
def _(f):
    navy = "#000080"
    f.hstripes(["#FF9933", WHITE, "#138808"])
    f.ring(15, 10, 2.7, navy, 0.4)
    f.circle(15, 10, 0.5, navy)
    for i in range(12):
        a = math.radians(i * 15)
        f.line(15 - 2.6 * math.sin(a), 10 - 2.6 * math.cos(a), 15 + 2.6 * math.sin(a), 10 + 2.6 * math.cos(a), navy, 0.18)


@flag("iq")
def _(f):
    green = "#007A3D"
    f.hstripes(["#CE1126", WHITE, BLACK])
    # Takbir reduced to calligraphic strokes.
    f.path("M9.4,11.8 L20.6,11.8", stroke=green, width=0.6)
    for x in (10.2, 12.2, 13.4, 16.6, 19.8):
        f.line(x, 11.8, x, 8, green, 0.6)
    f.path("M14.4,11.8 Q15.6,9.4 14.8,8.4", stroke=green, width=0.6)
    f.path("M17.4,11.8 Q19,11 18.4,9.4", stroke=green, width=0.6)


@flag("ir")
def _(f):
    red = "#DA0000"
    f.hstripes(["#239F40", WHITE, red])
    f.path("M15,7.4 Q12.2,8.6 13,11.6 Q14,12.8 15,12.6 Q16,12.8 17,11.6 Q17.8,8.6 15,7.4 Z", fill=red)
    f.path("M15,8.2 Q13.8,9.6 14.4,11.8 L15.6,11.8 Q16.2,9.6 15,8.2 Z", fill=WHITE)
    f.rect(14.75, 7.6, 0.5, 5, red)
    for y in (6.55, 13.45):
        for i in range(11):
            f.rect(0.6 + i * 2.7, y - 0.2, 1.6, 0.4, WHITE)


@flag("is")
def _(f):
    f.rect(0, 0, W, H, "#02529C")
    f.nordic(WHITE, 8.3, 4.4, "#DC1E35", 2.2)


# --- J-L -------------------------------------------------------------------


@flag("jm")
def _(f):
    f.rect(0, 0, W, H, "#FED100")
    f.poly([(2.4, 0), (27.6, 0), (15, 8.4)], "#009B3A")
    f.poly([(2.4, 20), (27.6, 20), (15, 11.6)], "#009B3A")
    f.poly([(0, 1.6), (12.6, 10), (0, 18.4)], BLACK)
    f.poly([(30, 1.6), (17.4, 10), (30, 18.4)], BLACK)


@flag("jo")
def _(f):
    f.hstripes([BLACK, WHITE, "#007A3D"])
    f.poly([(0, 0), (14, 10), (0, 20)], "#CE1126")
    f.star(4.6, 10, 1.6, WHITE, n=7, inner=0.45)


@flag("jp")
def _(f):
    f.rect(0, 0, W, H, WHITE)
    f.circle(15, 10, 6, "#BC002D")


@flag("ke")
def _(f):
    f.hstripes([BLACK, WHITE, "#BB0000", WHITE, "#006600"], [6, 1, 6, 1, 6])
    f.line(11, 16.4, 19, 3.6, WHITE, 0.5)
    f.line(19, 16.4, 11, 3.6, WHITE, 0.5)
    f.ellipse(15, 10, 2.8, 5.8, BLACK)
    f.ellipse(15, 10, 2.1, 5.8, "#BB0000")
    f.ellipse(15, 10, 0.8, 3.2, BLACK)
    f.ellipse(15, 10, 0.4, 1, WHITE)


@flag("kg")
def _(f):
    f.rect(0, 0, W, H, "#E8112D")
    f.star(15, 10, 6, "#FFEF00", n=40, inner=0.7)
    f.circle(15, 10, 3.4, "#E8112D")
    f.circle(15, 10, 2.8, "#FFEF00")
    for dx in (-1.2, 0, 1.2):
        f.path(f"M{num(15 + dx - 1.6)},9 Q15,{num(6.8)} {num(15 + dx + 1.6)},9", stroke="#E8112D", width=0.35)
    f.line(12.3, 10.2, 17.7, 10.2, "#E8112D", 0.35)


@flag("kh")
def _(f):
    f.hstripes(["#032EA1", "#E00025", "#032EA1"], [1, 2, 1])
    f.rect(9.4, 12.4, 11.2, 1.2, WHITE)
    f.rect(10.4, 10.4, 9.2, 2, WHITE)
    f.poly([(13.6, 10.4), (15, 5.6), (16.4, 10.4)], WHITE)
    f.poly([(10.8, 10.4), (11.8, 7.4), (12.8, 10.4)], WHITE)
    f.poly([(17.2, 10.4), (18.2, 7.4), (19.2, 10.4)], WHITE)


@flag("km")
def _(f):
    f.hstripes(["#FFC61E", WHITE, "#CE1126", "#3A75C4"])
    f.poly([(0, 0), (11, 10), (0, 20)], "#3D8E33")
    f.crescent(4, 10, 3.2, WHITE, "#3D8E33", 1.2, r2=2.8)
    for i in range(4):
        f.star(5, 7.4 + 1.75 * i, 0.55, WHITE)


@flag("kp")
def _(f):
    f.hstripes(["#024FA2", WHITE, "#ED1C27", WHITE, "#024FA2"], [6, 1, 22, 1, 6])
    f.circle(10, 10, 4, WHITE)
    f.star(10, 10, 3.8, "#ED1C27")


@flag("kr")
def _(f):
    red, blue = "#CD2E3A", "#0047A0"
    f.rect(0, 0, W, H, WHITE)
    tilt = math.degrees(math.atan2(2, 3))
    parts = [
        f'<path d="M10,10 A5,5 0 0 1 20,10 Z" fill="{red}"/>',
        f'<path d="M10,10 A5,5 0 0 0 20,10 Z" fill="{blue}"/>',
        f'<circle cx="12.5" cy="10" r="2.5" fill="{red}"/>',
        f'<circle cx="17.5" cy="10" r="2.5" fill="{blue}"/>',
    ]
    f.add(f'<g transform="rotate({num(tilt)} 15 10)">' + "".join(parts) + "</g>")
    # Trigrams: bars broken (True) or whole, listed from the centre outwards.
    for angle, broken in ((-146.3, (False, False, False)), (-33.7, (True, False, True)),
                          (146.3, (False, True, False)), (33.7, (True, True, True))):
        bars = []
        for k, split in enumerate(broken):
            y = -7.5 - k * 1.25 - 0.83
            if split:
                bars.append(f'<rect x="-2.5" y="{num(y)}" width="2.29" height="0.83"/>')
                bars.append(f'<rect x="0.21" y="{num(y)}" width="2.29" height="0.83"/>')
            else:
                bars.append(f'<rect x="-2.5" y="{num(y)}" width="5" height="0.83"/>')
        f.add(f'<g fill="{BLACK}" transform="translate(15 10) rotate({num(angle + 90)})">' + "".join(bars) + "</g>")


@flag("kw")
def _(f):
    f.hstripes(["#007A3D", WHITE, "#CE1126"])
    f.poly([(0, 0), (7.5, 6.67), (7.5, 13.33), (0, 20)], BLACK)


@flag("ky")
def _(f):
    blue_ensign(f)
    f.circle(22.5, 10, 4.4, WHITE)
    f.shield(22.5, 10.4, 4.6, 5.6, "#0C2C84")
    f.rect(20.2, 7.8, 4.6, 1.6, "#C8102E")
    f.rect(20.6, 11, 3.8, 0.5, WHITE)
    f.rect(20.8, 12.3, 3.4, 0.5, WHITE)
    f.star(22.5, 6.6, 0.8, "#00A651")


@flag("kz")
def _(f):
    gold = "#FEC50C"
    f.rect(0, 0, W, H, "#00AFCA")
    f.star(16, 8.4, 4.4, gold, n=32, inner=0.72)
    f.circle(16, 8.4, 2.6, gold)
    f.path("M10.6,13 Q13,15.6 16,13.6 Q19,15.6 21.4,13 Q19,17.4 16,15.6 Q13,17.4 10.6,13 Z", fill=gold)
    f.rect(2, 0, 0.6, H, gold)
    for i in range(7):
        cy = 1.6 + 2.8 * i
        f.poly([(2.3, cy - 1), (3.6, cy), (2.3, cy + 1), (1, cy)], gold)


@flag("la")
def _(f):
    f.hstripes(["#CE1126", "#002868", "#CE1126"], [1, 2, 1])
    f.circle(15, 10, 4, WHITE)


@flag("lb")
def _(f):
    f.hstripes(["#ED1C24", WHITE, "#ED1C24"], [1, 2, 1])
    green = "#00A651"
    f.poly([(15, 5.4), (18.4, 9.6), (11.6, 9.6)], green)
    f.poly([(15, 7.4), (19.6, 12.4), (10.4, 12.4)], green)
    f.poly([(15, 9.6), (20.4, 14.2), (9.6, 14.2)], green)
    f.rect(14.5, 14, 1, 1.4, green)


@flag("lk")
def _(f):
    gold, maroon = "#FFBE29", "#8D153A"
    f.rect(0, 0, W, H, gold)
    f.rect(1, 1, 3.4, 18, "#00534E")
    f.rect(4.4, 1, 3.4, 18, "#EB7400")
    f.rect(8.8, 1, 20.2, 18, maroon)
    f.path(
        "M14,15.6 L14.6,11 Q13.8,8.6 15.6,7 L17.2,5.4 Q19,4.8 19.6,6.4 L19,8 L22.6,8.4 Q24.4,9.6 23.6,12 "
        "L24,15.6 L22.8,15.6 L22.4,12.6 L18.4,12.4 L17,15.6 Z",
        fill=gold,
    )
    f.line(18.8, 9.4, 24.6, 4.4, gold, 0.5)
    for cx, cy in ((10.4, 2.6), (27.4, 2.6), (10.4, 17.4), (27.4, 17.4)):
        f.ellipse(cx, cy, 0.7, 1, gold)


@flag("lr")
def _(f):
    f.hstripes(["#BF0A30" if i % 2 == 0 else WHITE for i in range(11)])
    f.rect(0, 0, 9.1, 9.1, "#002868")
    f.star(4.55, 4.55, 2.9, WHITE)


@flag("ls")
def _(f):
    f.hstripes(["#00209F", WHITE, "#009543"], [3, 4, 3])
    f.path("M12.6,12.2 L17.4,12.2 Q16,11 15.6,9.6 L15.4,8 L14.6,8 L14.4,9.6 Q14,11 12.6,12.2 Z", fill=BLACK)
    f.rect(14.8, 7.2, 0.4, 0.9, BLACK)


@flag("ly")
def _(f):
    f.hstripes(["#E70013", BLACK, "#239E46"], [1, 2, 1])
    f.crescent(14, 10, 2.8, WHITE, BLACK, 0.8, r2=2.25)
    f.star(16.9, 10, 1.2, WHITE, rot=-90)


# --- M ---------------------------------------------------------------------


@flag("ma")
def _(f):
    f.rect(0, 0, W, H, "#C1272D")
    f.star_outline(15, 10.4, 4.8, "#006233", 0.8)


@flag("md")
def _(f):
    f.vstripes(["#0046AE", "#FFD200", "#CC092F"])
    f.path("M12.4,7 L15,6 L17.6,7 L17.2,11.6 L15,14 L12.8,11.6 Z", fill="#B07E38")
    f.shield(15, 10.2, 3, 3.6, "#CC092F")
    f.rect(13.6, 9.4, 2.8, 1.4, "#0046AE")


@flag("mg")
def _(f):
    f.rect(0, 0, W, H, WHITE)
    f.rect(10, 0, 20, 10, "#FC3D32")
    f.rect(10, 10, 20, 10, "#007E3A")


@flag("mk")
def _(f):
    red, yellow = "#D20000", "#FFE600"
    f.rect(0, 0, W, H, red)
    c = (15, 10)
    for corner, side_a, side_b in (
        ((0, 0), (3.4, 0), (0, 2.4)),
        ((30, 0), (26.6, 0), (30, 2.4)),
        ((0, 20), (3.4, 20), (0, 17.6)),
        ((30, 20), (26.6, 20), (30, 17.6)),
    ):
        f.poly([c, side_a, corner, side_b], yellow)
    f.poly([c, (13.2, 0), (16.8, 0)], yellow)
    f.poly([c, (13.2, 20), (16.8, 20)], yellow)
    f.poly([c, (0, 8.2), (0, 11.8)], yellow)
    f.poly([c, (30, 8.2), (30, 11.8)], yellow)
    f.circle(15, 10, 3.6, red)
    f.circle(15, 10, 3, yellow)


@flag("mm")
def _(f):
    f.hstripes(["#FECB00", "#34B233", "#EA2839"])
    f.star(15, 10.8, 6.6, WHITE)


@flag("mn")
def _(f):
    yellow = "#FFD900"
    f.vstripes(["#DA2032", "#0066B3", "#DA2032"])
    f.path("M5,2.6 Q4,4 5,5 Q6,4 5,2.6 Z", fill=yellow)
    f.circle(5, 6.2, 0.9, yellow)
    f.crescent(5, 7.8, 1.3, yellow, "#DA2032", 0, -0.6, 1.1)
    f.poly([(3.2, 9.4), (6.8, 9.4), (5, 10.2)], yellow)
    f.rect(3.2, 10.6, 3.6, 0.5, yellow)
    f.circle(5, 12.8, 1.3, yellow)
    f.rect(3.2, 14.6, 3.6, 0.5, yellow)
    f.poly([(3.2, 15.5), (6.8, 15.5), (5, 16.3)], yellow)
    f.rect(2, 9.4, 0.6, 7, yellow)
    f.rect(7.4, 9.4, 0.6, 7, yellow)


@flag("mo")
def _(f):
    green = "#00785E"
    f.rect(0, 0, W, H, green)
    f.path("M15,6.6 Q13.4,8.6 15,11.6 Q16.6,8.6 15,6.6 Z", fill=WHITE)
    f.path("M14.6,11.6 Q11.6,11 11.4,8.2 Q13.4,9.4 14.6,11.6 Z", fill=WHITE)
    f.path("M15.4,11.6 Q18.4,11 18.6,8.2 Q16.6,9.4 15.4,11.6 Z", fill=WHITE)
    f.path("M10.6,12.4 L19.4,12.4 L18.8,13 L11.2,13 Z", fill=WHITE)
    f.path("M10,14 Q12.5,13.4 15,14 Q17.5,14.6 20,14", stroke=WHITE, width=0.5)
    f.path("M11,15.2 Q13,14.6 15,15.2 Q17,15.8 19,15.2", stroke=WHITE, width=0.5)
    f.star(15, 3.4, 1.15, "#FBD116")
    for i, side in ((1, -1), (1, 1), (2, -1), (2, 1)):
        a = math.radians(side * 26 * i)
        f.star(15 + 6 * math.sin(a), 9.4 - 6 * math.cos(a), 0.65, "#FBD116", rot=math.degrees(a))


@flag("mr")
def _(f):
    f.hstripes(["#D01C1F", "#00A95C", "#D01C1F"], [1, 3, 1])
    f.crescent(15, 10.4, 4.6, "#FFD700", "#00A95C", 0, -1.6, 4.4)
    f.star(15, 7.8, 1.5, "#FFD700")


@flag("mu")
def _(f):
    f.hstripes(["#EA2839", "#1A206D", "#FFD500", "#00A551"])


@flag("mv")
def _(f):
    f.rect(0, 0, W, H, "#D21034")
    f.rect(7.5, 5, 15, 10, "#007E3A")
    f.crescent(15.6, 10, 3.4, WHITE, "#007E3A", 1.3, r2=2.9)


@flag("mw")
def _(f):
    f.hstripes([BLACK, "#CE1126", "#339E35"])
    rays = []
    for i in range(31):
        a = math.radians(-90 + i * 6)
        b1 = math.radians(-90 + i * 6 - 2.2)
        b2 = math.radians(-90 + i * 6 + 2.2)
        rays.append(
            [(15 + 2.8 * math.sin(b1), 6.67 - 2.8 * math.cos(b1)),
             (15 + 5.4 * math.sin(a), 6.67 - 5.4 * math.cos(a)),
             (15 + 2.8 * math.sin(b2), 6.67 - 2.8 * math.cos(b2))]
        )
    for ray in rays:
        f.poly(ray, "#CE1126", box=(0, 0, W, 6.67))
    f.path("M11.6,6.67 A3.4,3.4 0 0 1 18.4,6.67 Z", fill="#CE1126")


@flag("mx")
def _(f):
    f.vstripes(["#006847", WHITE, "#CE1126"])
    f.path("M12.4,11.8 A2.8,2.8 0 0 0 17.6,11.8", stroke="#006847", width=0.6)
    f.path(
        "M13,11.2 Q12.6,8.6 14.2,7.4 Q15.4,6.6 16.4,7.4 L17.4,7 L16.8,8.2 Q17.8,10.4 16.2,11.6 Z",
        fill="#8C5A2B",
    )


@flag("my")
def _(f):
    f.hstripes(["#CC0001" if i % 2 == 0 else WHITE for i in range(14)])
    f.rect(0, 0, 15, 11.43, "#010066")
    f.crescent(5.6, 5.7, 4, "#FFCC00", "#010066", 1.2, r2=3.5)
    f.star(11, 5.7, 3, "#FFCC00", n=14, inner=0.45)


@flag("mz")
def _(f):
    f.hstripes(["#007168", WHITE, BLACK, WHITE, "#FCE100"], [6, 1, 6, 1, 6])
    f.poly([(0, 0), (13, 10), (0, 20)], "#D21034")
    f.star(4.8, 10, 3.4, "#FCE100")
    f.rect(3.6, 9.6, 2.4, 1.6, WHITE)
    f.line(3.2, 12, 6.4, 8.6, BLACK, 0.35)
    f.line(6.4, 12, 3.2, 8.6, BLACK, 0.35)


# --- N-P -------------------------------------------------------------------


@flag("na")
def _(f):
    f.poly([(0, 0), (30, 0), (0, 20)], "#003580")
    f.poly([(30, 0), (30, 20), (0, 20)], "#009543")
    f.poly(band((0, 20), (30, 0), 3.6), WHITE)
    f.poly(band((0, 20), (30, 0), 2.8), "#D21034")
    sun(f, 5.6, 5.2, 3.2, "#FFCE00", rays=12, inner=0.62)
    f.circle(5.6, 5.2, 1.75, "#003580")
    f.circle(5.6, 5.2, 1.45, "#FFCE00")


@flag("ng")
def _(f):
    f.vstripes(["#008751", WHITE, "#008751"])


@flag("ni")
def _(f):
    f.hstripes(["#0067C6", WHITE, "#0067C6"])
    f.ring(15, 10, 2.4, "#C8A400", 0.4)
    f.poly([(15, 8.2), (16.8, 11.2), (13.2, 11.2)], "#0067C6")
    f.poly([(15, 9.2), (16.1, 11.2), (13.9, 11.2)], "#2FA84F")


@flag("no")
def _(f):
    f.rect(0, 0, W, H, "#BA0C2F")
    f.nordic(WHITE, 8.3, 4.4, "#00205B", 2.2)


@flag("np")
def _(f):
    blue, red = "#003893", "#DC143C"
    x0, w = 7, 16
    outer = [(0, 0), (1, 0.5), (0.38, 0.5), (1, 1), (0, 1)]
    inner = [(0.07, 0.09), (0.83, 0.46), (0.2, 0.46), (0.86, 0.955), (0.07, 0.955)]
    f.poly([(x0 + x * w, y * 20) for x, y in outer], blue)
    f.poly([(x0 + x * w, y * 20) for x, y in inner], red)
    f.crescent(10.6, 5.2, 2.2, WHITE, red, 0, -1, 2.1)
    f.star(10.6, 6.2, 1.25, WHITE, n=8, inner=0.5)
    f.star(10.6, 14.2, 2.6, WHITE, n=12, inner=0.6)


@flag("nz")
def _(f):
    blue_ensign(f)
    for cx, cy, r in ((22.5, 16.4, 1.3), (22.5, 3.8, 1.2), (19.6, 8.6, 1.1), (25.6, 7.6, 1)):
        f.star(cx, cy, r, WHITE)
        f.star(cx, cy, r * 0.72, "#C8102E")


@flag("om")
def _(f):
    f.hstripes([WHITE, "#DB161B", "#008000"])
    f.rect(0, 0, 8, H, "#DB161B")
    f.line(2, 1.6, 6, 5.6, WHITE, 0.5)
    f.line(6, 1.6, 2, 5.6, WHITE, 0.5)
    f.path("M3.6,2.6 L4.4,2.6 L4.4,4.4 Q5,5.6 4,6.6 Q3,5.6 3.6,4.4 Z", fill=WHITE)


@flag("pa")
def _(f):
    blue, red = "#005293", "#D21034"
    f.rect(0, 0, W, H, WHITE)
    f.rect(15, 0, 15, 10, red)
    f.rect(0, 10, 15, 10, blue)
    f.star(7.5, 5, 2.2, blue)
    f.star(22.5, 15, 2.2, red)


@flag("pe")
def _(f):
    f.vstripes(["#D91023", WHITE, "#D91023"])


@flag("pg")
def _(f):
    f.poly([(0, 0), (30, 0), (30, 20)], "#CE1126")
    f.poly([(0, 0), (0, 20), (30, 20)], BLACK)
    for cx, cy, r in ((7.4, 8.2, 1.1), (4.4, 12.4, 1), (10.4, 12.2, 1), (7.4, 17, 1.1), (8.6, 14.2, 0.6)):
        f.star(cx, cy, r, WHITE)
    f.path(
        "M16.6,7 Q19.4,3.4 23.4,4 L25.6,2.6 L24.8,4.4 Q26.4,6 25,8.2 Q22.4,8.4 21,6.8 Q19.4,8.4 16.6,7 Z",
        fill="#FCD116",
    )
    f.path("M21,7 Q20,10.6 22.8,12.6 M22,7.4 Q22,10.4 25,11.8", stroke="#FCD116", width=0.4)


@flag("ph")
def _(f):
    f.hstripes(["#0038A8", "#CE1126"])
    f.poly([(0, 0), (15, 10), (0, 20)], WHITE)
    sun(f, 5.2, 10, 2.6, "#FCD116", rays=8, inner=0.5, disc="#FCD116")
    for cx, cy in ((1.6, 2.4), (1.6, 17.6), (12.2, 10)):
        f.star(cx, cy, 0.8, "#FCD116")


@flag("pk")
def _(f):
    f.rect(0, 0, W, H, "#01411C")
    f.rect(0, 0, 7.5, H, WHITE)
    f.crescent(18.4, 10.6, 5.4, WHITE, "#01411C", 1.4, -1.2, 4.6)
    f.star(21.4, 7.6, 1.6, WHITE, rot=40)


@flag("pl")
def _(f):
    f.hstripes([WHITE, "#DC143C"])


@flag("py")
def _(f):
    f.hstripes(["#D52B1E", WHITE, "#0038A8"])
    f.ring(15, 10, 2.4, "#0038A8", 0.35)
    f.path("M13,10.4 A2,2 0 0 0 17,10.4", stroke="#2E8B2E", width=0.5)
    f.star(15, 9.6, 0.9, "#FCD116")


# --- Q-S -------------------------------------------------------------------


@flag("qa")
def _(f):
    f.rect(0, 0, W, H, WHITE)
    teeth = [(30, 0), (8, 0)]
    step = 20 / 9
    for i in range(9):
        teeth += [(11.2, step * i + step / 2), (8, step * (i + 1))]
    f.poly(teeth + [(30, 20)], "#8A1538")


@flag("ro")
def _(f):
    f.vstripes(["#002B7F", "#FCD116", "#CE1126"])


@flag("rs")
def _(f):
    f.hstripes(["#C6363C", "#0C4076", WHITE])
    f.shield(10, 10, 5, 6.4, "#C6363C")
    f.rect(9.5, 8, 1, 4.8, WHITE)
    f.path("M7.8,9 Q10,7.2 12.2,9 L11.4,10 Q10,8.8 8.6,10 Z", fill=WHITE)
    f.path("M8,6.4 L8.6,5 L10,6 L11.4,5 L12,6.4 Z", fill="#EDB92E")


@flag("ru")
def _(f):
    f.hstripes([WHITE, "#0039A6", "#D52B1E"])


@flag("rw")
def _(f):
    f.hstripes(["#00A1DE", "#FAD201", "#20603D"], [2, 1, 1])
    sun(f, 24.4, 4.8, 3, "#E5BE01", rays=24, inner=0.62)
    f.circle(24.4, 4.8, 1.6, "#00A1DE")
    f.circle(24.4, 4.8, 1.3, "#E5BE01")


@flag("sa")
def _(f):
    f.rect(0, 0, W, H, "#006C35")
    # Shahada reduced to calligraphic strokes above a sword.
    f.path("M7,9.6 Q9,7.4 10.6,9.6 Q12.4,7 14,9.6 Q15.6,7 17.6,9.6 Q19.6,7.4 21.4,9.6 Q22.4,8 23,9.6",
           stroke=WHITE, width=0.7)
    for x in (8.4, 12.2, 15.8, 19.6, 22.2):
        f.line(x, 9.2, x, 5.6, WHITE, 0.5)
    f.path("M7.4,13.2 L21.6,13.2 L22.8,12.2 L22.6,13.8 L8.4,13.8 Z", fill=WHITE)
    f.rect(7.4, 12.4, 0.5, 2.2, WHITE)


@flag("sb")
def _(f):
    f.poly([(0, 0), (30, 0), (0, 20)], "#0051BA")
    f.poly([(30, 0), (30, 20), (0, 20)], "#215B33")
    f.poly(band((0, 20), (30, 0), 1), "#FCD116")
    for cx, cy in ((3.4, 2.6), (9.4, 2.6), (6.4, 5.2), (3.4, 7.8), (9.4, 7.8)):
        f.star(cx, cy, 1.15, WHITE)


@flag("sc")
def _(f):
    f.poly([(0, 20), (0, 0), (10, 0)], "#003F87")
    f.poly([(0, 20), (10, 0), (20, 0)], "#FCD856")
    f.poly([(0, 20), (20, 0), (30, 0), (30, 6.67)], "#D62828")
    f.poly([(0, 20), (30, 6.67), (30, 13.33)], WHITE)
    f.poly([(0, 20), (30, 13.33), (30, 20)], "#007A3D")


@flag("sd")
def _(f):
    f.hstripes(["#D21034", WHITE, BLACK])
    f.poly([(0, 0), (10, 10), (0, 20)], "#007229")


@flag("se")
def _(f):
    f.rect(0, 0, W, H, "#006AA7")
    f.nordic("#FECC02", 9.4, 3.2)


@flag("sg")
def _(f):
    f.hstripes(["#EF3340", WHITE])
    f.crescent(5.6, 5, 3.4, WHITE, "#EF3340", 1.3, r2=3.1)
    for i in range(5):
        a = math.radians(i * 72)
        f.star(8.4 + 1.7 * math.sin(a), 5.2 - 1.7 * math.cos(a), 0.6, WHITE)


@flag("sh")
def _(f):
    blue_ensign(f)
    f.shield(22.5, 10.4, 6, 8, "#8FC9EA")
    f.rect(19.5, 6.4, 6, 2, "#FFD100")
    f.path("M19.8,13 Q22.5,16 25.2,13 Z", fill="#00843D")
    f.path("M21,12.2 L24,12.2 L23.4,13 L21.6,13 Z", fill="#5B3A1A")
    f.poly([(22.4, 9), (22.4, 12), (20.8, 12)], WHITE)
    f.poly([(22.7, 9.4), (22.7, 12), (24, 12)], WHITE)


@flag("sl")
def _(f):
    f.hstripes(["#1EB53A", WHITE, "#0072C6"])


@flag("so")
def _(f):
    f.rect(0, 0, W, H, "#4189DD")
    f.star(15, 10.4, 5, WHITE)


@flag("sr")
def _(f):
    f.hstripes(["#377E3F", WHITE, "#B40A2D", WHITE, "#377E3F"], [2, 1, 4, 1, 2])
    f.star(15, 10.3, 3.3, "#ECC81D")


@flag("ss")
def _(f):
    f.hstripes([BLACK, WHITE, "#DA121A", WHITE, "#078930"], [6, 1, 6, 1, 6])
    f.poly([(0, 0), (13, 10), (0, 20)], "#0F47AF")
    f.star(4.4, 10, 2.4, "#FCDD09", rot=90)


@flag("st")
def _(f):
    f.hstripes(["#12AD2B", "#FFCE00", "#12AD2B"], [2, 3, 2])
    f.poly([(0, 0), (8, 10), (0, 20)], "#D21034")
    f.star(15, 10, 1.9, BLACK)
    f.star(22, 10, 1.9, BLACK)


@flag("sv")
def _(f):
    f.hstripes(["#0F47AF", WHITE, "#0F47AF"])
    f.path("M12.6,10.2 A2.6,2.6 0 0 0 17.4,10.2", stroke="#3E8E2F", width=0.55)
    f.poly([(15, 7.6), (16.6, 10.6), (13.4, 10.6)], "#FFCC00")
    f.poly([(15, 8.5), (16, 10.3), (14, 10.3)], "#0F47AF")


@flag("sy")
def _(f):
    f.hstripes(["#007A3D", WHITE, BLACK])
    for cx in (9.6, 15, 20.4):
        f.star(cx, 10, 1.9, "#CE1126")


@flag("sz")
def _(f):
    f.hstripes(["#3E5EB9", "#FFD900", "#B10C0C", "#FFD900", "#3E5EB9"], [3, 1, 8, 1, 3])
    f.line(5, 10, 25, 10, "#FFD900", 0.5)
    f.ellipse(15, 10, 5.6, 3.2, WHITE)
    f.path("M15,6.8 A5.6,3.2 0 0 1 15,13.2 Z", fill=BLACK)
    for x in (12, 18):
        f.ellipse(x, 10, 0.6, 0.3, BLACK if x < 15 else WHITE)


# --- T ---------------------------------------------------------------------


@flag("th")
def _(f):
    f.hstripes(["#A51931", WHITE, "#2D2A4A", WHITE, "#A51931"], [1, 1, 2, 1, 1])


@flag("tj")
def _(f):
    gold = "#F8C300"
    f.hstripes(["#CC0000", WHITE, "#006600"], [2, 3, 2])
    f.path("M13.2,11.6 L13.2,9.8 L14.1,10.6 L15,9.4 L15.9,10.6 L16.8,9.8 L16.8,11.6 Z", fill=gold)
    for i in range(7):
        a = math.radians(-60 + i * 20)
        f.star(15 + 3.2 * math.sin(a), 10.4 - 3.2 * math.cos(a), 0.45, gold)


@flag("tm")
def _(f):
    f.rect(0, 0, W, H, "#00843D")
    f.rect(3.6, 0, 5.2, H, "#D22630")
    for i in range(5):
        cy = 2 + 4 * i
        f.poly([(6.2, cy - 1.6), (8.2, cy), (6.2, cy + 1.6), (4.2, cy)], "#FFA300")
        f.circle(6.2, cy, 0.6, WHITE)
    f.crescent(12.4, 4.6, 2.6, WHITE, "#00843D", 1, r2=2.25)
    for cx, cy in ((15, 2.8), (16.4, 4.6), (15, 6.4), (17.6, 2.8), (17.6, 6.4)):
        f.star(cx, cy, 0.6, WHITE)


@flag("tn")
def _(f):
    f.rect(0, 0, W, H, "#E70013")
    f.circle(15, 10, 5, WHITE)
    f.crescent(14.2, 10, 3.7, "#E70013", WHITE, 0.95, r2=2.95)
    f.star(15.8, 10, 2.2, "#E70013", rot=-90)


@flag("to")
def _(f):
    f.rect(0, 0, W, H, "#C10000")
    f.rect(0, 0, 12, 10, WHITE)
    f.rect(5, 2, 2, 6, "#C10000")
    f.rect(3, 4, 6, 2, "#C10000")


@flag("tr")
def _(f):
    f.rect(0, 0, W, H, "#E30A17")
    f.crescent(10.5, 10, 5, WHITE, "#E30A17", 1.25, r2=4)
    f.star(16.2, 10, 2.5, WHITE, rot=-90)


@flag("tt")
def _(f):
    f.rect(0, 0, W, H, "#DA1A35")
    f.poly(band((0, 0), (30, 20), 4.2), WHITE)
    f.poly(band((0, 0), (30, 20), 3.3), BLACK)


@flag("tw")
def _(f):
    f.rect(0, 0, W, H, "#FE0000")
    f.rect(0, 0, 15, 10, "#000095")
    f.star(7.5, 5, 3.75, WHITE, n=12, inner=0.53)
    f.circle(7.5, 5, 2.1, "#000095")
    f.circle(7.5, 5, 1.8, WHITE)


@flag("tz")
def _(f):
    f.poly([(0, 0), (30, 0), (0, 20)], "#1EB53A")
    f.poly([(30, 0), (30, 20), (0, 20)], "#00A3DD")
    f.poly(band((0, 20), (30, 0), 3.6), "#FCD116")
    f.poly(band((0, 20), (30, 0), 2.7), BLACK)


# --- U-Z -------------------------------------------------------------------


@flag("ua")
def _(f):
    f.hstripes(["#0057B7", "#FFD700"])


@flag("ug")
def _(f):
    f.hstripes([BLACK, "#FCDC04", "#D90000"] * 2)
    f.circle(15, 10, 4, WHITE)
    f.path("M13.6,13.4 L14.6,10.2 Q13.4,8.6 14.8,7.2 L16.2,6.6 L15.6,7.8 Q16.6,9.6 15.4,10.4 L16,13.4 Z",
           fill="#9CA69C")
    f.circle(15.4, 6.6, 0.55, "#FCDC04")
    f.rect(14.8, 10.6, 1.2, 1.2, "#D90000")


@flag("us")
def _(f):
    f.hstripes(["#B22234" if i % 2 == 0 else WHITE for i in range(13)])
    f.rect(0, 0, 12, 10.77, "#3C3B6E")
    for row in range(9):
        cols = 6 if row % 2 == 0 else 5
        for col in range(cols):
            x = 1 + col * 2 + (0 if row % 2 == 0 else 1)
            y = 0.6 + row * 1.2
            f.star(x, y, 0.48, WHITE)


@flag("uy")
def _(f):
    f.hstripes([WHITE if i % 2 == 0 else "#0038A8" for i in range(9)])
    f.rect(0, 0, 11.1, 11.1, WHITE)
    sun(f, 5.55, 5.55, 4, "#FCD116", rays=16, inner=0.55)
    f.circle(5.55, 5.55, 1.8, "#FCD116")


@flag("uz")
def _(f):
    f.hstripes(["#0099B5", "#CE1126", WHITE, "#CE1126", "#1EB53A"], [10, 1, 10, 1, 10])
    f.crescent(4.4, 3.2, 2.4, WHITE, "#0099B5", 0.8, r2=2.1)
    # Twelve stars in rows of three, four and five, aligned to the fly side.
    positions = [(9.6 + 1.7 * c, 1.4 + 1.7 * r) for r in range(3) for c in range(5) if c >= 2 - r]
    for cx, cy in positions:
        f.star(cx, cy, 0.55, WHITE)


@flag("ve")
def _(f):
    f.hstripes(["#FFCC00", "#00247D", "#CF142B"])
    for i in range(8):
        a = math.radians(-70 + i * 20)
        f.star(15 + 4.6 * math.sin(a), 12.2 - 4.6 * math.cos(a), 0.75, WHITE)


@flag("vn")
def _(f):
    f.rect(0, 0, W, H, "#DA251D")
    f.star(15, 10.6, 6, "#FFFF00")


@flag("vu")
def _(f):
    f.hstripes(["#D21034", "#009543"])
    f.rect(0, 7.8, W, 4.4, "#FDCE12")
    f.poly([(0, -1.6), (15.4, 10), (0, 21.6)], "#FDCE12")
    f.rect(0, 8.9, W, 2.2, BLACK)
    f.poly([(0, 1.8), (11.4, 10), (0, 18.2)], BLACK)
    f.path("M4.8,7.6 A2.4,2.4 0 1 0 6.4,11", stroke="#FDCE12", width=0.6)


@flag("ws")
def _(f):
    f.rect(0, 0, W, H, "#CE1126")
    f.rect(0, 0, 15, 10, "#002B7F")
    for cx, cy, r in ((7.5, 2, 1), (4.6, 4.8, 1), (10.2, 4.2, 1), (7.5, 8.2, 1.1), (8.6, 5.8, 0.55)):
        f.star(cx, cy, r, WHITE)


@flag("xaf")
def _(f):
    # Central Africa (BEAC area): six gold stars around a gold ring on green.
    f.rect(0, 0, W, H, "#0B6E3A")
    f.rect(0, 16, W, 4, "#F2B705")
    f.ring(15, 8, 4.2, "#F2B705", 0.8)
    for i in range(6):
        a = math.radians(i * 60)
        f.star(15 + 4.2 * math.sin(a), 8 - 4.2 * math.cos(a), 1.1, WHITE)
    f.circle(15, 8, 1.6, "#F2B705")


@flag("xcd")
def _(f):
    # Eastern Caribbean: eight islands as stars over a sun rising from the sea.
    f.rect(0, 0, W, H, "#00A3E0")
    f.path("M8,13 A7,7 0 0 1 22,13 Z", fill="#FFCD00")
    f.rect(0, 13, W, 7, "#003DA5")
    f.path("M0,15.4 Q3.75,14.4 7.5,15.4 Q11.25,16.4 15,15.4 Q18.75,14.4 22.5,15.4 Q26.25,16.4 30,15.4",
           stroke=WHITE, width=0.7)
    for i in range(8):
        f.star(2.2 + i * 3.66, 3, 0.9, WHITE)


@flag("xof")
def _(f):
    # West Africa (BCEAO area): eight stars, one per member state, around a disc.
    f.rect(0, 0, W, H, "#00843D")
    f.rect(0, 6.5, W, 7, "#F7A800")
    f.circle(15, 10, 4.6, "#00843D")
    f.circle(15, 10, 2.2, "#F7A800")
    for i in range(8):
        a = math.radians(i * 45)
        f.star(15 + 3.5 * math.sin(a), 10 - 3.5 * math.cos(a), 0.8, WHITE)


@flag("xpf")
def _(f):
    # French Pacific territories: three stars over the ocean.
    f.rect(0, 0, W, H, "#002395")
    f.rect(0, 12, W, 3, WHITE)
    f.rect(0, 15, W, 5, "#ED2939")
    for cx in (9, 15, 21):
        f.star(cx, 6, 2, WHITE)


@flag("ye")
def _(f):
    f.hstripes(["#CE1126", WHITE, BLACK])


@flag("za")
def _(f):
    f.rect(0, 0, W, 10, "#DE3831")
    f.rect(0, 10, W, 10, "#002395")
    f.poly([(0, 0), (4, 0), (13.5, 6.67), (30, 6.67), (30, 13.33), (13.5, 13.33), (4, 20), (0, 20)], WHITE)
    f.poly([(0, 0), (1.68, 0), (13.07, 8), (30, 8), (30, 12), (13.07, 12), (1.68, 20), (0, 20)], "#007749")
    f.poly([(0, 3.71), (8.96, 10), (0, 16.29)], "#FFB612")
    f.poly([(0, 4.73), (7.51, 10), (0, 15.27)], BLACK)


@flag("zm")
def _(f):
    f.rect(0, 0, W, H, "#198A00")
    f.vstripes(["#DE2010", BLACK, "#EF7D00"], x=19, y=7.5, w=11, h=12.5)
    f.path("M19.6,4.4 Q22,2.6 24.4,4.6 Q26.8,2.6 29.2,4.4 Q27.4,6.2 25,5.8 L24.4,7 L23.8,5.8 Q21.4,6.2 19.6,4.4 Z",
           fill="#EF7D00")


@flag("zw")
def _(f):
    f.hstripes(["#006400", "#FFD200", "#D40000", BLACK, "#D40000", "#FFD200", "#006400"])
    f.poly([(0, 0), (12, 10), (0, 20)], BLACK)
    f.poly([(0, 0.9), (10.9, 10), (0, 19.1)], WHITE)
    f.star(4.4, 10, 3, "#D40000", rot=-18)
    f.path("M3.6,12 L3.8,8.6 Q4.4,7.4 5.4,8 L5.2,9.6 L6,12 Z", fill="#FFD200")


def main(names):
    OUT.mkdir(exist_ok=True)
    for name in names or sorted(FLAGS):
        f = Flag()
        FLAGS[name](f)
        (OUT / f"{name}.svg").write_text(f.svg(), encoding="utf-8")
    print(f"{len(names or FLAGS)} flags written to {OUT}")


if __name__ == "__main__":
    main(sys.argv[1:])
