#!/usr/bin/env python3
"""Draws the button pictures served by the language modules.

Writes NAME.ico / NAME.bmp next to this script and modules.txt, which tells
the module build which picture goes into which language module. Every
picture is 8 bits a pixel with a 256-colour palette; icons carry one image
and its AND mask, bitmaps are uncompressed. Files are written unpadded: the
module build pads each resource to a multiple of 4 bytes.

Shapes are signed-distance functions on a 48 x 48 design grid, scaled to
each picture and rendered with 4 x 4 supersampling, then reduced to the
fixed palette. Standard library only, so the build needs nothing extra.
"""

import math
import os
import struct
import sys

DESIGN = 48.0
SUPERSAMPLE = 4

# Colours the pictures are drawn with; they come first in the palette so
# that flat areas keep their exact value.
INK = (40, 40, 48)
WHITE = (255, 255, 255)
PAPER = (252, 252, 246)
LIGHT = (222, 224, 228)
MID = (160, 164, 170)
DARK = (92, 96, 104)
RED = (218, 38, 38)
DARKRED = (140, 16, 16)
GREEN = (46, 168, 64)
DARKGREEN = (18, 104, 34)
BLUE = (42, 104, 212)
DARKBLUE = (22, 54, 130)
SKY = (172, 206, 242)
YELLOW = (250, 208, 48)
DARKYELLOW = (178, 136, 16)
PALEYELLOW = (255, 244, 176)
ORANGE = (240, 138, 28)
PINK = (242, 150, 172)
CHIP = (58, 60, 70)
SILVER = (204, 206, 212)
GOLD = (222, 180, 60)
LCD = (150, 210, 120)
WOOD = (236, 200, 150)

NAMED = [INK, WHITE, PAPER, LIGHT, MID, DARK, RED, DARKRED, GREEN, DARKGREEN,
         BLUE, DARKBLUE, SKY, YELLOW, DARKYELLOW, PALEYELLOW, ORANGE, PINK,
         CHIP, SILVER, GOLD, LCD, WOOD]

# Bitmaps have no mask; they sit on the usual dialog face colour.
BITMAP_BACKGROUND = (240, 240, 240)

# (name, kind, width, height, in English module, in French module)
PICTURES = [
    ("ADDCON", "bmp", 64, 64, True, False),
    ("ADDCONFIGFLOWMETER", "ico", 45, 46, True, True),
    ("ADDEQUIPEMENT", "ico", 45, 46, True, True),
    ("ADDMODULE", "bmp", 64, 64, True, False),
    ("CANCEL", "ico", 45, 46, True, True),
    ("CELL", "bmp", 64, 64, True, False),
    ("COMCLOSE", "ico", 45, 46, True, True),
    ("COMMENTAIRE", "ico", 45, 46, True, True),
    ("COMOPEN", "ico", 45, 46, True, True),
    ("DELCONFIGFLOWMETER", "ico", 45, 46, True, True),
    ("DELETE", "ico", 45, 46, True, True),
    ("DELETEMODULES", "ico", 45, 46, True, True),
    ("DELMODULE", "bmp", 64, 64, True, False),
    ("DOWNCELL", "bmp", 50, 50, True, False),
    ("ECRIREE2PROM", "ico", 45, 46, True, True),
    ("ECRIREPARAMETRES", "ico", 45, 46, True, True),
    ("EFFACERECRAN", "ico", 45, 46, True, True),
    ("EFFACERTABLE", "ico", 45, 46, True, True),
    ("EXECUTERSTAT", "bmp", 48, 48, True, True),
    ("IMPORTEXPORT", "ico", 48, 48, True, True),
    ("LIREE2PROM", "ico", 45, 46, True, True),
    ("LIREPARAMETRES", "ico", 45, 46, True, True),
    ("LIRETABLEERREUR", "ico", 45, 46, True, True),
    ("NOUVEAU", "ico", 45, 46, True, True),
    ("PORT", "bmp", 64, 64, True, False),
    ("RSSI", "ico", 45, 46, True, True),
    ("SAVE", "bmp", 48, 48, True, True),
]


def build_palette():
    palette = []
    seen = set()

    def add(colour):
        if colour not in seen and len(palette) < 256:
            seen.add(colour)
            palette.append(colour)

    add((0, 0, 0))  # index 0: the colour under an icon's transparent pixels
    for colour in NAMED:
        add(colour)
    levels = (0, 51, 102, 153, 204, 255)
    for r in levels:
        for g in levels:
            for b in levels:
                add((r, g, b))
    add(BITMAP_BACKGROUND)
    for v in range(8, 256, 8):
        add((v, v, v))
    # Fill whatever is left with blends of the drawing colours and white,
    # the tones that anti-aliased edges need most.
    for colour in NAMED:
        for t in (0.5, 0.25, 0.75):
            add(tuple(int(round(c + (255 - c) * t)) for c in colour))
    v = 4
    while len(palette) < 256:
        add((v, v, v))
        v += 8
    return palette


PALETTE = build_palette()
_nearest_cache = {}


def nearest(colour):
    index = _nearest_cache.get(colour)
    if index is None:
        r, g, b = colour
        best = None
        for i, (pr, pg, pb) in enumerate(PALETTE):
            d = 3 * (r - pr) ** 2 + 4 * (g - pg) ** 2 + 2 * (b - pb) ** 2
            if best is None or d < best:
                best, index = d, i
        _nearest_cache[colour] = index
    return index


# ---- shapes: (sdf, bbox) pairs on the design grid -------------------------

def _seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def polygon(points):
    pts = list(points)
    edges = list(zip(pts, pts[1:] + pts[:1]))

    def sdf(x, y):
        d = min(_seg_dist(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -d if inside else d

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return sdf, (min(xs), min(ys), max(xs), max(ys))


def rect(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return sdf, (x0, y0, x1, y1)


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def line(points, width):
    pts = list(points)
    segs = list(zip(pts, pts[1:]))
    half = width / 2

    def sdf(x, y):
        return min(_seg_dist(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in segs) - half

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return sdf, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half)


def arc(cx, cy, r, width, start_deg, end_deg):
    """Ring segment between two angles (degrees, 0 = right, counter-clockwise on screen)."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    mid = (a0 + a1) / 2
    span = (a1 - a0) / 2

    def sdf(x, y):
        dx, dy = x - cx, cy - y
        ring = abs(math.hypot(dx, dy) - r) - width / 2
        ang = math.atan2(dy, dx) - mid
        ang = (ang + math.pi) % (2 * math.pi) - math.pi
        if abs(ang) <= span:
            return ring
        # Round caps at both ends.
        ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2

    e = r + width
    return sdf, (cx - e, cy - e, cx + e, cy + e)


def arrow(x0, y0, x1, y1, shaft, head_len, head_half):
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    bx, by = x1 - ux * head_len, y1 - uy * head_len
    s = shaft / 2
    return polygon([
        (x0 + nx * s, y0 + ny * s), (bx + nx * s, by + ny * s),
        (bx + nx * head_half, by + ny * head_half), (x1, y1),
        (bx - nx * head_half, by - ny * head_half), (bx - nx * s, by - ny * s),
        (x0 - nx * s, y0 - ny * s)])


def rotated_rect(cx, cy, length, width, angle_deg):
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), -math.sin(a)
    nx, ny = -uy, ux
    hl, hw = length / 2, width / 2
    return polygon([(cx + ux * sl * hl + nx * sw * hw, cy + uy * sl * hl + ny * sw * hw)
                    for sl, sw in ((-1, -1), (1, -1), (1, 1), (-1, 1))])


def union(*shapes):
    fns = [s[0] for s in shapes]
    boxes = [s[1] for s in shapes]
    return (lambda x, y: min(f(x, y) for f in fns)), (
        min(b[0] for b in boxes), min(b[1] for b in boxes),
        max(b[2] for b in boxes), max(b[3] for b in boxes))


# ---- canvas ---------------------------------------------------------------

class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.sw, self.sh = width * SUPERSAMPLE, height * SUPERSAMPLE
        self.buf = [None] * (self.sw * self.sh)
        self.k = min(width, height) / DESIGN * SUPERSAMPLE
        self.ox = (self.sw - DESIGN * self.k) / 2
        self.oy = (self.sh - DESIGN * self.k) / 2

    def _paint(self, sdf, bbox, colour, limit):
        pad = limit + 1.0
        sx0 = max(0, int((bbox[0] - pad) * self.k + self.ox))
        sy0 = max(0, int((bbox[1] - pad) * self.k + self.oy))
        sx1 = min(self.sw, int((bbox[2] + pad) * self.k + self.ox) + 2)
        sy1 = min(self.sh, int((bbox[3] + pad) * self.k + self.oy) + 2)
        for sy in range(sy0, sy1):
            y = (sy + 0.5 - self.oy) / self.k
            row = sy * self.sw
            for sx in range(sx0, sx1):
                if sdf((sx + 0.5 - self.ox) / self.k, y) <= limit:
                    self.buf[row + sx] = colour

    def fill(self, shape, colour):
        self._paint(shape[0], shape[1], colour, 0.0)

    def stroke(self, shape, colour, width=1.3):
        fn = shape[0]
        self._paint(lambda x, y: abs(fn(x, y)), shape[1], colour, width / 2)

    def draw(self, shape, fill=None, outline=INK, width=1.3):
        if fill is not None:
            self.fill(shape, fill)
        if outline is not None:
            self.stroke(shape, outline, width)

    def pixels(self, background=None):
        """Palette indices top-down and a transparency flag per pixel."""
        n = SUPERSAMPLE
        indices, transparent = [], []
        for y in range(self.height):
            irow, trow = [], []
            for x in range(self.width):
                samples = []
                for sy in range(y * n, y * n + n):
                    base = sy * self.sw + x * n
                    samples.extend(self.buf[base:base + n])
                painted = [s for s in samples if s is not None]
                if background is not None:
                    painted = [s if s is not None else background for s in samples]
                if len(painted) * 2 < len(samples):
                    irow.append(0)
                    trow.append(True)
                    continue
                avg = tuple(int(round(sum(c[i] for c in painted) / len(painted))) for i in range(3))
                irow.append(nearest(avg))
                trow.append(False)
            indices.append(irow)
            transparent.append(trow)
        return indices, transparent


# ---- reusable parts ---------------------------------------------------------

def badge_plus(c, cx=36.5, cy=36.5, r=8.5):
    c.draw(circle(cx, cy, r), GREEN, DARKGREEN, 1.4)
    c.fill(line([(cx - 4.8, cy), (cx + 4.8, cy)], 3.0), WHITE)
    c.fill(line([(cx, cy - 4.8), (cx, cy + 4.8)], 3.0), WHITE)


def badge_minus(c, cx=36.5, cy=36.5, r=8.5):
    c.draw(circle(cx, cy, r), RED, DARKRED, 1.4)
    c.fill(line([(cx - 4.8, cy), (cx + 4.8, cy)], 3.2), WHITE)


def badge_cross(c, cx=36.5, cy=36.5, r=8.5):
    c.draw(circle(cx, cy, r), RED, DARKRED, 1.4)
    d = 3.6
    c.fill(line([(cx - d, cy - d), (cx + d, cy + d)], 2.8), WHITE)
    c.fill(line([(cx - d, cy + d), (cx + d, cy - d)], 2.8), WHITE)


def badge_check(c, cx=36.5, cy=36.5, r=8.5):
    c.draw(circle(cx, cy, r), GREEN, DARKGREEN, 1.4)
    c.fill(line([(cx - 4.5, cy + 0.2), (cx - 1.3, cy + 3.6), (cx + 4.6, cy - 3.8)], 2.8), WHITE)


def red_cross(c, x0, y0, x1, y1, width):
    for a, b in (((x0, y0), (x1, y1)), ((x0, y1), (x1, y0))):
        c.fill(line([a, b], width + 2.4), DARKRED)
    for a, b in (((x0, y0), (x1, y1)), ((x0, y1), (x1, y0))):
        c.fill(line([a, b], width), RED)


def document(c, x0, y0, x1, y1, lines=True, fold=7.0):
    c.draw(polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]), PAPER)
    c.draw(polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)]), LIGHT)
    if lines:
        y = y0 + fold + 4
        while y < y1 - 3:
            c.fill(line([(x0 + 3.5, y), (x1 - 3.5, y)], 1.3), MID)
            y += 4.5


def parameter_sheet(c, x0, y0, x1, y1):
    """A sheet of settings: slider rows with knobs."""
    c.draw(rect(x0, y0, x1, y1, 1.5), PAPER)
    c.fill(rect(x0 + 0.7, y0 + 0.7, x1 - 0.7, y0 + 5.5, 1.0), BLUE)
    knobs = (0.30, 0.70, 0.45, 0.82)
    gap = (y1 - y0 - 9) / len(knobs)
    for i, k in enumerate(knobs):
        y = y0 + 9 + gap * (i + 0.35)
        c.fill(line([(x0 + 4, y), (x1 - 4, y)], 1.4), MID)
        kx = x0 + 4 + (x1 - x0 - 8) * k
        c.draw(rect(kx - 1.8, y - 2.6, kx + 1.8, y + 2.6, 0.8), ORANGE, INK, 1.0)


def table(c, x0, y0, x1, y1, rows, cols, header=BLUE):
    c.draw(rect(x0, y0, x1, y1), WHITE)
    head = y0 + (y1 - y0) / (rows + 1)
    c.fill(rect(x0 + 0.6, y0 + 0.6, x1 - 0.6, head), header)
    step = (y1 - head) / rows
    for r in range(1, rows):
        y = head + step * r
        c.fill(line([(x0 + 0.6, y), (x1 - 0.6, y)], 1.0), MID)
    for k in range(1, cols):
        x = x0 + (x1 - x0) * k / cols
        c.fill(line([(x, y0 + 0.6), (x, y1 - 0.6)], 1.0), MID)
    c.stroke(rect(x0, y0, x1, y1), INK, 1.3)
    return head, step


def magnifier(c, cx, cy, r, mark=None):
    c.fill(line([(cx + r * 0.7, cy + r * 0.7), (cx + r * 1.75, cy + r * 1.75)], 4.2), DARKYELLOW)
    c.stroke(line([(cx + r * 0.7, cy + r * 0.7), (cx + r * 1.75, cy + r * 1.75)], 4.2), INK, 1.0)
    c.draw(circle(cx, cy, r), (226, 240, 252), INK, 1.2)
    c.stroke(circle(cx, cy, r - 1.2), SILVER, 2.2)
    c.stroke(circle(cx, cy, r), INK, 1.2)
    c.stroke(circle(cx, cy, r - 2.4), INK, 0.8)
    c.fill(arc(cx, cy, r - 4.5, 1.4, 110, 160), WHITE)
    if mark == "!":
        c.fill(line([(cx, cy - r * 0.45), (cx, cy + r * 0.1)], 2.3), RED)
        c.fill(circle(cx, cy + r * 0.42, 1.3), RED)


def pencil(c, tip_x, tip_y, length=26.0, width=7.0, angle=45.0):
    a = math.radians(angle)
    ux, uy = math.cos(a), -math.sin(a)  # from tip towards the end
    nx, ny = -uy, ux
    hw = width / 2

    def at(t, s):
        return (tip_x + ux * t + nx * s, tip_y + uy * t + ny * s)

    cone = 7.0
    c.draw(polygon([at(cone, -hw), at(length - 5, -hw), at(length - 5, hw), at(cone, hw)]), YELLOW, INK, 1.1)
    c.fill(line([at(cone, 0), at(length - 5, 0)], 1.0), DARKYELLOW)
    c.draw(polygon([at(length - 5, -hw), at(length, -hw), at(length, hw), at(length - 5, hw)]), PINK, INK, 1.1)
    c.draw(polygon([at(0, 0), at(cone, -hw), at(cone, hw)]), WOOD, INK, 1.1)
    c.fill(polygon([at(0, 0), at(2.6, -hw * 0.37), at(2.6, hw * 0.37)]), INK)


def eraser(c, cx, cy, angle=35.0):
    c.draw(rotated_rect(cx, cy, 20, 10, angle), PINK, INK, 1.2)
    a = math.radians(angle)
    ux, uy = math.cos(a), -math.sin(a)
    c.draw(rotated_rect(cx - ux * 6.5, cy - uy * 6.5, 7, 10, angle), SKY, INK, 1.2)


def chip(c, x0, y0, x1, y1, pins=4):
    step = (y1 - y0 - 6) / (pins - 1)
    for i in range(pins):
        y = y0 + 3 + step * i
        c.draw(rect(x0 - 3.5, y - 1.4, x1 + 3.5, y + 1.4, 0.5), SILVER, DARK, 0.9)
    c.draw(rect(x0, y0, x1, y1, 1.5), CHIP, INK, 1.2)
    c.fill(arc((x0 + x1) / 2, y0, 2.6, 1.3, 180, 360), MID)
    c.fill(circle(x0 + 3.2, y1 - 3.2, 1.2), MID)


def monitor(c, x0, y0, x1, y1):
    cx = (x0 + x1) / 2
    c.draw(polygon([(cx - 3, y1), (cx + 3, y1), (cx + 4, y1 + 4), (cx - 4, y1 + 4)]), MID)
    c.draw(rect(cx - 9, y1 + 3.5, cx + 9, y1 + 6.5, 1.2), LIGHT)
    c.draw(rect(x0, y0, x1, y1, 2.0), DARK)
    c.draw(rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, 0.8), SKY, INK, 1.0)
    for i, w in enumerate((0.8, 0.55, 0.7)):
        y = y0 + 7 + i * 4
        c.fill(line([(x0 + 6, y), (x0 + 6 + (x1 - x0 - 12) * w, y)], 1.6), DARKBLUE)


def flowmeter(c, cx=20.0, cy=21.0):
    c.draw(rect(1.5, cy - 4.5, 38.5, cy + 4.5, 1.0), SILVER, INK, 1.2)
    c.draw(rect(3.0, cy - 6.5, 6.5, cy + 6.5, 0.8), MID, INK, 1.1)
    c.draw(rect(33.5, cy - 6.5, 37.0, cy + 6.5, 0.8), MID, INK, 1.1)
    c.draw(circle(cx, cy, 13.5), BLUE, DARKBLUE, 1.4)
    c.draw(circle(cx, cy, 10.0), WHITE, INK, 1.0)
    c.draw(rect(cx - 6.5, cy + 2.5, cx + 6.5, cy + 7.0, 0.6), LCD, INK, 0.8)
    for t in range(7):
        a = math.radians(200 - t * 36.7)
        c.fill(line([(cx + 8.6 * math.cos(a), cy - 8.6 * math.sin(a)),
                     (cx + 7.0 * math.cos(a), cy - 7.0 * math.sin(a))], 1.0), INK)
    c.fill(line([(cx, cy), (cx + 5.8, cy - 5.0)], 1.6), RED)
    c.fill(circle(cx, cy, 1.5), INK)


def antenna_box(c, x0, y0, x1, y1, body=LIGHT):
    """A radio device: a box with a small display, keys and an antenna."""
    ax = x1 - 5
    c.fill(line([(ax, y0 + 1), (ax, y0 - 9)], 2.2), DARK)
    c.fill(circle(ax, y0 - 9.5, 1.8), RED)
    c.draw(rect(x0, y0, x1, y1, 2.5), body, INK, 1.3)
    c.draw(rect(x0 + 3.5, y0 + 3.5, x1 - 3.5, y0 + 10.5, 0.8), LCD, INK, 1.0)
    c.fill(line([(x0 + 6, y0 + 7), (x0 + 14, y0 + 7)], 1.4), DARKGREEN)
    kx = x0 + 5
    while kx + 4 <= x1 - 3:
        c.draw(rect(kx, y1 - 7.5, kx + 4, y1 - 4, 0.8), DARK, INK, 0.8)
        kx += 6


def module_box(c, x0, y0, x1, y1, colour=BLUE, dark=DARKBLUE):
    """An end module: a sealed housing with a status light and a short aerial."""
    c.fill(line([(x0 + 5, y0 + 1), (x0 + 5, y0 - 6)], 2.4), DARK)
    c.draw(rect(x0, y0, x1, y1, 3.0), colour, dark, 1.4)
    c.draw(rect(x0 + 3, y0 + 3, x1 - 3, y0 + (y1 - y0) * 0.45, 1.2), SKY, dark, 1.0)
    c.draw(circle(x1 - 5, y1 - 5, 2.0), GREEN, INK, 0.9)
    c.fill(line([(x0 + 4, y1 - 5), (x0 + (x1 - x0) * 0.55, y1 - 5)], 1.4), dark)


def phone(c, x0, y0, x1, y1):
    c.fill(line([(x1 - 4.5, y0 + 1), (x1 - 4.5, y0 - 6)], 2.6), DARK)
    c.draw(rect(x0, y0, x1, y1, 3.5), CHIP, INK, 1.3)
    c.draw(rect(x0 + 3, y0 + 4, x1 - 3, y0 + (y1 - y0) * 0.45, 1.0), LCD, INK, 0.9)
    for i in range(3):
        c.fill(rect(x0 + 5, y0 + 7 + i * 3.2, x0 + 5 + (x1 - x0 - 10) * (0.8 - i * 0.2),
                    y0 + 8.2 + i * 3.2), DARKGREEN)
    top = y0 + (y1 - y0) * 0.52
    dx = (x1 - x0 - 8) / 2
    dy = (y1 - 4 - top) / 4
    for r in range(4):
        for k in range(3):
            c.fill(rect(x0 + 4 + k * dx - 1.4, top + r * dy + 0.4,
                        x0 + 4 + k * dx + 1.4, top + r * dy + 2.4, 0.5), SILVER)


def serial_port(c, cx, cy, w):
    """Front of a 9-pin serial connector."""
    s = w / 30.0
    c.draw(circle(cx - 17 * s, cy, 3.2 * s), SILVER, INK, 1.1)
    c.fill(circle(cx - 17 * s, cy, 1.2 * s), DARK)
    c.draw(circle(cx + 17 * s, cy, 3.2 * s), SILVER, INK, 1.1)
    c.fill(circle(cx + 17 * s, cy, 1.2 * s), DARK)
    c.draw(polygon([(cx - 13 * s, cy - 7 * s), (cx + 13 * s, cy - 7 * s),
                    (cx + 10.5 * s, cy + 7 * s), (cx - 10.5 * s, cy + 7 * s)]), SILVER, INK, 1.3)
    c.draw(polygon([(cx - 11 * s, cy - 5 * s), (cx + 11 * s, cy - 5 * s),
                    (cx + 9 * s, cy + 5 * s), (cx - 9 * s, cy + 5 * s)]), DARKBLUE, INK, 1.0)
    for i in range(5):
        c.draw(circle(cx + (i - 2) * 4.2 * s, cy - 2.2 * s, 1.25 * s), GOLD, INK, 0.6)
    for i in range(4):
        c.draw(circle(cx + (i - 1.5) * 4.2 * s, cy + 2.4 * s, 1.25 * s), GOLD, INK, 0.6)


def plug_pair(c, connected):
    """Side view of a cable plug and a wall socket, joined or pulled apart."""
    gap = 0.0 if connected else 7.0
    c.draw(rect(27, 8, 41, 32, 1.5), DARK, INK, 1.3)
    c.fill(rect(28.5, 13, 30, 27), CHIP)
    px = 27 - gap
    c.fill(line([(1.5, 25), (6, 20), (px - 17, 20)], 3.4), INK)
    c.draw(rect(px - 18, 13, px - 7, 27, 2.0), SILVER, INK, 1.3)
    c.draw(polygon([(px - 7, 14.5), (px - 3, 16), (px - 3, 24), (px - 7, 25.5)]), MID, INK, 1.1)
    for y in (17.5, 22.5):
        c.draw(rect(px - 3.5, y - 1.1, px + 2.5, y + 1.1, 0.5), GOLD, INK, 0.7)
    if not connected:
        for y, d in ((11.5, -1), (28.5, 1)):
            c.fill(line([(px + 3.5, y), (px + 5.5, y + d * 3)], 1.3), RED)


def floppy(c):
    c.draw(polygon([(5, 4), (39, 4), (44, 9), (44, 44), (5, 44)]), DARKBLUE, INK, 1.4)
    c.draw(rect(13, 4.6, 36, 17, 0.8), SILVER, INK, 1.1)
    c.fill(rect(29, 7, 33, 15, 0.5), DARKBLUE)
    c.draw(rect(10, 24, 39, 43.4, 1.2), PAPER, INK, 1.1)
    for y in (29, 33.5, 38):
        c.fill(line([(13.5, y), (35.5, y)], 1.3), MID)
    c.fill(rect(7, 40, 9, 42), SILVER)


def trash_can(c):
    c.draw(polygon([(10, 14), (38, 14), (35, 44), (13, 44)]), SILVER, INK, 1.4)
    for x0, x1 in ((17, 17.8), (24, 24), (31, 30.2)):
        c.fill(line([(x0, 18), (x1, 40)], 2.0), MID)
    c.draw(rect(7, 8.5, 41, 13.5, 1.5), LIGHT, INK, 1.4)
    c.draw(rect(19, 4, 29, 8.8, 1.5), LIGHT, INK, 1.3)


def star(c, cx, cy, r_out, r_in, points=8):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    c.draw(polygon(pts), YELLOW, DARKYELLOW, 1.2)


def signal_bars(c, x0, base, count=4, width=5.5, gap=2.5, step=7.0):
    for i in range(count):
        x = x0 + i * (width + gap)
        c.draw(rect(x, base - step * (i + 1), x + width, base, 0.8), GREEN, DARKGREEN, 1.2)


def concentrator(c, x0, y0, x1, y1):
    mx = (x0 + x1) / 2
    c.fill(line([(mx, y0 + 1), (mx, y0 - 11)], 2.4), DARK)
    for r in (4.5, 8.0):
        c.fill(arc(mx, y0 - 11, r, 1.6, 30, 150), ORANGE)
    c.fill(circle(mx, y0 - 11, 2.0), RED)
    c.draw(rect(x0, y0, x1, y1, 2.0), LIGHT, INK, 1.4)
    c.draw(rect(x0 + 3, y0 + 3, x1 - 3, y0 + 9, 0.8), LCD, INK, 1.0)
    for i in range(3):
        y = y0 + 13 + i * 4.5
        c.fill(line([(x0 + 4, y), (x1 - 4, y)], 1.6), MID)
    for i, col in enumerate((GREEN, GREEN, ORANGE)):
        c.draw(circle(x0 + 5 + i * 4.5, y1 - 4.5, 1.5), col, INK, 0.7)


# ---- the pictures -----------------------------------------------------------

def draw_ADDCON(c):
    concentrator(c, 8, 21, 30, 45)
    badge_plus(c, 36.5, 36.5, 9.5)


def draw_ADDCONFIGFLOWMETER(c):
    flowmeter(c)
    badge_plus(c)


def draw_DELCONFIGFLOWMETER(c):
    flowmeter(c)
    badge_minus(c)


def draw_ADDEQUIPEMENT(c):
    antenna_box(c, 4, 14, 30, 43)
    badge_plus(c)


def draw_ADDMODULE(c):
    module_box(c, 5, 12, 31, 40)
    badge_plus(c, 36.5, 36.5, 9.5)


def draw_DELMODULE(c):
    module_box(c, 5, 12, 31, 40)
    badge_minus(c, 36.5, 36.5, 9.5)


def draw_DELETEMODULES(c):
    module_box(c, 14, 8, 36, 24, SKY, DARKBLUE)
    module_box(c, 9, 15, 31, 31)
    module_box(c, 4, 23, 26, 39)
    badge_cross(c)


def draw_CANCEL(c):
    red_cross(c, 10, 10, 36, 37, 7.0)


def draw_CELL(c):
    phone(c, 14, 8, 34, 44)


def draw_DOWNCELL(c):
    phone(c, 6, 9, 26, 44)
    c.draw(arrow(37, 6, 37, 42, 6.5, 11, 9), GREEN, DARKGREEN, 1.3)


def draw_COMOPEN(c):
    plug_pair(c, True)
    badge_check(c, 36.5, 37.5)


def draw_COMCLOSE(c):
    plug_pair(c, False)
    badge_cross(c, 36.5, 37.5)


def draw_COMMENTAIRE(c):
    bubble = union(rect(4, 6, 42, 32, 5.0), polygon([(12, 30), (24, 30), (10, 42)]))
    c.draw(bubble, PALEYELLOW, DARKYELLOW, 1.4)
    for y, x1 in ((13, 36), (19, 36), (25, 26)):
        c.fill(line([(10, y), (x1, y)], 1.8), DARKYELLOW)


def draw_DELETE(c):
    trash_can(c)


def draw_ECRIREE2PROM(c):
    chip(c, 6, 9, 24, 39)
    c.draw(arrow(45, 24, 23, 24, 6.0, 9, 8), ORANGE, DARKRED, 1.2)


def draw_LIREE2PROM(c):
    chip(c, 6, 9, 24, 39)
    c.draw(arrow(21, 24, 45, 24, 6.0, 9, 8), GREEN, DARKGREEN, 1.2)


def draw_ECRIREPARAMETRES(c):
    parameter_sheet(c, 3, 4, 31, 41)
    pencil(c, 25, 42, 26, 7, 45)


def draw_LIREPARAMETRES(c):
    parameter_sheet(c, 3, 4, 31, 41)
    magnifier(c, 29, 29, 8.0)


def draw_EFFACERECRAN(c):
    monitor(c, 2, 5, 40, 33)
    eraser(c, 32, 34, 35)


def draw_EFFACERTABLE(c):
    table(c, 3, 5, 39, 37, 4, 3)
    eraser(c, 32, 36, 35)


def draw_LIRETABLEERREUR(c):
    head, step = table(c, 3, 5, 37, 37, 4, 3, RED)
    for r, k in ((0, 1), (2, 0), (3, 2)):
        x0 = 3 + 34 * k / 3
        y = head + step * (r + 0.5)
        c.fill(line([(x0 + 3, y), (x0 + 34 / 3 - 3, y)], 1.8), RED)
    magnifier(c, 30, 30, 8.0, "!")


def draw_EXECUTERSTAT(c):
    c.fill(rect(4, 4, 44, 44, 2.0), WHITE)
    c.stroke(rect(4, 4, 44, 44, 2.0), MID, 1.0)
    c.fill(line([(8, 8), (8, 40), (42, 40)], 1.6), INK)
    for x, h, col, dk in ((11, 14, BLUE, DARKBLUE), (18, 24, GREEN, DARKGREEN),
                          (25, 18, ORANGE, DARKYELLOW), (32, 28, BLUE, DARKBLUE)):
        c.draw(rect(x, 39 - h, x + 5, 39), col, dk, 1.0)
    c.draw(circle(34.5, 32.5, 9.5), GREEN, DARKGREEN, 1.4)
    c.fill(polygon([(31.5, 27.0), (40.5, 32.5), (31.5, 38.0)]), WHITE)


def draw_IMPORTEXPORT(c):
    document(c, 12, 3, 36, 45, lines=True)
    c.draw(arrow(3, 16, 45, 16, 6.5, 10, 8.5), GREEN, DARKGREEN, 1.3)
    c.draw(arrow(45, 32, 3, 32, 6.5, 10, 8.5), BLUE, DARKBLUE, 1.3)


def draw_NOUVEAU(c):
    document(c, 6, 6, 33, 43, lines=False)
    star(c, 34, 12, 10.5, 4.2)


def draw_PORT(c):
    c.draw(rect(2, 11, 46, 37, 2.5), LIGHT, MID, 1.2)
    serial_port(c, 24, 24, 34)


def draw_RSSI(c):
    c.fill(line([(9, 22), (9, 43)], 2.6), DARK)
    c.draw(polygon([(3, 8), (15, 8), (9, 22)]), SILVER, INK, 1.2)
    for r in (5.0, 9.0):
        c.fill(arc(9, 10, r, 1.6, -40, 40), ORANGE)
        c.fill(arc(9, 10, r, 1.6, 140, 220), ORANGE)
    signal_bars(c, 16, 43, 4, 5.5, 2.3, 8.0)


def draw_SAVE(c):
    floppy(c)


# ---- file formats -----------------------------------------------------------

def _palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def _info_header(width, height, image_size, dpi_fields):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, image_size,
                       dpi_fields, dpi_fields, 256, 0)


def _index_rows(indices):
    stride = (len(indices[0]) + 3) & ~3
    return b"".join(bytes(row) + bytes(stride - len(row)) for row in reversed(indices))


def _mask_rows(transparent):
    width = len(transparent[0])
    stride = (width + 31) // 32 * 4
    out = bytearray()
    for row in reversed(transparent):
        bits = bytearray(stride)
        for x, clear in enumerate(row):
            if clear:
                bits[x >> 3] |= 0x80 >> (x & 7)
        out += bits
    return bytes(out)


def ico_bytes(indices, transparent):
    height, width = len(indices), len(indices[0])
    xor = _index_rows(indices)
    mask = _mask_rows(transparent)
    # An icon image's header counts both the colour rows and the mask rows.
    image = _info_header(width, height * 2, len(xor) + len(mask), 0) + _palette_bytes() + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def bmp_bytes(indices):
    height, width = len(indices), len(indices[0])
    rows = _index_rows(indices)
    offset = 14 + 40 + 256 * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    return header + _info_header(width, height, len(rows), 2835) + _palette_bytes() + rows


def render(name, kind, width, height):
    canvas = Canvas(width, height)
    globals()["draw_" + name](canvas)
    if kind == "ico":
        indices, transparent = canvas.pixels()
        return ico_bytes(indices, transparent)
    indices, _ = canvas.pixels(BITMAP_BACKGROUND)
    return bmp_bytes(indices)


def main(argv):
    out_dir = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    listing = []
    for name, kind, width, height, english, french in PICTURES:
        file_name = "%s.%s" % (name, kind)
        with open(os.path.join(out_dir, file_name), "wb") as f:
            f.write(render(name, kind, width, height))
        listing.append("\t".join((name, file_name, "yes" if english else "no", "yes" if french else "no")))
    with open(os.path.join(out_dir, "modules.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(listing) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
