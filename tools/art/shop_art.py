#!/usr/bin/env python3
"""Writes the hangar shop's art under content/art/shop/.

Sizes are twice the design pixels the art is drawn at (the build rasterises SVGs at half size).
The upgrade icons and the hangar plane are the game's own pick-up, weapon and plane pictures,
drawn again at the hangar's sizes; the rest is drawn here.

    python3 tools/art/shop_art.py
"""
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "art")
OUT = os.path.join(ART, "shop")
INK = "#2b1d12"


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text.strip() + "\n")


def sized(text, width, height):
    """An SVG drawn at another size (its viewBox kept)."""
    return re.sub(r'<svg([^>]*?) width="[0-9.]+" height="[0-9.]+"',
                  r'<svg\1 width="%d" height="%d"' % (width, height), text, count=1)


def resized(source, width, height):
    """The picture of content/art/<source>.svg drawn at another size."""
    with open(os.path.join(ART, source + ".svg")) as f:
        return sized(f.read(), width, height)


def svg(width, height, body, view=None):
    view = view or "0 0 %d %d" % (width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">\n%s\n</svg>'
            % (width, height, view, body))


# The gradients the gun parts are filled with ("url(#metal)", "url(#brass)"), for the <defs> of
# the pictures that draw them.
GUN_FILLS = """    <linearGradient id="metal" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#7d8896"/><stop offset="0.45" stop-color="#eef2f6"/><stop offset="1" stop-color="#6a7482"/>
    </linearGradient>
    <linearGradient id="brass" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#c07a18"/><stop offset="0.45" stop-color="#ffe07a"/><stop offset="1" stop-color="#b36a10"/>
    </linearGradient>"""


# --- badges: the ring of the pick-up icons around a coloured face ---

def badge(face_light, face_dark, inner, rim_mid="#e4ecf4"):
    return svg(120, 120, """
  <defs>
    <linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="#8a96a3"/>
    </linearGradient>
    <radialGradient id="face" cx="0.5" cy="0.36" r="0.66">
      <stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>
    </radialGradient>
    <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </linearGradient>
%s
  </defs>
  <circle cx="61" cy="63" r="56" fill="%s" opacity="0.3"/>
  <circle cx="60" cy="60" r="55" fill="url(#rim)" stroke="%s" stroke-width="4"/>
  <path d="M 14 54 A 46 46 0 0 1 106 54" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.9"/>
  <circle cx="60" cy="60" r="44" fill="url(#face)" stroke="%s" stroke-width="3.5"/>
  <path d="M 22 72 A 40 40 0 0 0 98 72" fill="none" stroke="#000000" stroke-width="5" opacity="0.18" stroke-linecap="round"/>
%s
  <ellipse cx="60" cy="36" rx="32" ry="15" fill="url(#gloss)"/>
  <ellipse cx="38" cy="32" rx="8" ry="4" fill="#ffffff" opacity="0.85" transform="rotate(-35 38 32)"/>""" % (
        rim_mid, face_light, face_dark, GUN_FILLS, INK, INK, INK, inner))


def barrel(x, y, length, width=9, fill="url(#metal)"):
    """A gun barrel pointing up from (x, y), with its muzzle ring."""
    return """
  <rect x="%g" y="%g" width="%g" height="%g" rx="3" fill="%s" stroke="%s" stroke-width="3"/>
  <rect x="%g" y="%g" width="%g" height="6" rx="2" fill="#4a5360" stroke="%s" stroke-width="2.5"/>""" % (
        x - width / 2, y - length, width, length, fill, INK, x - width / 2 - 2, y - length - 2, width + 4, INK)


def gun_body(cx, cy, w, h, fill="url(#metal)"):
    return """
  <rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="%s" stroke="%s" stroke-width="3.5"/>
  <rect x="%g" y="%g" width="%g" height="5" rx="2.5" fill="#ffffff" opacity="0.55"/>
  <circle cx="%g" cy="%g" r="3" fill="#4a5360" stroke="%s" stroke-width="1.5"/>
  <circle cx="%g" cy="%g" r="3" fill="#4a5360" stroke="%s" stroke-width="1.5"/>""" % (
        cx - w / 2, cy - h / 2, w, h, fill, INK, cx - w / 2 + 6, cy - h / 2 + 4, w - 12,
        cx - w / 2 + 8, cy + h / 2 - 8, INK, cx + w / 2 - 8, cy + h / 2 - 8, INK)


def main_gun_icon():
    inner = barrel(60, 60, 34, 12) + gun_body(60, 72, 38, 30) + """
  <path d="M 48 96 L 72 96" stroke="%s" stroke-width="4" stroke-linecap="round"/>""" % INK
    return badge("#ff8a7a", "#b3261e", inner)


def wing_gun_icon():
    wing = """
  <path d="M 18 78 Q 60 62 102 78 L 102 90 Q 60 80 18 90 Z" fill="#e94b3c" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>
  <path d="M 24 80 Q 60 68 96 80" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.6"/>""" % INK
    guns = barrel(38, 72, 30) + barrel(82, 72, 30)
    guns += gun_body(38, 74, 18, 20) + gun_body(82, 74, 18, 20)
    return badge("#ffd36b", "#d9801a", wing + guns)


def side_gun_icon():
    body = """
  <path d="M 60 24 C 70 24 74 34 74 48 L 74 92 Q 60 102 46 92 L 46 48 C 46 34 50 24 60 24 Z" fill="#e94b3c" stroke="%s" stroke-width="3.5"/>
  <ellipse cx="60" cy="46" rx="8" ry="10" fill="#8fd3ff" stroke="%s" stroke-width="3"/>""" % (INK, INK)
    left = """
  <g transform="rotate(-60 36 70)">%s%s</g>""" % (barrel(36, 70, 26), gun_body(36, 72, 16, 18))
    right = """
  <g transform="rotate(60 84 70)">%s%s</g>""" % (barrel(84, 70, 26), gun_body(84, 72, 16, 18))
    return badge("#a98bff", "#4c2fa8", body + left + right)


# --- the hangar's gun icons by level: one, two and three barrels ---

def gun_level(barrels, brass):
    fill = "url(#brass)" if brass else "url(#metal)"
    xs = {1: [52], 2: [42, 62], 3: [34, 52, 70]}[barrels]
    parts = "".join(barrel(x, 56, 34, 11, fill) for x in xs)
    body = gun_body(52, 70, 28 + 18 * barrels, 30, fill)
    stars = ""
    if brass:
        stars = """
  <path d="M 86 14 l 4 9 l 10 1 l -7.5 6.5 l 2.5 9.5 l -9 -5 l -9 5 l 2.5 -9.5 l -7.5 -6.5 l 10 -1 Z" fill="#ffe36b" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>""" % INK
    return svg(104, 104, """
  <defs>
%s
  </defs>
  <ellipse cx="52" cy="92" rx="30" ry="6" fill="%s" opacity="0.25"/>%s%s%s""" % (GUN_FILLS, INK, parts, body, stars))


def gun_slot():
    return svg(136, 136, """
  <defs>
    <radialGradient id="hole" cx="0.5" cy="0.4" r="0.6">
      <stop offset="0" stop-color="#3c5a78"/><stop offset="1" stop-color="#1c2d40"/>
    </radialGradient>
    <linearGradient id="ring" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#d8e2ec"/><stop offset="1" stop-color="#7b8896"/>
    </linearGradient>
  </defs>
  <circle cx="69" cy="71" r="62" fill="%s" opacity="0.3"/>
  <circle cx="68" cy="68" r="62" fill="url(#ring)" stroke="%s" stroke-width="5"/>
  <circle cx="68" cy="68" r="50" fill="url(#hole)" stroke="%s" stroke-width="4"/>
  <path d="M 28 54 A 44 44 0 0 1 108 54" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.25"/>
  <g fill="#5b6774" stroke="%s" stroke-width="2">
    <circle cx="68" cy="11" r="4"/><circle cx="68" cy="125" r="4"/><circle cx="11" cy="68" r="4"/><circle cx="125" cy="68" r="4"/>
  </g>""" % (INK, INK, INK, INK))


# --- the hangar itself ---

def hangar_background():
    ribs = "".join('<path d="M %d 150 V 760" stroke="#4f6f8c" stroke-width="10"/>' % x for x in range(30, 1080, 60))
    ribs += "".join('<path d="M %d 150 V 760" stroke="#9fb8cc" stroke-width="4" opacity="0.6"/>' % (x + 8) for x in range(30, 1080, 60))
    beams = """
  <path d="M 0 150 L 540 40 L 1080 150" fill="none" stroke="#3a2a1c" stroke-width="34" stroke-linejoin="round"/>
  <path d="M 0 150 L 540 40 L 1080 150" fill="none" stroke="#8a5a32" stroke-width="22" stroke-linejoin="round"/>
  <path d="M 110 128 L 200 190 L 290 88 L 380 190 L 470 52 M 610 52 L 700 190 L 790 88 L 880 190 L 970 128" fill="none" stroke="#6e4424" stroke-width="12" stroke-linejoin="round"/>
  <path d="M 0 196 H 1080" stroke="#3a2a1c" stroke-width="26"/>
  <path d="M 0 196 H 1080" stroke="#8a5a32" stroke-width="14"/>"""
    lamps = ""
    for x in (230, 850):
        lamps += """
  <path d="M %d 196 V 236" stroke="%s" stroke-width="5"/>
  <path d="M %d 300 L %d 760 L %d 760 L %d 300 Z" fill="url(#beam)"/>
  <path d="M %d 236 Q %d 236 %d 292 L %d 292 Q %d 236 %d 236 Z" fill="#3d7a55" stroke="%s" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="%d" cy="294" rx="22" ry="9" fill="#fff4b0" stroke="%s" stroke-width="4"/>""" % (
            x, INK, x - 22, x - 170, x + 170, x + 22, x - 14, x - 50, x - 56, x + 56, x + 50, x + 14, INK,
            x, INK)
    floor_lines = "".join('<path d="M %d 760 L %d 860" stroke="#8a97a3" stroke-width="4" opacity="0.5"/>' % (x, 540 + (x - 540) * 1.5)
                          for x in range(60, 1080, 120))
    body = """
  <defs>
    <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2e4a66"/><stop offset="1" stop-color="#5d7f9e"/>
    </linearGradient>
    <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#b9c3cc"/><stop offset="1" stop-color="#8d99a5"/>
    </linearGradient>
    <linearGradient id="beam" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff6c8" stop-opacity="0.55"/><stop offset="1" stop-color="#fff6c8" stop-opacity="0"/>
    </linearGradient>
    <radialGradient id="pad" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
    <linearGradient id="bench" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#7a4a26"/><stop offset="1" stop-color="#4a2a14"/>
    </linearGradient>
    <pattern id="hazard" width="48" height="48" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
      <rect width="48" height="48" fill="#ffc928"/><rect width="24" height="48" fill="%s"/>
    </pattern>
  </defs>
  <rect width="1080" height="1920" fill="#1f3247"/>
  <rect y="150" width="1080" height="610" fill="url(#wall)"/>
  %s
  <rect x="40" y="300" width="150" height="96" rx="10" fill="#1f3247" stroke="%s" stroke-width="6"/>
  <rect x="890" y="300" width="150" height="96" rx="10" fill="#1f3247" stroke="%s" stroke-width="6"/>
  <path d="M 52 380 L 100 312 M 96 380 L 144 312 M 902 380 L 950 312 M 946 380 L 994 312" stroke="#8fd3ff" stroke-width="8" opacity="0.5"/>
  %s
  %s
  <rect y="740" width="1080" height="24" fill="url(#hazard)" stroke="%s" stroke-width="5"/>
  <rect y="764" width="1080" height="96" fill="url(#floor)"/>
  %s
  <ellipse cx="540" cy="470" rx="300" ry="300" fill="url(#pad)"/>
  <g transform="translate(80 690)">
    <rect x="0" y="0" width="84" height="60" rx="6" fill="#c0392b" stroke="%s" stroke-width="5"/>
    <rect x="10" y="-14" width="64" height="16" rx="5" fill="#8e2a20" stroke="%s" stroke-width="5"/>
    <path d="M 0 24 H 84" stroke="%s" stroke-width="4"/>
  </g>
  <g transform="translate(900 676)">
    <rect x="0" y="0" width="66" height="76" rx="10" fill="#3d7a55" stroke="%s" stroke-width="5"/>
    <rect x="72" y="10" width="66" height="66" rx="10" fill="#3d7a55" stroke="%s" stroke-width="5"/>
    <path d="M 0 22 H 66 M 0 54 H 66 M 72 30 H 138 M 72 56 H 138" stroke="%s" stroke-width="4"/>
  </g>
  <rect y="846" width="1080" height="1074" fill="url(#bench)"/>
  <path d="M 0 846 H 1080" stroke="%s" stroke-width="8"/>
  <path d="M 0 858 H 1080" stroke="#a36c3c" stroke-width="4" opacity="0.8"/>
  %s""" % (INK, ribs, INK, INK, beams, lamps, INK, floor_lines, INK, INK, INK, INK, INK, INK, INK,
           "".join('<path d="M 0 %d Q 270 %d 540 %d T 1080 %d" fill="none" stroke="#3a2010" stroke-width="3" opacity="0.45"/>' % (y, y - 8, y, y)
                   for y in range(930, 1920, 84)))
    return svg(1080, 1920, body)


def header_bar():
    return svg(1080, 176, """
  <defs>
    <linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#d99a52"/><stop offset="0.55" stop-color="#c07a38"/><stop offset="1" stop-color="#96552a"/>
    </linearGradient>
  </defs>
  <rect y="20" width="1080" height="156" fill="%s" opacity="0.35"/>
  <rect width="1080" height="160" fill="url(#wood)"/>
  <path d="M 0 154 H 1080" stroke="%s" stroke-width="8"/>
  <path d="M 0 10 H 1080" stroke="#ffd9a0" stroke-width="5" opacity="0.8"/>
  <g fill="none" stroke="#6e3a17" stroke-opacity="0.35" stroke-width="3" stroke-linecap="round">
    <path d="M 20 48 Q 200 38 380 48 T 740 46 T 1060 48"/><path d="M 40 108 Q 240 98 440 108 T 840 106 T 1060 110"/>
  </g>
  <g fill="#8a8f99" stroke="%s" stroke-width="3">
    <circle cx="24" cy="80" r="8"/><circle cx="1056" cy="80" r="8"/>
  </g>""" % (INK, INK, INK))


def star_plate():
    return svg(320, 104, """
  <rect x="4" y="10" width="312" height="90" rx="45" fill="%s" opacity="0.3"/>
  <rect x="4" y="4" width="312" height="88" rx="44" fill="#3a2416" stroke="%s" stroke-width="5"/>
  <rect x="16" y="12" width="288" height="26" rx="13" fill="#ffffff" opacity="0.12"/>""" % (INK, INK))


def line_card():
    return svg(952, 216, """
  <defs>
    <linearGradient id="cream" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff8e4"/><stop offset="1" stop-color="#f0d9a8"/>
    </linearGradient>
  </defs>
  <rect x="6" y="14" width="942" height="198" rx="34" fill="%s" opacity="0.35"/>
  <rect x="4" y="4" width="944" height="200" rx="34" fill="#c07a38" stroke="%s" stroke-width="5"/>
  <rect x="16" y="16" width="920" height="176" rx="26" fill="url(#cream)" stroke="#8a5a32" stroke-width="4"/>
  <path d="M 34 26 H 918" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>
  <g fill="#8a8f99" stroke="%s" stroke-width="2.5">
    <circle cx="30" cy="104" r="6"/><circle cx="922" cy="104" r="6"/>
  </g>""" % (INK, INK, INK))


def name_plate():
    return svg(420, 72, """
  <rect x="4" y="8" width="412" height="62" rx="31" fill="%s" opacity="0.25"/>
  <rect x="4" y="4" width="412" height="60" rx="30" fill="#ffffff" stroke="%s" stroke-width="4"/>
  <rect x="16" y="10" width="388" height="20" rx="10" fill="#ffffff"/>
  <path d="M 18 52 Q 210 62 402 52" fill="none" stroke="%s" stroke-width="3" opacity="0.15"/>""" % (INK, INK, INK))


def pip(full):
    if not full:
        return svg(40, 36, """
  <rect x="3" y="3" width="34" height="30" rx="8" fill="#6e4a2c" stroke="%s" stroke-width="3.5"/>
  <rect x="8" y="20" width="24" height="8" rx="4" fill="#000000" opacity="0.25"/>""" % INK)
    return svg(40, 36, """
  <defs>
    <linearGradient id="lit" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff3a0"/><stop offset="0.5" stop-color="#ffc928"/><stop offset="1" stop-color="#e8890c"/>
    </linearGradient>
  </defs>
  <rect x="3" y="3" width="34" height="30" rx="8" fill="url(#lit)" stroke="%s" stroke-width="3.5"/>
  <rect x="8" y="7" width="18" height="7" rx="3.5" fill="#ffffff" opacity="0.8"/>""" % INK)


def buy_button():
    return svg(168, 168, """
  <defs>
    <linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#e6e6e6"/><stop offset="1" stop-color="#b8b8b8"/>
    </linearGradient>
  </defs>
  <rect x="8" y="16" width="152" height="148" rx="40" fill="%s" opacity="0.3"/>
  <rect x="6" y="6" width="156" height="152" rx="40" fill="#8c8c8c" stroke="%s" stroke-width="5"/>
  <rect x="9" y="9" width="150" height="134" rx="37" fill="url(#face)"/>
  <rect x="22" y="16" width="124" height="40" rx="20" fill="#ffffff" opacity="0.7"/>
  <ellipse cx="40" cy="30" rx="12" ry="6" fill="#ffffff" transform="rotate(-20 40 30)"/>""" % (INK, INK))


def buy_plus():
    return svg(96, 96, """
  <path d="M 36 8 H 60 V 36 H 88 V 60 H 60 V 88 H 36 V 60 H 8 V 36 H 36 Z" fill="%s" opacity="0.3" transform="translate(2 4)"/>
  <path d="M 36 8 H 60 V 36 H 88 V 60 H 60 V 88 H 36 V 60 H 8 V 36 H 36 Z" fill="#ffffff" stroke="%s" stroke-width="6" stroke-linejoin="round"/>
  <path d="M 40 14 H 56 M 14 42 H 34" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>""" % (INK, INK))


def new_badge():
    return svg(124, 56, """
  <path d="M 6 8 H 118 L 108 28 L 118 48 H 6 L 16 28 Z" fill="%s" opacity="0.3" transform="translate(0 4)"/>
  <path d="M 6 4 H 118 L 108 26 L 118 48 H 6 L 16 26 Z" fill="#e23b2e" stroke="%s" stroke-width="4" stroke-linejoin="round"/>
  <path d="M 20 12 H 104" stroke="#ffffff" stroke-width="3" opacity="0.5" stroke-linecap="round"/>""" % (INK, INK))


def round_button(face_light, face_dark, inner, size=128):
    return svg(size, size, """
  <defs>
    <linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>
    </linearGradient>
  </defs>
  <circle cx="66" cy="70" r="56" fill="%s" opacity="0.3"/>
  <circle cx="64" cy="64" r="56" fill="url(#face)" stroke="%s" stroke-width="5"/>
  <ellipse cx="64" cy="38" rx="38" ry="16" fill="#ffffff" opacity="0.35"/>
  %s""" % (face_light, face_dark, INK, INK, inner), view="0 0 128 128")


def back_button():
    arrow = '<path d="M 76 36 L 44 64 L 76 92" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/><path d="M 76 36 L 44 64 L 76 92" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>' % INK
    return round_button("#6ad0ff", "#1f78c8", arrow)


def close_button():
    cross = '<path d="M 44 44 L 84 84 M 84 44 L 44 84" stroke="%s" stroke-width="22" stroke-linecap="round"/><path d="M 44 44 L 84 84 M 84 44 L 44 84" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>' % INK
    return round_button("#ff8a7a", "#c0291e", cross)


def arrow_button(up):
    d = "M 38 76 L 64 48 L 90 76" if up else "M 38 52 L 64 80 L 90 52"
    inner = '<path d="%s" fill="none" stroke="%s" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/><path d="%s" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>' % (d, INK, d)
    return round_button("#ffd36b", "#d9801a", inner)


def scroll_track():
    return svg(44, 800, """
  <rect x="4" y="4" width="36" height="792" rx="18" fill="#3a2416" stroke="%s" stroke-width="4"/>
  <rect x="12" y="14" width="8" height="772" rx="4" fill="#000000" opacity="0.3"/>""" % INK)


def scroll_handle():
    return svg(44, 200, """
  <defs>
    <linearGradient id="h" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#fff1a0"/><stop offset="0.5" stop-color="#ffc928"/><stop offset="1" stop-color="#d9801a"/>
    </linearGradient>
  </defs>
  <rect x="4" y="4" width="36" height="192" rx="18" fill="url(#h)" stroke="%s" stroke-width="4"/>
  <path d="M 14 90 H 30 M 14 100 H 30 M 14 110 H 30" stroke="%s" stroke-width="3" opacity="0.5" stroke-linecap="round"/>""" % (INK, INK))


def popup_panel():
    return resized("ui/panel", 880, 1120)


def wide_button():
    return resized("ui/button_green", 480, 152)


def main():
    os.makedirs(OUT, exist_ok=True)
    icons = {
        "health": resized("pickups/powerup_health", 120, 120),
        "armor": resized("pickups/powerup_armor", 120, 120),
        "main_gun": main_gun_icon(),
        "wing_gun": wing_gun_icon(),
        "side_gun": side_gun_icon(),
        "magnet": resized("pickups/powerup_magnet", 120, 120),
        "shield": resized("pickups/powerup_shield", 120, 120),
        "double_stars": resized("pickups/powerup_double_stars", 120, 120),
        "bomb": resized("ui/weapon_bomb", 120, 120),
        "tesla": resized("ui/weapon_tesla", 120, 120),
        "laser": resized("ui/weapon_laser", 120, 120),
        "blades": resized("ui/weapon_blades", 120, 120),
    }
    for name, text in icons.items():
        write("icon_" + name, sized(text, 152, 152))
        # The explanation pop-up shows the same picture at twice the size.
        write("explain_" + name, sized(text, 320, 320))
    write("plane_tier1", resized("plane/plane_body", 560, 560))
    write("plane_tier2", resized("plane/plane_armor2", 560, 560))
    write("plane_tier3", resized("plane/plane_armor3", 560, 560))
    write("gun_lvl1", gun_level(1, False))
    write("gun_lvl2", gun_level(2, False))
    write("gun_lvl3", gun_level(3, True))
    write("gun_slot", gun_slot())
    write("hangar_bg", hangar_background())
    write("header_bar", header_bar())
    write("star_plate", star_plate())
    write("line_card", line_card())
    write("name_plate", name_plate())
    write("pip_empty", pip(False))
    write("pip_full", pip(True))
    write("buy_button", buy_button())
    write("buy_plus", buy_plus())
    write("new_badge", new_badge())
    write("back_button", back_button())
    write("close_button", close_button())
    write("arrow_up", arrow_button(True))
    write("arrow_down", arrow_button(False))
    write("scroll_track", scroll_track())
    write("scroll_handle", scroll_handle())
    write("popup_panel", popup_panel())
    write("wide_button", wide_button())


if __name__ == "__main__":
    main()
