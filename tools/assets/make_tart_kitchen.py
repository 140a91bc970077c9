#!/usr/bin/env python3
"""Sprites of the tart kitchens after the bowl: the fluted tart tin, the lump of dough that
the press flattens into a shell, the wooden press, the freezer with its door, buttons, frost
and timer dial, and the filled tart that goes into the freezer the second time."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa

DESCRIPTIONS = {
    "tart_tin": ("fluted metal tart tin seen from slightly above: wall, rim and floor",
                 "the inside floor is centred 0.02 above the sprite centre; dough, shell and tart_tin_front share the centre"),
    "tart_tin_front": ("front wall of the tart tin, drawn over the dough and the shell", "child of tart_tin: same centre"),
    "dough_lump": ("soft lump of tart dough with crumbs",
                   "sits in the tart tin at its centre; shrinks as the press flattens it"),
    "tart_shell": ("pressed tart shell: fluted crust rim and flat crust floor",
                   "inside tart_tin at its centre; grows from the middle as it is pressed"),
    "tart_shell_filled": ("tart shell with pink cream filling and strawberry halves", "same frame as tart_shell"),
    "tart_shell_frozen": ("the pressed shell out of the freezer: cooler, frosted, sparkling", "same frame as tart_shell"),
    "tart_press": ("wooden tart press: a flat disc with a knob handle above it",
                   "the disc is at the sprite centre (the lower half is empty), so the object's position is where it presses"),
    "freezer": ("big friendly freezer: frosty control strip with two button sockets, tall left door, "
                "snowflake upper door, open icy compartment lower right",
                "place at world (-2.45, -0.15); compartment centre at world (-1.85, -1.47), 2.2 x 1.36; "
                "button sockets at world (-4.02, 1.72) and (-3.24, 1.72)"),
    "freezer_door": ("freezer compartment door with a frosty window and a handle on top",
                     "door in the TOP half; the sprite centre is the hinge at the door's bottom edge, so turning it about x "
                     "folds it down; put the object at world (-1.85, -2.17)"),
    "btn_freeze_on": ("round blue freezer button with a white snowflake (start freezing)", "fits a freezer button socket"),
    "btn_freeze_off": ("round orange freezer button with an open door (stop and open)", "fits a freezer button socket"),
    "timer_dial": ("round timer dial: blue rim, white face with ticks, the half to sweep in pale blue, a snowflake",
                   "pivot: centre; timer_needle on top at the same centre"),
    "timer_needle": ("red timer needle pointing up from the dial centre, with a yellow cap",
                     "same frame as timer_dial; turn about z at the sprite centre"),
    "snowflake": ("small white snowflake", "particle"),
    "cold_puff": ("soft white puff of cold air", "particle"),
}

TIN = "#b9c6d6"
DOUGH = "#e7b872"
LUMP = "#d9a062"  # between the crust mix in the bowl and the pressed shell
WOOD = "#c98a4a"
ICE = "#dff3ff"
BODY = "#f4fbff"
FROST_BLUE = "#8fcdf0"


def fluted(cx, cy, rx, ry, waves, amp):
    """Points of a scalloped ellipse (the tin's and the shell's fluted edge)."""
    pts = []
    n = waves * 4
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + amp * math.cos(waves * a)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts


# ------------------------------------------------------------------ crust scene
def tart_tin():
    w, h = 210, 115
    s = Sprite("tart_tin", w, h)
    s.add(shadow_ell(105, 100, 96, 12, 0.2))
    # outer fluted wall, tapering to the base
    s.add(path("M6 44 L24 92 Q28 104 48 105 L162 105 Q182 104 186 92 L204 44 Z", s.vshade(dark(TIN, 0.1), 0.3, 0.25)))
    s.add(path(smooth_d(fluted(105, 42, 100, 34, 26, 0.03)), s.shade(TIN, 0.5, 0.1)))
    # inside: the floor of the tin
    s.add(ellipse(105, 44, 84, 25, s.lin([dark(TIN, 0.3), light(TIN, 0.2)]), 3))
    s.add(ellipse(105, 47, 64, 17, light(TIN, 0.25), 0, 'fill-opacity="0.55"'))
    s.add(hi("M16 34 Q34 16 70 11 Q42 20 26 38 Z", 0.6))
    s.save()
    f = Sprite("tart_tin_front", w, h)
    # the front half of the wall, drawn over what lies in the tin
    f.add(path("M6 44 Q20 72 105 76 Q190 72 204 44 L186 92 Q182 104 162 105 L48 105 Q28 104 24 92 Z",
               f.vshade(dark(TIN, 0.05), 0.35, 0.25)))
    for i in range(1, 14):
        t = i / 14.0
        x0 = 6 + 198 * t
        f.add(line(x0, 46 + 28 * math.sin(math.pi * t), 24 + 162 * t, 101, dark(TIN, 0.3), 2.5))
    f.add(stroke_path("M14 52 Q30 70 105 72 Q180 70 196 52", "#ffffff", 3, 'stroke-opacity="0.7"'))
    f.save()


def dough_lump():
    s = Sprite("dough_lump", 120, 76)
    pts = [(14, 56), (10, 38), (24, 20), (46, 10), (70, 9), (94, 16), (110, 34), (108, 56), (88, 66), (60, 68), (34, 66)]
    s.add(shadow_ell(60, 66, 50, 7, 0.18))
    s.add(path(smooth_d(pts), s.shade(LUMP, 0.4, 0.15)))
    rnd = random.Random(4)
    for _ in range(16):
        x, y = rnd.uniform(24, 98), rnd.uniform(22, 58)
        s.add(circle(x, y, rnd.uniform(1.5, 3), dark(LUMP, 0.3), 0, 'fill-opacity="0.6"'))
    s.add(hi("M28 28 Q40 14 62 14 Q44 20 34 34 Z", 0.55))
    s.save()


def tart_shell():
    # The pressed shell fills the tin: a fluted crust rim round a flat crust floor.
    w, h = 190, 100
    s = Sprite("tart_shell", w, h)
    s.add(path(smooth_d(fluted(95, 46, 90, 42, 24, 0.035)), s.shade(DOUGH, 0.35, 0.12)))
    s.add(ellipse(95, 47, 74, 30, s.lin([dark(DOUGH, 0.22), light(DOUGH, 0.2)]), 3))
    rnd = random.Random(9)
    for _ in range(14):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(0.2, 0.85)
        s.add(circle(95 + 70 * r * math.cos(a), 47 + 26 * r * math.sin(a), 1.8, dark(DOUGH, 0.3), 0, 'fill-opacity="0.5"'))
    s.add(hi("M14 36 Q30 14 66 8 Q38 20 24 40 Z", 0.5))
    s.save()


def tart_shell_filled():
    w, h = 190, 100
    s = Sprite("tart_shell_filled", w, h)
    place(s, "tart_shell", 0, 0)
    cream = "#ff9fc0"
    pts = fluted(95, 46, 70, 27, 9, 0.05)
    s.add(path(smooth_d(pts), s.shade(cream, 0.45, 0.08), 3))
    s.add(hi("M48 40 Q62 28 92 27 Q68 33 56 43 Z", 0.55))
    # strawberries scaled from the order picture's fruit onto the bigger shell
    place(s, "tart_fruit1", 95 - 85 * 1.05, 46 - 40 * 1.05, 1.05)
    s.save()


def frozen(name, of):
    s = Sprite(name, 190, 100)
    place(s, of, 0, 0)
    frost(s, 95, 47, 82, 36, len(name))
    s.save()


def tart_press():
    # Disc at the sprite centre so the press's position is where it flattens the dough.
    w, h = 100, 160
    s = Sprite("tart_press", w, h)
    s.add(shadow_ell(50, 94, 44, 7, 0.2))
    s.add(rect(38, 18, 24, 56, 10, s.vshade(WOOD, 0.35, 0.15)))
    s.add(circle(50, 18, 15, s.shade(WOOD, 0.45, 0.12)))
    s.add(hi_ell(45, 13, 5, 3, 0.6, -20))
    s.add(path("M6 78 Q6 70 20 68 L80 68 Q94 70 94 78 L94 86 Q94 94 80 95 L20 95 Q6 94 6 86 Z", s.vshade(dark(WOOD, 0.05), 0.3, 0.2)))
    s.add(ellipse(50, 72, 43, 7, light(WOOD, 0.3), 2.5))
    for x in (26, 50, 74):
        s.add(line(x - 6, 84, x + 6, 84, dark(WOOD, 0.3), 2))
    s.add(hi("M42 24 L46 24 L46 66 L42 66 Z", 0.45))
    s.save()


# ------------------------------------------------------------------ freezer
FZ_W, FZ_H = 430, 470   # world: x -4.6..-0.3, y 2.2..-2.5
COMP = (165, 299, 385, 435)  # compartment, world x -2.95..-0.75, y -0.79..-2.15


def frost_edge(x0, x1, y, rnd, depth=10):
    """A wavy band of frost hanging from a top edge."""
    d = "M%g %g" % (x0, y)
    x = x0
    while x < x1:
        step = rnd.uniform(10, 18)
        d += " Q%g %g %g %g" % (x + step / 2, y + rnd.uniform(depth * 0.5, depth), min(x + step, x1), y)
        x += step
    return d + " Z"


def snowflake(cx, cy, r, col="#ffffff", w=4):
    out = []
    for k in range(6):
        a = math.radians(90 + 60 * k)
        x, y = cx + r * math.cos(a), cy - r * math.sin(a)
        out.append(line(cx, cy, x, y, col, w))
        for sgn in (-1, 1):
            b = a + sgn * math.radians(40)
            mx, my = cx + r * 0.6 * math.cos(a), cy - r * 0.6 * math.sin(a)
            out.append(line(mx, my, mx + r * 0.3 * math.cos(b), my - r * 0.3 * math.sin(b), col, w * 0.8))
    return out


def freezer():
    s = Sprite("freezer", FZ_W, FZ_H)
    rnd = random.Random(3)
    s.add(shadow_ell(215, 462, 205, 9, 0.22))
    for x in (40, 390):
        s.add(rect(x - 16, 440, 32, 26, 8, dark("#7a8ea8", 0.1)))
    s.add(rect(4, 8, 422, 442, 30, s.shade(BODY, 0.4, 0.1)))
    # control strip with two button sockets and a little frosty screen
    s.add(rect(16, 18, 398, 78, 18, s.vshade("#cfe6f7", 0.3, 0.15), 3))
    for x in (58, 136):
        s.add(circle(x, 52, 36, dark("#cfe6f7", 0.25), 3))
    s.add(rect(190, 32, 200, 42, 12, s.vshade("#3e6f9e", 0.25, 0.2), 3))
    s.add(g(snowflake(222, 53, 13, "#bfe8ff", 3)))
    for i in range(5):
        s.add(rect(248 + i * 26, 46 + (4 - i) * 2, 18, 16 - (4 - i) * 2, 3, "#8fe0ff", 0))
    # left: tall door with a handle and frost
    s.add(rect(16, 106, 140, 330, 20, s.shade("#eaf6ff", 0.4, 0.1)))
    s.add(rect(128, 200, 14, 110, 7, s.vshade("#9fb4c8", 0.4, 0.2)))
    s.add(g(snowflake(72, 190, 26, "#a9dcf7", 5)))
    s.add(g(snowflake(62, 330, 16, "#c5e8fb", 4)))
    # right: small upper door with a snowflake badge
    s.add(rect(165, 106, 250, 180, 20, s.shade("#eaf6ff", 0.4, 0.1)))
    s.add(rect(235, 262, 110, 14, 7, s.vshade("#9fb4c8", 0.4, 0.2)))
    s.add(circle(290, 180, 48, s.shade("#bfe6fb", 0.4, 0.1), 3))
    s.add(g(snowflake(290, 180, 32, "#ffffff", 6)))
    # the compartment the mould goes into: icy inside with a shelf line and frost in the corners
    x0, y0, x1, y1 = COMP
    s.add(rect(x0 - 10, y0 - 8, x1 - x0 + 20, y1 - y0 + 14, 18, dark("#cfe6f7", 0.15)))
    s.add(rect(x0, y0, x1 - x0, y1 - y0, 14, s.lin([(0, "#2f5f8a"), (100, "#6fa6d0")]), 3))
    s.add(path("M%g %g L%g %g L%g %g L%g %g Z" % (x0 + 8, y1 - 30, x1 - 8, y1 - 30, x1 - 20, y1 - 6, x0 + 20, y1 - 6),
               "#9fd0f0", 0, 'fill-opacity="0.5"'))
    s.add(path(frost_edge(x0 + 6, x1 - 6, y0 + 2, rnd, 16), "#ffffff", 0, 'fill-opacity="0.8"'))
    for cx, cy in ((x0 + 22, y0 + 34), (x1 - 24, y0 + 40), (x1 - 40, y1 - 50)):
        s.add(g(snowflake(cx, cy, 9, "#dff3ff", 2.5)))
    # frost along the top and icicles under the control strip
    s.add(path(frost_edge(24, 406, 10, rnd, 14), "#ffffff", 0, 'fill-opacity="0.9"'))
    for x in range(30, 410, 34):
        L = rnd.uniform(8, 18)
        s.add(path("M%g 96 L%g %g L%g 96 Z" % (x - 5, x, 96 + L, x + 5), ICE, 1.5, 'stroke="#8fb8d8"'))
    s.add(hi("M20 40 Q24 16 60 14 L40 20 Q26 26 24 44 Z", 0.8))
    s.save()


def freezer_door():
    # The door is the top half of the sprite: the sprite centre is the hinge at its bottom edge.
    w, h = 236, 300
    s = Sprite("freezer_door", w, h)
    rnd = random.Random(5)
    s.add(rect(4, 4, w - 8, 144, 18, s.shade("#e6f4ff", 0.45, 0.12)))
    s.add(rect(18, 16, w - 36, 118, 12, s.lin([(0, "#ffffff"), (100, "#cde9fb")]), 2.5, 'stroke="#9cc3e0"'))
    s.add(path(frost_edge(20, w - 20, 18, rnd, 18), "#ffffff", 0, 'fill-opacity="0.9"'))
    for cx, cy, r in ((60, 80, 20), (150, 62, 14), (190, 104, 11), (110, 108, 9)):
        s.add(g(snowflake(cx, cy, r, FROST_BLUE, 3.5)))
    s.add(rect(68, 26, 100, 16, 8, s.vshade("#9fb4c8", 0.45, 0.2)))
    s.add(hi("M14 20 Q16 8 40 8 L26 14 Q18 18 18 30 Z", 0.8))
    s.save()


def freezer_button(name, col, icon):
    s = Sprite(name, 64, 64)
    s.add(circle(32, 34, 28, dark(col, 0.3), 0))
    s.add(circle(32, 31, 28, s.shade(col, 0.45, 0.12)))
    s.add(g(icon(s)))
    s.add(hi_ell(22, 20, 9, 5, 0.55, -30))
    s.save()


def buttons():
    freezer_button("btn_freeze_on", "#41b8f0", lambda s: snowflake(32, 31, 16, "#ffffff", 4.5))
    freezer_button("btn_freeze_off", "#ff7a52", lambda s: [
        rect(19, 17, 26, 30, 5, "#ffffff", 3.5, 'stroke="#ffffff"'),
        rect(26, 23, 18, 22, 3, "#ff7a52", 0),
        circle(38, 34, 2.5, "#ffffff", 0)])


def timer_dial():
    w = 170
    s = Sprite("timer_dial", w, w)
    c = w / 2
    s.add(circle(c, c + 4, 80, dark("#41b8f0", 0.35), 0))
    s.add(circle(c, c, 80, s.shade("#41b8f0", 0.45, 0.12)))
    s.add(circle(c, c, 64, "#ffffff", 3))
    # the half the needle sweeps (top, round the right, to the bottom)
    s.add(path("M%g %g A58 58 0 0 1 %g %g Z" % (c, c - 58, c, c + 58), ICE, 0))
    for k in range(12):
        a = math.radians(90 - 30 * k)
        r0 = 50 if k % 3 else 44
        s.add(line(c + r0 * math.cos(a), c - r0 * math.sin(a), c + 58 * math.cos(a), c - 58 * math.sin(a), OL, 3.5 if k % 3 else 5))
    s.add(g(snowflake(c, c + 30, 10, FROST_BLUE, 3)))
    s.add(rect(c - 12, 0, 24, 14, 5, s.vshade("#ffd34a", 0.4, 0.2)))
    s.add(hi("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (c - 60, c - 30, c - 52, c - 62, c - 20, c - 70, c - 46, c - 56, c - 54, c - 26), 0.6))
    s.save()
    n = Sprite("timer_needle", w, w)
    n.add(path("M%g %g L%g %g L%g %g Z" % (c - 7, c, c, c - 56, c + 7, c), n.vshade("#f0474f", 0.3, 0.1), 3))
    n.add(circle(c, c, 10, n.shade("#ffd34a", 0.4, 0.15), 3))
    n.save()


def particles():
    s = Sprite("snowflake", 20, 20)
    s.add(g(snowflake(10, 10, 8, "#ffffff", 2.2)))
    s.save()
    s = Sprite("cold_puff", 30, 30)
    s.add(circle(15, 15, 13, "#ffffff", 0, 'fill-opacity="0.55"'), circle(11, 11, 6, "#ffffff", 0, 'fill-opacity="0.5"'))
    s.save()


def main():
    tart_tin()
    dough_lump()
    tart_shell()
    tart_shell_filled()
    frozen("tart_shell_frozen", "tart_shell")
    tart_press()
    freezer()
    freezer_door()
    buttons()
    timer_dial()
    particles()


if __name__ == "__main__":
    main()
