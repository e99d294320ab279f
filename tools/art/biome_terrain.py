#!/usr/bin/env python3
# Writes the Ice and Wasteland terrain art (content/art/world/ice/ and wasteland/) from shared
# parts: one ground per biome, the ground with each road, river, lake or bridge drawn on it
# (mirrored and reversed variants as their own images, so that every piece is drawn as a plain
# copy), and the prop sets laid over the pieces. Roads and rivers cross the top and bottom edges
# straight at x = 600 of the 1200-wide canvas (the piece's middle), so pieces join without a
# seam. Deterministic: run it again after a change and commit the SVGs it writes.
#   python3 tools/art/biome_terrain.py content/art
import math, random, os, sys
OUT = sys.argv[1]
INK = "#2b1d12"

def blob(cx, cy, rx, ry, seed, n=10, jit=0.18):
    r = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + r.uniform(-0.15, 0.15)
        k = 1 + r.uniform(-jit, jit)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    d = ""
    for i in range(n):
        p0 = pts[i]; p1 = pts[(i + 1) % n]
        m = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
        if i == 0:
            pm = ((pts[-1][0] + p0[0]) / 2, (pts[-1][1] + p0[1]) / 2)
            d += "M %.1f %.1f " % pm
        d += "Q %.1f %.1f %.1f %.1f " % (p0[0], p0[1], m[0], m[1])
    return d + "Z"

def star(cx, cy, r1, r2, n, rot, seed):
    rr = random.Random(seed)
    pts = []
    for i in range(2 * n):
        a = rot + math.pi * i / n
        r = (r1 if i % 2 == 0 else r2) * (1 + rr.uniform(-0.08, 0.08))
        pts.append("%.1f %.1f" % (cx + math.cos(a) * r, cy + math.sin(a) * r))
    return "M " + " L ".join(pts) + " Z"

class Svg:
    def __init__(s, w=1200, h=1200, comment=""):
        s.w, s.h = w, h
        s.parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)]
        if comment: s.parts.append("  <!-- %s -->" % comment)
    def add(s, x): s.parts.append("  " + x)
    def save(s, name):
        s.parts.append("</svg>")
        path = os.path.join(OUT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").write("\n".join(s.parts) + "\n")

def stroke_path(svg, d, layers, cap="butt"):
    for col, w, op in layers:
        svg.add('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="%s" stroke-linejoin="round"%s/>' % (d, col, w, cap, ' stroke-opacity="%.2f"' % op if op < 1 else ""))

# ---------------------------------------------------------------- palettes
P = {
 "ice": dict(base="#e4eef9", dark="#d3e1f1", light="#f4f9fe", speck="#b3cbe4",
             road=[(INK, 116, 0.8), ("#8ea4bd", 108, 1), ("#cfdae6", 94, 1), ("#dfe7f0", 50, 1)], rut="#b2c2d4",
             bank="#6f98c0", water="#8fcdee", water2="#b8e4f7", water3="#e2f6fd", crack="#ffffff",
             bed_cracks=False),
 "wasteland": dict(base="#d7a15c", dark="#cb9450", light="#e2b26f", speck="#a86f34",
             road=[(INK, 116, 0.8), ("#a97c4c", 108, 1), ("#e0bd86", 94, 1), ("#ead0a0", 44, 1)], rut="#c6a06c",
             bank="#7d5130", water="#a8743f", water2="#bf8a52", water3="#d8b07a", crack="#7a4b24",
             bed_cracks=True),
}

# ---------------------------------------------------------------- props
def pine(svg, x, y, s, seed):
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += '<path d="%s" fill="#1c3a3a" opacity="0.25" transform="translate(14 18)"/>' % star(0, 0, 62, 40, 8, 0.2, seed)
    g += '<path d="%s" fill="#1f5a4c" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (star(0, 0, 62, 40, 8, 0.2, seed), INK)
    g += '<path d="%s" fill="#2f7a62"/>' % star(-3, -3, 44, 28, 8, 0.6, seed + 1)
    g += '<path d="%s" fill="#fdfeff"/>' % star(-10, -12, 30, 18, 7, 0.1, seed + 2)
    g += '<path d="%s" fill="#ffffff"/>' % star(-34, -20, 14, 8, 5, 0.4, seed + 3)
    g += '<path d="%s" fill="#ffffff"/>' % star(18, -30, 11, 6, 5, 0.9, seed + 4)
    g += '<circle cx="-4" cy="-6" r="7" fill="#dbe9f5" stroke="%s" stroke-width="2.5"/>' % INK
    g += '</g>'
    svg.add(g)

def dead_tree(svg, x, y, s, seed):
    r = random.Random(seed)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, r.randint(0, 359))
    br = ""
    for i in range(5):
        a = 2 * math.pi * i / 5 + r.uniform(-0.3, 0.3)
        L = r.uniform(48, 70)
        ex, ey = math.cos(a) * L, math.sin(a) * L
        mx, my = math.cos(a + 0.3) * L * 0.5, math.sin(a + 0.3) * L * 0.5
        br += "M 0 0 Q %.1f %.1f %.1f %.1f " % (mx, my, ex, ey)
        a2 = a + r.choice([-0.7, 0.7])
        br += "M %.1f %.1f L %.1f %.1f " % (mx * 1.3, my * 1.3, mx * 1.3 + math.cos(a2) * 26, my * 1.3 + math.sin(a2) * 26)
    g += '<path d="%s" fill="none" stroke="#3a2414" stroke-opacity="0.25" stroke-width="12" stroke-linecap="round" transform="translate(14 18)"/>' % br
    g += '<path d="%s" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % (br, INK)
    g += '<path d="%s" fill="none" stroke="#7a5232" stroke-width="9" stroke-linecap="round"/>' % br
    g += '<path d="%s" fill="none" stroke="#a4754a" stroke-width="3" stroke-linecap="round" transform="translate(-2 -2)"/>' % br
    g += '<circle r="16" fill="#7a5232" stroke="%s" stroke-width="5"/><circle r="8" fill="none" stroke="#4e321c" stroke-width="3"/>' % INK
    g += '</g>'
    svg.add(g)

def rock(svg, x, y, s, seed, biome):
    fill, lit, shade = ("#8d9fb3", "#ffffff", "#5f7189") if biome == "ice" else ("#a8643f", "#e0a070", "#7a4128")
    d = blob(0, 0, 30, 24, seed, 7, 0.25)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += '<path d="%s" fill="#2b1d12" opacity="0.25" transform="translate(10 12)"/>' % d
    g += '<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, fill, INK)
    g += '<path d="%s" fill="%s"/>' % (blob(-6, -7, 17, 11, seed + 1, 6, 0.2), lit)
    g += '<path d="M 4 16 Q 16 12 20 2" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % shade
    g += '</g>'
    svg.add(g)

def ice_cliff(svg, x, y, s, seed, biome):
    # a raised slab seen from above: its top face, a shaded south face, facet lines
    r = random.Random(seed)
    n = 9
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + r.uniform(-0.12, 0.12)
        k = r.uniform(0.8, 1.1)
        pts.append((math.cos(a) * 90 * k, math.sin(a) * 60 * k))
    d = "M " + " L ".join("%.1f %.1f" % p for p in pts) + " Z"
    if biome == "ice":
        side, top, hi, line = "#5b8fc0", "#bfe4f7", "#eefaff", "#8cc0e2"
    else:
        side, top, hi, line = "#8c4a28", "#c97a47", "#e8a66c", "#a85f35"
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, r.randint(-20, 20))
    g += '<path d="%s" fill="#1a2a3a" opacity="0.28" transform="translate(20 30)"/>' % d
    g += '<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round" transform="translate(0 18)"/>' % (d, side, INK)
    g += '<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, top, INK)
    fac = " ".join("M 0 0 L %.1f %.1f" % (p[0] * 0.8, p[1] * 0.8) for p in pts[::2])
    g += '<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (fac, line)
    g += '<path d="%s" fill="%s"/>' % (blob(-25, -18, 34, 16, seed + 5, 6, 0.2), hi)
    g += '</g>'
    svg.add(g)

def dune(svg, x, y, s, seed):
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, random.Random(seed).randint(-25, 25))
    g += '<path d="M -120 10 Q -40 -70 120 -10 Q 30 -20 -120 10 Z" fill="#f0c98a"/>'
    g += '<path d="M -120 10 Q 30 -20 120 -10 Q 40 50 -120 10 Z" fill="#c48b4c"/>'
    g += '<path d="M -120 10 Q 30 -20 120 -10" fill="none" stroke="#fbe2b0" stroke-width="5" stroke-linecap="round"/>'
    g += '<path d="M -80 30 Q 0 44 70 20 M -60 -30 Q 10 -50 60 -36" fill="none" stroke="#b57e42" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    g += '</g>'
    svg.add(g)

def snow_drift(svg, x, y, s, seed):
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, random.Random(seed).randint(-25, 25))
    g += '<path d="M -110 10 Q -30 -60 110 -6 Q 20 -14 -110 10 Z" fill="#ffffff"/>'
    g += '<path d="M -110 10 Q 20 -14 110 -6 Q 30 40 -110 10 Z" fill="#c3d6ec"/>'
    g += '</g>'
    svg.add(g)

def skull(svg, x, y, s):
    svg.add('<g transform="translate(%.1f %.1f) scale(%.2f)"><path d="M -30 0 Q -30 -26 0 -26 Q 30 -26 30 0 Q 30 14 16 18 L 16 28 L -16 28 L -16 18 Q -30 14 -30 0 Z" fill="#f1e6cf" stroke="%s" stroke-width="5" stroke-linejoin="round"/><circle cx="-12" cy="0" r="7" fill="%s"/><circle cx="12" cy="0" r="7" fill="%s"/><path d="M -40 -40 L 40 30 M 40 -40 L -40 30" stroke="#f1e6cf" stroke-width="10" stroke-linecap="round"/><path d="M -40 -40 L 40 30 M 40 -40 L -40 30" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.5"/></g>' % (x, y, s, INK, INK, INK, INK))

def tree(svg, biome, x, y, s, seed):
    (pine if biome == "ice" else dead_tree)(svg, x, y, s, seed)

def small(svg, biome, x, y, seed):
    r = random.Random(seed)
    if biome == "ice":
        snow_drift(svg, x, y, r.uniform(0.35, 0.55), seed)
    else:
        # a dry shrub
        svg.add('<g transform="translate(%.1f %.1f)"><path d="%s" fill="#8a7a3a" stroke="%s" stroke-width="3"/><path d="%s" fill="#b3a050"/></g>' % (x, y, star(0, 0, 16, 8, 9, r.uniform(0, 1), seed), INK, star(-2, -2, 9, 4, 7, 0.3, seed + 1)))

# ---------------------------------------------------------------- ground
def ground(biome, s=None, save=True):
    p = P[biome]
    s = s or Svg(comment="%s ground. Tiles vertically: what crosses the top edge is drawn again one tile lower." % biome)
    s.add('<rect x="0" y="-200" width="1200" height="1600" fill="%s"/>' % p["base"])
    r = random.Random(7 if biome == "ice" else 11)
    wrap = []
    for i in range(7):
        x = r.uniform(0, 1200); rx = r.uniform(90, 200); ry = r.uniform(50, 110)
        wrap.append('<path d="%s" fill="%s"/>' % (blob(x, 0, rx, ry, 100 + i), p["dark"] if i % 2 else p["light"]))
    for dy in (0, 1200):
        s.add('<g transform="translate(0 %d)">%s</g>' % (dy, "".join(wrap)))
    for i in range(12):
        x = r.uniform(0, 1200); y = r.uniform(160, 1040)
        s.add('<path d="%s" fill="%s"/>' % (blob(x, y, r.uniform(100, 220), r.uniform(60, 130), 200 + i), p["dark"] if i % 2 else p["light"]))
    if biome == "ice":
        for i in range(70):
            x = r.uniform(0, 1200); y = r.uniform(30, 1170)
            s.add('<path d="M %.0f %.0f l 0 -9 M %.0f %.0f l 0 9 M %.0f %.0f l -9 0 M %.0f %.0f l 9 0" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>' % ((x, y) * 4) if i % 3 == 0 else '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.8"/>' % (x, y, r.uniform(8, 20), r.uniform(3, 6), p["speck"]))
    else:
        # cracks in the dry earth: polylines that stay clear of the edges
        for i in range(26):
            x = r.uniform(0, 1200); y = r.uniform(60, 1140)
            d = "M %.0f %.0f" % (x, y)
            for k in range(4):
                x += r.uniform(-45, 45); y += r.uniform(-35, 35)
                y = min(max(y, 30), 1170)
                d += " L %.0f %.0f" % (x, y)
            s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round" opacity="0.75"/>' % (d, p["speck"], r.uniform(2.5, 4.5)))
        for i in range(50):
            x = r.uniform(0, 1200); y = r.uniform(20, 1180)
            s.add('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.7"/>' % (x, y, r.uniform(4, 9), r.uniform(3, 6), "#b9824a" if i % 2 else "#edc68c"))
    if save: s.save("world/%s/ground.svg" % biome)

# ---------------------------------------------------------------- features
ROAD_STRAIGHT = "M 600 -100 L 600 80 C 600 200 720 250 720 340 C 720 440 600 480 600 600 C 600 720 480 760 480 860 C 480 950 600 1000 600 1120 L 600 1300"
ROAD_BEND = "M 600 -100 L 600 60 C 600 220 420 260 420 420 C 420 600 780 620 780 800 C 780 960 600 980 600 1140 L 600 1300"
ROAD_END = "M 600 1300 L 600 1120 C 600 980 700 880 700 760 C 700 640 600 590 600 480"
RIVER_STRAIGHT = "M 600 -100 L 600 80 C 600 240 770 300 770 470 C 770 640 440 700 440 880 C 440 1000 600 1040 600 1120 L 600 1300"
RIVER_END = "M 600 1300 L 600 1120 C 600 990 500 900 510 770 C 520 660 600 620 600 520"
CROSS = "M -100 600 C 200 530 400 670 600 600 C 800 530 1000 670 1300 600"

def road(s, biome, d):
    p = P[biome]
    stroke_path(s, d, p["road"])
    # wheel ruts along the middle
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-dasharray="26 18" transform="translate(-22 0)"/>' % (d, p["rut"]))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-dasharray="26 18" transform="translate(22 0)"/>' % (d, p["rut"]))

def river(s, biome, d, w=250):
    p = P[biome]
    stroke_path(s, d, [(INK, w + 12, 0.85), (p["bank"], w, 1), (p["water"], w - 30, 1), (p["water2"], w - 90, 1), (p["water3"], 30, 0.8)])
    if p["bed_cracks"]:
        s.add('<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-dasharray="8 30 4 22" opacity="0.7" transform="translate(-50 0)"/>' % (d, p["crack"]))
        s.add('<path d="%s" fill="none" stroke="#e9d7b5" stroke-width="10" stroke-dasharray="3 60" stroke-linecap="round" transform="translate(40 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#9a9080" stroke-width="12" stroke-dasharray="2 85" stroke-linecap="round" transform="translate(-30 0)"/>' % d)
    else:
        # drifted snow lying on the ice
        s.add('<path d="%s" fill="none" stroke="#f2f9ff" stroke-width="44" stroke-dasharray="1 190" stroke-linecap="round" transform="translate(-52 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#f2f9ff" stroke-width="30" stroke-dasharray="1 150" stroke-dashoffset="60" stroke-linecap="round" transform="translate(56 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="40 70 14 90" opacity="0.9" transform="translate(-45 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#6fb2dc" stroke-width="4" stroke-dasharray="20 120" opacity="0.8" transform="translate(50 0)"/>' % d)

def pond(s, biome, cx, cy, rx, ry, seed):
    p = P[biome]
    d = blob(cx, cy, rx, ry, seed, 11, 0.12)
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="34"/>' % (d, p["bank"]))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="6"/>' % (d, p["water"], INK))
    s.add('<path d="%s" fill="%s"/>' % (blob(cx + 6, cy + 6, rx * 0.82, ry * 0.8, seed + 1, 11, 0.1), p["water2"]))
    s.add('<path d="%s" fill="%s" opacity="0.8"/>' % (blob(cx - rx * 0.25, cy - ry * 0.3, rx * 0.35, ry * 0.2, seed + 2, 8, 0.1), p["water3"]))
    r = random.Random(seed)
    if biome == "ice":
        for i in range(6):
            a = r.uniform(0, 6.28); L = r.uniform(0.3, 0.7)
            x0, y0 = cx + math.cos(a) * rx * 0.15, cy + math.sin(a) * ry * 0.15
            x1, y1 = cx + math.cos(a) * rx * L, cy + math.sin(a) * ry * L
            s.add('<path d="M %.0f %.0f L %.0f %.0f L %.0f %.0f" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>' % (x0, y0, (x0 + x1) / 2 + 12, (y0 + y1) / 2 - 8, x1, y1))
        # an ice-fishing hole with its hut
        hx, hy = cx + rx * 0.3, cy - ry * 0.25
        s.add('<ellipse cx="%.0f" cy="%.0f" rx="24" ry="18" fill="#2f6fa0" stroke="#ffffff" stroke-width="6"/>' % (hx - 70, hy + 30))
        s.add('<g transform="translate(%.0f %.0f) rotate(-8)"><rect x="-34" y="-28" width="68" height="56" fill="#2b1d12" opacity="0.25" transform="translate(10 12)"/><rect x="-34" y="-28" width="68" height="56" fill="#c0392b" stroke="%s" stroke-width="5"/><path d="M -34 0 L 34 0" stroke="#8e2a20" stroke-width="4"/><rect x="-30" y="-24" width="60" height="18" fill="#ffffff" opacity="0.9"/></g>' % (hx, hy, INK))
        # skating curls
        s.add('<path d="M %.0f %.0f q 60 -50 120 0 t 120 0" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>' % (cx - rx * 0.5, cy + ry * 0.35))
    else:
        # a dried lake: salt crust in polygons
        for i in range(14):
            x = cx + r.uniform(-0.7, 0.7) * rx; y = cy + r.uniform(-0.6, 0.6) * ry
            s.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round" opacity="0.8"/>' % (star(x, y, 38, 34, 3, r.uniform(0, 3), i), p["crack"]))
        s.add('<path d="%s" fill="#efe6d2" opacity="0.75"/>' % blob(cx + rx * 0.2, cy + ry * 0.1, rx * 0.3, ry * 0.18, seed + 4, 8, 0.2))
        # a boat left behind when the water went
        bx, by = cx - rx * 0.25, cy + ry * 0.2
        g = '<g transform="translate(%.0f %.0f) rotate(28)">' % (bx, by)
        hull = "M 0 -80 Q 40 -40 36 40 Q 30 70 0 76 Q -30 70 -36 40 Q -40 -40 0 -80 Z"
        g += '<path d="%s" fill="#2b1d12" opacity="0.25" transform="translate(12 14)"/>' % hull
        g += '<path d="%s" fill="#8a5a34" stroke="%s" stroke-width="6"/>' % (hull, INK)
        g += '<path d="M 0 -64 Q 26 -30 24 36 Q 20 58 0 62 Q -20 58 -24 36 Q -26 -30 0 -64 Z" fill="#5e3a20"/>'
        g += '<path d="M -26 -10 L 26 -10 M -28 20 L 28 20 M -22 48 L 22 48" stroke="#b07a48" stroke-width="7"/>'
        g += '<path d="M 8 -30 L 20 -40 L 14 -18 Z" fill="%s"/>' % p["base"]
        s.add(g + '</g>')

def deck(s, biome, cx, cy, rot, length=360):
    g = '<g transform="translate(%.0f %.0f) rotate(%d)">' % (cx, cy, rot)
    h = length / 2
    g += '<rect x="-96" y="%.0f" width="192" height="%.0f" fill="#1a2a3a" opacity="0.3" transform="translate(16 18)"/>' % (-h, length)
    if biome == "ice":
        # an arch of ice blocks with a packed-snow top and rails of ice
        g += '<rect x="-90" y="%.0f" width="180" height="%.0f" rx="18" fill="#9fd0ee" stroke="%s" stroke-width="6"/>' % (-h, length, INK)
        for k in range(int(length // 40)):
            y = -h + 10 + k * 40
            g += '<rect x="-86" y="%.0f" width="24" height="34" rx="5" fill="#d8f1fc" stroke="#5f9ac6" stroke-width="3"/>' % y
            g += '<rect x="62" y="%.0f" width="24" height="34" rx="5" fill="#d8f1fc" stroke="#5f9ac6" stroke-width="3"/>' % y
        g += '<rect x="-58" y="%.0f" width="116" height="%.0f" fill="#e8eff7"/>' % (-h + 4, length - 8)
        g += '<path d="M -20 %.0f L -20 %.0f M 20 %.0f L 20 %.0f" stroke="#b9c8d8" stroke-width="6" stroke-dasharray="26 18"/>' % (-h, h, -h, h)
        g += '<path d="M -58 %.0f L -58 %.0f M 58 %.0f L 58 %.0f" stroke="%s" stroke-width="4"/>' % (-h, h, -h, h, INK)
        g += '<path d="M -80 %.0f L -80 %.0f" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>' % (-h + 20, h - 20)
    else:
        # a rusty iron truss bridge: girders on both sides, plank deck, rivets
        g += '<rect x="-96" y="%.0f" width="192" height="%.0f" fill="#7a3a1c" stroke="%s" stroke-width="6"/>' % (-h, length, INK)
        g += '<rect x="-66" y="%.0f" width="132" height="%.0f" fill="#a8774a"/>' % (-h + 4, length - 8)
        for k in range(int(length // 22)):
            y = -h + 6 + k * 22
            g += '<rect x="-66" y="%.0f" width="132" height="18" fill="%s"/>' % (y, "#b9875a" if k % 2 else "#9c6c40")
        for sx in (-81, 81):
            g += '<rect x="%d" y="%.0f" width="26" height="%.0f" fill="#b0552a" stroke="%s" stroke-width="4"/>' % (sx - 13, -h, length, INK)
            zz = " ".join("M %d %.0f L %d %.0f" % (sx - 11, -h + k * 48, sx + 11, -h + k * 48 + 48) for k in range(int(length // 48)))
            g += '<path d="%s" stroke="#6e2e12" stroke-width="5"/>' % zz
            g += '<path d="M %d %.0f L %d %.0f" stroke="#e08850" stroke-width="3"/>' % (sx - 8, -h + 4, sx - 8, h - 4)
            for k in range(int(length // 48) + 1):
                g += '<circle cx="%d" cy="%.0f" r="5" fill="#5a2410"/>' % (sx, -h + k * 48)
        # rust stains
        g += '<path d="%s" fill="#8e3c17" opacity="0.6"/>' % blob(-30, -h * 0.3, 26, 14, 3, 7)
        g += '<path d="%s" fill="#8e3c17" opacity="0.5"/>' % blob(36, h * 0.4, 20, 12, 4, 7)
    g += '</g>'
    s.add(g)

def camp(s, biome, cx, cy):
    p = P[biome]
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-opacity="0.5"/>' % (blob(cx, cy, 170, 130, 41, 10, 0.1), p["road"][2][0], INK))
    s.add('<path d="%s" fill="%s"/>' % (blob(cx, cy, 130, 96, 42, 10, 0.1), p["road"][3][0]))
    if biome == "ice":
        for (x, y, r) in ((cx - 60, cy - 20, 58), (cx + 70, cy + 10, 46)):
            s.add('<circle cx="%d" cy="%d" r="%d" fill="#1a2a3a" opacity="0.25" transform="translate(12 14)"/>' % (x, y, r))
            s.add('<circle cx="%d" cy="%d" r="%d" fill="#f4f9ff" stroke="%s" stroke-width="5"/>' % (x, y, r, INK))
            for k in (0.45, 0.75):
                s.add('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="#b9cde2" stroke-width="3"/>' % (x, y, r * k))
            s.add('<path d="M %d %d L %d %d M %d %d L %d %d" stroke="#b9cde2" stroke-width="3"/>' % (x - r, y, x + r, y, x, y - r, x, y + r))
            s.add('<rect x="%d" y="%d" width="30" height="26" rx="10" fill="#3a4a5e" stroke="%s" stroke-width="4"/>' % (x - 15, y + r - 10, INK))
        fx, fy = cx + 10, cy + 70
    else:
        for (x, y, w, hh, rot) in ((cx - 70, cy - 10, 120, 90, -8), (cx + 70, cy - 30, 90, 70, 12)):
            s.add('<g transform="translate(%d %d) rotate(%d)"><rect x="%d" y="%d" width="%d" height="%d" fill="#2b1d12" opacity="0.25" transform="translate(12 14)"/><rect x="%d" y="%d" width="%d" height="%d" fill="#b5602f" stroke="%s" stroke-width="5"/>%s<rect x="%d" y="%d" width="%d" height="16" fill="#8a8f94" stroke="%s" stroke-width="3"/></g>' % (
                x, y, rot, -w // 2, -hh // 2, w, hh, -w // 2, -hh // 2, w, hh, INK,
                "".join('<path d="M %d %d L %d %d" stroke="%s" stroke-width="4"/>' % (-w // 2 + k, -hh // 2, -w // 2 + k, hh // 2, "#8a4420" if (k // 14) % 2 else "#d07a40") for k in range(10, w, 14)),
                -w // 2 - 6, -8, w + 12, INK))
        for (x, y) in ((cx + 110, cy + 50), (cx + 132, cy + 70)):
            s.add('<circle cx="%d" cy="%d" r="18" fill="#5d6b4a" stroke="%s" stroke-width="4"/><circle cx="%d" cy="%d" r="9" fill="none" stroke="#3f4a30" stroke-width="3"/>' % (x, y, INK, x, y))
        fx, fy = cx - 10, cy + 70
    # camp fire
    s.add('<circle cx="%d" cy="%d" r="22" fill="#5a5a5a" stroke="%s" stroke-width="4"/>' % (fx, fy, INK))
    s.add('<path d="%s" fill="#ff8a2a"/><path d="%s" fill="#ffd21f"/>' % (star(fx, fy, 18, 9, 6, 0, 5), star(fx, fy, 9, 5, 5, 0.5, 6)))

def boss_bridge(s, biome):
    river(s, biome, "M 600 -100 L 600 80 C 600 240 540 380 560 480 C 576 560 600 570 600 620 C 600 700 620 760 610 820", 260)
    pond(s, biome, 600, 930, 320, 160, 71)
    road(s, biome, "M -100 600 C 200 560 360 600 600 600 C 840 600 1000 560 1300 600")
    deck(s, biome, 600, 600, 90, 440)

def crossing(s, biome):
    road(s, biome, ROAD_STRAIGHT); river(s, biome, CROSS, 230); deck(s, biome, 600, 600, 0, 380)

# name, what it shows, how it is drawn, mirrored ("x") or turned end for end ("y")
FEATURES = [
    ("road_straight", "a road straight through", lambda s, b: road(s, b, ROAD_STRAIGHT), ""),
    ("road_bend", "a winding road", lambda s, b: road(s, b, ROAD_BEND), ""),
    ("road_bend_m", "a winding road", lambda s, b: road(s, b, ROAD_BEND), "x"),
    ("road_end", "a road from the bottom edge to a camp", lambda s, b: (road(s, b, ROAD_END), camp(s, b, 600, 400)), ""),
    ("road_start", "a road from a camp to the top edge", lambda s, b: (road(s, b, ROAD_END), camp(s, b, 600, 400)), "y"),
    ("river_straight", "a river through", lambda s, b: river(s, b, RIVER_STRAIGHT), ""),
    ("river_straight_m", "a river through", lambda s, b: river(s, b, RIVER_STRAIGHT), "x"),
    ("river_end", "a river from the bottom edge into a pond", lambda s, b: (river(s, b, RIVER_END), pond(s, b, 600, 360, 300, 200, 51)), ""),
    ("river_start", "a river from a pond to the top edge", lambda s, b: (river(s, b, RIVER_END), pond(s, b, 600, 360, 300, 200, 51)), "y"),
    ("lake", "a lake inside the piece", lambda s, b: pond(s, b, 600, 600, 330, 380, 61), ""),
    ("lake_m", "a lake inside the piece", lambda s, b: pond(s, b, 600, 600, 330, 380, 61), "x"),
    ("crossing", "a road crossing a river on a bridge", crossing, ""),
    ("boss_bridge", "a road on a long bridge over the river, which runs from a pond to the top edge", boss_bridge, ""),
    ("boss_bridge2", "a road on a long bridge over the river, which runs from the bottom edge into a pond", boss_bridge, "y"),
]

def feature_svgs(biome):
    for name, what, draw, flip in FEATURES:
        s = Svg(comment="%s ground with %s; roads and rivers cross the top and bottom edges straight at x = 600, and the ground tiles vertically as the bare ground does" % (biome, what))
        ground(biome, s, False)
        if flip: s.add('<g transform="%s">' % ("translate(1200 0) scale(-1 1)" if flip == "x" else "translate(0 1200) scale(1 -1)"))
        draw(s, biome)
        if flip: s.add('</g>')
        s.save("world/%s/ground_%s.svg" % (biome, name))

def props(biome):
    cliff = lambda s, x, y, sc, sd: ice_cliff(s, x, y, sc, sd, biome)
    # Props keep clear of both edges (y 100..1100) and of a corridor |x - 600| < c in the middle,
    # where roads (c 200) or rivers and lakes (c 320) run; most of them stand where the view
    # reaches (x 214..986).
    def fill(s, seed, c, cliffs, strip, centre):
        rr = random.Random(seed)
        items = []
        lo, hi = 600 - c - 30, 600 + c + 30
        def ok(x, y, pad=0):
            if not (100 + pad < y < 1100 - pad): return False
            if c and lo - pad < x < hi + pad: return False
            if strip and 455 - pad < y < 745 + pad: return False
            return True
        if cliffs:
            layout = ((0, 260, 1.4), (0, 360, 1.1), (1, 860, 1.4), (1, 960, 1.1)) if seed % 2 == 0 else \
                     ((1, 230, 1.2), (1, 330, 1.5), (0, 830, 1.2), (0, 930, 1.4), (1, 980, 1.0))
            for (side, y, sc) in layout:
                w = 95 * sc
                x = (lo - w if side == 0 else hi + w) + rr.uniform(-20, 20)
                if not c: x = 250 if side == 0 else 950
                if strip and 420 < y < 780: continue
                items.append((y, "cliff", x, sc))
        def blocked(x, y):
            return cliffs and any(k == "cliff" and abs(x - cx) < 120 * sc and abs(y - cy) < 95 * sc for (cy, k, cx, sc) in items)
        for cl in range(18 if biome == "ice" else 10):
            side = cl % 2
            a, b = (214, lo) if side == 0 else (hi, 986)
            if a >= b or rr.random() < 0.2: a, b = (20, max(lo, 60)) if side == 0 else (min(hi, 1140), 1180)
            cx = rr.uniform(a, b); cy = rr.uniform(130, 1070)
            for k in range(rr.randint(4, 7)):
                x = cx + rr.uniform(-80, 80); y = cy + rr.uniform(-90, 90)
                if ok(x, y, 40) and not blocked(x, y):
                    # the dead trees of the wasteland stand alone among rocks and shrubs
                    if biome == "wasteland" and rr.random() < 0.6:
                        if rr.random() < 0.35: items.append((y, "rock", x, rr.uniform(0.8, 1.3)))
                        elif rr.random() < 0.4: items.append((y, "small", x, 1))
                        continue
                    items.append((y, "tree", x, rr.uniform(0.75, 1.15)))
        for k in range(34):
            x = rr.uniform(180, 1020); y = rr.uniform(120, 1080)
            if ok(x, y, 10) and not blocked(x, y):
                items.append((y, "rock" if k % 3 == 0 else "small", x, rr.uniform(0.6, 1.1)))
        if centre:
            rr2 = random.Random(seed + 1)
            for (x, y, sc) in ((560, 250, 2.0), (700, 760, 1.7), (480, 1010, 1.3)) + (((300, 620, 1.6), (900, 420, 1.8), (860, 960, 1.4)) if biome == "wasteland" else ()):
                if strip and 420 < y < 780: continue
                items.append((y - 1000, "dune", x + rr2.uniform(-40, 40), sc))
            grove = (600, 520) if not cliffs else (620, 880)
            for k in range(6 if biome == "ice" else 4):
                x = grove[0] + rr2.uniform(-110, 110); y = grove[1] + rr2.uniform(-90, 90)
                if biome == "ice": items.append((y, "tree", x, rr2.uniform(0.8, 1.2)))
                else: items.append((y, "tree" if k == 0 else "rock", x, rr2.uniform(1.1, 1.6)))
            if cliffs:
                items.append((420, "cliff", 560, 1.3))
            if biome == "wasteland":
                items.append((660, "skull", 420, 0.8))
        items.sort(key=lambda t: t[0])
        for n, (y, kind, x, sc) in enumerate(items):
            y = y + 1000 if kind == "dune" else y
            sd = seed * 31 + n
            if kind == "cliff": cliff(s, x, y, sc, sd)
            elif kind == "tree": tree(s, biome, x, y, sc, sd)
            elif kind == "rock": rock(s, x, y, sc, sd, biome)
            elif kind == "small": small(s, biome, x, y, sd)
            elif kind == "skull": skull(s, x, y, sc)
            elif kind == "dune": (dune if biome == "wasteland" else snow_drift)(s, x, y, sc, sd)
    sets = (("props_sides_a", 200, False, True, False), ("props_sides_b", 200, True, False, False),
            ("props_river", 300, True, True, False),
            ("props_full_a", 0, False, False, True), ("props_full_b", 0, True, False, True),
            ("props_sides_a2", 200, False, True, False), ("props_sides_b2", 200, True, False, False),
            ("props_river2", 300, True, True, False),
            ("props_full_a2", 0, False, False, True), ("props_full_b2", 0, True, False, True))
    for n, (name, c, cl, strip, centre) in enumerate(sets):
        s = Svg(comment="%s props of a piece: clear of both edges%s" % (biome, (" and of the middle %d px either side, where the roads, rivers and lakes run" % c) if c else ""))
        fill(s, 100 + 17 * n + (0 if biome == "ice" else 5), c, cl, strip, centre)
        s.save("world/%s/%s.svg" % (biome, name))

for b in ("ice", "wasteland"):
    ground(b); feature_svgs(b); props(b)
