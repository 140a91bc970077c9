#!/usr/bin/env python3
"""Oven scene art: the oven with its swinging door and ON/OFF buttons, the muffin tin and the
donut pan with their fronts, paper cups, batter and baked cakes, the pouring stream frames and
the mat the baked tray lands on."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa
from make_counter import STRAWBERRY_SPONGE  # the pink batter baked, as the counter serves it
from make_looks import CUPCAKE_BATTER

DOUGH = "#e8a85a"      # baked, as the counter's donut
BATTER = "#f6dca0"     # raw, as the bowl's batter layer
CUP = "#9fd4f5"        # the counter's paper cup
OVEN = "#ff8f6b"       # coral enamel
STEEL = "#aab6c4"
TIN = "#8f9fb3"

DESCRIPTIONS = {
    "oven": ("coral oven: control strip with a clock dial, dark cavity with racks, feet", "at scale 1: ON at local (-1.35, 1.38), OFF at (-0.35, 1.38); cavity from 1.45 below to 0.85 above the centre"),
    "oven_door": ("oven door with a glass window and a handle", "child of oven with pivot at its bottom edge: hinge at local (0, -1.45); folds open about x"),
    "btn_oven_on": ("green round ON button with a flame", "pivot: centre"),
    "btn_oven_off": ("red round OFF button with a white square", "pivot: centre"),
    "muffin_tin": ("muffin tin with two cup holes", "holes 0.95 either side of the centre, 0.08 above it"),
    "donut_pan": ("donut pan with two ring moulds", "moulds 0.95 either side of the centre, 0.08 above it"),
    "tin_front": ("front edge of the muffin tin and the donut pan", "child of the tin: centre 0.25 below the tin's centre; drawn over the cakes"),
    "paper_cup": ("empty blue paper cup", "pivot: centre; the same cup as cup_back + cup_front"),
    "cup_back": ("inside back rim of a paper cup standing in the tin", "same centre as cup_front; behind the cake"),
    "cup_front": ("pleated front of a paper cup standing in the tin", "same centre as cup_back; in front of the cake"),
    "cupcake_batter": ("raw pink batter surface inside a cup", "0.16 above the cup centre"),
    "cupcake_baked": ("risen muffin top, pink batter baked", "0.36 above the cup centre; its bottom hides behind cup_front"),
    "donut_batter": ("raw ring of pale batter", "in a donut_pan mould"),
    "stream_batter_1": ("pouring batter stream, frame 1 of 3", "top at the bowl's lip; frames stream_batter_1..3 at 10 fps"),
    "stream_batter_2": ("pouring batter stream, frame 2 of 3", "see stream_batter_1"),
    "stream_batter_3": ("pouring batter stream, frame 3 of 3", "see stream_batter_1"),
    "tray_mat": ("red-and-white checked mat where the baked tray lands", "pivot: centre"),
}


# ================================================================== oven (360 x 360)
# Local layout (units of the oven at scale 1, y up): control strip y 0.95..1.75 with ON at
# x -1.35 and OFF at x -0.35 and the clock at x 0.9; cavity y -1.45..0.85 behind the door,
# whose hinge is at y -1.45.
def oven():
    s = Sprite("oven", 360, 360)
    s.add(shadow_ell(180, 350, 170, 10, 0.2))
    for x in (40, 320):  # feet
        s.add(rect(x - 18, 326, 36, 26, 8, dark(OVEN, 0.35)))
    s.add(rect(6, 8, 348, 326, 34, s.shade(OVEN, 0.35, 0.12)))
    s.add(hi("M30 30 Q40 14 90 14 L60 22 Q40 26 34 60 Z", 0.5))
    # control strip
    s.add(rect(22, 22, 316, 66, 18, s.vshade(light(OVEN, 0.55), 0.3, 0.1)))
    # clock dial (right of the buttons)
    s.add(circle(270, 55, 26, s.vshade("#fffaf0", 0.3, 0.08)))
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 19 if i % 3 else 16
        s.add(line(270 + r0 * math.sin(a), 55 - r0 * math.cos(a), 270 + 22 * math.sin(a), 55 - 22 * math.cos(a), OL, 2.5))
    s.add(line(270, 55, 270, 40, OL, 3.5), line(270, 55, 281, 60, OL, 3.5), circle(270, 55, 3.5, OL, 0))
    # cavity (dark, warm) with a rack
    s.add(rect(26, 100, 308, 224, 22, s.lin([(0, "#4a2e22"), (70, "#6b3f2a"), (100, "#8a5232")])))
    s.add(rect(40, 112, 280, 200, 16, "none", 3, 'stroke="#3a2418" stroke-opacity="0.6"'))
    for y in (200, 282):
        s.add(line(44, y, 316, y, "#c9b8a8", 4, 'stroke-opacity="0.8"'))
    s.add(ellipse(180, 300, 120, 10, "#ffb347", 0, 'fill-opacity="0.35"'))  # warm glow on the floor
    return s.save()


def oven_door():
    """The door, drawn from its hinge at the bottom edge; a glass window shows the cakes."""
    s = Sprite("oven_door", 310, 230)
    # the frame has a hole for the glass, so the cakes show through while they bake
    frame = ("M30 4 L280 4 Q306 4 306 30 L306 200 Q306 226 280 226 L30 226 Q4 226 4 200 L4 30 Q4 4 30 4 Z "
             "M58 46 L252 46 Q270 46 270 64 L270 158 Q270 176 252 176 L58 176 Q40 176 40 158 L40 64 Q40 46 58 46 Z")
    s.add(path(frame, s.shade(light(OVEN, 0.12), 0.35, 0.12), SW, 'fill-rule="evenodd"'))
    s.add(rect(40, 46, 230, 130, 18, "#ffe8c8", 4, 'fill-opacity="0.22"'))  # glass
    s.add(hi("M56 60 L110 60 L72 160 L56 160 Z", 0.3), hi("M124 60 L146 60 L108 160 L96 160 Z", 0.2))
    # handle across the top
    s.add(rect(70, 14, 170, 20, 10, s.vshade(STEEL, 0.4, 0.15)))
    s.add(rect(96, 194, 118, 16, 8, dark(OVEN, 0.2), 0))
    return s.save()


def oven_buttons():
    on = Sprite("btn_oven_on", 90, 90)
    on.add(circle(45, 47, 40, dark("#5fcf6a", 0.35), 0))
    on.add(circle(45, 43, 40, on.shade("#5fcf6a", 0.45, 0.1)))
    flame = "M45 18 C58 32 66 42 64 56 C62 68 54 74 45 74 C36 74 28 68 26 56 C25 46 32 40 36 30 C40 40 42 44 46 46 C48 36 46 28 45 18 Z"
    on.add(path(flame, on.lin([(0, "#fff3a0"), (60, "#ffc23a"), (100, "#ff8a2a")]), 3.5))
    on.add(hi("M22 30 Q28 16 44 12 Q32 20 28 34 Z", 0.55))
    on.save()
    off = Sprite("btn_oven_off", 90, 90)
    off.add(circle(45, 47, 40, dark("#ef5b5b", 0.35), 0))
    off.add(circle(45, 43, 40, off.shade("#ef5b5b", 0.45, 0.1)))
    off.add(rect(28, 26, 34, 34, 7, "#ffffff", 3.5))
    off.add(hi("M22 30 Q28 16 44 12 Q32 20 28 34 Z", 0.55))
    off.save()


# ================================================================== trays (340 x 110), fronts (340 x 60)
CAV = (75, 265)  # cavity centres, 0.95 units either side of the middle


def tin(name, cavity):
    s = Sprite(name, 340, 110)
    s.add(shadow_ell(170, 100, 160, 8, 0.2))
    s.add(rect(6, 14, 328, 86, 26, s.vshade(light(TIN, 0.25), 0.4, 0.12)))
    s.add(hi("M30 24 L140 24 Q60 30 40 46 Z", 0.5))
    for cx in CAV:
        cavity(s, cx)
    return s.save()


def muffin_cavity(s, cx):
    s.add(ellipse(cx, 58, 62, 26, s.lin([(0, dark(TIN, 0.45)), (100, dark(TIN, 0.15))])))


def donut_cavity(s, cx):
    s.add(ellipse(cx, 58, 64, 30, s.lin([(0, dark(TIN, 0.45)), (100, dark(TIN, 0.15))])))
    s.add(ellipse(cx, 56, 20, 10, s.vshade(light(TIN, 0.3), 0.3, 0.1)))


def tin_front(name):
    s = Sprite(name, 340, 60)
    s.add(path("M6 6 L334 6 L334 30 Q334 54 308 54 L32 54 Q6 54 6 30 Z", s.vshade(TIN, 0.3, 0.2)))
    s.add(hi("M24 14 L316 14 L316 20 L24 20 Z", 0.4))
    for cx in (28, 312):
        s.add(circle(cx, 32, 6, dark(TIN, 0.25), 2.5))
    return s.save()


# ================================================================== paper cups (120 x 100)
# The rim is an ellipse centred at y 28; the cup narrows to the base at y 96.
RIM = (60, 28, 54, 16)


def cup_outline():
    return round_poly([(6, 28), (114, 28), (98, 96), (22, 96)], 8)


def paper_cup():
    s = Sprite("paper_cup", 120, 100)
    s.add(path(cup_outline(), s.vshade(CUP, 0.25, 0.15)))
    _pleats(s)
    s.add(ellipse(*RIM, s.lin([(0, dark(CUP, 0.2)), (100, light(CUP, 0.3))]), 3.5))
    s.add(ellipse(60, 28, 54, 16, "none", 5, 'stroke="%s"' % light(CUP, 0.35)))
    return s.save()


def _pleats(s):
    for i in range(1, 8):
        t = i / 8.0
        s.add(line(6 + 108 * t, 34, 22 + 76 * t, 93, dark(CUP, 0.3), 2.6))
    s.add(hi("M14 36 L26 36 L32 90 L26 90 Z", 0.35))


def cup_back():
    """The inside back of a cup standing in the tin: seen above whatever is in it."""
    s = Sprite("cup_back", 120, 100)
    s.add(ellipse(*RIM, s.lin([(0, dark(CUP, 0.25)), (100, light(CUP, 0.2))]), 3.5))
    return s.save()


def cup_front():
    """The pleated front of a cup standing in the tin, drawn over its cake."""
    s = Sprite("cup_front", 120, 100)
    front = "M6 28 A54 16 0 0 0 114 28 L98 96 L22 96 Z"
    s.add(path(front, s.vshade(CUP, 0.25, 0.15)))
    _pleats(s)
    s.add(path("M6 28 A54 16 0 0 0 114 28", "none", 6, 'stroke="%s"' % light(CUP, 0.35)))
    s.add(path("M6 28 A54 16 0 0 0 114 28", "none", 3))
    return s.save()


# ================================================================== cakes
def cupcake_batter():
    """Raw batter filling a cup: the bowl's glossy pink surface inside the rim (100 x 40)."""
    s = Sprite("cupcake_batter", 100, 40)
    s.add(ellipse(50, 20, 46, 14, s.vshade(CUPCAKE_BATTER, 0.4, 0.1), 3))
    s.add(stroke_path("M24 20 Q40 12 56 18 Q70 24 80 16", dark(CUPCAKE_BATTER, 0.18), 3, 'stroke-opacity="0.6"'))
    for x, y in ((30, 22), (44, 26), (58, 16), (66, 25), (74, 19)):
        s.add(circle(x, y, 1.3, "#3a2418", 0, 'fill-opacity="0.45"'))  # vanilla seeds
    s.add(hi_ell(34, 15, 10, 3, 0.7, -8))
    return s.save()


def cupcake_baked():
    """The risen muffin top over the cup, the pink batter baked (120 x 80)."""
    s = Sprite("cupcake_baked", 120, 80)
    dome = s.shade(STRAWBERRY_SPONGE, 0.35, 0.12)
    s.add(path("M6 66 C4 36 28 12 60 12 C92 12 116 36 114 66 Q60 78 6 66 Z", dome))
    for x, y in ((36, 40), (62, 30), (86, 44), (52, 54), (78, 58)):  # a few baked cracks
        s.add(stroke_path("M%g %g q6 -3 11 1" % (x - 5, y), dark(STRAWBERRY_SPONGE, 0.3), 2.5, 'stroke-opacity="0.7"'))
    s.add(hi("M22 44 Q30 24 54 18 Q36 28 30 48 Z", 0.5))
    return s.save()


def donut_batter():
    """A raw ring of batter in the pan (130 x 80): pale, wet and shiny."""
    s = Sprite("donut_batter", 130, 80)
    s.add(path("M5 40 A60 32 0 1 0 125 40 A60 32 0 1 0 5 40 Z M45 40 A20 10 0 1 1 85 40 A20 10 0 1 1 45 40 Z",
               s.shade(BATTER, 0.4, 0.1), SW, 'fill-rule="evenodd"'))
    s.add(hi("M18 30 Q30 14 62 12 Q40 20 26 34 Z", 0.6))
    s.add(hi_ell(100, 26, 8, 3, 0.6, 20))
    return s.save()


# ================================================================== the stream (40 x 95), three frames
def streams():
    for k in range(3):
        s = Sprite("stream_batter_%d" % (k + 1), 40, 95)
        ph = k * 2.1
        left, right = [], []
        for i in range(9):
            y = 4 + i * 10.5
            w = 9 - i * 0.35 + 1.2 * math.sin(ph + i * 0.9)
            x = 20 + 2.2 * math.sin(ph * 0.7 + i * 0.6)
            left.append((x - w, y))
            right.append((x + w, y))
        s.add(path(smooth_d(left + right[::-1], closed=True), s.lin([(0, light(BATTER, 0.2)), (100, BATTER)], 0, 0, 100, 0), 3))
        s.add(stroke_path("M%g 10 L%g 84" % (17 + k, 16 + k), "#ffffff", 3, 'stroke-opacity="0.6"'))
        for j in range(2):  # drops falling beside the stream
            y = 30 + ((k * 23 + j * 37) % 60)
            s.add(circle(7 + j * 26, y, 3.2, BATTER, 2))
        s.save()


# ================================================================== the mat for the baked tray (340 x 90)
def tray_mat():
    s = Sprite("tray_mat", 340, 90)
    s.add(rect(6, 8, 328, 74, 18, "#fff4f0"))
    for i in range(8):
        s.add(rect(18 + i * 40, 12, 18, 66, 2, "#ef8f8f", 0, 'fill-opacity="0.55"'))
    for j in range(3):
        s.add(rect(10, 18 + j * 22, 320, 9, 2, "#ef8f8f", 0, 'fill-opacity="0.45"'))
    s.add(rect(6, 8, 328, 74, 18, "none"))
    return s.save()


def main():
    oven()
    oven_door()
    oven_buttons()
    tin("muffin_tin", muffin_cavity)
    tin("donut_pan", donut_cavity)
    tin_front("tin_front")
    paper_cup()
    cup_back()
    cup_front()
    cupcake_batter()
    cupcake_baked()
    donut_batter()
    streams()
    tray_mat()


if __name__ == "__main__":
    main()
