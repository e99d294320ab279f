#!/usr/bin/env python3
"""Writes the pieces of the three goblin boss hulls (plane, ship, tank) at their three levels.

Every piece is drawn on its own, so a part's normal and damaged looks can be swapped: the
damaged twin has the same outline, darker paint, broken plates, holes and soot. A level's
armour gets darker and its trim harsher; level 3 adds spikes and glowing cores. The pieces are
drawn nose down the screen at 60 pixels a world unit, outlined in the goblins' dark brown.

    python3 tools/art/boss_hulls.py        (from the repository root)
"""

import math
import os
import random

U = 60  # pixels a world unit
INK = "#2b1d12"
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "art", "bosses")

PALETTES = {
    1: dict(armour="#7a8a3e", shade="#4f5c25", light="#b7c46a", trim="#c0782e",
            trim_dark="#8a5428", metal="#a3abb3", dark="#4a423c", glass="#9fd4e8", core=None),
    2: dict(armour="#b0562c", shade="#74341a", light="#e39358", trim="#6c7a3a",
            trim_dark="#4f5c25", metal="#8d959c", dark="#3b3430", glass="#a8c8d8", core="#ffb23a"),
    3: dict(armour="#464b54", shade="#2a2d33", light="#7d8590", trim="#a3241e",
            trim_dark="#6a1512", metal="#6b737b", dark="#221e1c", glass="#ff8a5a", core="#ff5a24"),
}

# Wizmaz's own bomber, the tutorial's boss: the level-3 build in deep purple, its trim and glass
# lit by the green of his runes. Only the plane's pieces are drawn in it.
ULTIMATE = 4
ARCANE = dict(armour="#4b2a78", shade="#2a1548", light="#8a5ec4", trim="#6a2a9a", trim_dark="#3a1460",
              metal="#7a6a94", dark="#1a0f2a", glass="#c8a8ff", core="#5aff6a", rune="#7dff6a",
              heart="#e2ffd0", eye="#7dff6a", lens="#3aff5a")


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def damaged_palette(p):
    d = {k: (mix(v, "#241a14", 0.42) if isinstance(v, str) else v) for k, v in p.items()}
    d["glass"] = "#3a3430"
    d["core"] = None
    d.pop("rune", None)
    return d


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h  # world units
        self.parts = []
        self.defs = []

    def add(self, s):
        self.parts.append(s)

    def write(self, path, comment):
        W, H = round(self.w * U), round(self.h * U)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
               "  <!-- %s -->" % comment]
        if self.defs:
            out.append("  <defs>" + "".join(self.defs) + "</defs>")
        out += ["  " + p for p in self.parts]
        out.append("</svg>\n")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("\n".join(out))


def pts(points):
    return " ".join("%.1f,%.1f" % (x, y) for x, y in points)


def poly(points, fill, stroke=INK, sw=6, extra=""):
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round"%s/>' % (
        pts(points), fill, stroke, sw, extra)


def path(d, fill, stroke=INK, sw=6, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"%s/>' % (
        d, fill, stroke, sw, extra)


def circle(x, y, r, fill, stroke=INK, sw=5, extra=""):
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="%g"%s/>' % (
        x, y, r, fill, stroke, sw, extra)


def rivets(svg, points, color):
    svg.add("".join('<circle cx="%.1f" cy="%.1f" r="4" fill="%s"/>' % (x, y, color) for x, y in points))


def glow(svg, x, y, r, color, name, p=None):
    """A glowing lens or core; a palette with a heart colour (the arcane one) lights it in that."""
    heart = p.get("heart") if p else None
    svg.defs.append(
        '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s"/>'
        '<stop offset="0.35" stop-color="%s"/><stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
        % (name, heart or "#fff6c8", color, color))
    svg.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#%s)"/>' % (x, y, r * 1.9, name))
    svg.add(circle(x, y, r, heart or "#ffe38a", INK, 4))
    svg.add(circle(x, y, r * 0.55, "#ffffff", "none", 0))


RUNES = ["M -1 1 L 0 -1 L 1 1 M -0.6 0.2 H 0.6", "M -1 -1 L 1 1 M 1 -1 L -1 1 M 0 -1 V 1",
         "M -1 -1 H 1 L -1 1 H 1", "M 0 -1 V 1 M -1 -0.3 L 0 -1 L 1 -0.3", "M -1 1 V -1 L 1 0 L -1 0.4",
         "M -1 0 A 1 1 0 1 1 0 1 M 0 -1 V 0.4"]


def runes(svg, p, spots, size=12):
    """Glowing glyphs over the armour, where the palette has runes: (x, y) each, in pixels."""
    if not p.get("rune"):
        return
    for k, (x, y) in enumerate(spots):
        d = RUNES[k % len(RUNES)]
        t = 'transform="translate(%.1f %.1f) scale(%g)"' % (x, y, size)
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-opacity="0.35" stroke-linecap="round" %s/>'
                % (d, p["rune"], 9.0 / size, t))
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.2f" stroke-linecap="round" stroke-linejoin="round" %s/>'
                % (d, p["rune"], 3.5 / size, t))


def spikes(svg, base_points, length, color="#d6d9dc"):
    """Little horns along an edge: (x, y, angle in degrees) each."""
    for x, y, a in base_points:
        r = math.radians(a)
        dx, dy = math.cos(r), math.sin(r)
        nx, ny = -dy, dx
        w = length * 0.45
        svg.add(poly([(x + nx * w, y + ny * w), (x + dx * length, y + dy * length), (x - nx * w, y - ny * w)],
                     color, INK, 4))


def damage(svg, rng, box, amount):
    """Soot, holes, cracks and a bent plate over a piece: box = (x0, y0, x1, y1) in pixels."""
    x0, y0, x1, y1 = box
    for _ in range(amount):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(0.12, 0.3) * U
        svg.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#1a120c" opacity="0.45"/>' % (x, y, r * 1.6, r))
    for _ in range(max(1, amount // 2)):
        x, y = rng.uniform(x0 + 10, x1 - 10), rng.uniform(y0 + 10, y1 - 10)
        r = rng.uniform(0.08, 0.16) * U
        jag = [(x + math.cos(a) * r * rng.uniform(0.6, 1.3), y + math.sin(a) * r * rng.uniform(0.6, 1.3))
               for a in [i * math.pi / 4 for i in range(8)]]
        svg.add(poly(jag, "#120c08", INK, 3))
    for _ in range(amount):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        d = "M %.1f %.1f" % (x, y)
        for _ in range(3):
            x += rng.uniform(-0.3, 0.3) * U
            y += rng.uniform(-0.3, 0.3) * U
            d += " L %.1f %.1f" % (x, y)
        svg.add(path(d, "none", "#120c08", 3.5))
    # one plate torn loose: a lighter bent square with its rivets
    x, y = rng.uniform(x0 + 20, x1 - 40), rng.uniform(y0 + 20, y1 - 40)
    s = min(x1 - x0, y1 - y0) * 0.22
    svg.add(poly([(x, y), (x + s, y + s * 0.2), (x + s * 0.8, y + s * 1.1), (x - s * 0.1, y + s * 0.9)], "#8c8a80", INK, 3.5))
    for _ in range(3):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        svg.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#6d6d6d" opacity="0.5"/>' % (x, y, rng.uniform(6, 14)))


# ---------------------------------------------------------------- shared weapon pieces

def turret_base(p, level, damaged):
    s = Svg(1.6, 1.6)
    c = 0.8 * U
    if damaged:
        d = damaged_palette(p)
        s.add(circle(c, c, 0.62 * U, d["dark"], INK, 6))
        jag = [(c + math.cos(a) * 0.42 * U * (1 if i % 2 else 0.7), c + math.sin(a) * 0.42 * U * (1 if i % 2 else 0.7))
               for i, a in enumerate([k * math.pi / 6 for k in range(12)])]
        s.add(poly(jag, d["armour"], INK, 4))
        s.add(path("M %.1f %.1f l 22 30 l -4 24" % (c - 6, c - 8), d["metal"], INK, 5))
        damage(s, random.Random(level * 7 + 1), (10, 10, 86, 86), 3)
        return s
    s.add(circle(c, c, 0.7 * U, p["dark"], INK, 6))
    s.add(circle(c, c, 0.56 * U, p["armour"], INK, 5))
    s.add('<path d="M %.1f %.1f a 30 30 0 0 1 54 -10" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
          % (c - 28, c - 6, p["light"]))
    rivets(s, [(c + math.cos(a) * 0.63 * U, c + math.sin(a) * 0.63 * U) for a in [k * math.pi / 4 for k in range(8)]], p["metal"])
    if level >= 3:
        spikes(s, [(c + math.cos(a) * 0.68 * U, c + math.sin(a) * 0.68 * U, math.degrees(a))
                   for a in [k * math.pi / 3 + 0.5 for k in range(6)]], 14)
    return s


def turret_barrel(p, level):
    """The rotating gun: a dome with one or two barrels along -y of the piece (down the image)."""
    s = Svg(1.2, 2.0)
    cx, cy = 0.6 * U, 0.6 * U
    n = 2 if level >= 2 else 1
    for k in range(n):
        x = cx + (k - (n - 1) / 2) * 18
        s.add('<rect x="%.1f" y="%.1f" width="14" height="%.1f" rx="4" fill="%s" stroke="%s" stroke-width="4"/>'
              % (x - 7, cy, 1.25 * U, p["metal"], INK))
        s.add('<rect x="%.1f" y="%.1f" width="20" height="12" rx="3" fill="%s" stroke="%s" stroke-width="4"/>'
              % (x - 10, cy + 1.25 * U - 6, p["dark"], INK))
    s.add(circle(cx, cy, 0.36 * U, p["trim"], INK, 5))
    s.add(circle(cx - 6, cy - 6, 0.12 * U, p["light"] if level < 3 else p["core"], "none", 0))
    return s


def laser_gun(p, level):
    """A crystal emitter on its mount: the barrel ends in a glowing lens, down the image."""
    s = Svg(1.1, 2.0)
    cx = 0.55 * U
    s.add('<rect x="%.1f" y="8" width="%.1f" height="%.1f" rx="10" fill="%s" stroke="%s" stroke-width="5"/>'
          % (cx - 0.36 * U, 0.72 * U, 1.2 * U, p["dark"], INK))
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="5"/>'
          % (cx - 0.22 * U, 1.0 * U, 0.44 * U, 0.6 * U, p["metal"], INK))
    for k in range(3):
        s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="7" rx="3" fill="%s"/>' % (cx - 0.3 * U, 22 + k * 14, 0.6 * U, p["trim"]))
    glow(s, cx, 1.68 * U, 0.2 * U, p.get("lens") or ("#ff3b2a" if level == 3 else "#ff6a3a"), "lens", p)
    return s


def beam():
    s = Svg(1.0, 4.0)
    s.defs.append('<linearGradient id="b" x1="0" x2="1"><stop offset="0" stop-color="#ff2a1a" stop-opacity="0"/>'
                  '<stop offset="0.3" stop-color="#ff4a2a"/><stop offset="0.5" stop-color="#fff3c4"/>'
                  '<stop offset="0.7" stop-color="#ff4a2a"/><stop offset="1" stop-color="#ff2a1a" stop-opacity="0"/></linearGradient>')
    s.add('<rect x="0" y="0" width="%d" height="%d" fill="url(#b)"/>' % (U, 4 * U))
    return s


def core_glow():
    s = Svg(2.0, 2.0)
    s.defs.append('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff2b0"/>'
                  '<stop offset="0.3" stop-color="#ff8a2a" stop-opacity="0.85"/><stop offset="1" stop-color="#ff3a10" stop-opacity="0"/></radialGradient>')
    s.add('<circle cx="%d" cy="%d" r="%d" fill="url(#g)"/>' % (U, U, U))
    return s


def main_gun(p, level, damaged):
    """The boss's great gun: a round armoured housing and a long barrel down the image."""
    s = Svg(2.6, 3.6)
    q = damaged_palette(p) if damaged else p
    cx, cy = 1.3 * U, 1.2 * U
    blen = 2.2 * U
    if damaged:
        s.add('<rect x="%.1f" y="%.1f" width="30" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="5" transform="rotate(18 %.1f %.1f)"/>'
              % (cx - 15, cy, blen * 0.55, q["metal"], INK, cx, cy))
    else:
        s.add('<rect x="%.1f" y="%.1f" width="34" height="%.1f" rx="8" fill="%s" stroke="%s" stroke-width="6"/>'
              % (cx - 17, cy, blen, q["metal"], INK))
        s.add('<rect x="%.1f" y="%.1f" width="48" height="22" rx="6" fill="%s" stroke="%s" stroke-width="5"/>'
              % (cx - 24, cy + blen - 16, q["dark"], INK))
        s.add('<rect x="%.1f" y="%.1f" width="44" height="14" rx="4" fill="%s" stroke="%s" stroke-width="4"/>'
              % (cx - 22, cy + blen * 0.55, q["trim"], INK))
    s.add(circle(cx, cy, 1.0 * U, q["dark"], INK, 7))
    s.add(circle(cx, cy, 0.78 * U, q["armour"], INK, 6))
    s.add('<path d="M %.1f %.1f a 44 44 0 0 1 70 -20" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
          % (cx - 40, cy - 12, q["light"]))
    rivets(s, [(cx + math.cos(a) * 0.9 * U, cy + math.sin(a) * 0.9 * U) for a in [k * math.pi / 5 for k in range(10)]], q["metal"])
    if damaged:
        damage(s, random.Random(level * 11 + 3), (20, 20, 2.4 * U, 2.2 * U), 5)
    elif q["core"]:
        glow(s, cx, cy, 0.26 * U if level >= 3 else 0.18 * U, q["core"], "mg", q)
        runes(s, q, [(cx + math.cos(a) * 0.56 * U, cy + math.sin(a) * 0.56 * U) for a in [k * math.pi / 3 + 0.5 for k in range(6)]], 7)
    else:
        s.add(circle(cx, cy, 0.24 * U, q["trim"], INK, 5))
    if level >= 3 and not damaged:
        spikes(s, [(cx + math.cos(a) * 0.98 * U, cy + math.sin(a) * 0.98 * U, math.degrees(a))
                   for a in [-math.pi / 2 + k * math.pi / 4 for k in range(-2, 3)]], 20)
    return s


def petal(p, level):
    """One of the eight leaves of a turret hatch (an iris), its tip up the image: the tips meet at
    the middle when the hatch is closed."""
    s = Svg(0.8, 0.9)
    W = 0.8 * U
    s.add(path("M %.1f 4 L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (W / 2, W - 6, 0.8 * U, W / 2, 0.98 * U, 6, 0.8 * U),
               p["trim"], INK, 3))
    s.add(path("M %.1f 16 L %.1f %.1f" % (W / 2 + 3, W - 12, 0.78 * U), "none", p["trim_dark"], 5))
    s.add(circle(W / 2, 0.74 * U, 3.5, p["metal"], "none", 0))
    return s


def door(p, level):
    """One half of the armoured doors over a hidden gun: they slide apart when it opens."""
    s = Svg(1.0, 1.6)
    s.add('<rect x="5" y="5" width="%.1f" height="%.1f" rx="8" fill="%s" stroke="%s" stroke-width="5"/>'
          % (U - 10, 1.6 * U - 10, p["metal"], INK))
    for k in range(3):
        s.add(path("M 14 %.1f L %.1f %.1f" % (22 + k * 26, U - 14, 34 + k * 26), "none", p["trim"], 7))
    rivets(s, [(14, 14), (U - 14, 14), (14, 1.6 * U - 14), (U - 14, 1.6 * U - 14)], p["dark"])
    return s


def hatch_rim(p, level):
    """The armoured collar round a hatch: the well the turret comes up from."""
    s = Svg(1.8, 1.8)
    c = 0.9 * U
    s.add(circle(c, c, 0.82 * U, p["dark"], INK, 6))
    s.add(circle(c, c, 0.6 * U, "#17110d", INK, 3))
    rivets(s, [(c + math.cos(a) * 0.71 * U, c + math.sin(a) * 0.71 * U) for a in [k * math.pi / 5 for k in range(10)]], p["metal"])
    if level == 3:
        spikes(s, [(c + math.cos(a) * 0.8 * U, c + math.sin(a) * 0.8 * U, math.degrees(a))
                   for a in [k * math.pi / 2 + math.pi / 4 for k in range(4)]], 14)
    return s


def engine(p, level, damaged, width=1.3, height=2.8, prop=True):
    """An engine nacelle (its propeller at the front, down the image); the mount of a laser gun."""
    s = Svg(width + 0.6, height + 0.4)
    q = damaged_palette(p) if damaged else p
    x0, x1 = 0.3 * U, (0.3 + width) * U
    h = height * U
    s.add(path("M %.1f 12 L %.1f 12 L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (x0, x1, x1, h - 30, (x0 + x1) / 2, h + 6, x0, h - 30),
               q["dark"], INK, 6))
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="16" rx="5" fill="%s" stroke="%s" stroke-width="4"/>'
          % (x0 + 8, h * 0.55, x1 - x0 - 16, q["trim"], INK))
    s.add(path("M %.1f 22 L %.1f %.1f" % (x0 + 12, x0 + 12, h * 0.45), "none", q["metal"], 5))
    if prop and not damaged:
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="12" fill="#efe9dc" fill-opacity="0.55" stroke="%s" stroke-width="3"/>'
              % ((x0 + x1) / 2, h - 4, (x1 - x0) * 0.85, INK))
        s.add(circle((x0 + x1) / 2, h - 4, 7, INK, "none", 0))
    if damaged:
        s.add(path("M %.1f %.1f l 20 14 M %.1f %.1f l -16 18" % ((x0 + x1) / 2, h - 8, (x0 + x1) / 2, h - 8), "none", q["metal"], 6))
        damage(s, random.Random(int(width * 100) + level), (x0, 12, x1, h - 20), 3)
    elif level >= 3:
        glow(s, (x0 + x1) / 2, h * 0.3, 9, q["core"], "eg", q)
    return s


# ---------------------------------------------------------------- the plane

def plane_body(p, level, damaged):
    s = Svg(3.4, 11.4)
    q = damaged_palette(p) if damaged else p
    cx = 1.7 * U
    top, bot = 0.3 * U, 11.1 * U
    hw = 1.45 * U
    outline = ("M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z"
               % (cx, top, cx + hw * 0.8, top, cx + hw * 0.7, top + 1.5 * U, cx + hw, bot - 2.6 * U,
                  cx + hw, bot - 0.6 * U, cx, bot, cx - hw, bot - 0.6 * U, cx - hw, bot - 2.6 * U,
                  cx - hw * 0.7, top + 1.5 * U, cx - hw * 0.8, top, cx, top))
    s.add(path(outline, q["armour"], INK, 7))
    s.add(path("M %.1f %.1f L %.1f %.1f" % (cx + hw * 0.55, top + 1.8 * U, cx + hw * 0.8, bot - 1.4 * U), "none", q["shade"], 14))
    s.add(path("M %.1f %.1f L %.1f %.1f" % (cx - hw * 0.5, top + 1.8 * U, cx - hw * 0.7, bot - 1.6 * U), "none", q["light"], 7))
    # armour bands and rivets
    for k, y in enumerate([3.2, 6.2, 8.6]):
        s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="18" rx="5" fill="%s" stroke="%s" stroke-width="4"/>'
              % (cx - hw * 0.92, y * U, hw * 1.84, q["trim"], INK))
        rivets(s, [(cx - hw * 0.7 + j * hw * 0.35, y * U + 9) for j in range(5)], q["metal"])
    # a patch, the goblins' fix
    s.add('<rect x="%.1f" y="%.1f" width="44" height="34" rx="5" fill="%s" stroke="%s" stroke-width="4" transform="rotate(-8 %.1f %.1f)"/>'
          % (cx + 10, 4.4 * U, q["metal"], INK, cx, 4.4 * U))
    # cockpit at the nose with the goblin captain
    gy = bot - 1.5 * U
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="6"/>'
          % (cx, gy, 0.8 * U, 0.95 * U, q["glass"], INK))
    if not damaged:
        s.add(circle(cx, gy + 6, 0.42 * U, "#6cae3a", INK, 4))
        s.add(poly([(cx - 0.4 * U, gy), (cx - 0.95 * U, gy - 0.35 * U), (cx - 0.3 * U, gy - 0.2 * U)], "#6cae3a", INK, 3))
        s.add(poly([(cx + 0.4 * U, gy), (cx + 0.95 * U, gy - 0.35 * U), (cx + 0.3 * U, gy - 0.2 * U)], "#6cae3a", INK, 3))
        s.add(circle(cx - 9, gy + 2, 6, p.get("eye") or ("#fff6a0" if level < 3 else "#ff4a2a"), INK, 2))
        s.add(circle(cx + 9, gy + 2, 6, p.get("eye") or ("#fff6a0" if level < 3 else "#ff4a2a"), INK, 2))
        s.add(path("M %.1f %.1f q 10 7 20 0" % (cx - 10, gy + 14), "none", INK, 3))
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.35"/>' % (cx - 16, gy - 22, 12, 20))
    if level >= 3 and not damaged:
        spikes(s, [(cx + hw * 0.95, y * U, 0) for y in (3.6, 5.2, 6.8)] + [(cx - hw * 0.95, y * U, 180) for y in (3.6, 5.2, 6.8)], 22)
        for y in (5.0, 7.4):
            glow(s, cx, y * U, 0.16 * U, q["core"], "bc%d" % int(y), q)
        runes(s, q, [(cx - 0.75 * U, y * U) for y in (2.2, 4.2, 5.9, 7.8)] + [(cx + 0.75 * U, y * U) for y in (2.6, 4.6, 6.4, 8.1)], 13)
    if damaged:
        damage(s, random.Random(level * 3 + 17), (cx - hw, top + U, cx + hw, bot - 2 * U), 8)
    return s


def plane_wing(p, level, damaged, left, small=False):
    if small:
        w, h = 3.2, 1.8
    else:
        w, h = 6.6, 3.4
    s = Svg(w, h)
    q = damaged_palette(p) if damaged else p
    W, H = w * U, h * U
    # drawn as the left wing (root on the right); the right wing is its mirror
    if small:
        pts_ = [(W - 8, 0.25 * H), (W - 8, 0.85 * H), (0.35 * W, 0.92 * H), (0.08 * W, 0.75 * H), (0.06 * W, 0.35 * H), (0.3 * W, 0.12 * H)]
    else:
        pts_ = [(W - 8, 0.16 * H), (W - 8, 0.9 * H), (0.3 * W, 0.96 * H), (0.06 * W, 0.82 * H), (0.03 * W, 0.5 * H), (0.12 * W, 0.18 * H), (0.45 * W, 0.06 * H)]
    if not left:
        pts_ = [(W - x, y) for x, y in pts_]
    s.add(poly(pts_, q["armour"], INK, 7))
    sign = 1 if left else -1
    ox = 0 if left else W
    def X(x):
        return ox + sign * x
    s.add(path("M %.1f %.1f L %.1f %.1f" % (X(0.12 * W), 0.78 * H, X(W - 14), 0.84 * H), "none", q["shade"], 12))
    s.add(path("M %.1f %.1f L %.1f %.1f" % (X(0.18 * W), 0.24 * H, X(W - 20), 0.22 * H), "none", q["light"], 6))
    # the wingtip painted in the trim colour, a checker of goblin pride
    s.add(poly([(X(0.04 * W), 0.5 * H), (X(0.12 * W), 0.18 * H), (X(0.2 * W), 0.15 * H), (X(0.16 * W), 0.88 * H), (X(0.07 * W), 0.82 * H)], q["trim"], INK, 4))
    if not small:
        for k in range(4):
            x = 0.32 * W + k * 0.15 * W
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="none" stroke="%s" stroke-width="3" opacity="0.6"/>'
                  % (min(X(x), X(x + 0.12 * W)), 0.35 * H, 0.12 * W, 0.4 * H, INK))
        rivets(s, [(X(0.3 * W + k * 0.08 * W), 0.3 * H) for k in range(8)], q["metal"])
    if level >= 3 and not damaged:
        runes(s, q, [(X(0.38 * W + k * 0.15 * W), 0.55 * H) for k in range(4)] if not small else
              [(X(0.5 * W), 0.5 * H), (X(0.75 * W), 0.55 * H)], 13 if not small else 10)
        spikes(s, [(X(0.05 * W), 0.5 * H, 180 if left else 0), (X(0.1 * W), 0.25 * H, 210 if left else -30),
                   (X(0.1 * W), 0.75 * H, 150 if left else 30)], 20 if not small else 14)
    if damaged:
        damage(s, random.Random((7 if left else 9) + level * 5 + (3 if small else 0)), (X(0.1 * W) if left else X(0.9 * W), 0.2 * H,
                                                                                        X(0.9 * W) if left else X(0.1 * W), 0.8 * H), 6 if not small else 3)
    return s


def tail_gun(p, level, damaged):
    s = Svg(1.4, 2.0)
    q = damaged_palette(p) if damaged else p
    cx = 0.7 * U
    s.add('<rect x="%.1f" y="8" width="%.1f" height="%.1f" rx="14" fill="%s" stroke="%s" stroke-width="6"/>'
          % (cx - 0.5 * U, U, 1.1 * U, q["dark"], INK))
    if damaged:
        damage(s, random.Random(level + 40), (cx - 0.4 * U, 14, cx + 0.4 * U, 1.0 * U), 3)
        return s
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="5"/>'
          % (cx - 0.18 * U, 0.9 * U, 0.36 * U, 0.8 * U, q["metal"], INK))
    glow(s, cx, 1.72 * U, 0.16 * U, p.get("lens") or "#ff5a2a", "tg", p)
    return s


def shadow(w, h, shape):
    s = Svg(w, h)
    s.add(poly([(x * U, y * U) for x, y in shape], "#000000", "none", 0))
    return s


def rune_glow():
    """The green light of the arcane bomber's cores, for its additive glows."""
    s = Svg(2.0, 2.0)
    s.defs.append('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f0ffe0"/>'
                  '<stop offset="0.3" stop-color="#5aff6a" stop-opacity="0.85"/><stop offset="1" stop-color="#2a9a3a" stop-opacity="0"/></radialGradient>')
    s.add('<circle cx="%d" cy="%d" r="%d" fill="url(#g)"/>' % (U, U, U))
    return s


def rune_bomb(p):
    """Wizmaz's secret weapon: a huge bomb slung under the bomber, nose down the image, its shell
    carved with glowing runes and a green fire in the window at its heart."""
    s = Svg(3.0, 5.6)
    W, H = 3.0 * U, 5.6 * U
    cx = W / 2
    s.defs.append('<radialGradient id="aura" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="0.55"/>'
                  '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (p["rune"], p["rune"]))
    s.defs.append('<linearGradient id="shell" x1="0" x2="1"><stop offset="0" stop-color="%s"/><stop offset="0.35" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (p["light"], p["armour"], p["dark"]))
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#aura)"/>' % (cx, 0.56 * H, W / 2, 0.44 * H))
    # the tail fins at the top, then the shell down to its nose
    s.add(poly([(cx - 0.2 * U, 0.9 * U), (cx - 0.95 * U, 12), (cx - 0.8 * U, 1.3 * U)], p["trim"], INK, 5))
    s.add(poly([(cx + 0.2 * U, 0.9 * U), (cx + 0.95 * U, 12), (cx + 0.8 * U, 1.3 * U)], p["trim"], INK, 5))
    s.add('<rect x="%.1f" y="14" width="%.1f" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="5"/>' % (cx - 10, 20, 1.2 * U, p["trim"], INK))
    shell = ("M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z"
             % (cx - 0.5 * U, 1.2 * U, cx - 1.25 * U, 2.0 * U, cx - 1.2 * U, 3.4 * U, cx - 1.1 * U, 4.9 * U, cx, H - 10,
                cx + 1.1 * U, 4.9 * U, cx + 1.2 * U, 3.4 * U, cx + 1.25 * U, 2.0 * U, cx + 0.5 * U, 1.2 * U))
    s.add(path(shell, "url(#shell)", INK, 7))
    for y in (1.7, 4.3):
        s.add(path("M %.1f %.1f Q %.1f %.1f %.1f %.1f" % (cx - 1.08 * U, y * U, cx, y * U + 16, cx + 1.08 * U, y * U), "none", p["rune"], 7))
    # the window at its heart: green fire
    glow(s, cx, 3.0 * U, 0.42 * U, p["core"], "heart", p)
    runes(s, p, [(cx - 0.7 * U, 2.3 * U), (cx + 0.7 * U, 2.3 * U), (cx - 0.72 * U, 3.7 * U), (cx + 0.72 * U, 3.7 * U),
                 (cx, 4.75 * U)], 11)
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="9" ry="%.1f" fill="#ffffff" opacity="0.3"/>' % (cx - 0.7 * U, 3.0 * U, 0.7 * U))
    return s


def bomb_cloud(p):
    """The secret weapon's blast: a huge billowing cloud, green fire at its heart and purple smoke
    rolling out, meant to fill the view."""
    s = Svg(8.0, 8.0)
    c = 4.0 * U
    rng = random.Random(44)
    s.defs.append('<radialGradient id="fire" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff"/>'
                  '<stop offset="0.25" stop-color="#d8ff9a"/><stop offset="0.6" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (p["core"], p["core"]))
    # the outer ring of purple smoke puffs, then a brighter violet ring, then the green fire
    for ring, (reach, rmin, rmax, color, n) in enumerate([(2.9, 0.75, 1.0, p["shade"], 14), (2.2, 0.7, 0.95, p["trim"], 12),
                                                           (1.3, 0.6, 0.85, p["light"], 9)]):
        for k in range(n):
            a = k * 2 * math.pi / n + rng.uniform(-0.15, 0.15) + ring * 0.4
            d = reach * U * rng.uniform(0.9, 1.05)
            s.add(circle(c + math.cos(a) * d, c + math.sin(a) * d, rng.uniform(rmin, rmax) * U, color, INK, 6))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#fire)"/>' % (c, c, 2.4 * U))
    # sparks flung out past the smoke, and shards of runes in it
    for k in range(16):
        a = k * 2 * math.pi / 16 + rng.uniform(-0.1, 0.1)
        d = rng.uniform(3.3, 3.8) * U
        s.add(circle(c + math.cos(a) * d, c + math.sin(a) * d, rng.uniform(0.1, 0.2) * U, p["core"], INK, 3))
    spots = []
    for k in range(10):
        a = k * 2 * math.pi / 10 + 0.2
        d = rng.uniform(1.4, 2.6) * U
        spots.append((c + math.cos(a) * d, c + math.sin(a) * d))
    runes(s, p, spots, 14)
    return s


def plane_pieces(write, p, level):
    """Every piece of the bomber at one level, its guns' too."""
    L = "_%d" % level
    write(turret_base(p, level, False), "plane/turret_base" + L + ".svg", "a turret's armoured ring")
    write(turret_base(p, level, True), "plane/turret_damaged" + L + ".svg", "a turret shot off: its torn ring")
    write(turret_barrel(p, level), "plane/turret_barrel" + L + ".svg", "a turret's gun, turning to aim")
    write(laser_gun(p, level), "plane/laser_gun" + L + ".svg", "a laser gun's emitter")
    write(main_gun(p, level, False), "plane/main_gun" + L + ".svg", "the boss's main gun")
    write(main_gun(p, level, True), "plane/main_gun_damaged" + L + ".svg", "the main gun, wrecked")
    write(plane_body(p, level, False), "plane/body" + L + ".svg", "the goblin bomber's fuselage, nose down")
    write(plane_body(p, level, True), "plane/body_damaged" + L + ".svg", "the bomber's fuselage, shot up")
    for side in ("left", "right"):
        for small in (False, True):
            n = "wing_small_" if small else "wing_"
            write(plane_wing(p, level, False, side == "left", small), "plane/%s%s%s.svg" % (n, side, L), "a wing of the bomber")
            write(plane_wing(p, level, True, side == "left", small), "plane/%s%s_damaged%s.svg" % (n, side, L), "a wing, shot up")
    write(engine(p, level, False), "plane/engine" + L + ".svg", "an engine nacelle")
    write(engine(p, level, True), "plane/engine_damaged" + L + ".svg", "an engine, burnt out")
    write(tail_gun(p, level, False), "plane/tail_gun" + L + ".svg", "the tail's laser pod")
    write(tail_gun(p, level, True), "plane/tail_gun_damaged" + L + ".svg", "the tail's laser pod, shot off")


# ---------------------------------------------------------------- the ship

def ship_piece(p, level, name, damaged=False):
    q = damaged_palette(p) if damaged else p
    if name == "hull":  # ColorBossShipPart1: the long armoured hull, bow down the image
        s = Svg(5.6, 13.0)
        W, H = 5.6 * U, 13.0 * U
        hull = "M %.1f 20 L %.1f 20 Q %.1f 40 %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f 40 %.1f 20 Z" % (
            0.2 * W, 0.8 * W, 0.95 * W, 0.95 * W, 0.6 * H, 0.92 * W, 0.85 * H, 0.5 * W, H - 10, 0.08 * W, 0.85 * H, 0.05 * W, 0.6 * H,
            0.05 * W, 0.2 * W)
        s.add(path(hull, q["armour"], INK, 8))
        s.add(path("M %.1f 50 L %.1f %.1f" % (0.86 * W, 0.85 * W, 0.7 * H), "none", q["shade"], 16))
        s.add(path("M %.1f 50 L %.1f %.1f" % (0.14 * W, 0.15 * W, 0.7 * H), "none", q["light"], 8))
        # the deck: planks
        s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="20" fill="%s" stroke="%s" stroke-width="5"/>'
              % (0.22 * W, 0.06 * H, 0.56 * W, 0.72 * H, q["trim_dark"], INK))
        for k in range(1, 6):
            s.add(path("M %.1f %.1f L %.1f %.1f" % (0.22 * W + k * 0.093 * W, 0.07 * H, 0.22 * W + k * 0.093 * W, 0.77 * H), "none", q["trim"], 3))
        if damaged:
            damage(s, random.Random(level * 13 + 2), (0.15 * W, 0.1 * H, 0.85 * W, 0.85 * H), 12)
        return s
    if name == "bow":  # Part4: the ram plate at the bow
        s = Svg(3.2, 2.2)
        s.add(poly([(8, 8), (3.2 * U - 8, 8), (1.6 * U, 2.2 * U - 8)], q["metal"], INK, 6))
        s.add(poly([(40, 22), (3.2 * U - 40, 22), (1.6 * U, 1.6 * U)], q["trim"], INK, 4))
        if level == 3:
            spikes(s, [(1.6 * U, 2.0 * U, 90)], 24)
        return s
    if name == "stern":  # Part44: the stern plate with its exhausts
        s = Svg(4.2, 1.4)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="18" fill="%s" stroke="%s" stroke-width="6"/>' % (4.2 * U - 16, 1.4 * U - 16, q["metal"], INK))
        for k in range(3):
            s.add(circle(0.9 * U + k * 1.2 * U, 0.7 * U, 0.28 * U, q["dark"], INK, 4))
        return s
    if name == "bridge":  # Part5: the command bridge, windows down the image
        s = Svg(3.4, 2.6)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="22" fill="%s" stroke="%s" stroke-width="6"/>' % (3.4 * U - 16, 2.6 * U - 16, q["armour"], INK))
        s.add('<rect x="26" y="%.1f" width="%.1f" height="26" rx="10" fill="%s" stroke="%s" stroke-width="4"/>' % (1.8 * U, 3.4 * U - 52, q["glass"], INK))
        s.add(path("M 30 30 L %.1f 30" % (3.4 * U - 30), "none", q["light"], 7))
        return s
    if name == "funnel":  # Part6: a smoke stack
        s = Svg(1.6, 1.6)
        s.add(circle(0.8 * U, 0.8 * U, 0.66 * U, q["trim"], INK, 6))
        s.add(circle(0.8 * U, 0.8 * U, 0.4 * U, "#1d1410", INK, 4))
        return s
    if name == "deck":  # Part7: the fore deck hatch
        s = Svg(2.4, 1.6)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="10" fill="%s" stroke="%s" stroke-width="5"/>' % (2.4 * U - 16, 1.6 * U - 16, q["metal"], INK))
        for k in range(4):
            s.add(path("M 24 %.1f L %.1f %.1f" % (26 + k * 14, 2.4 * U - 24, 26 + k * 14), "none", q["dark"], 4))
        return s
    if name == "belt":  # Part8: the armour belt studs along both sides
        s = Svg(5.4, 7.0)
        for side in (0.3 * U, 5.1 * U):
            for k in range(6):
                s.add('<rect x="%.1f" y="%.1f" width="22" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="4"/>'
                      % (side - 11, 0.3 * U + k * 1.1 * U, 0.8 * U, q["trim"], INK))
        return s
    if name.startswith("sponson"):  # Part3 and its damaged twin: the outrigger hull on a wing
        left = name.endswith("left")
        s = Svg(2.6, 7.0)
        W, H = 2.6 * U, 7.0 * U
        pts_ = [(0.3 * W, 10), (0.75 * W, 10), (0.95 * W, 0.3 * H), (0.95 * W, 0.75 * H), (0.55 * W, H - 10), (0.15 * W, 0.8 * H), (0.08 * W, 0.3 * H)]
        if not left:
            pts_ = [(W - x, y) for x, y in pts_]
        s.add(poly(pts_, q["armour"], INK, 7))
        s.add(path("M %.1f %.1f L %.1f %.1f" % (W / 2, 0.12 * H, W / 2, 0.85 * H), "none", q["shade"], 10))
        if level == 3 and not damaged:
            spikes(s, [((0.06 if left else 0.94) * W, y * H, 180 if left else 0) for y in (0.35, 0.5, 0.65)], 20)
        if damaged:
            damage(s, random.Random(level + (5 if left else 8)), (0.15 * W, 0.1 * H, 0.85 * W, 0.85 * H), 6)
        return s
    if name.startswith("plate"):  # Part9: the armour plate on a sponson
        s = Svg(1.6, 3.0)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="12" fill="%s" stroke="%s" stroke-width="5"/>' % (1.6 * U - 16, 3.0 * U - 16, q["trim"], INK))
        rivets(s, [(0.4 * U, 0.5 * U + k * 0.65 * U) for k in range(4)] + [(1.2 * U, 0.5 * U + k * 0.65 * U) for k in range(4)], q["metal"])
        return s
    raise KeyError(name)


# ---------------------------------------------------------------- the tank

def tank_piece(p, level, name, damaged=False):
    q = damaged_palette(p) if damaged else p
    if name == "body":  # ColorBossTankBody: the armoured hull, front down the image
        s = Svg(6.4, 9.0)
        W, H = 6.4 * U, 9.0 * U
        s.add(poly([(0.15 * W, 10), (0.85 * W, 10), (0.97 * W, 0.15 * H), (0.97 * W, 0.82 * H), (0.78 * W, H - 10), (0.22 * W, H - 10), (0.03 * W, 0.82 * H), (0.03 * W, 0.15 * H)],
                   q["armour"], INK, 8))
        s.add(path("M %.1f %.1f L %.1f %.1f" % (0.9 * W, 0.15 * H, 0.9 * W, 0.8 * H), "none", q["shade"], 18))
        s.add(path("M %.1f %.1f L %.1f %.1f" % (0.1 * W, 0.15 * H, 0.1 * W, 0.8 * H), "none", q["light"], 8))
        for y in (0.22, 0.5, 0.78):
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="16" rx="5" fill="%s" stroke="%s" stroke-width="4"/>' % (0.18 * W, y * H, 0.64 * W, q["trim_dark"], INK))
            rivets(s, [(0.22 * W + k * 0.08 * W, y * H + 8) for k in range(8)], q["metal"])
        if damaged:
            damage(s, random.Random(level * 17 + 5), (0.1 * W, 0.1 * H, 0.9 * W, 0.9 * H), 10)
        return s
    if name == "body_scrap":  # Tank_63: the torn-off engine deck of the wreck
        s = Svg(3.6, 2.2)
        s.add(poly([(10, 20), (3.4 * U, 8), (3.5 * U, 1.8 * U), (20, 2.1 * U)], q["metal"], INK, 6))
        damage(s, random.Random(level + 60), (20, 20, 3.3 * U, 1.9 * U), 4)
        return s
    if name == "cockpit":  # ColorBossTankCockpit: the commander's cupola with its goblin
        s = Svg(2.2, 1.8)
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="6"/>' % (1.1 * U, 0.9 * U, 1.0 * U, 0.8 * U, q["trim"], INK))
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="5"/>' % (1.1 * U, 1.0 * U, 0.6 * U, 0.5 * U, q["glass"], INK))
        s.add(circle(1.1 * U, 1.05 * U, 0.28 * U, "#6cae3a", INK, 3))
        s.add(circle(1.0 * U, 1.02 * U, 4, "#fff6a0" if level < 3 else "#ff4a2a", INK, 2))
        s.add(circle(1.2 * U, 1.02 * U, 4, "#fff6a0" if level < 3 else "#ff4a2a", INK, 2))
        return s
    if name == "gun_plate":  # ColorMainGun: the main gun's ring on the hull
        s = Svg(3.0, 3.0)
        s.add(circle(1.5 * U, 1.5 * U, 1.38 * U, q["trim_dark"], INK, 6))
        rivets(s, [(1.5 * U + math.cos(a) * 1.2 * U, 1.5 * U + math.sin(a) * 1.2 * U) for a in [k * math.pi / 6 for k in range(12)]], q["metal"])
        return s
    if name.startswith("wing"):  # the side armour skirts that carry the middle turrets
        left = name.endswith("left")
        s = Svg(2.4, 6.4)
        W, H = 2.4 * U, 6.4 * U
        pts_ = [(W - 8, 0.05 * H), (0.35 * W, 0.1 * H), (0.08 * W, 0.3 * H), (0.08 * W, 0.75 * H), (0.35 * W, 0.95 * H), (W - 8, 0.95 * H)]
        if not left:
            pts_ = [(W - x, y) for x, y in pts_]
        s.add(poly(pts_, q["armour"], INK, 7))
        x = 0.4 * W if left else 0.6 * W
        s.add(path("M %.1f %.1f L %.1f %.1f" % (x, 0.15 * H, x, 0.85 * H), "none", q["shade"], 12))
        if level == 3 and not damaged:
            spikes(s, [((0.07 if left else 0.93) * W, y * H, 180 if left else 0) for y in (0.35, 0.55, 0.72)], 20)
        if damaged:
            damage(s, random.Random(level + (3 if left else 4) * 7), (0.15 * W, 0.1 * H, 0.85 * W, 0.9 * H), 5)
        return s
    if name == "canon1":  # ColorCanonBody1: the cannon's mantlet
        s = Svg(2.4, 2.0)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="24" fill="%s" stroke="%s" stroke-width="6"/>' % (2.4 * U - 16, 2.0 * U - 16, q["armour"], INK))
        s.add(path("M 30 28 L %.1f 28" % (2.4 * U - 30), "none", q["light"], 6))
        return s
    if name == "canon2":  # ColorCanonBody2: the long barrel, down the image
        s = Svg(1.0, 4.2)
        s.add('<rect x="%.1f" y="8" width="%.1f" height="%.1f" rx="10" fill="%s" stroke="%s" stroke-width="6"/>' % (0.2 * U, 0.6 * U, 3.8 * U, q["metal"], INK))
        s.add('<rect x="8" y="%.1f" width="%.1f" height="30" rx="8" fill="%s" stroke="%s" stroke-width="5"/>' % (3.7 * U, U - 16, q["dark"], INK))
        s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="14" rx="4" fill="%s"/>' % (0.22 * U, 1.6 * U, 0.56 * U, q["trim"]))
        return s
    if name == "canon_damaged":
        s = Svg(2.4, 2.6)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="24" fill="%s" stroke="%s" stroke-width="6"/>' % (2.4 * U - 16, 2.0 * U - 16, q["armour"], INK))
        s.add('<rect x="%.1f" y="%.1f" width="34" height="60" rx="8" fill="%s" stroke="%s" stroke-width="5" transform="rotate(25 %.1f %.1f)"/>'
              % (1.2 * U - 17, 1.4 * U, q["metal"], INK, 1.2 * U, 1.4 * U))
        damage(s, random.Random(level + 90), (20, 20, 2.2 * U, 1.8 * U), 4)
        return s
    if name == "track":  # the track unit under a wheel holder (MetalThingLower...)
        s = Svg(1.8, 3.4)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="22" fill="#2f2a26" stroke="%s" stroke-width="6"/>' % (1.8 * U - 16, 3.4 * U - 16, INK))
        for k in range(9):
            s.add(path("M 16 %.1f L %.1f %.1f" % (20 + k * 20, 1.8 * U - 16, 20 + k * 20), "none", "#6b625a", 6))
        return s
    if name == "guard":  # the track guard on top of it (MetalThingUpper...)
        s = Svg(1.5, 2.6)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="14" fill="%s" stroke="%s" stroke-width="5"/>' % (1.5 * U - 16, 2.6 * U - 16, q["metal"], INK))
        return s
    if name == "stripe1":  # ColorOnMetalThing1 / 2: paint on the guard
        s = Svg(1.0, 0.5)
        s.add('<rect x="4" y="4" width="%.1f" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="3"/>' % (U - 8, 0.5 * U - 8, q["trim"], INK))
        return s
    if name == "stripe2":
        s = Svg(1.0, 0.5)
        s.add('<rect x="4" y="4" width="%.1f" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="3"/>' % (U - 8, 0.5 * U - 8, q["armour"], INK))
        return s
    if name == "guard_broken":  # MetalThingLower...Damaged: the guard torn open
        s = Svg(1.8, 3.4)
        s.add('<rect x="8" y="8" width="%.1f" height="%.1f" rx="22" fill="#1d1815" stroke="%s" stroke-width="6"/>' % (1.8 * U - 16, 3.4 * U - 16, INK))
        damage(s, random.Random(level + 70), (16, 16, 1.6 * U, 3.2 * U), 4)
        return s
    if name == "bumper":  # ColorWheelBumper...: the fender over a track
        s = Svg(2.2, 1.2)
        s.add(path("M 10 %.1f Q %.1f -20 %.1f %.1f Z" % (1.1 * U, 1.1 * U, 2.2 * U - 10, 1.1 * U), q["armour"], INK, 6))
        s.add(path("M 30 %.1f Q %.1f 10 %.1f %.1f" % (0.9 * U, 1.1 * U, 2.2 * U - 30, 0.9 * U), "none", q["light"], 5))
        if level == 3 and not damaged:
            spikes(s, [(1.1 * U, 14, -90)], 18)
        if damaged:
            damage(s, random.Random(level + 80), (20, 20, 2.0 * U, 1.0 * U), 2)
        return s
    if name == "bumper_shadow":
        s = Svg(2.2, 0.5)
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000000" opacity="0.35"/>' % (1.1 * U, 0.25 * U, 1.05 * U, 0.22 * U))
        return s
    raise KeyError(name)


def main():
    write = lambda svg, rel, comment: svg.write(os.path.join(ROOT, rel), comment)
    write(beam(), "plane/beam.svg", "a boss laser beam, stretched along its length")
    write(core_glow(), "plane/core_glow.svg", "the glow around a level-3 boss's power core")
    # the bomber from above, tail at the top: tail planes, wings, the fuselage down to the nose
    write(shadow(14, 11.4, [(6.3, 0.3), (7.7, 0.3), (7.8, 0.8), (10.6, 0.9), (10.6, 2.3), (7.9, 2.5), (8.2, 3.9),
                            (13.6, 4.1), (13.8, 6.2), (8.5, 6.9), (8.4, 9.9), (7, 11.1), (5.6, 9.9), (5.5, 6.9),
                            (0.2, 6.2), (0.4, 4.1), (5.8, 3.9), (6.1, 2.5), (3.4, 2.3), (3.4, 0.9), (6.2, 0.8)]),
          "plane/shadow.svg", "the bomber's shadow on the ground")
    for level, p in PALETTES.items():
        plane_pieces(write, p, level)
        for kind in ("ship", "tank"):
            L = "_%d" % level
            write(turret_base(p, level, False), kind + "/turret_base" + L + ".svg", "a turret's armoured ring")
            write(turret_base(p, level, True), kind + "/turret_damaged" + L + ".svg", "a turret shot off: its torn ring")
            write(turret_barrel(p, level), kind + "/turret_barrel" + L + ".svg", "a turret's gun, turning to aim")
            write(laser_gun(p, level), kind + "/laser_gun" + L + ".svg", "a laser gun's emitter")
            write(main_gun(p, level, False), kind + "/main_gun" + L + ".svg", "the boss's main gun")
            write(main_gun(p, level, True), kind + "/main_gun_damaged" + L + ".svg", "the main gun, wrecked")
            # the bomber's turrets sit on its wings, none under a hatch
            write(petal(p, level), kind + "/hatch_petal" + L + ".svg", "one leaf of a turret hatch")
            write(hatch_rim(p, level), kind + "/hatch_rim" + L + ".svg", "the collar round a turret hatch")
        for name in ("hull", "bow", "stern", "bridge", "funnel", "deck", "belt", "sponson_left", "sponson_right", "plate"):
            write(ship_piece(p, level, name), "ship/%s%s.svg" % (name, L), "a piece of the goblin gunboat")
        for name in ("hull", "sponson_left", "sponson_right"):
            write(ship_piece(p, level, name, True), "ship/%s_damaged%s.svg" % (name, L), "a piece of the gunboat, shot up")
        write(door(p, level), "ship/door" + L + ".svg", "half of the doors over the bow laser")
        write(engine(p, level, False, 1.4, 2.0, False), "ship/engine" + L + ".svg", "a laser housing")
        write(engine(p, level, True, 1.4, 2.0, False), "ship/engine_damaged" + L + ".svg", "a laser housing, burnt out")
        for name in ("body", "cockpit", "gun_plate", "wing_left", "wing_right", "canon1", "canon2", "track", "guard", "stripe1",
                     "stripe2", "bumper", "bumper_shadow"):
            write(tank_piece(p, level, name), "tank/%s%s.svg" % (name, L), "a piece of the goblin heavy tank")
        for name in ("body", "wing_left", "wing_right", "bumper"):
            write(tank_piece(p, level, name, True), "tank/%s_damaged%s.svg" % (name, L), "a piece of the tank, shot up")
        for name in ("body_scrap", "canon_damaged", "guard_broken"):
            write(tank_piece(p, level, name, True), "tank/%s%s.svg" % (name, L), "a piece of the tank's wreck")
        write(engine(p, level, False, 1.4, 2.2, False), "tank/engine" + L + ".svg", "a laser housing")
        write(engine(p, level, True, 1.4, 2.2, False), "tank/engine_damaged" + L + ".svg", "a laser housing, burnt out")
    # Wizmaz's bomber, the tutorial's boss: its pieces in the arcane palette, its secret weapon
    # and the weapon's blast
    plane_pieces(write, ARCANE, ULTIMATE)
    write(rune_glow(), "plane/rune_glow.svg", "the green glow of the arcane bomber's cores")
    write(rune_bomb(ARCANE), "plane/rune_bomb.svg", "Wizmaz's secret weapon: the rune bomb under his bomber")
    write(bomb_cloud(ARCANE), "plane/bomb_cloud.svg", "the rune bomb's blast")


if __name__ == "__main__":
    main()
