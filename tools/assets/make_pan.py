#!/usr/bin/env python3
"""Pancake kitchen art: stove and its buttons, frying pan, melted butter, raw and golden pancake,
butter piece and dish, spatula frames, steam and batter drops."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa

ENAMEL = "#9ad9c8"      # mint stove
TOP = "#5b6577"         # cooktop
PAN = "#4a4f5c"         # non-stick pan
HANDLE = "#e0584f"
BUTTER = "#ffd75a"

DESCRIPTIONS = {
    "stove": ("mint stove: dark cooktop with a burner ring, control strip with two button rings", "pan centre over the burner, 0.9 above the sprite centre; button rings 0.5 below the centre, 0.47 left and 0.62 right of it"),
    "stove_on": ("round green stove button with a white flame", "pivot: centre; sits in the stove's right button ring"),
    "stove_off": ("round red stove button with a crossed-out flame", "pivot: centre; sits in the stove's left button ring"),
    "pan": ("dark frying pan seen from above, red handle to the lower right", "pan bowl centre 0.45 left of and 0.05 above the sprite centre; cooking surface rx 0.98, ry 0.5"),
    "pan_oil": ("melted butter: a thin see-through sheen with glossy pools", "on the pan's cooking surface, same centre"),
    "pancake_raw": ("raw pancake batter: pale cream with little bubbles", "on the pan's cooking surface, same centre"),
    "butter_piece": ("a piece of butter, a yellow block with a shine", "pivot: centre"),
    "butter_dish": ("small empty blue butter dish", "the butter piece sits 0.12 above its centre"),
    "spatula_1": ("spatula at rest: slotted blade left, red handle right", "frames of one sprite; blade centre 0.85 left of and 0.3 below the sprite centre"),
    "spatula_2": ("spatula lifting its blade (about 12 degrees)", "frame of spatula_1, same frame"),
    "spatula_3": ("spatula with its blade lifted high (about 24 degrees)", "frame of spatula_1, same frame"),
    "utensil_shelf": ("short wooden wall shelf on two brackets", "the spatula rests on it: shelf top 0.14 above its centre, the blade bottom 0.54 below the spatula sprite centre"),
    "steam_puff": ("soft white steam puff", "particle"),
    "drop_batter": ("cream batter drop", "particle"),
}


# ================================================================== stove 280 x 250
def stove():
    s = Sprite("stove", 280, 250)
    # body: front panel
    s.add(rect(6, 58, 268, 188, 22, s.shade(ENAMEL, 0.3, 0.14)))
    s.add(hi("M24 70 L120 70 Q40 80 28 140 Z", 0.35))
    # feet
    for x in (34, 226):
        s.add(rect(x, 236, 22, 12, 5, dark(ENAMEL, 0.45)))
    # control strip with two button rings
    s.add(rect(20, 132, 240, 100, 18, s.vshade(light(ENAMEL, 0.35), 0.3, 0.05), 3))
    for cx in (93, 202):
        s.add(circle(cx, 175, 45, dark(ENAMEL, 0.3), 3))
        s.add(circle(cx, 175, 40, s.vshade("#f4f7f6", 0.1, 0.2), 0))
    # little lamp that tells the stove is there to be switched on
    s.add(circle(148, 148, 6, "#ffb347", 2.5))
    # cooktop seen from above
    s.add(path("M18 10 Q18 2 30 2 L250 2 Q262 2 262 10 L274 62 Q276 72 264 72 L16 72 Q4 72 6 62 Z", s.vshade(TOP, 0.25, 0.2)))
    s.add(ellipse(142, 38, 104, 26, dark(TOP, 0.3), 3))
    for r, op in ((84, 0.9), (60, 0.7)):
        s.add(ellipse(142, 38, r, r * 0.25, "none", 4, 'stroke="#3b414d" stroke-opacity="%g"' % op))
    s.add(hi("M34 10 L120 8 Q60 16 40 28 Z", 0.3))
    # front edge of the cooktop
    s.add(rect(4, 64, 272, 16, 8, s.vshade("#d9e4ea", 0.3, 0.2), 3))
    s.save()


def flame_d(cx, cy, r):
    """A flame with a tall tip and a small tongue on the left, about 2r wide, centred at cx, cy."""
    pts = [(15, 30), (6, 30, 2, 23, 3, 17), (4, 12, 8, 9, 9, 4), (12, 8, 12, 12, 11, 15), (14, 12, 16, 7, 15, 0),
           (22, 5, 28, 12, 27, 19), (27, 26, 22, 30, 15, 30)]
    k = r / 15.0
    def p(x, y):
        return "%.1f %.1f" % (cx + (x - 15) * k, cy + (y - 17) * k)
    d = "M" + p(*pts[0])
    for c in pts[1:]:
        d += " C" + p(c[0], c[1]) + " " + p(c[2], c[3]) + " " + p(c[4], c[5])
    return d + " Z"


def stove_button(name, col, off):
    s = Sprite(name, 75, 75)
    s.add(shadow_ell(38, 64, 28, 6, 0.2))
    s.add(circle(37.5, 36, 32, s.shade(col, 0.35, 0.2)))
    s.add(circle(37.5, 36, 24, "none", 3, 'stroke="%s" stroke-opacity="0.7"' % light(col, 0.4)))
    s.add(path(flame_d(37.5, 37, 16), "#ffffff", 0))
    s.add(path(flame_d(38.5, 44, 7), "#ffd36a", 0))
    if off:
        s.add(line(20, 20, 55, 55, "#ffffff", 7))
        s.add(line(20, 20, 55, 55, dark(col, 0.1), 2.5))
    s.add(hi_ell(26, 22, 10, 6, 0.5, -30))
    s.save()


# ================================================================== pan 330 x 150
def pan():
    s = Sprite("pan", 330, 150)
    # handle first, under the rim
    s.add(path("M214 86 L244 96 L244 108 L214 100 Z", s.vshade("#9aa3b0", 0.3, 0.2)))
    s.add(path("M240 92 Q248 88 262 94 L316 116 Q330 124 322 136 Q314 144 300 138 L246 114 Q236 108 240 92 Z",
               s.shade(HANDLE, 0.35, 0.2)))
    s.add(circle(306, 127, 5, dark(HANDLE, 0.35), 2))
    s.add(hi("M256 96 L300 114 Q276 108 254 102 Z", 0.5))
    # body: outer rim, inner wall, cooking surface
    s.add(ellipse(120, 72, 116, 66, s.shade(PAN, 0.3, 0.2)))
    s.add(ellipse(120, 72, 106, 58, s.vshade(dark(PAN, 0.25), 0.1, 0.1), 0))
    s.add(ellipse(120, 80, 98, 50, s.lin([(0, "#3d424d"), (60, "#2f333c"), (100, "#3a3f49")], 0, 0, 60, 100), 0))
    s.add(hi_ell(84, 62, 46, 12, 0.12, -8))
    s.add(stroke_path("M22 60 Q40 16 120 8", "#ffffff", 4, 'stroke-opacity="0.45"'))
    s.save()


def puddle(name, w, h, col, seed, bubbles=0, hole_col=None, amp=0.05, rim=None, spots=0):
    s = Sprite(name, w, h)
    rnd = random.Random(seed)
    cx, cy, rx, ry = w / 2.0, h / 2.0, w / 2.0 - 5, h / 2.0 - 5
    pts = wobble_ellipse(cx, cy, rx * (1 - amp), ry * (1 - amp), 28, amp, 7, rnd.random() * 6)
    if rim:
        s.add(path(smooth_d(pts), s.shade(rim, 0.25, 0.15)))
        inner = wobble_ellipse(cx - 2, cy - 2, rx * 0.8, ry * 0.76, 24, amp, 6, rnd.random() * 6)
        s.add(path(smooth_d(inner), s.shade(col, 0.3, 0.1), 0))
    else:
        s.add(path(smooth_d(pts), s.shade(col, 0.35, 0.1)))
    for _ in range(spots):
        a, r = rnd.random() * 2 * math.pi, rnd.random() ** 0.5 * 0.7
        s.add(ellipse(cx + rx * r * math.cos(a), cy + ry * r * math.sin(a), rnd.uniform(4, 9), rnd.uniform(2.5, 5),
                      dark(col, 0.25), 0, 'fill-opacity="0.55"'))
    for _ in range(bubbles):
        a, r = rnd.random() * 2 * math.pi, rnd.random() ** 0.5 * 0.75
        br = rnd.uniform(2.5, 5)
        x, y = cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)
        s.add(ellipse(x, y, br, br * 0.7, hole_col, 1.2, 'stroke="%s"' % dark(col, 0.2)))
    s.add(hi_ell(cx - rx * 0.38, cy - ry * 0.42, rx * 0.32, ry * 0.14, 0.5, -6))
    s.add(hi_ell(cx + rx * 0.35, cy + ry * 0.3, rx * 0.08, ry * 0.06, 0.4))
    return s.save()


def pan_food():
    s = Sprite("pan_oil", 190, 95)
    rnd = random.Random(3)
    # A thin see-through sheen with a few glossy pools, so melted butter never reads as a pancake.
    s.add(path(smooth_d(wobble_ellipse(95, 47.5, 80, 36, 30, 0.16, 7, 1.0)), "#ffe9a0", 0, 'fill-opacity="0.35"'))
    for x, y, rx, ry in ((70, 42, 22, 9), (118, 55, 18, 7), (96, 34, 12, 5)):
        s.add(path(smooth_d(wobble_ellipse(x, y, rx, ry, 16, 0.12, 4, x)), "#ffd65e", 0, 'fill-opacity="0.6"'))
    for _ in range(9):
        x, y = rnd.uniform(35, 155), rnd.uniform(22, 72)
        s.add(circle(x, y, rnd.uniform(1.5, 3), "#fff8d8", 0, 'fill-opacity="0.8"'))
    s.add(hi_ell(66, 38, 14, 3, 0.7, -8))
    s.save()
    puddle("pancake_raw", 160, 80, "#f7e6b5", 5, bubbles=11, hole_col="#e9cf8e", amp=0.04)


# ================================================================== butter
def butter():
    s = Sprite("butter_piece", 80, 55)
    s.add(shadow_ell(40, 49, 34, 5, 0.2))
    s.add(path("M8 22 L28 8 L72 8 L72 36 L52 48 L8 48 Z", OL, 8))
    s.add(path("M8 22 L52 22 L52 48 L8 48 Z", s.shade(BUTTER, 0.2, 0.15), 0))
    s.add(path("M8 22 L28 8 L72 8 L52 22 Z", light(BUTTER, 0.45), 0))
    s.add(path("M52 22 L72 8 L72 36 L52 48 Z", dark(BUTTER, 0.12), 0))
    s.add(stroke_path("M8 22 L52 22 L72 8 M52 22 L52 48", OL, 2.5))
    s.add(hi("M14 28 L30 28 L14 40 Z", 0.55))
    s.save()
    d = Sprite("butter_dish", 120, 50)
    d.add(shadow_ell(60, 42, 54, 7, 0.18))
    d.add(path("M6 20 Q8 40 30 42 L90 42 Q112 40 114 20 Z", d.shade("#8ec5ee", 0.3, 0.15)))
    d.add(ellipse(60, 20, 55, 12, d.vshade("#eaf4fb", 0.2, 0.1)))
    d.add(ellipse(60, 21, 44, 8, "#cfe4f4", 0))
    d.add(hi_ell(30, 30, 10, 3, 0.5))
    d.save()


# ================================================================== spatula frames 240 x 160
def spatula(name, tilt):
    s = Sprite(name, 240, 160)
    body = []
    # handle (right), neck, blade (left); resting along y = 110
    body.append(path("M140 106 L168 104 L168 116 L140 114 Z", "#aab4c2", 3))
    body.append(path("M166 100 Q172 96 184 96 L222 96 Q236 96 236 110 Q236 124 222 124 L184 124 Q172 124 166 120 Z",
                     s.shade(HANDLE, 0.35, 0.2)))
    body.append(circle(224, 110, 4, dark(HANDLE, 0.35), 2))
    body.append(hi("M178 100 L220 100 Q196 106 178 108 Z", 0.5))
    body.append(path("M12 94 Q12 86 22 86 L136 94 Q146 96 146 104 L146 116 Q146 124 136 126 L22 134 Q12 134 12 126 Z",
                     s.shade("#d4dce6", 0.4, 0.2)))
    for y in (99, 110, 121):
        body.append(rect(34, y - 3, 80, 6, 3, "#7d8796", 0))
    body.append(hi("M20 90 L120 96 Q60 94 22 100 Z", 0.6))
    s.add(g(body, "rotate(%g 200 110)" % tilt) if tilt else g(body))
    s.save()


# ================================================================== utensil shelf 320 x 40
def shelf():
    s = Sprite("utensil_shelf", 320, 40)
    s.add(shadow_ell(160, 34, 150, 5, 0.15))
    s.add(rect(6, 6, 308, 16, 7, s.vshade("#c98a52", 0.3, 0.15)))
    for x in (40, 280):
        s.add(path("M%d 20 L%d 36 L%d 36 L%d 20 Z" % (x - 8, x - 3, x + 3, x + 8), dark("#c98a52", 0.2), 3))
    s.add(hi("M14 9 L200 9 Q100 12 16 14 Z", 0.5))
    s.save()


def particles():
    s = Sprite("steam_puff", 40, 40)
    s.add(circle(20, 20, 18, "#ffffff", 0, 'fill-opacity="0.32"'))
    s.add(circle(16, 16, 11, "#ffffff", 0, 'fill-opacity="0.4"'))
    s.add(circle(25, 23, 8, "#ffffff", 0, 'fill-opacity="0.3"'))
    s.save()
    s = Sprite("drop_batter", 10, 10)
    s.add(path("M5 0.8 C6.5 3.2 9 5 9 6.6 C9 8.6 7.2 9.5 5 9.5 C2.8 9.5 1 8.6 1 6.6 C1 5 3.5 3.2 5 0.8 Z", "#f7e3ad", 1, 'stroke="#b8924a"'))
    s.add(circle(3.8, 6.2, 1, "#ffffff", 0, 'fill-opacity="0.7"'))
    s.save()


def main():
    stove()
    stove_button("stove_on", "#5cc95c", False)
    stove_button("stove_off", "#ef5a5a", True)
    pan()
    pan_food()
    butter()
    spatula("spatula_1", 0)
    spatula("spatula_2", 12)
    spatula("spatula_3", 24)
    shelf()
    particles()


if __name__ == "__main__":
    main()
