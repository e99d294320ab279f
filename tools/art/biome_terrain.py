#!/usr/bin/env python3
# Writes the Ice, Wasteland, Lava, Jungle, Dark Woods and Tropic terrain art (content/art/world/<biome>/) from shared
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
 "ice": dict(base="#e4eef9", dark="#d3e1f1", light="#f4f9fe", fleck="#b3cbe4",
             road=[(INK, 116, 0.8), ("#8ea4bd", 108, 1), ("#cfdae6", 94, 1), ("#dfe7f0", 50, 1)], rut="#b2c2d4",
             bank="#6f98c0", water="#8fcdee", water2="#b8e4f7", water3="#e2f6fd", crack="#ffffff",
             bed_cracks=False),
 "wasteland": dict(base="#d7a15c", dark="#cb9450", light="#e2b26f", fleck="#a86f34",
             road=[(INK, 116, 0.8), ("#a97c4c", 108, 1), ("#e0bd86", 94, 1), ("#ead0a0", 44, 1)], rut="#c6a06c",
             bank="#7d5130", water="#a8743f", water2="#bf8a52", water3="#d8b07a", crack="#7a4b24",
             bed_cracks=True),
 "lava": dict(base="#3a3330", dark="#2c2624", light="#4a413c", fleck="#1c1817",
             road=[(INK, 116, 0.9), ("#5e5652", 108, 1), ("#8a807a", 94, 1), ("#9d938c", 44, 1)], rut="#6e6560",
             bank="#1e1614", water="#e0401a", water2="#ff8a1f", water3="#ffe066", crack="#2a1a14",
             bed_cracks=False),
 "jungle": dict(base="#4e9a3c", dark="#3f8732", light="#62ad48", fleck="#2f6e28",
             road=[(INK, 116, 0.8), ("#9a5a2a", 108, 1), ("#d08a4a", 94, 1), ("#e0a060", 44, 1)], rut="#b06a34",
             bank="#3e2c14", water="#5e6430", water2="#747a3c", water3="#a2a468", crack="#6e4c28",
             bed_cracks=False),
 # the dark woods and the tropic draw their roads, rivers and ponds themselves (OWN, below)
 "darkwoods": dict(base="#2b4a3c", dark="#223e32", light="#34574a", fleck="#1a2e24"),
 "tropic": dict(base="#efd9a2", dark="#e6cc8e", light="#f7e8bd", fleck="#cfae70"),
}
# seeds of each biome's ground and props, so that one biome's art stays as it is when another's changes
GROUND_SEED = {"ice": 7, "wasteland": 11, "lava": 13, "jungle": 17, "darkwoods": 19, "tropic": 23}
PROPS_SEED = {"ice": 0, "wasteland": 5, "lava": 9, "jungle": 3, "darkwoods": 1, "tropic": 7}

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
    if biome in OWN: return OWN[biome]["rock"](svg, x, y, s, seed)
    fill, lit, shade = {"ice": ("#8d9fb3", "#ffffff", "#5f7189"), "wasteland": ("#a8643f", "#e0a070", "#7a4128"),
                        "lava": ("#241e28", "#5a4a70", "#ff6a1a"), "jungle": ("#7d8a78", "#b8c4a8", "#3f7a2a")}[biome]
    d = blob(0, 0, 30, 24, seed, 7, 0.25)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += '<path d="%s" fill="#2b1d12" opacity="0.25" transform="translate(10 12)"/>' % d
    g += '<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, fill, INK)
    g += '<path d="%s" fill="%s"/>' % (blob(-6, -7, 17, 11, seed + 1, 6, 0.2), lit)
    g += '<path d="M 4 16 Q 16 12 20 2" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % shade
    g += '</g>'
    svg.add(g)

def slab(svg, x, y, s, seed, shadow, side, top, line, tops):
    # a raised slab seen from above: its top face, a shaded south face, facet lines, and the
    # patches of `tops` (fill, outline) on the top face; `shadow` is the fill and opacity of the
    # shadow it casts
    r = random.Random(seed)
    n = 9
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + r.uniform(-0.12, 0.12)
        k = r.uniform(0.8, 1.1)
        pts.append((math.cos(a) * 90 * k, math.sin(a) * 60 * k))
    d = "M " + " L ".join("%.1f %.1f" % p for p in pts) + " Z"
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, r.randint(-20, 20))
    g += '<path d="%s" fill="%s" opacity="%s" transform="translate(20 30)"/>' % ((d,) + shadow)
    g += '<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round" transform="translate(0 18)"/>' % (d, side, INK)
    g += '<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, top, INK)
    fac = " ".join("M 0 0 L %.1f %.1f" % (p[0] * 0.8, p[1] * 0.8) for p in pts[::2])
    g += '<path d="%s" fill="none" stroke="%s" stroke-width="3"/>' % (fac, line)
    g += "".join('<path d="%s" fill="%s"/>' % (outline, fill) for fill, outline in tops)
    g += '</g>'
    svg.add(g)

def ice_cliff(svg, x, y, s, seed, biome):
    if biome in OWN: return OWN[biome]["cliff"](svg, x, y, s, seed)
    if biome == "lava":
        side, top, hi, line = "#171312", "#4a423e", "#6a605a", "#ff6a1a"
    elif biome == "jungle":
        side, top, hi, line = "#5e6a58", "#9aa48e", "#c0c8b0", "#6e7a66"
    elif biome == "ice":
        side, top, hi, line = "#5b8fc0", "#bfe4f7", "#eefaff", "#8cc0e2"
    else:
        side, top, hi, line = "#8c4a28", "#c97a47", "#e8a66c", "#a85f35"
    slab(svg, x, y, s, seed, ("#1a2a3a", "0.28"), side, top, line,
         [(hi, blob(-25, -18, 34, 16, seed + 5, 6, 0.2))])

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

def obsidian(svg, x, y, s, seed):
    # a cluster of basalt columns seen from above: flat six-sided tops in warm grey, lit red
    # from the lava below (round and blunt, so that nothing on the ground reads as a spiked mine)
    r = random.Random(seed)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, r.randint(0, 359))
    g += '<path d="%s" fill="#ff5a1a" opacity="0.22"/>' % blob(0, 0, 78, 66, seed + 9, 9, 0.2)
    def hexagon(cx, cy, rad):
        return "M " + " L ".join("%.1f %.1f" % (cx + rad * math.cos(math.pi / 3 * i + 0.3),
                                               cy + rad * math.sin(math.pi / 3 * i + 0.3))
                                 for i in range(6)) + " Z"
    for k in range(3):
        a = 2 * math.pi * k / 3 + r.uniform(-0.3, 0.3)
        cx, cy = math.cos(a) * 24, math.sin(a) * 24
        rad = r.uniform(24, 32)
        g += '<path d="%s" fill="#1a1210" opacity="0.35" transform="translate(10 14)"/>' % hexagon(cx, cy, rad)
        g += '<path d="%s" fill="#5b4a43" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (hexagon(cx, cy, rad), INK)
        g += '<path d="%s" fill="#7e6a5e"/>' % hexagon(cx - 3, cy - 4, rad * 0.62)
        g += '<path d="M %.1f %.1f l 12 -6" stroke="#a88f7f" stroke-width="4" stroke-linecap="round"/>' % (cx - 10, cy - 8)
    g += '</g>'
    svg.add(g)

def palm(svg, x, y, s, seed):
    # a palm crown seen from above: long fronds round a dark heart
    r = random.Random(seed)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, r.randint(0, 359))
    fronds = ""
    for k in range(7):
        a = 2 * math.pi * k / 7 + r.uniform(-0.15, 0.15)
        L = r.uniform(66, 84)
        ex, ey = math.cos(a) * L, math.sin(a) * L
        nx, ny = -math.sin(a) * 16, math.cos(a) * 16
        fronds += "M 0 0 Q %.1f %.1f %.1f %.1f Q %.1f %.1f 0 0 Z " % (ex * 0.5 + nx, ey * 0.5 + ny, ex, ey, ex * 0.5 - nx, ey * 0.5 - ny)
    g += '<path d="%s" fill="#0f2a10" opacity="0.3" transform="translate(16 20)"/>' % fronds
    g += '<path d="%s" fill="#2f8a2c" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (fronds, INK)
    g += '<path d="%s" fill="none" stroke="#7fd04a" stroke-width="4" stroke-linecap="round"/>' % " ".join("M 0 0 L %.1f %.1f" % (math.cos(2 * math.pi * k / 7) * 60, math.sin(2 * math.pi * k / 7) * 60) for k in range(7))
    g += '<circle r="13" fill="#7a5230" stroke="%s" stroke-width="4"/><circle cx="-6" cy="6" r="6" fill="#5a3a1c"/><circle cx="6" cy="4" r="6" fill="#5a3a1c"/>' % INK
    g += '</g>'
    svg.add(g)

def broadleaf(svg, x, y, s, seed):
    # a round jungle tree: a heaped crown of dark and bright leaves
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += '<path d="%s" fill="#0f2a10" opacity="0.3" transform="translate(16 20)"/>' % blob(0, 0, 66, 58, seed, 10, 0.22)
    g += '<path d="%s" fill="#1f6a2a" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (blob(0, 0, 66, 58, seed, 10, 0.22), INK)
    g += '<path d="%s" fill="#2f8a34"/>' % blob(-6, -6, 46, 40, seed + 1, 9, 0.2)
    g += '<path d="%s" fill="#56b046"/>' % blob(-16, -16, 22, 17, seed + 2, 7, 0.2)
    g += '<circle cx="18" cy="10" r="7" fill="#ff6a8a" stroke="%s" stroke-width="2.5"/>' % INK
    g += '</g>'
    svg.add(g)

def fern(svg, x, y, seed):
    r = random.Random(seed)
    g = '<g transform="translate(%.1f %.1f) rotate(%d)">' % (x, y, r.randint(0, 359))
    g += '<path d="%s" fill="#1d5a22" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (star(0, 0, 30, 8, 6, 0, seed), INK)
    g += '<path d="%s" fill="#6cc04a"/>' % star(0, 0, 18, 4, 6, 0.2, seed + 1)
    g += '</g>'
    svg.add(g)

def vent(svg, x, y, seed):
    # a glowing crack in the basalt
    r = random.Random(seed)
    d = "M %.0f %.0f" % (x - 20, y)
    for k in range(4): d += " L %.0f %.0f" % (x - 20 + (k + 1) * 12, y + r.uniform(-10, 10))
    svg.add('<path d="%s" fill="none" stroke="#ff5a1a" stroke-width="9" stroke-linecap="round" stroke-linejoin="round" opacity="0.55"/><path d="%s" fill="none" stroke="#ffd23a" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>' % (d, d))

def ash_drift(svg, x, y, s, seed):
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, random.Random(seed).randint(-25, 25))
    g += '<path d="M -110 10 Q -30 -60 110 -6 Q 20 -14 -110 10 Z" fill="#55504c"/>'
    g += '<path d="M -110 10 Q 20 -14 110 -6 Q 30 40 -110 10 Z" fill="#25201e"/>'
    g += '<path d="M -70 16 Q 0 30 60 8" fill="none" stroke="#ff6a1a" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
    g += '</g>'
    svg.add(g)

def thicket(svg, x, y, s, seed):
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += '<path d="%s" fill="#0f2a10" opacity="0.28" transform="translate(14 18)"/>' % blob(0, 0, 120, 60, seed, 12, 0.25)
    g += '<path d="%s" fill="#2a7a2c" stroke="%s" stroke-width="5"/>' % (blob(0, 0, 120, 60, seed, 12, 0.25), INK)
    g += '<path d="%s" fill="#3f9a3a"/>' % blob(-10, -8, 90, 40, seed + 1, 11, 0.25)
    g += '</g>'
    svg.add(g)

def tree(svg, biome, x, y, s, seed):
    if biome in OWN: return OWN[biome]["tree"](svg, x, y, s, seed)
    if biome == "lava": return obsidian(svg, x, y, s, seed)
    if biome == "jungle": return (palm if seed % 3 else broadleaf)(svg, x, y, s, seed)
    (pine if biome == "ice" else dead_tree)(svg, x, y, s, seed)

def small(svg, biome, x, y, seed):
    if biome in OWN: return OWN[biome]["small"](svg, x, y, seed)
    r = random.Random(seed)
    if biome == "lava": return vent(svg, x, y, seed)
    if biome == "jungle": return fern(svg, x, y, seed)
    if biome == "ice":
        snow_drift(svg, x, y, r.uniform(0.35, 0.55), seed)
    else:
        # a dry shrub
        svg.add('<g transform="translate(%.1f %.1f)"><path d="%s" fill="#8a7a3a" stroke="%s" stroke-width="3"/><path d="%s" fill="#b3a050"/></g>' % (x, y, star(0, 0, 16, 8, 9, r.uniform(0, 1), seed), INK, star(-2, -2, 9, 4, 7, 0.3, seed + 1)))

# ---------------------------------------------------------------- dark woods and tropic
# These two biomes draw their own ground texture, roads, rivers, ponds, bridges, camps and props;
# the shared functions hand them over through OWN (below), so the other biomes' art is untouched.

def fir(svg, x, y, s, seed):
    # a dark spruce seen from above: tiers of fine-needled boughs, shallow-notched so that the
    # crown reads as a tree and not as a spiked mine, blue-green in the gloom, a paler top
    r = random.Random(seed)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, r.randint(0, 359))
    g += '<path d="%s" fill="#050d0b" opacity="0.4" transform="translate(16 20)"/>' % star(0, 0, 66, 54, 16, 0, seed)
    g += '<path d="%s" fill="#1a4034" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (star(0, 0, 66, 54, 16, 0, seed), INK)
    g += '<path d="%s" fill="#25584a" stroke="#143228" stroke-width="2.5" stroke-linejoin="round"/>' % star(-3, -3, 48, 39, 13, 0.2, seed + 1)
    g += '<path d="%s" fill="#336e5a" stroke="#1d4a3c" stroke-width="2.5" stroke-linejoin="round"/>' % star(-5, -6, 30, 24, 10, 0.1, seed + 2)
    g += '<path d="%s" fill="#4a8a6e"/>' % blob(-7, -9, 10, 8, seed + 3, 6, 0.15)
    g += '</g>'
    svg.add(g)

def old_oak(svg, x, y, s, seed):
    # a broad old tree: a crown of heaped lobes of dark olive leaves, a cold violet sheen on top
    r = random.Random(seed)
    lobes = [(r.uniform(-30, 30), r.uniform(-26, 26), r.uniform(26, 36)) for _ in range(6)]
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#050d0b" opacity="0.25" transform="translate(16 20)"/>' % l for l in lobes)
    g += "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (lx, ly, lr + 5, INK) for (lx, ly, lr) in lobes)
    g += "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#2c4430"/>' % l for l in lobes)
    g += "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#3a5a40"/>' % (lx - 5, ly - 5, lr * 0.62) for (lx, ly, lr) in lobes)
    g += "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#5a6a7e" opacity="0.45"/>' % (lx - 9, ly - 9, lr * 0.28) for (lx, ly, lr) in lobes[:3])
    g += '</g>'
    svg.add(g)

def dark_tree(svg, x, y, s, seed):
    (old_oak if seed % 9 in (3, 7) else fir)(svg, x, y, s, seed)

def mossy_rock(svg, x, y, s, seed):
    d = blob(0, 0, 32, 25, seed, 7, 0.25)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += '<path d="%s" fill="#050d0b" opacity="0.35" transform="translate(10 12)"/>' % d
    g += '<path d="%s" fill="#5f6966" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, INK)
    g += '<path d="%s" fill="#838d88"/>' % blob(-6, -7, 17, 11, seed + 1, 6, 0.2)
    g += '<path d="%s" fill="#3a6440"/>' % blob(8, -10, 16, 10, seed + 2, 7, 0.3)
    g += '<path d="%s" fill="#4a7a4c"/>' % blob(5, -13, 7, 4, seed + 3, 6, 0.3)
    g += '</g>'
    svg.add(g)

def forest_floor(svg, x, y, seed):
    # the small things of the dark floor: a fern, a tangle of roots or a few grey-brown toadstools
    r = random.Random(seed)
    k = seed % 5
    if k in (0, 3):
        # a fern: a rosette of long leaves in the dark green of the floor, a rib down each
        g = '<g transform="translate(%.1f %.1f) rotate(%d)">' % (x, y, r.randint(0, 359))
        for i in range(6):
            a = 360.0 * i / 6 + r.uniform(-12, 12)
            g += '<g transform="rotate(%.0f)"><path d="M 0 0 Q 14 -9 34 0 Q 14 9 0 0 Z" fill="#2a5238" stroke="%s" stroke-width="3" stroke-linejoin="round"/><path d="M 4 0 L 28 0" stroke="#3f6e4a" stroke-width="2.5"/></g>' % (a, INK)
        return svg.add(g + '</g>')
    if k == 1:
        g = '<g transform="translate(%.1f %.1f) rotate(%d)">' % (x, y, r.randint(0, 359))
        roots = "M -30 -6 Q -10 -16 6 -4 T 34 2 M -20 10 Q 0 2 14 12 M 2 -4 Q 10 -20 24 -22"
        g += '<path d="%s" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (roots, INK)
        g += '<path d="%s" fill="none" stroke="#4a3828" stroke-width="5" stroke-linecap="round"/>' % roots
        return svg.add(g + '</g>')
    g = '<g transform="translate(%.1f %.1f) rotate(%d)">' % (x, y, r.randint(0, 359))
    for (dx, dy, rr) in ((0, 0, 11), (16, 6, 8), (4, 15, 7)):
        g += '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#5e5044" stroke="%s" stroke-width="3"/><ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#7a6c5e"/>' % (dx, dy, rr, rr * 0.8, INK, dx - 2, dy - 2, rr * 0.5, rr * 0.35)
    svg.add(g + '</g>')

def fallen_log(svg, x, y, s, seed):
    # a fallen trunk lying across the floor, its cut end showing the rings, moss along its back
    r = random.Random(seed)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, r.randint(-35, 35))
    g += '<rect x="-110" y="-20" width="220" height="40" rx="20" fill="#050d0b" opacity="0.35" transform="translate(12 16)"/>'
    g += '<rect x="-110" y="-20" width="220" height="40" rx="20" fill="#4a3424" stroke="%s" stroke-width="5"/>' % INK
    g += '<path d="M -96 -8 L 80 -10 M -90 6 L 70 8" stroke="#33241a" stroke-width="3" stroke-linecap="round"/>'
    g += '<path d="M -80 -16 Q -20 -24 50 -16" fill="none" stroke="#3a6440" stroke-width="9" stroke-linecap="round"/>'
    g += '<ellipse cx="100" cy="0" rx="14" ry="20" fill="#a07a52" stroke="%s" stroke-width="4"/><ellipse cx="100" cy="0" rx="7" ry="10" fill="none" stroke="#6e4c30" stroke-width="2.5"/>' % INK
    g += '</g>'
    svg.add(g)

def darkwoods_cliff(svg, x, y, s, seed):
    # an outcrop of dark mossy rock: its top face, a shaded south face, moss on the top
    slab(svg, x, y, s, seed, ("#050d0b", "0.4"), "#262c2c", "#4a5452", "#3e4645",
         [("#33593a", blob(-20, -14, 40, 20, seed + 5, 8, 0.3)),
          ("#44724a", blob(-26, -20, 18, 8, seed + 6, 6, 0.3))])

def coconut_palm(svg, x, y, s, seed):
    # a coconut palm seen from above: arching fronds feathered with soft leaflets in sunny green,
    # coconuts at the heart
    r = random.Random(seed)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, r.randint(0, 359))
    ribs = ""; leaves = ""
    for k in range(9):
        a = 2 * math.pi * k / 9 + r.uniform(-0.12, 0.12)
        L = r.uniform(74, 92)
        c, sn = math.cos(a), math.sin(a)
        pts = []
        for j in range(9):
            t = j / 8.0
            bend = 14 * t * t
            pts.append((c * L * t - sn * bend, sn * L * t + c * bend))
        ribs += "M 0 0 Q %.1f %.1f %.1f %.1f " % (pts[4][0], pts[4][1], pts[8][0], pts[8][1])
        for j in range(2, 8):
            t = j / 8.0
            px, py = pts[j]
            ln = 26 * math.sin(math.pi * min(t * 1.05, 1)) + 6
            for side in (-1, 1):
                b = a + side * 1.05
                leaves += "M %.1f %.1f l %.1f %.1f " % (px, py, math.cos(b) * ln, math.sin(b) * ln)
    g += '<path d="%s" fill="none" stroke="#1d4a3a" stroke-opacity="0.3" stroke-width="12" stroke-linecap="round" transform="translate(18 22)"/>' % leaves
    g += '<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % (leaves + ribs, INK)
    g += '<path d="%s" fill="none" stroke="#4fa83a" stroke-width="7" stroke-linecap="round"/>' % leaves
    g += '<path d="%s" fill="none" stroke="#8ccf4a" stroke-width="5" stroke-linecap="round"/>' % ribs
    g += '<circle cx="-7" cy="-4" r="10" fill="#7a4a22" stroke="%s" stroke-width="3"/><circle cx="8" cy="-6" r="10" fill="#8a5a2a" stroke="%s" stroke-width="3"/><circle cx="0" cy="8" r="10" fill="#6e4220" stroke="%s" stroke-width="3"/>' % (INK, INK, INK)
    g += '</g>'
    svg.add(g)

def sea_grape(svg, x, y, s, seed):
    # a low round bush of broad, glossy coastal leaves
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += '<path d="%s" fill="#1d4a3a" opacity="0.28" transform="translate(12 16)"/>' % blob(0, 0, 52, 44, seed, 10, 0.25)
    g += '<path d="%s" fill="#3f9a44" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (blob(0, 0, 52, 44, seed, 10, 0.25), INK)
    r = random.Random(seed)
    for i in range(6):
        a = 2 * math.pi * i / 6 + r.uniform(-0.3, 0.3)
        g += '<path d="%s" fill="%s"/>' % (blob(math.cos(a) * 22, math.sin(a) * 18, 15, 12, seed + 1 + i, 6, 0.2), "#6cc24e" if i % 2 else "#86d45a")
    g += '</g>'
    svg.add(g)

def tropic_tree(svg, x, y, s, seed):
    (sea_grape if seed % 4 == 0 else coconut_palm)(svg, x, y, s, seed)

def tropic_rock(svg, x, y, s, seed):
    # a dark coastal rock, worn round, a crust of pale barnacles on its top
    d = blob(0, 0, 30, 24, seed, 7, 0.25)
    g = '<g transform="translate(%.1f %.1f) scale(%.2f)">' % (x, y, s)
    g += '<path d="%s" fill="#6a5a3a" opacity="0.3" transform="translate(10 12)"/>' % d
    g += '<path d="%s" fill="#6e6a66" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (d, INK)
    g += '<path d="%s" fill="#9a948c"/>' % blob(-6, -7, 17, 11, seed + 1, 6, 0.2)
    g += '<path d="M 4 16 Q 16 12 20 2" fill="none" stroke="#4a4642" stroke-width="4" stroke-linecap="round"/>'
    g += '</g>'
    svg.add(g)

def beach_small(svg, x, y, seed):
    # the small things of the beach: a tuft of dune grass, a fallen coconut husk, a pebble pair
    r = random.Random(seed)
    k = seed % 3
    if k == 0:
        g = '<g transform="translate(%.1f %.1f)">' % (x, y)
        for a in (-0.9, -0.45, 0, 0.45, 0.9):
            g += '<path d="M 0 0 q %.0f -14 %.0f -28" fill="none" stroke="#5a9a34" stroke-width="5" stroke-linecap="round"/>' % (math.sin(a) * 12, math.sin(a) * 26)
        return svg.add(g + '</g>')
    if k == 1:
        return svg.add('<g transform="translate(%.1f %.1f) rotate(%d)"><ellipse rx="16" ry="11" fill="#8a5a2a" stroke="%s" stroke-width="3"/><path d="M -10 -2 Q 0 -8 10 -2" fill="none" stroke="#b07a40" stroke-width="3"/></g>' % (x, y, r.randint(0, 359), INK))
    svg.add('<g transform="translate(%.1f %.1f)"><ellipse rx="12" ry="8" fill="#a09a90" stroke="%s" stroke-width="3"/><ellipse cx="16" cy="8" rx="8" ry="6" fill="#8a847a" stroke="%s" stroke-width="3"/></g>' % (x, y, INK, INK))

def tropic_cliff(svg, x, y, s, seed):
    # a headland of dark lava rock above the sand: its top face, a shaded face, tufts of grass
    slab(svg, x, y, s, seed, ("#6a5a3a", "0.3"), "#4a4442", "#827a74", "#655e5a",
         [("#6cb444", blob(-16, -10, 36, 20, seed + 5, 8, 0.3)),
          ("#8fd05a", blob(-22, -16, 16, 8, seed + 6, 6, 0.3))])

def tide_pool(svg, x, y, s, seed):
    # a rock pool left by the tide: a rim of dark rock round clear green-blue water
    g = '<g transform="translate(%.1f %.1f) scale(%.2f) rotate(%d)">' % (x, y, s, random.Random(seed).randint(-30, 30))
    g += '<path d="%s" fill="#6e6a66" stroke="%s" stroke-width="5"/>' % (blob(0, 0, 100, 56, seed, 10, 0.2), INK)
    g += '<path d="%s" fill="#3fc4c8" stroke="#2a8a98" stroke-width="4"/>' % blob(0, 0, 78, 40, seed + 1, 10, 0.18)
    g += '<path d="%s" fill="#9aeae2" opacity="0.8"/>' % blob(-20, -10, 34, 12, seed + 2, 8, 0.2)
    g += '<path d="%s" fill="#4a9a5a" opacity="0.9"/>' % blob(30, 12, 16, 8, seed + 3, 6, 0.3)
    g += '</g>'
    svg.add(g)

def darkwoods_ground(s, r, p):
    # fallen needles, roots and a few cold wisps of mist over the moss
    for i in range(90):
        x = r.uniform(0, 1200); y = r.uniform(30, 1170)
        a = r.uniform(0, math.pi)
        if i % 3 == 0:
            s.add('<path d="M %.0f %.0f l %.0f %.0f" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (x, y, math.cos(a) * 16, math.sin(a) * 16, p["fleck"]))
        elif i % 3 == 1:
            s.add('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.7"/>' % (x, y, r.uniform(8, 18), r.uniform(3, 6), "#3c6650" if i % 2 else "#5a4a38"))
        else:
            s.add('<path d="M %.0f %.0f l -7 -14 M %.0f %.0f l 0 -18 M %.0f %.0f l 7 -14" stroke="#3f6a4c" stroke-width="3.5" stroke-linecap="round"/>' % (x, y, x, y, x, y))
    for i in range(8):
        x = r.uniform(0, 1200); y = r.uniform(60, 1140)
        d = "M %.0f %.0f" % (x, y)
        for k in range(3):
            x += r.uniform(-70, 70); y += r.uniform(-40, 40)
            y = min(max(y, 30), 1170)
            d += " L %.0f %.0f" % (x, y)
        s.add('<path d="%s" fill="none" stroke="#3a2a1e" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>' % (d, r.uniform(6, 9)))
    for i in range(5):
        x = r.uniform(100, 1100); y = r.uniform(200, 1000)
        s.add('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#c8dcd8" opacity="0.07"/>' % (x, y, r.uniform(160, 260), r.uniform(30, 50)))

def tropic_ground(s, r, p):
    # patches of bright grass on the sand, ripples the wind drew, scattered shell grit
    for i in range(9):
        x = r.uniform(60, 1140); y = r.uniform(200, 1000)
        d = blob(x, y, r.uniform(70, 140), r.uniform(50, 90), 300 + i, 10, 0.3)
        s.add('<path d="%s" fill="#9acd5c" stroke="#76b046" stroke-width="16" stroke-dasharray="3 9" stroke-linecap="round"/>' % d)
        s.add('<path d="%s" fill="#9acd5c"/>' % d)
        for k in range(6):
            tx = x + r.uniform(-50, 50); ty = y + r.uniform(-30, 30)
            s.add('<path d="M %.0f %.0f l -6 -12 M %.0f %.0f l 0 -15 M %.0f %.0f l 6 -12" stroke="#6aa840" stroke-width="3.5" stroke-linecap="round"/>' % (tx, ty, tx, ty, tx, ty))
    for i in range(22):
        x = r.uniform(0, 1200); y = r.uniform(60, 1140)
        s.add('<path d="M %.0f %.0f q 30 -12 60 0 t 60 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.7"/>' % (x, y, p["fleck"]))
    for i in range(60):
        x = r.uniform(0, 1200); y = r.uniform(20, 1180)
        s.add('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.7"/>' % (x, y, r.uniform(3, 7), r.uniform(2, 4), "#fff8e4" if i % 2 else "#d4b47a"))

def darkwoods_road(s, d):
    # a forest track of dark earth, stones set in it and roots across it
    stroke_path(s, d, [(INK, 116, 0.85), ("#3a2c20", 108, 1), ("#6e5a44", 94, 1), ("#7e6a52", 50, 1)])
    s.add('<path d="%s" fill="none" stroke="#55463a" stroke-width="6" stroke-dasharray="26 18" transform="translate(-22 0)"/>' % d)
    s.add('<path d="%s" fill="none" stroke="#55463a" stroke-width="6" stroke-dasharray="26 18" transform="translate(22 0)"/>' % d)
    s.add('<path d="%s" fill="none" stroke="#7e766a" stroke-width="13" stroke-dasharray="1 64 1 118 1 86" stroke-linecap="round" transform="translate(-34 4)"/>' % d)
    s.add('<path d="%s" fill="none" stroke="#746c62" stroke-width="9" stroke-dasharray="1 97 1 53 1 140" stroke-dashoffset="40" stroke-linecap="round" transform="translate(30 0)"/>' % d)

def tropic_road(s, d):
    # a boardwalk of sun-bleached planks laid across the sand, gaps between the planks
    stroke_path(s, d, [("#6a5a3a", 124, 0.25), (INK, 112, 0.85), ("#8a5e34", 104, 1)])
    s.add('<path d="%s" fill="none" stroke="#d4a868" stroke-width="94" stroke-dasharray="34 4"/>' % d)
    s.add('<path d="%s" fill="none" stroke="#c29050" stroke-width="94" stroke-dasharray="34 42" stroke-dashoffset="-38"/>' % d)
    s.add('<path d="%s" fill="none" stroke="#ecca90" stroke-width="10" stroke-dasharray="34 4" transform="translate(-38 0)"/>' % d)

def darkwoods_river(s, d, w):
    # a black forest stream: dark teal water between mossy banks, pale mist on it
    stroke_path(s, d, [(INK, w + 12, 0.9), ("#2c3a2a", w, 1), ("#1c3f48", w - 30, 1), ("#265864", w - 90, 1), ("#4f8a8a", 24, 0.7)])
    s.add('<path d="%s" fill="none" stroke="#2e4a32" stroke-width="12" stroke-dasharray="110 30 40 70" stroke-linecap="round" transform="translate(%d 0)"/>' % (d, -(w // 2 - 10)))
    s.add('<path d="%s" fill="none" stroke="#2e4a32" stroke-width="10" stroke-dasharray="60 50 130 30" stroke-dashoffset="30" stroke-linecap="round" transform="translate(%d 0)"/>' % (d, w // 2 - 10))
    s.add('<path d="%s" fill="none" stroke="#a8c8c4" stroke-width="4" stroke-dasharray="40 90 14 160" stroke-linecap="round" opacity="0.4" transform="translate(-40 0)"/>' % d)
    s.add('<path d="%s" fill="none" stroke="#a8c8c4" stroke-width="4" stroke-dasharray="22 140 50 70" stroke-dashoffset="60" stroke-linecap="round" opacity="0.4" transform="translate(44 0)"/>' % d)
    s.add('<path d="%s" fill="none" stroke="#dfeeea" stroke-width="70" stroke-dasharray="90 260" stroke-linecap="round" opacity="0.07"/>' % d)

def tropic_river(s, d, w):
    # a lagoon channel of clear water: white sand at its edges, turquoise shallows, deep blue middle
    stroke_path(s, d, [("#d8bc84", w + 16, 1), ("#fff4d8", w + 4, 1), ("#8fe4dc", w - 30, 1), ("#3cc2cc", w - 90, 1), ("#1f94b4", w - 160, 0.9)])
    s.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="5" stroke-dasharray="50 60 16 80" opacity="0.85" transform="translate(%d 0)"/>' % (d, -(w // 2 - 30)))
    s.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="5" stroke-dasharray="30 90 40 40" stroke-dashoffset="40" opacity="0.85" transform="translate(%d 0)"/>' % (d, w // 2 - 30))
    s.add('<path d="%s" fill="none" stroke="#d8fffa" stroke-width="4" stroke-dasharray="24 110" opacity="0.7" transform="translate(20 0)"/>' % d)

def darkwoods_pond(s, cx, cy, rx, ry, seed):
    # a bog tarn: black water with reeds round it, pale lily pads, a log sunk at one end
    d = blob(cx, cy, rx, ry, seed, 11, 0.12)
    s.add('<path d="%s" fill="none" stroke="#2c3a2a" stroke-width="34"/>' % d)
    s.add('<path d="%s" fill="#1c3f48" stroke="%s" stroke-width="6"/>' % (d, INK))
    s.add('<path d="%s" fill="#265864"/>' % blob(cx + 6, cy + 6, rx * 0.82, ry * 0.8, seed + 1, 11, 0.1))
    s.add('<path d="%s" fill="#4f8a8a" opacity="0.5"/>' % blob(cx - rx * 0.25, cy - ry * 0.3, rx * 0.35, ry * 0.2, seed + 2, 8, 0.1))
    r = random.Random(seed)
    for i in range(8):
        x = cx + r.uniform(-0.6, 0.6) * rx; y = cy + r.uniform(-0.55, 0.55) * ry
        rad = r.uniform(14, 22); a = r.uniform(0, 6.28)
        s.add('<path d="M %.0f %.0f L %.0f %.0f A %.0f %.0f 0 1 1 %.0f %.0f Z" fill="#4f7a4a" stroke="%s" stroke-width="3"/>' % (x, y, x + math.cos(a) * rad, y + math.sin(a) * rad, rad, rad, x + math.cos(a + 0.6) * rad, y + math.sin(a + 0.6) * rad, INK))
    for k in range(16):
        a = 2 * math.pi * k / 16
        x = cx + math.cos(a) * rx * 1.02; y = cy + math.sin(a) * ry * 1.02
        s.add('<path d="M %.0f %.0f l -6 -22 M %.0f %.0f l 4 -26 M %.0f %.0f l 10 -18" stroke="#2f5a3a" stroke-width="5" stroke-linecap="round"/>' % (x, y, x, y, x, y))
    fallen_log(s, cx + rx * 0.35, cy + ry * 0.4, 0.8, seed + 3)
    s.add('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#dfeeea" opacity="0.1"/>' % (cx, cy - ry * 0.1, rx * 0.9, ry * 0.25))

def tropic_pond(s, cx, cy, rx, ry, seed):
    # a lagoon: a ring of white sand, turquoise shallows, a deep blue hole, coral heads under water
    d = blob(cx, cy, rx, ry, seed, 11, 0.12)
    s.add('<path d="%s" fill="#fff4d8" stroke="#d8bc84" stroke-width="10"/>' % blob(cx, cy, rx * 1.08, ry * 1.08, seed, 11, 0.12))
    s.add('<path d="%s" fill="#8fe4dc"/>' % d)
    s.add('<path d="%s" fill="#3cc2cc"/>' % blob(cx + 6, cy + 6, rx * 0.72, ry * 0.7, seed + 1, 11, 0.12))
    s.add('<path d="%s" fill="#1f94b4" opacity="0.9"/>' % blob(cx + 10, cy + 14, rx * 0.38, ry * 0.36, seed + 2, 9, 0.15))
    r = random.Random(seed)
    for i in range(6):
        a = r.uniform(0, 6.28); k = r.uniform(0.5, 0.8)
        x = cx + math.cos(a) * rx * k; y = cy + math.sin(a) * ry * k
        s.add('<path d="%s" fill="#e0906a" opacity="0.45"/>' % blob(x, y, r.uniform(18, 30), r.uniform(12, 20), seed + 10 + i, 8, 0.35))
    s.add('<path d="M %.0f %.0f q 50 -24 100 0 t 100 0" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.8"/>' % (cx - rx * 0.55, cy - ry * 0.45))
    s.add('<path d="M %.0f %.0f q 40 -20 80 0 t 80 0" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.8"/>' % (cx - rx * 0.1, cy + ry * 0.5))
    # a goblin rowing boat pulled up on the sand
    bx, by = cx - rx * 0.95, cy + ry * 0.35
    g = '<g transform="translate(%.0f %.0f) rotate(-24)">' % (bx, by)
    hull = "M 0 -62 Q 30 -30 28 30 Q 24 54 0 58 Q -24 54 -28 30 Q -30 -30 0 -62 Z"
    g += '<path d="%s" fill="#6a5a3a" opacity="0.3" transform="translate(10 12)"/>' % hull
    g += '<path d="%s" fill="#2f7ab0" stroke="%s" stroke-width="5"/>' % (hull, INK)
    g += '<path d="M 0 -50 Q 20 -24 18 28 Q 16 44 0 46 Q -16 44 -18 28 Q -20 -24 0 -50 Z" fill="#c89a62"/>'
    g += '<path d="M -20 -4 L 20 -4 M -20 24 L 20 24" stroke="#8a6038" stroke-width="6"/>'
    s.add(g + '</g>')

def darkwoods_deck(h, length):
    # an old timber bridge on stone piers: tarred planks, heavy rails, moss in the corners
    g = '<rect x="-94" y="%.0f" width="188" height="%.0f" rx="6" fill="#3a3430" stroke="%s" stroke-width="6"/>' % (-h, length, INK)
    for k in range(int(length // 24)):
        y = -h + 6 + k * 24
        g += '<rect x="-64" y="%.0f" width="128" height="20" fill="%s"/>' % (y, "#6a5444" if k % 2 else "#584636")
    g += '<path d="M -64 %.0f L -64 %.0f M 64 %.0f L 64 %.0f" stroke="%s" stroke-width="4"/>' % (-h, h, -h, h, INK)
    for sx in (-80, 80):
        g += '<rect x="%d" y="%.0f" width="26" height="%.0f" rx="4" fill="#4a3a2e" stroke="%s" stroke-width="4"/>' % (sx - 13, -h, length, INK)
        for k in range(int(length // 60) + 1):
            g += '<rect x="%d" y="%.0f" width="34" height="22" rx="4" fill="#6a706c" stroke="%s" stroke-width="3"/>' % (sx - 17, -h - 4 + k * 60, INK)
        g += '<path d="%s" fill="#3f7446"/>' % blob(sx, -h + 24, 16, 10, 77 + sx, 6, 0.3)
    return g

def tropic_deck(h, length):
    # a bamboo footbridge: poles laid across, lashed to two long rails, stilts at the ends
    g = '<rect x="-82" y="%.0f" width="164" height="%.0f" fill="#7a5a2a" stroke="%s" stroke-width="6"/>' % (-h, length, INK)
    for k in range(int(length // 16)):
        y = -h + 4 + k * 16
        g += '<rect x="-78" y="%.0f" width="156" height="13" rx="6" fill="%s"/>' % (y, "#e0c070" if k % 2 else "#cca858")
        if k % 4 == 0: g += '<path d="M -40 %.0f L -40 %.0f M 40 %.0f L 40 %.0f" stroke="#9a7a3a" stroke-width="3"/>' % (y, y + 13, y, y + 13)
    for sx in (-76, 76):
        g += '<rect x="%d" y="%.0f" width="16" height="%.0f" rx="8" fill="#b8943e" stroke="%s" stroke-width="4"/>' % (sx - 8, -h - 10, length + 20, INK)
        for k in range(int(length // 50) + 1):
            g += '<path d="M %d %.0f l 20 0" stroke="#5a3a1a" stroke-width="5"/>' % (sx - 10, -h + k * 50)
    return g

def darkwoods_camp(s, cx, cy):
    # a goblin woodcutters' camp in a clearing: two log huts with shingle roofs, a stack of logs,
    # a chopping block and a cold fire ring
    s.add('<path d="%s" fill="#4a3e30" stroke="%s" stroke-width="5" stroke-opacity="0.5"/>' % (blob(cx, cy, 170, 130, 41, 10, 0.1), INK))
    s.add('<path d="%s" fill="#5e4e3c"/>' % blob(cx, cy, 130, 96, 42, 10, 0.1))
    for (x, y, w, hh, rot) in ((cx - 70, cy - 20, 120, 96, -6), (cx + 74, cy - 34, 96, 80, 10)):
        g = '<g transform="translate(%d %d) rotate(%d)">' % (x, y, rot)
        g += '<rect x="%d" y="%d" width="%d" height="%d" fill="#050d0b" opacity="0.35" transform="translate(12 14)"/>' % (-w // 2, -hh // 2, w, hh)
        g += '<path d="M %d %d L 0 %d L %d %d L %d %d L 0 %d L %d %d Z" fill="#4a3a4a" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (-w // 2, -hh // 2, -hh // 2 - 6, w // 2, -hh // 2, w // 2, hh // 2, hh // 2 + 6, -w // 2, hh // 2, INK)
        g += '<path d="M %d 0 L %d 0" stroke="%s" stroke-width="5"/>' % (-w // 2, w // 2, INK)
        g += "".join('<path d="M %d %d L %d %d" stroke="#3a2c3a" stroke-width="3"/>' % (-w // 2 + 4, yy, w // 2 - 4, yy) for yy in range(-hh // 2 + 14, hh // 2, 14) if abs(yy) > 4)
        g += '<rect x="-10" y="%d" width="20" height="20" fill="#6a6e6a" stroke="%s" stroke-width="3"/>' % (-hh // 2 + 10, INK)
        s.add(g + '</g>')
    for k in range(4):
        s.add('<rect x="%d" y="%d" width="90" height="18" rx="9" fill="#6e4e32" stroke="%s" stroke-width="3"/><circle cx="%d" cy="%d" r="8" fill="#a07a52" stroke="%s" stroke-width="2"/>' % (cx + 40, cy + 40 + k * 18, INK, cx + 130, cy + 49 + k * 18, INK))
    fx, fy = cx - 40, cy + 66
    s.add('<circle cx="%d" cy="%d" r="22" fill="#3a3430" stroke="#7a7a74" stroke-width="8" stroke-dasharray="9 5"/>' % (fx, fy))
    s.add('<path d="M %d %d l 24 10 M %d %d l 20 -14" stroke="#2a2018" stroke-width="6" stroke-linecap="round"/>' % (fx - 12, fy - 4, fx - 8, fy + 8))

def tropic_camp(s, cx, cy):
    # a goblin beach village: round huts thatched with palm leaves on a sandy yard, a drying rack
    # for the nets and a dugout canoe
    s.add('<path d="%s" fill="#f6e6b8" stroke="#c9a86a" stroke-width="6"/>' % blob(cx, cy, 170, 130, 41, 10, 0.1))
    for (x, y, rad) in ((cx - 52, cy - 40, 64), (cx + 84, cy - 58, 46), (cx + 40, cy + 62, 40)):
        s.add('<circle cx="%d" cy="%d" r="%d" fill="#6a5a3a" opacity="0.3" transform="translate(12 14)"/>' % (x, y, rad))
        s.add('<path d="%s" fill="#b8862e" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (star(x, y, rad * 1.08, rad * 0.94, 22, 0, x), INK))
        s.add('<path d="%s" fill="#d4a24a" stroke="#9a6e28" stroke-width="3" stroke-linejoin="round"/>' % star(x, y, rad * 0.8, rad * 0.68, 18, 0.2, x + 1))
        s.add('<path d="%s" fill="#e8c068" stroke="#9a6e28" stroke-width="3" stroke-linejoin="round"/>' % star(x, y, rad * 0.5, rad * 0.4, 12, 0.1, x + 2))
        s.add('<path d="M %d %d l 0 -16 M %d %d l -10 6 M %d %d l 10 6" stroke="#5a3a1a" stroke-width="5" stroke-linecap="round"/>' % (x, y, x, y, x, y))
    # the net rack: two posts and a net hung between them
    s.add('<path d="M %d %d L %d %d" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (cx - 130, cy + 10, cx - 96, cy + 96, INK))
    s.add('<path d="M %d %d L %d %d" stroke="#8a6a3a" stroke-width="5" stroke-dasharray="6 8"/>' % (cx - 120, cy + 10, cx - 86, cy + 96))
    # the canoe
    s.add('<g transform="translate(%d %d) rotate(-20)"><path d="M 0 -70 Q 22 -30 20 40 Q 16 64 0 68 Q -16 64 -20 40 Q -22 -30 0 -70 Z" fill="#8a5a2a" stroke="%s" stroke-width="5"/><path d="M 0 -54 Q 12 -24 11 36 Q 8 52 0 54 Q -8 52 -11 36 Q -12 -24 0 -54 Z" fill="#5a3a1c"/></g>' % (cx + 128, cy + 40, INK))

OWN = {
    "darkwoods": dict(ground=darkwoods_ground, road=darkwoods_road, river=darkwoods_river, pond=darkwoods_pond,
                      deck=darkwoods_deck, camp=darkwoods_camp, tree=dark_tree, small=forest_floor,
                      rock=mossy_rock, cliff=darkwoods_cliff, dune=fallen_log),
    "tropic": dict(ground=tropic_ground, road=tropic_road, river=tropic_river, pond=tropic_pond,
                   deck=tropic_deck, camp=tropic_camp, tree=tropic_tree, small=beach_small,
                   rock=tropic_rock, cliff=tropic_cliff, dune=tide_pool),
}

# ---------------------------------------------------------------- ground
def ground(biome, s=None, save=True):
    p = P[biome]
    s = s or Svg(comment="%s ground. Tiles vertically: what crosses the top edge is drawn again one tile lower." % biome)
    s.add('<rect x="0" y="-200" width="1200" height="1600" fill="%s"/>' % p["base"])
    r = random.Random(GROUND_SEED[biome])
    wrap = []
    for i in range(7):
        x = r.uniform(0, 1200); rx = r.uniform(90, 200); ry = r.uniform(50, 110)
        wrap.append('<path d="%s" fill="%s"/>' % (blob(x, 0, rx, ry, 100 + i), p["dark"] if i % 2 else p["light"]))
    for dy in (0, 1200):
        s.add('<g transform="translate(0 %d)">%s</g>' % (dy, "".join(wrap)))
    for i in range(12):
        x = r.uniform(0, 1200); y = r.uniform(160, 1040)
        s.add('<path d="%s" fill="%s"/>' % (blob(x, y, r.uniform(100, 220), r.uniform(60, 130), 200 + i), p["dark"] if i % 2 else p["light"]))
    if biome in OWN:
        OWN[biome]["ground"](s, r, p)
    elif biome == "lava":
        # cooled basalt plates, their seams glowing
        for i in range(24):
            x = r.uniform(0, 1200); y = r.uniform(60, 1140)
            d = "M %.0f %.0f" % (x, y)
            for k in range(4):
                x += r.uniform(-55, 55); y += r.uniform(-40, 40)
                y = min(max(y, 30), 1170)
                d += " L %.0f %.0f" % (x, y)
            s.add('<path d="%s" fill="none" stroke="#ff4a12" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round" opacity="0.45"/>' % (d, r.uniform(7, 10)))
            s.add('<path d="%s" fill="none" stroke="#ffb02a" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>' % (d, r.uniform(2, 3.5)))
        for i in range(50):
            x = r.uniform(0, 1200); y = r.uniform(20, 1180)
            s.add('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.8"/>' % (x, y, r.uniform(5, 12), r.uniform(3, 7), "#1c1817" if i % 2 else "#5a504a"))
    elif biome == "jungle":
        # grass tufts and fallen leaves
        for i in range(80):
            x = r.uniform(0, 1200); y = r.uniform(30, 1170)
            if i % 2:
                s.add('<path d="M %.0f %.0f l -8 -16 M %.0f %.0f l 0 -20 M %.0f %.0f l 8 -16" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (x, y, x, y, x, y, p["fleck"]))
            else:
                s.add('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.8" transform="rotate(%d %.0f %.0f)"/>' % (x, y, r.uniform(8, 14), r.uniform(4, 6), "#86c45a" if i % 4 else "#c9a040", r.randint(0, 180), x, y))
    elif biome == "ice":
        for i in range(70):
            x = r.uniform(0, 1200); y = r.uniform(30, 1170)
            s.add('<path d="M %.0f %.0f l 0 -9 M %.0f %.0f l 0 9 M %.0f %.0f l -9 0 M %.0f %.0f l 9 0" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>' % ((x, y) * 4) if i % 3 == 0 else '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" opacity="0.8"/>' % (x, y, r.uniform(8, 20), r.uniform(3, 6), p["fleck"]))
    else:
        # cracks in the dry earth: polylines that stay clear of the edges
        for i in range(26):
            x = r.uniform(0, 1200); y = r.uniform(60, 1140)
            d = "M %.0f %.0f" % (x, y)
            for k in range(4):
                x += r.uniform(-45, 45); y += r.uniform(-35, 35)
                y = min(max(y, 30), 1170)
                d += " L %.0f %.0f" % (x, y)
            s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round" opacity="0.75"/>' % (d, p["fleck"], r.uniform(2.5, 4.5)))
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
    if biome in OWN: return OWN[biome]["road"](s, d)
    p = P[biome]
    stroke_path(s, d, p["road"])
    # wheel ruts along the middle
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-dasharray="26 18" transform="translate(-22 0)"/>' % (d, p["rut"]))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-dasharray="26 18" transform="translate(22 0)"/>' % (d, p["rut"]))

def river(s, biome, d, w=250):
    if biome in OWN: return OWN[biome]["river"](s, d, w)
    p = P[biome]
    stroke_path(s, d, [(INK, w + 12, 0.85), (p["bank"], w, 1), (p["water"], w - 30, 1), (p["water2"], w - 90, 1), (p["water3"], 30, 0.8)])
    if biome == "lava":
        # a crust of cooling rock drifting on the glowing flow
        s.add('<path d="%s" fill="none" stroke="#3a2420" stroke-width="34" stroke-dasharray="40 150" stroke-linecap="round" transform="translate(-48 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#3a2420" stroke-width="24" stroke-dasharray="26 120" stroke-dashoffset="70" stroke-linecap="round" transform="translate(52 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#fff4b0" stroke-width="5" stroke-dasharray="30 60 10 80" opacity="0.9" transform="translate(10 0)"/>' % d)
        return
    if biome == "jungle":
        # ripples and floating leaves on the brown water
        s.add('<path d="%s" fill="none" stroke="#d8bc88" stroke-width="4" stroke-dasharray="36 80" opacity="0.8" transform="translate(-40 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#d8bc88" stroke-width="4" stroke-dasharray="20 110" stroke-dashoffset="50" opacity="0.8" transform="translate(46 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#4f9a3a" stroke-width="20" stroke-dasharray="1 170" stroke-linecap="round" transform="translate(-20 0)"/>' % d)
        s.add('<path d="%s" fill="none" stroke="#5b3f20" stroke-width="16" stroke-dasharray="1 230" stroke-dashoffset="90" stroke-linecap="round" transform="translate(30 0)"/>' % d)
        return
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
    if biome in OWN: return OWN[biome]["pond"](s, cx, cy, rx, ry, seed)
    p = P[biome]
    d = blob(cx, cy, rx, ry, seed, 11, 0.12)
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="34"/>' % (d, p["bank"]))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="6"/>' % (d, p["water"], INK))
    s.add('<path d="%s" fill="%s"/>' % (blob(cx + 6, cy + 6, rx * 0.82, ry * 0.8, seed + 1, 11, 0.1), p["water2"]))
    s.add('<path d="%s" fill="%s" opacity="0.8"/>' % (blob(cx - rx * 0.25, cy - ry * 0.3, rx * 0.35, ry * 0.2, seed + 2, 8, 0.1), p["water3"]))
    r = random.Random(seed)
    if biome == "lava":
        # a bubbling lava pool with crust islands
        for i in range(7):
            x = cx + r.uniform(-0.6, 0.6) * rx; y = cy + r.uniform(-0.55, 0.55) * ry
            s.add('<path d="%s" fill="#3a2420" stroke="#1e1614" stroke-width="4"/>' % blob(x, y, r.uniform(22, 44), r.uniform(16, 30), seed + 10 + i, 7, 0.3))
        for i in range(6):
            x = cx + r.uniform(-0.5, 0.5) * rx; y = cy + r.uniform(-0.5, 0.5) * ry
            s.add('<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#ffe066" stroke="#ff8a1f" stroke-width="4"/>' % (x, y, r.uniform(6, 12)))
        return
    if biome == "jungle":
        # a muddy pond with lily pads and reeds
        for i in range(9):
            x = cx + r.uniform(-0.6, 0.6) * rx; y = cy + r.uniform(-0.55, 0.55) * ry
            rad = r.uniform(14, 24); a = r.uniform(0, 6.28)
            s.add('<path d="M %.0f %.0f L %.0f %.0f A %.0f %.0f 0 1 1 %.0f %.0f Z" fill="#4f9a3a" stroke="%s" stroke-width="3"/>' % (x, y, x + math.cos(a) * rad, y + math.sin(a) * rad, rad, rad, x + math.cos(a + 0.6) * rad, y + math.sin(a + 0.6) * rad, INK))
            if i % 3 == 0: s.add('<circle cx="%.0f" cy="%.0f" r="6" fill="#ff9ac0" stroke="%s" stroke-width="2"/>' % (x + 4, y - 4, INK))
        for k in range(14):
            a = 2 * math.pi * k / 14
            x = cx + math.cos(a) * rx * 1.02; y = cy + math.sin(a) * ry * 1.02
            s.add('<path d="M %.0f %.0f l -6 -22 M %.0f %.0f l 4 -26 M %.0f %.0f l 10 -18" stroke="#2f6e28" stroke-width="5" stroke-linecap="round"/>' % (x, y, x, y, x, y))
        return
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
    if biome in OWN: return s.add(g + OWN[biome]["deck"](h, length) + '</g>')
    if biome == "lava":
        # a stone bridge: dressed blocks, a flagged roadway, parapets lit by the lava below
        g += '<rect x="-98" y="%.0f" width="196" height="%.0f" fill="#ff6a1a" opacity="0.35" transform="translate(0 0)"/>' % (-h - 6, length + 12)
        g += '<rect x="-90" y="%.0f" width="180" height="%.0f" rx="8" fill="#6e6660" stroke="%s" stroke-width="6"/>' % (-h, length, INK)
        for k in range(int(length // 44) + 1):
            y = -h + k * 44
            g += '<path d="M -58 %.0f L 58 %.0f" stroke="#5a524c" stroke-width="3"/>' % (y, y)
            g += '<path d="M %d %.0f L %d %.0f" stroke="#5a524c" stroke-width="3"/>' % (-20 + (k % 2) * 40, y, -20 + (k % 2) * 40, y + 44)
        g += '<rect x="-58" y="%.0f" width="116" height="%.0f" fill="#a39890" opacity="0.35"/>' % (-h + 4, length - 8)
        for sx in (-76, 76):
            g += '<rect x="%d" y="%.0f" width="28" height="%.0f" fill="#8e847c" stroke="%s" stroke-width="4"/>' % (sx - 14, -h, length, INK)
            for k in range(int(length // 40)):
                g += '<rect x="%d" y="%.0f" width="22" height="30" rx="3" fill="#b0a59c" stroke="#5a524c" stroke-width="2"/>' % (sx - 11, -h + 6 + k * 40)
        return s.add(g + '</g>')
    if biome == "jungle":
        # a rope bridge: planks hung between two ropes, posts at both ends
        g += '<path d="M -74 %.0f L -74 %.0f M 74 %.0f L 74 %.0f" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % (-h, h, -h, h, INK)
        for k in range(int(length // 26)):
            y = -h + 6 + k * 26
            g += '<rect x="-70" y="%.0f" width="140" height="20" rx="3" fill="%s" stroke="%s" stroke-width="3" transform="rotate(%d 0 %.0f)"/>' % (y, "#b8864e" if k % 2 else "#9c6c3a", INK, (-2, 1, 3, -1)[k % 4], y + 10)
        g += '<path d="M -74 %.0f Q -84 0 -74 %.0f M 74 %.0f Q 84 0 74 %.0f" fill="none" stroke="#d8b070" stroke-width="7"/>' % (-h, h, -h, h)
        for y in (-h, h):
            for sx in (-80, 80):
                g += '<circle cx="%d" cy="%.0f" r="16" fill="#7a5230" stroke="%s" stroke-width="4"/><circle cx="%d" cy="%.0f" r="7" fill="#a4754a"/>' % (sx, y, INK, sx, y)
        return s.add(g + '</g>')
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
    if biome in OWN: return OWN[biome]["camp"](s, cx, cy)
    p = P[biome]
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-opacity="0.5"/>' % (blob(cx, cy, 170, 130, 41, 10, 0.1), p["road"][2][0], INK))
    s.add('<path d="%s" fill="%s"/>' % (blob(cx, cy, 130, 96, 42, 10, 0.1), p["road"][3][0]))
    if biome == "lava":
        # a goblin forge of basalt blocks round a pit of lava
        s.add('<g transform="translate(%d %d) scale(1.3) translate(%d %d)">' % (cx, cy, -cx, -cy))
        s.add('<path d="%s" fill="#2b1d12" opacity="0.3" transform="translate(14 16)"/>' % blob(cx, cy - 10, 110, 80, 43, 8, 0.1))
        s.add('<path d="%s" fill="#4a423e" stroke="%s" stroke-width="6"/>' % (blob(cx, cy - 10, 110, 80, 43, 8, 0.1), INK))
        s.add('<path d="%s" fill="#ff8a1f" stroke="%s" stroke-width="5"/><path d="%s" fill="#ffe066"/>' % (blob(cx, cy - 10, 52, 36, 44, 8, 0.15), INK, blob(cx - 6, cy - 14, 26, 16, 45, 7, 0.2)))
        for (x, y) in ((cx - 96, cy - 70), (cx + 96, cy - 70), (cx - 96, cy + 50), (cx + 96, cy + 50)):
            s.add('<rect x="%d" y="%d" width="36" height="36" fill="#2a2422" stroke="%s" stroke-width="4"/><rect x="%d" y="%d" width="16" height="16" fill="#5a504a"/>' % (x - 18, y - 18, INK, x - 12, y - 12))
        s.add('<rect x="%d" y="%d" width="60" height="30" rx="6" fill="#6a6e74" stroke="%s" stroke-width="4"/>' % (cx + 40, cy + 60, INK))
        s.add('</g>')
        return
    if biome == "jungle":
        # a temple ruin seen from above: stepped terraces, a shrine on top, creepers over the stone
        s.add('<g transform="translate(%d %d) scale(1.35) translate(%d %d)">' % (cx, cy, -cx, -cy))
        s.add('<rect x="%d" y="%d" width="300" height="260" fill="#0f2a10" opacity="0.3" transform="translate(18 22)"/>' % (cx - 150, cy - 140))
        for k, (w, hh, col) in enumerate(((300, 260, "#8f9682"), (230, 196, "#a3a994"), (160, 134, "#b6bba6"), (90, 74, "#c9ccb8"))):
            s.add('<rect x="%d" y="%d" width="%d" height="%d" fill="%s" stroke="%s" stroke-width="5"/>' % (cx - w // 2, cy - 10 - hh // 2, w, hh, col, INK))
        s.add('<rect x="%d" y="%d" width="40" height="150" fill="#9a9f8a" stroke="%s" stroke-width="4"/>' % (cx - 20, cy + 10, INK))
        s.add('<rect x="%d" y="%d" width="36" height="30" fill="#2b2a22" stroke="%s" stroke-width="3"/>' % (cx - 18, cy - 25, INK))
        r = random.Random(46)
        for i in range(9):
            x = cx + r.uniform(-150, 150); y = cy - 10 + r.uniform(-130, 130)
            s.add('<path d="%s" fill="#3f9a3a" stroke="%s" stroke-width="3" opacity="0.95"/>' % (blob(x, y, r.uniform(18, 34), r.uniform(12, 22), 300 + i, 7, 0.3), INK))
        s.add('</g>')
        return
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
        for cl in range({"ice": 18, "jungle": 30, "darkwoods": 26, "tropic": 12}.get(biome, 10)):
            side = cl % 2
            a, b = (214, lo) if side == 0 else (hi, 986)
            if a >= b or rr.random() < 0.2: a, b = (20, max(lo, 60)) if side == 0 else (min(hi, 1140), 1180)
            cx = rr.uniform(a, b); cy = rr.uniform(130, 1070)
            for k in range(rr.randint(4, 7)):
                x = cx + rr.uniform(-80, 80); y = cy + rr.uniform(-90, 90)
                if ok(x, y, 40) and not blocked(x, y):
                    # the dead trees of the wasteland stand alone among rocks and shrubs
                    if biome in ("wasteland", "lava") and rr.random() < 0.6:
                        if rr.random() < 0.35: items.append((y, "rock", x, rr.uniform(0.8, 1.3)))
                        elif rr.random() < 0.4: items.append((y, "small", x, 1))
                        continue
                    items.append((y, "tree", x, rr.uniform(0.75, 1.15)))
        if biome in ("jungle", "darkwoods"):
            # the jungle and the dark woods close in on both sides: a row of trees along the edges of the view
            rj = random.Random(seed + 2)
            for side in (0, 1):
                for y in range(170, 1040, 120):
                    x = (lo - 60 if side == 0 else hi + 60) if c else (236 if side == 0 else 964)
                    x += rj.uniform(-25, 25); y += rj.uniform(-30, 30)
                    if ok(x, y, 30) and not blocked(x, y):
                        items.append((y, "tree", x, rj.uniform(0.8, 1.1)))
        for k in range({"jungle": 70, "darkwoods": 56, "tropic": 40}.get(biome, 34)):
            x = rr.uniform(180, 1020); y = rr.uniform(120, 1080)
            if ok(x, y, 10) and not blocked(x, y):
                items.append((y, "rock" if k % 3 == 0 else "small", x, rr.uniform(0.6, 1.1)))
        if centre:
            rr2 = random.Random(seed + 1)
            for (x, y, sc) in ((560, 250, 2.0), (700, 760, 1.7), (480, 1010, 1.3)) + (((300, 620, 1.6), (900, 420, 1.8), (860, 960, 1.4)) if biome in ("wasteland", "lava", "jungle", "darkwoods", "tropic") else ()):
                if strip and 420 < y < 780: continue
                items.append((y - 1000, "dune", x + rr2.uniform(-40, 40), sc))
            grove = (600, 520) if not cliffs else (620, 880)
            for k in range({"ice": 6, "jungle": 8, "darkwoods": 8, "tropic": 5}.get(biome, 4)):
                x = grove[0] + rr2.uniform(-110, 110); y = grove[1] + rr2.uniform(-90, 90)
                if biome in ("ice", "jungle", "darkwoods", "tropic"): items.append((y, "tree", x, rr2.uniform(0.8, 1.2)))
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
            elif kind == "dune" and biome in OWN: OWN[biome]["dune"](s, x, y, sc, sd)
            elif kind == "dune": {"wasteland": dune, "lava": ash_drift, "jungle": thicket}.get(biome, snow_drift)(s, x, y, sc, sd)
    sets = (("props_sides_a", 200, False, True, False), ("props_sides_b", 200, True, False, False),
            ("props_river", 300, True, True, False),
            ("props_full_a", 0, False, False, True), ("props_full_b", 0, True, False, True),
            ("props_sides_a2", 200, False, True, False), ("props_sides_b2", 200, True, False, False),
            ("props_river2", 300, True, True, False),
            ("props_full_a2", 0, False, False, True), ("props_full_b2", 0, True, False, True))
    for n, (name, c, cl, strip, centre) in enumerate(sets):
        s = Svg(comment="%s props of a piece: clear of both edges%s" % (biome, (" and of the middle %d px either side, where the roads, rivers and lakes run" % c) if c else ""))
        fill(s, 100 + 17 * n + PROPS_SEED[biome], c, cl, strip, centre)
        s.save("world/%s/%s.svg" % (biome, name))

for b in ("ice", "wasteland", "lava", "jungle", "darkwoods", "tropic"):
    ground(b); feature_svgs(b); props(b)
