#!/usr/bin/env python3
"""Writes the faces of the pre-fight dialog: the nine goblin commanders (commander_1.svg to
commander_9.svg, by the stage they lead) and the hero (hero.svg), and the tutorial's mentor
(sensei.svg) and goblin wizard (wizmaz.svg), under content/art/bosses/faces/.

Every goblin is the same head drawn from one description: skin, ears, eyes, nose, mouth and
what he wears, so the nine stay one family and each is told apart at a glance. Run it from the
repository's root; it overwrites the files."""

import os

INK = "#2b1d12"
OUT = os.path.join("content", "art", "bosses", "faces")


def skin_gradient(light, dark):
    return f"""<radialGradient id="skin" cx="0.4" cy="0.35" r="0.75">
      <stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></radialGradient>"""


def ears(g):
    if g.get("human"):
        return (f'<ellipse cx="58" cy="148" rx="12" ry="18" fill="url(#skin)" stroke="{INK}" stroke-width="5"/>'
                f'<ellipse cx="202" cy="148" rx="12" ry="18" fill="url(#skin)" stroke="{INK}" stroke-width="5"/>')
    tip = g.get("earTip", 96)
    reach = g.get("earReach", 8)
    ear = g.get("skinDark")
    left = f"M 66 132 L {reach} {tip} Q {reach + 18} {tip + 40} 70 176 Z"
    right = f"M 194 132 L {260 - reach} {tip} Q {260 - reach - 18} {tip + 40} 190 176 Z"
    inner = (f"M 62 144 L {reach + 20} {tip + 12} M 198 144 L {260 - reach - 20} {tip + 12}")
    out = [f'<path d="{left}" fill="url(#skin)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
           f'<path d="{right}" fill="url(#skin)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
           f'<path d="{inner}" stroke="{ear}" stroke-width="5" stroke-linecap="round"/>']
    if g.get("earring"):
        out.append(f'<circle cx="{reach + 30}" cy="{tip + 34}" r="9" fill="none" stroke="#f2c14e" stroke-width="5"/>')
    return "\n  ".join(out)


def shoulders(g):
    c = g.get("collar", "#5a3a6e")
    s = [f'<path d="M 18 262 Q 26 214 84 204 H 176 Q 234 214 242 262 Z" fill="{c}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>']
    if g.get("pads"):
        s.append(f'<path d="M 36 232 L 22 200 L 58 214 L 62 190 L 86 212 Z M 224 232 L 238 200 L 202 214 L 198 190 L 174 212 Z" fill="#c9ccd4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    if g.get("scarf"):
        s.append(f'<path d="M 80 200 Q 130 226 180 200 Q 188 216 174 224 Q 130 242 86 224 Q 72 216 80 200 Z" fill="#f6f2e8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                 f'<path d="M 166 218 Q 206 228 232 206 Q 222 240 186 244 Z" fill="#f6f2e8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                 f'<path d="M 150 234 L 156 214 M 96 222 L 104 234" stroke="#cfc8b8" stroke-width="4" stroke-linecap="round"/>')
    if g.get("highCollar"):
        rune = g.get("rune", "#7dff6a")
        s.append(f'<path d="M 46 232 L 30 170 L 88 204 Z M 214 232 L 230 170 L 172 204 Z" fill="{c}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                 f'<path d="M 110 212 L 130 244 L 150 212" fill="none" stroke="{rune}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
                 f'<circle cx="130" cy="226" r="7" fill="{rune}" stroke="{INK}" stroke-width="3"/>')
    if g.get("bib"):
        s.append(f'<path d="M 96 204 H 164 L 150 258 H 110 Z" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
                 f'<circle cx="130" cy="230" r="8" fill="#e8412b" stroke="{INK}" stroke-width="3"/>')
    return "\n  ".join(s)


def head(g):
    rx, ry = g.get("head", (74, 70))
    s = [f'<ellipse cx="130" cy="144" rx="{rx}" ry="{ry}" fill="url(#skin)" stroke="{INK}" stroke-width="7"/>']
    if g.get("jaw"):
        s.append(f'<path d="M 70 170 Q 130 236 190 170 Q 186 214 130 222 Q 74 214 70 170 Z" fill="url(#skin)" stroke="{INK}" stroke-width="6"/>')
    return "\n  ".join(s)


def eyes(g):
    kind = g.get("eyes", "angry")
    iris = g.get("iris", "#ffe27a")
    y = g.get("eyeY", 134)
    out = []
    if kind == "kind":
        out.append(f'<path d="M 88 {y + 4} Q 103 {y - 12} 118 {y + 4} M 142 {y + 4} Q 157 {y - 12} 172 {y + 4}" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
                   f'<path d="M 82 {y + 12} Q 90 {y + 20} 100 {y + 16} M 178 {y + 12} Q 170 {y + 20} 160 {y + 16}" fill="none" stroke="{g.get("skinDark")}" stroke-width="4" stroke-linecap="round"/>')
    elif kind == "squint":
        out.append(f'<path d="M 88 {y} Q 104 {y - 10} 118 {y} M 142 {y} Q 156 {y - 10} 172 {y}" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
    else:
        size = 13 if kind != "wide" else 16
        for x in (103, 157):
            if g.get("patch") and x == 157:
                continue
            out.append(f'<circle cx="{x}" cy="{y}" r="{size}" fill="{iris}" stroke="{INK}" stroke-width="4"/>')
            out.append(f'<circle cx="{x + 2}" cy="{y + 1}" r="{size // 2 - 1}" fill="{INK}"/>')
            out.append(f'<circle cx="{x - 2}" cy="{y - 3}" r="2.5" fill="#ffffff"/>')
        if g.get("glow"):
            out.append(f'<g fill="{iris}" opacity="0.35"><circle cx="103" cy="{y}" r="24"/><circle cx="157" cy="{y}" r="24"/></g>')
    if g.get("patch"):
        out.append(f'<path d="M 64 104 L 196 150" stroke="{INK}" stroke-width="5"/>'
                   f'<ellipse cx="157" cy="{y}" rx="19" ry="16" fill="{INK}"/>')
    if g.get("monocle"):
        out.append(f'<circle cx="157" cy="{y}" r="20" fill="#a8ecff" fill-opacity="0.35" stroke="#f2c14e" stroke-width="5"/>'
                   f'<path d="M 176 {y + 6} Q 190 170 180 200" fill="none" stroke="#f2c14e" stroke-width="3"/>')
    if g.get("bushyBrows"):
        white = g["bushyBrows"]
        out.append(f'<path d="M 78 {y - 14} Q 96 {y - 34} 122 {y - 22} Q 104 {y - 22} 84 {y - 6} Z M 182 {y - 14} Q 164 {y - 34} 138 {y - 22} Q 156 {y - 22} 176 {y - 6} Z" fill="{white}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        return "\n  ".join(out)
    brow = g.get("brow", 10)
    out.append(f'<path d="M 80 {y - 26 + brow // 2} L 120 {y - 14} M 180 {y - 26 + brow // 2} L 140 {y - 14}" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>')
    return "\n  ".join(out)


def nose(g):
    kind = g.get("nose", "bulb")
    d = g.get("skinDark")
    if kind == "long":
        return f'<path d="M 122 146 Q 128 140 134 146 L 150 184 Q 136 190 124 182 Z" fill="{d}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    if kind == "snout":
        return (f'<ellipse cx="130" cy="162" rx="20" ry="13" fill="{d}" stroke="{INK}" stroke-width="5"/>'
                f'<circle cx="123" cy="163" r="3.5" fill="{INK}"/><circle cx="137" cy="163" r="3.5" fill="{INK}"/>')
    s = f'<path d="M 118 150 Q 130 144 142 150 Q 146 166 130 170 Q 114 166 118 150 Z" fill="{d}" stroke="{INK}" stroke-width="5"/>'
    if g.get("ring"):
        s += '<circle cx="130" cy="174" r="8" fill="none" stroke="#f2c14e" stroke-width="4"/>'
    return s


def mouth(g):
    kind = g.get("mouth", "grin")
    y = g.get("mouthY", 182)
    if kind == "roar":
        return (f'<path d="M 96 {y - 6} Q 130 {y - 14} 164 {y - 6} Q 158 {y + 38} 130 {y + 40} Q 102 {y + 38} 96 {y - 6} Z" fill="#6e1a0e" stroke="{INK}" stroke-width="5"/>'
                f'<path d="M 102 {y - 4} L 108 {y + 8} L 114 {y - 6} L 120 {y + 6} L 126 {y - 7} L 134 {y - 7} L 140 {y + 6} L 146 {y - 6} L 152 {y + 8} L 158 {y - 4}" fill="#fff8e4" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M 114 {y + 30} Q 130 {y + 18} 146 {y + 30} Q 130 {y + 40} 114 {y + 30} Z" fill="#e8412b"/>')
    if kind == "tusks":
        return (f'<path d="M 98 {y} Q 130 {y + 18} 162 {y}" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                f'<path d="M 104 {y + 4} L 100 {y - 22} L 116 {y + 8} Z M 156 {y + 4} L 160 {y - 22} L 144 {y + 8} Z" fill="#fff8e4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    if kind == "hungry":
        return (f'<path d="M 92 {y - 8} Q 130 {y - 4} 168 {y - 8} Q 160 {y + 34} 130 {y + 34} Q 100 {y + 34} 92 {y - 8} Z" fill="#6e1a0e" stroke="{INK}" stroke-width="5"/>'
                f'<path d="M 120 {y + 12} Q 136 {y + 6} 146 {y + 20} Q 150 {y + 40} 138 {y + 46} Q 124 {y + 44} 120 {y + 12} Z" fill="#ff7a8a" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M 100 {y - 6} L 106 {y + 6} L 112 {y - 5} M 148 {y - 5} L 154 {y + 6} L 160 {y - 6}" fill="#fff8e4" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M 100 {y + 22} Q 96 {y + 36} 100 {y + 44}" fill="none" stroke="#8ad0ff" stroke-width="5" stroke-linecap="round"/>')
    if kind == "smirk":
        return (f'<path d="M 100 {y + 4} Q 136 {y + 12} 164 {y - 10}" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
                f'<path d="M 140 {y + 6} L 146 {y + 18} L 152 {y + 2} Z" fill="#fff8e4" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    if kind == "smile":
        return f'<path d="M 108 {y} Q 130 {y + 16} 152 {y}" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
    # grin: a wide crooked row of pointed teeth
    return (f'<path d="M 88 {y - 8} Q 130 {y + 4} 172 {y - 8} Q 160 {y + 26} 130 {y + 28} Q 100 {y + 26} 88 {y - 8} Z" fill="#fff8e4" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M 96 {y - 2} L 104 {y + 18} M 112 {y + 2} L 114 {y + 24} M 130 {y + 3} L 130 {y + 27} M 148 {y + 2} L 146 {y + 24} M 164 {y - 2} L 156 {y + 18} M 90 {y + 2} Q 130 {y + 16} 170 {y + 2}" fill="none" stroke="{INK}" stroke-width="3"/>')


def hat(g):
    kind = g.get("hat")
    if kind == "pilot":
        return (f'<path d="M 58 128 Q 54 56 130 50 Q 206 56 202 128 Q 130 100 58 128 Z" fill="{g.get("cap", "#7a4a22")}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 96 62 Q 112 56 128 56" fill="none" stroke="#c98a4f" stroke-width="5" stroke-linecap="round"/>'
                f'<g stroke="{INK}" stroke-width="5"><circle cx="100" cy="92" r="19" fill="#8ad0ff"/><circle cx="160" cy="92" r="19" fill="#8ad0ff"/></g>'
                f'<path d="M 119 92 H 141" stroke="{INK}" stroke-width="5"/>'
                f'<g fill="#ffffff" opacity="0.75"><circle cx="94" cy="86" r="6"/><circle cx="154" cy="86" r="6"/></g>')
    if kind == "wizard":
        rune = g.get("rune", "#7dff6a")
        return (f'<path d="M 72 98 Q 104 62 118 30 Q 132 4 176 2 Q 150 14 148 40 Q 150 66 188 98 Z" fill="#3a1a5e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 124 36 Q 134 20 156 10" fill="none" stroke="#6a3a9e" stroke-width="5" stroke-linecap="round"/>'
                f'<path d="M 30 106 Q 130 68 230 106 Q 236 120 214 120 Q 130 86 46 120 Q 24 120 30 106 Z" fill="#2a1246" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 80 92 Q 130 72 180 92" fill="none" stroke="{rune}" stroke-width="6"/>'
                f'<g fill="none" stroke="{rune}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round">'
                f'<path d="M 122 66 L 130 46 L 138 66 M 125 59 H 135"/><path d="M 106 80 L 112 70 L 118 80"/><path d="M 144 70 L 154 80 M 154 70 L 144 80"/></g>'
                f'<circle cx="176" cy="4" r="14" fill="{rune}" opacity="0.3"/>'
                f'<circle cx="176" cy="4" r="7" fill="{rune}" stroke="{INK}" stroke-width="3"/>')
    if kind == "bandana":
        return (f'<path d="M 58 126 Q 56 62 130 58 Q 204 62 202 126 Q 130 104 58 126 Z" fill="#e8412b" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<g fill="#ffffff"><circle cx="96" cy="92" r="6"/><circle cx="130" cy="78" r="6"/><circle cx="164" cy="92" r="6"/><circle cx="112" cy="108" r="4"/><circle cx="150" cy="108" r="4"/></g>'
                f'<path d="M 196 104 L 236 86 L 228 118 Z M 198 112 L 244 126 L 216 140 Z" fill="#e8412b" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    if kind == "chef":
        return (f'<path d="M 74 112 V 80 Q 50 70 62 44 Q 74 22 100 34 Q 110 8 134 14 Q 160 8 168 34 Q 196 24 204 50 Q 212 74 186 82 V 112 Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 74 100 H 186" stroke="{INK}" stroke-width="5"/>'
                f'<path d="M 104 84 V 60 M 130 84 V 50 M 156 84 V 60" stroke="#d6d0c0" stroke-width="4" stroke-linecap="round"/>'
                f'<path d="M 196 46 L 214 10 M 206 50 L 226 16 M 186 44 L 200 8" stroke="#8a8f99" stroke-width="5" stroke-linecap="round"/>'
                f'<path d="M 184 58 Q 206 52 222 28" stroke="#8a8f99" stroke-width="9" stroke-linecap="round"/>')
    if kind == "horns":
        return (f'<path d="M 66 116 Q 62 60 130 54 Q 198 60 194 116 Q 130 96 66 116 Z" fill="#8a8f99" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 66 108 Q 130 88 194 108" fill="none" stroke="#c9a06a" stroke-width="8"/>'
                f'<path d="M 72 84 Q 30 72 26 20 Q 52 50 86 66 Z M 188 84 Q 230 72 234 20 Q 208 50 174 66 Z" fill="#fff8e4" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                f'<path d="M 130 56 V 100" stroke="#c9a06a" stroke-width="6"/>'
                f'<circle cx="104" cy="84" r="4" fill="{INK}"/><circle cx="156" cy="84" r="4" fill="{INK}"/>')
    if kind == "hood":
        return (f'<path d="M 40 200 Q 30 40 130 30 Q 230 40 220 200 L 196 168 Q 206 90 130 84 Q 54 90 64 168 Z" fill="#3a2a4e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 90 36 L 100 6 L 112 32 L 130 0 L 148 32 L 160 6 L 170 36" fill="#c9ccd4" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                f'<path d="M 70 140 Q 78 96 130 90" fill="none" stroke="#5a4a7e" stroke-width="5" stroke-linecap="round"/>')
    if kind == "visor":
        return (f'<path d="M 56 124 Q 52 54 130 48 Q 208 54 204 124 Z" fill="#6b7a52" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 48 124 H 212 Q 214 110 200 106 H 60 Q 46 110 48 124 Z" fill="#4d5a3a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                f'<path d="M 130 56 L 136 72 L 152 72 L 140 82 L 144 98 L 130 88 L 116 98 L 120 82 L 108 72 L 124 72 Z" fill="#e8412b" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M 94 186 Q 112 174 130 182 Q 148 174 166 186 Q 150 196 130 190 Q 110 196 94 186 Z" fill="#3b2a1e" stroke="{INK}" stroke-width="4"/>')
    if kind == "mohawk":
        return (f'<path d="M 110 84 L 96 40 L 116 56 L 112 14 L 130 44 L 140 8 L 146 48 L 164 22 L 158 62 L 178 48 L 154 88 Z" fill="#e8412b" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                f'<path d="M 80 100 L 96 120 M 82 116 L 94 128" stroke="#c42e1c" stroke-width="5" stroke-linecap="round"/>')
    if kind == "captain":
        return (f'<path d="M 54 110 Q 42 70 130 54 Q 218 70 206 110 Z" fill="#1d2b4a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 40 112 Q 130 92 220 112 Q 226 126 210 128 Q 130 108 50 128 Q 34 126 40 112 Z" fill="#2b3d66" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                f'<circle cx="130" cy="80" r="14" fill="#fff8e4" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="125" cy="78" r="3" fill="{INK}"/><circle cx="135" cy="78" r="3" fill="{INK}"/>'
                f'<path d="M 112 98 L 148 62 M 112 62 L 148 98" stroke="#fff8e4" stroke-width="4"/>'
                f'<path d="M 62 96 Q 130 74 198 96" fill="none" stroke="#f2c14e" stroke-width="4"/>')
    if kind == "crown":
        return (f'<path d="M 62 112 L 56 44 L 84 76 L 98 26 L 116 70 L 130 14 L 144 70 L 162 26 L 176 76 L 204 44 L 198 112 Z" fill="#f2c14e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M 62 98 H 198" stroke="#b8861c" stroke-width="6"/>'
                f'<circle cx="130" cy="84" r="9" fill="#e8412b" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="96" cy="90" r="6" fill="#5aa8f0" stroke="{INK}" stroke-width="3"/><circle cx="164" cy="90" r="6" fill="#5aa8f0" stroke="{INK}" stroke-width="3"/>')
    return ""


def extras(g):
    out = []
    if g.get("scar"):
        out.append(f'<path d="M 86 108 L 114 164 M 92 126 L 104 122 M 100 142 L 112 138" stroke="#7a2a1e" stroke-width="5" stroke-linecap="round"/>')
    if g.get("warts"):
        out.append(f'<circle cx="176" cy="166" r="6" fill="{g["skinDark"]}" stroke="{INK}" stroke-width="3"/><circle cx="84" cy="176" r="4" fill="{g["skinDark"]}" stroke="{INK}" stroke-width="3"/>')
    if g.get("paint"):
        out.append('<path d="M 78 150 L 98 156 M 80 162 L 98 166 M 182 150 L 162 156 M 180 162 L 162 166" stroke="#e8412b" stroke-width="6" stroke-linecap="round"/>')
    if g.get("beard"):
        out.append(f'<path d="M 104 208 Q 130 220 156 208 L 146 250 Q 130 262 114 250 Z" fill="#6e6a66" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                   f'<path d="M 118 226 H 142 M 120 240 H 140" stroke="#f2c14e" stroke-width="4"/>')
    if g.get("moustache"):
        m = g["moustache"]
        out.append(f'<path d="M 130 170 Q 112 162 94 172 Q 72 184 62 170 Q 66 196 96 194 Q 118 192 130 180 Q 142 192 164 194 Q 194 196 198 170 Q 188 184 166 172 Q 148 162 130 170 Z" fill="{m}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                   f'<path d="M 104 178 Q 92 184 78 180 M 156 178 Q 168 184 182 180" fill="none" stroke="#cfc8b8" stroke-width="3" stroke-linecap="round"/>')
    if g.get("wrinkles"):
        out.append(f'<path d="M 88 154 Q 103 160 118 154 M 142 154 Q 157 160 172 154" fill="none" stroke="{g["skinDark"]}" stroke-width="4" stroke-linecap="round"/>')
    if g.get("spit"):
        out.append('<g fill="#a8ecff" stroke="#2b1d12" stroke-width="2.5"><circle cx="186" cy="196" r="6"/><circle cx="204" cy="186" r="4"/><circle cx="200" cy="206" r="3"/></g>')
    return "\n  ".join(out)


def goblin(g):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="260" height="260" viewBox="0 0 260 260">
  <!-- {g['comment']} -->
  <defs>
    {skin_gradient(g['skinLight'], g['skinDark'])}
  </defs>
  {shoulders(g)}
  {ears(g)}
  {head(g)}
  {extras(g)}
  {eyes(g)}
  {nose(g)}
  {mouth(g)}
  {hat(g)}
</svg>
"""


COMMANDERS = [
    # 1 the plane's: a leather pilot cap with goggles and a crooked grin
    dict(comment="Brazut, the bomber pilot: leather cap, goggles, crooked grin",
         skinLight="#a6e06a", skinDark="#4f9a2e", hat="pilot", mouth="grin", collar="#7a4a22"),
    # 2 the ship's: a pirate with bandana, eye patch and earring
    dict(comment="Zerunx, the gunboat pirate: bandana, eye patch, earring",
         skinLight="#8fe0b0", skinDark="#2e8a6a", hat="bandana", patch=True, earring=True,
         mouth="smirk", collar="#2b3d66", earTip=110),
    # 3 the tank's: always hungry, a chef's hat with forks, bib and drool
    dict(comment="Gezbek, the hungry tank driver: chef's hat, forks, bib, drool",
         skinLight="#c8d86a", skinDark="#7a8a2e", hat="chef", mouth="hungry", bib=True,
         head=(80, 72), eyes="wide", collar="#c07a38", earTip=120, earReach=14),
    # 4 a horned helmet and a spitting snarl
    dict(comment="Spitspaz, the spitter: horned helmet, squint, snarl and spit",
         skinLight="#d6e86a", skinDark="#8a9a2e", hat="horns", eyes="squint", mouth="roar",
         spit=True, collar="#8a5a34", pads=True),
    # 5 a dark hood with a spiked circlet, glowing red eyes and a scar
    dict(comment="Nazgel, the dark one: hood, spiked circlet, glowing eyes, scar",
         skinLight="#a8b89a", skinDark="#5a6a4e", hat="hood", iris="#ff4a2a", glow=True,
         scar=True, mouth="tusks", collar="#3a2a4e", earTip=150, earReach=22),
    # 6 an army helmet with a red star, a monocle and a moustache
    dict(comment="Mornuk, the old general: army helmet, monocle, moustache",
         skinLight="#b8c878", skinDark="#6a7a3a", hat="visor", monocle=True, mouth="smirk",
         mouthY=196, collar="#4d5a3a", pads=True, warts=True),
    # 7 the brute: a red mohawk, a nose ring and tusks over a big jaw
    dict(comment="Trugon, the brute: mohawk, nose ring, tusks, big jaw",
         skinLight="#7ab85a", skinDark="#2e6a22", hat="mohawk", ring=True, mouth="tusks",
         mouthY=196, jaw=True, head=(80, 70), collar="#5a3a2a", pads=True, brow=2),
    # 8 a sea captain with a skull badge, a long nose and a braided beard
    dict(comment="Kerugm, the admiral: captain's hat, long nose, braided beard",
         skinLight="#9ad0c8", skinDark="#3a8078", hat="captain", nose="long", mouth="grin",
         mouthY=192, beard=True, collar="#1d2b4a"),
    # 9 the warlord: a golden crown, war paint, red eyes and a roar
    dict(comment="Gixemuek, the warlord: golden crown, war paint, red eyes, roar",
         skinLight="#6aa04a", skinDark="#2a5a1e", hat="crown", paint=True, iris="#ff4a2a",
         glow=True, mouth="roar", nose="snout", collar="#6e1a0e", pads=True, earring=True),
]

# The tutorial's two faces, drawn from the same head as the commanders: the mentor, an old human
# flying instructor, and Wizmaz, the goblin wizard who commands them all.
SENSEI = dict(comment="Rikuto-Sensei, the old flying instructor: pilot cap, goggles, white moustache, kind eyes",
              human=True, skinLight="#f3d2ae", skinDark="#c98e62", head=(68, 70), hat="pilot", cap="#5a6e8a",
              eyes="kind", eyeY=140, bushyBrows="#f6f2e8", moustache="#f6f2e8", wrinkles=True,
              mouth="smile", mouthY=198, collar="#7a4a22", scarf=True)

WIZMAZ = dict(comment="Wizmaz, the goblin wizard-commander: pointed hat with runes, glowing eyes, menacing grin",
              skinLight="#9ad07a", skinDark="#3f7a3a", hat="wizard", iris="#7dff6a", glow=True,
              mouth="grin", mouthY=188, nose="long", warts=True, collar="#3a1a5e", highCollar=True,
              earTip=118, earReach=4, brow=0)

HERO = f"""<svg xmlns="http://www.w3.org/2000/svg" width="260" height="260" viewBox="0 0 260 260">
  <!-- Juvo, the hero: leather cap, goggles up, red scarf, a brave grin -->
  <defs>
    <radialGradient id="face" cx="0.4" cy="0.35" r="0.7">
      <stop offset="0" stop-color="#f0c49a"/><stop offset="1" stop-color="#c98a5a"/></radialGradient>
  </defs>
  <g stroke="{INK}" stroke-linejoin="round">
    <path d="M 24 262 Q 34 212 90 200 H 170 Q 226 212 236 262 Z" fill="#7a4a22" stroke-width="6"/>
    <path d="M 96 200 L 130 244 L 164 200 Z" fill="#f6e2b8" stroke-width="4"/>
    <path d="M 80 198 Q 130 222 180 198 Q 188 214 174 222 Q 130 240 86 222 Q 72 214 80 198 Z" fill="#e8412b" stroke-width="5"/>
    <path d="M 170 214 Q 214 222 240 196 Q 228 232 190 238 Z" fill="#e8412b" stroke-width="5"/>
    <ellipse cx="130" cy="138" rx="64" ry="68" fill="url(#face)" stroke-width="6"/>
    <ellipse cx="64" cy="144" rx="11" ry="16" fill="#d69a6a" stroke-width="4"/>
    <ellipse cx="196" cy="144" rx="11" ry="16" fill="#d69a6a" stroke-width="4"/>
    <path d="M 64 126 Q 60 56 130 52 Q 200 56 196 126 Q 130 100 64 126 Z" fill="#8d5a2b" stroke-width="6"/>
    <path d="M 64 126 Q 54 156 60 176 M 196 126 Q 206 156 200 176" fill="none" stroke-width="6"/>
    <path d="M 92 120 Q 104 108 120 116 Q 112 126 92 120 Z" fill="#5a3418" stroke-width="3"/>
    <g stroke-width="5"><circle cx="104" cy="86" r="19" fill="#8ad0ff"/><circle cx="156" cy="86" r="19" fill="#8ad0ff"/></g>
    <path d="M 123 86 H 137" stroke-width="5"/>
    <path d="M 86 134 L 114 140 M 174 134 L 146 140" stroke-width="6" stroke-linecap="round"/>
    <path d="M 120 170 Q 130 176 140 170" fill="none" stroke-width="4" stroke-linecap="round"/>
    <path d="M 100 180 Q 130 206 164 178 Q 132 192 100 180 Z" fill="#ffffff" stroke-width="4"/>
  </g>
  <g fill="#ffffff" opacity="0.75"><circle cx="98" cy="80" r="6"/><circle cx="150" cy="80" r="6"/></g>
  <ellipse cx="104" cy="152" rx="7" ry="9" fill="{INK}"/><ellipse cx="156" cy="152" rx="7" ry="9" fill="{INK}"/>
  <circle cx="106" cy="149" r="2.6" fill="#ffffff"/><circle cx="158" cy="149" r="2.6" fill="#ffffff"/>
  <g fill="#e89a7a" opacity="0.5"><ellipse cx="88" cy="172" rx="10" ry="6"/><ellipse cx="172" cy="172" rx="10" ry="6"/></g>
</svg>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, g in enumerate(COMMANDERS, start=1):
        with open(os.path.join(OUT, f"commander_{n}.svg"), "w") as f:
            f.write(goblin(g))
    with open(os.path.join(OUT, "hero.svg"), "w") as f:
        f.write(HERO)
    with open(os.path.join(OUT, "sensei.svg"), "w") as f:
        f.write(goblin(SENSEI))
    with open(os.path.join(OUT, "wizmaz.svg"), "w") as f:
        f.write(goblin(WIZMAZ))


if __name__ == "__main__":
    main()
