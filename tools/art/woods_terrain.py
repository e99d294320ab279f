#!/usr/bin/env python3
"""Writes the Woods terrain pieces' ground art (content/art/world/woods_*.svg) from the shapes of
the Woods ground: its trees, bushes, rocks and flowers, its dirt road and a river. Every piece is
1200 x 1200 (28 x 28 world units); the road and the river cross the top and bottom edges straight
at x = 600, and nothing else touches those edges, so any piece joins any other of its edge."""
import random
import re
import sys
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "content" / "art" / "world"
DEFS = re.search(r"<defs>.*?</defs>", (ART / "woods_ground.svg").read_text(), re.S).group(0)

TREES = ["t_green1", "t_green2", "t_teal1", "t_teal2", "t_lime1", "t_lime2", "t_autumn1", "t_autumn2"]


def road(d):
    return (
        '<g fill="none" stroke-linecap="butt" stroke-linejoin="round">'
        f'<path d="{d}" stroke="#2b1d12" stroke-width="118" stroke-opacity="0.85"/>'
        f'<path d="{d}" stroke="#b9844a" stroke-width="108"/>'
        f'<path d="{d}" stroke="#d9a866" stroke-width="90"/>'
        f'<path d="{d}" stroke="#e4b878" stroke-width="34"/>'
        "</g>"
    )


def river(d):
    return (
        '<g fill="none" stroke-linecap="butt" stroke-linejoin="round">'
        f'<path d="{d}" stroke="#5a9e38" stroke-width="290"/>'
        f'<path d="{d}" stroke="#c9b27a" stroke-width="236"/>'
        f'<path d="{d}" stroke="#2b1d12" stroke-width="212"/>'
        f'<path d="{d}" stroke="#3f8fc9" stroke-width="202"/>'
        f'<path d="{d}" stroke="#5cb8e8" stroke-width="140"/>'
        f'<path d="{d}" stroke="#9fe0f5" stroke-width="10" stroke-dasharray="40 160" opacity="0.8"/>'
        "</g>"
    )


def lake(cx, cy, s):
    return f"""<g transform="translate({cx} {cy}) scale({s})">
    <path d="M 0 -80 C 60 -84 112 -50 110 0 C 108 50 62 88 0 86 C -52 84 -114 62 -108 4 C -102 -50 -58 -78 0 -80 Z" fill="none" stroke="#5a9e38" stroke-width="22"/>
    <path d="M 0 -80 C 60 -84 112 -50 110 0 C 108 50 62 88 0 86 C -52 84 -114 62 -108 4 C -102 -50 -58 -78 0 -80 Z" fill="#3f8fc9" stroke="#2b1d12" stroke-width="4"/>
    <path d="M 4 -66 C 52 -68 96 -40 94 2 C 92 42 54 70 2 70 C -44 70 -94 50 -92 6 C -88 -40 -46 -64 4 -66 Z" fill="#5cb8e8"/>
    <path d="M -10 -48 C 30 -52 70 -32 72 -2 C 40 -24 0 -30 -40 -20 C -38 -36 -28 -46 -10 -48 Z" fill="#9fe0f5" opacity="0.8"/>
    <g stroke="#2b1d12" stroke-width="2.5">
      <path d="M 30 10 A 14 14 0 1 1 42 3 L 30 10 Z" fill="#4fae3a"/>
      <path d="M -40 -20 A 10 10 0 1 1 -30 -24 L -40 -20 Z" fill="#62b845"/>
      <path d="M 56 40 A 8 8 0 1 1 64 36 L 56 40 Z" fill="#4fae3a"/>
    </g></g>"""


def clearing(cx, cy):
    stumps = "".join(
        f'<g transform="translate({x} {y})"><ellipse rx="26" ry="20" fill="#8a5a2b" stroke="#2b1d12" stroke-width="5"/>'
        f'<ellipse rx="16" ry="11" fill="#d9a866"/><ellipse rx="6" ry="4" fill="#b9844a"/></g>'
        for x, y in [(cx - 170, cy - 60), (cx + 190, cy + 40), (cx - 120, cy + 150), (cx + 140, cy - 170)]
    )
    logs = (
        f'<g transform="translate({cx + 170} {cy + 180}) rotate(-12)" stroke="#2b1d12" stroke-width="5">'
        '<rect x="-70" y="-14" width="140" height="28" rx="14" fill="#a8703a"/>'
        '<rect x="-60" y="10" width="130" height="28" rx="14" fill="#8a5a2b"/>'
        '<ellipse cx="70" cy="0" rx="10" ry="14" fill="#e4b878"/><ellipse cx="70" cy="24" rx="10" ry="14" fill="#e4b878"/></g>'
    )
    return (
        f'<ellipse cx="{cx}" cy="{cy}" rx="330" ry="300" fill="#a6d86a"/>'
        f'<ellipse cx="{cx - 30}" cy="{cy - 30}" rx="250" ry="220" fill="#b8e27a"/>' + stumps + logs
    )


def bridge(x, y, angle, length, width, stone=False):
    if stone:
        deck = (
            f'<rect x="{-length / 2}" y="{-width / 2}" width="{length}" height="{width}" rx="10" fill="#a9a9a0" stroke="#2b1d12" stroke-width="6"/>'
            f'<rect x="{-length / 2 + 14}" y="{-width / 2 + 12}" width="{length - 28}" height="{width - 24}" fill="#d9a866"/>'
            f'<rect x="{-length / 2}" y="{-width / 2 - 16}" width="{length}" height="22" rx="8" fill="#c9d0d8" stroke="#2b1d12" stroke-width="5"/>'
            f'<rect x="{-length / 2}" y="{width / 2 - 6}" width="{length}" height="22" rx="8" fill="#c9d0d8" stroke="#2b1d12" stroke-width="5"/>'
        )
    else:
        planks = "".join(
            f'<rect x="{-length / 2 + i * 26}" y="{-width / 2}" width="22" height="{width}" rx="3" fill="#b07a40" stroke="#2b1d12" stroke-width="3"/>'
            for i in range(int(length // 26))
        )
        rails = (
            f'<rect x="{-length / 2 - 6}" y="{-width / 2 - 12}" width="{length + 12}" height="14" rx="6" fill="#8a5a2b" stroke="#2b1d12" stroke-width="4"/>'
            f'<rect x="{-length / 2 - 6}" y="{width / 2 - 2}" width="{length + 12}" height="14" rx="6" fill="#8a5a2b" stroke="#2b1d12" stroke-width="4"/>'
        )
        deck = planks + rails
    shadow = f'<rect x="{-length / 2 + 12}" y="{-width / 2 + 22}" width="{length}" height="{width}" fill="#1d3a10" opacity="0.3"/>'
    return f'<g transform="translate({x} {y}) rotate({angle})">{shadow}{deck}</g>'


def forest(rng, keep_clear, count=34):
    """Trees, bushes, rocks and flowers beside the way, clear of the top and bottom edges and of
    the shapes `keep_clear` (circles x, y, r) that the road, the river and the props take."""
    placed = []
    out = []
    tries = 0
    while len(placed) < count and tries < 4000:
        tries += 1
        s = rng.uniform(0.6, 1.15)
        r = 66 * s
        x = rng.choice([rng.uniform(-20, 420), rng.uniform(780, 1220)])
        y = rng.uniform(70 + r, 1130 - r)
        if any((x - cx) ** 2 + (y - cy) ** 2 < (r + cr) ** 2 for cx, cy, cr in keep_clear):
            continue
        if any((x - px) ** 2 + (y - py) ** 2 < (0.8 * (r + pr)) ** 2 for px, py, pr in placed):
            continue
        placed.append((x, y, r))
    placed.sort(key=lambda p: p[1])
    for x, y, r in placed:
        s = r / 66
        out.append(f'<use href="#{rng.choice(TREES)}" transform="translate({x:.0f} {y:.0f}) scale({s:.2f})"/>')
    for _ in range(10):
        x, y = rng.uniform(230, 970), rng.uniform(80, 1120)
        if any((x - cx) ** 2 + (y - cy) ** 2 < (30 + cr) ** 2 for cx, cy, cr in keep_clear + placed):
            continue
        kind = rng.choice(["bush", "rock", "flower_w", "flower_p", "flower_y", "flower_y"])
        s = {"bush": 0.45, "rock": 0.8}.get(kind, 1.3)
        out.append(f'<use href="#{kind}" transform="translate({x:.0f} {y:.0f}) scale({s})"/>')
    return "\n  ".join(out)


def samples(d, r, n=40):
    """Points along a path of straight lines and cubic curves, as circles to keep clear."""
    nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    pts = []
    cmds = re.findall(r"[MLC][^MLC]*", d)
    cur = None
    for c in cmds:
        v = [float(x) for x in re.findall(r"-?\d+(?:\.\d+)?", c)]
        if c[0] == "M":
            cur = (v[0], v[1])
        elif c[0] == "L":
            for t in range(1, 6):
                pts.append((cur[0] + (v[0] - cur[0]) * t / 5, cur[1] + (v[1] - cur[1]) * t / 5, r))
            cur = (v[0], v[1])
        else:
            p1, p2, p3 = (v[0], v[1]), (v[2], v[3]), (v[4], v[5])
            for i in range(1, n + 1):
                t = i / n
                x = (1 - t) ** 3 * cur[0] + 3 * (1 - t) ** 2 * t * p1[0] + 3 * (1 - t) * t * t * p2[0] + t ** 3 * p3[0]
                y = (1 - t) ** 3 * cur[1] + 3 * (1 - t) ** 2 * t * p1[1] + 3 * (1 - t) * t * t * p2[1] + t ** 3 * p3[1]
                pts.append((x, y, r))
            cur = p3
    del nums
    return pts


STRAIGHT = "M 600 1200 L 600 1130 C 600 900 540 780 545 600 C 550 420 600 300 600 70 L 600 0"
CURVE = "M 600 1200 L 600 1130 C 600 960 400 920 400 720 C 400 500 640 460 640 280 C 640 170 600 130 600 70 L 600 0"
FORK_BRANCH = "M 560 760 C 470 620 300 520 120 470 C 60 455 20 450 -40 450"
RIVER = "M 600 1200 L 600 1130 C 600 900 690 780 680 600 C 670 420 590 300 600 70 L 600 0"
BEND = "M 600 1200 L 600 1130 C 600 940 420 900 420 700 C 420 480 740 470 740 290 C 740 170 600 140 600 70 L 600 0"
BRIDGE_RIVER = "M 600 0 L 600 70 C 600 300 560 430 400 540 C 260 640 120 650 -60 650"
BRIDGE_ROAD = "M 600 1200 L 600 1130 C 600 900 520 720 420 560 C 330 420 180 330 -60 300"
LAKE_ROAD = "M 600 1200 L 600 1130 C 600 960 780 900 780 700 C 780 500 630 430 630 280 C 630 170 600 130 600 70 L 600 0"
CROSS_RIVER = "M -60 600 C 200 560 380 700 600 640 C 820 580 980 520 1260 560"

PIECES = {
    "woods_road_straight": dict(road=[STRAIGHT]),
    "woods_road_curve": dict(road=[CURVE]),
    "woods_road_fork": dict(road=[FORK_BRANCH, STRAIGHT]),
    "woods_clearing": dict(road=[STRAIGHT], clearing=(560, 620)),
    "woods_lake": dict(road=[LAKE_ROAD], lake=(360, 600, 2.2)),
    "woods_river": dict(river=[RIVER]),
    "woods_river_bend": dict(river=[BEND]),
    "woods_boss_bridge": dict(river=[BRIDGE_RIVER], road=[BRIDGE_ROAD], bridge=(418, 550, -52, 300, 118, False)),
    "woods_boss_bridge2": dict(river=[CROSS_RIVER], road=["M 600 1200 L 600 0"], bridge=(600, 640, 90, 340, 120, True)),
}


def piece(name, layout):
    rng = random.Random(name)
    keep = []
    body = []
    for d in layout.get("river", []):
        body.append(river(d))
        keep += samples(d, 160)
    if "lake" in layout:
        cx, cy, s = layout["lake"]
        body.append(lake(cx, cy, s))
        keep.append((cx, cy, 125 * s))
    if "clearing" in layout:
        cx, cy = layout["clearing"]
        body.append(clearing(cx, cy))
        keep.append((cx, cy, 320))
    for d in layout.get("road", []):
        body.append(road(d))
        keep += samples(d, 90)
    if "bridge" in layout:
        body.append(bridge(*layout["bridge"]))
    patches = "\n  ".join(
        f'<ellipse cx="{rng.uniform(100, 1100):.0f}" cy="{rng.uniform(150, 1050):.0f}" rx="{rng.uniform(90, 180):.0f}" '
        f'ry="{rng.uniform(60, 120):.0f}" fill="{rng.choice(["#8fd25c", "#64ad3f"])}" opacity="0.7"/>'
        for _ in range(7)
    )
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="1200" viewBox="0 0 1200 1200">
  <!-- Woods terrain piece, written by tools/art/woods_terrain.py: the road and the river cross
       the top and bottom edges straight at x = 600; nothing else touches those edges. -->
  {DEFS}
  <rect x="0" y="0" width="1200" height="1200" fill="#79c24b"/>
  {patches}
  {"".join(body)}
  {forest(rng, keep)}
</svg>
"""


def main():
    for name, layout in PIECES.items():
        (ART / f"{name}.svg").write_text(piece(name, layout))
    return 0


if __name__ == "__main__":
    sys.exit(main())
