#!/usr/bin/env python3
"""Counter scene art: dishes (bases, glazes, sprinkles, fruit), customers, bubble, coins, panels.
Longer than most: the dish pictures are built from shared layers, one function per layer."""
import math
import random
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa

# the five glaze colours, shared by every dish: pink, chocolate, blue, lemon, mint
GLAZE = ["#ff8fc4", "#8a4f2e", "#6fc0f0", "#ffe066", "#86dfb8"]
DOUGH = "#e8a85a"
CRUST = "#e9b064"
STRAWBERRY_SPONGE = "#eda27e"  # the pink batter baked, as the oven's cupcakes
GLAZE_NAMES = {1: "pink", 2: "chocolate", 3: "blue", 4: "lemon", 5: "mint"}
SPRINKLE_NAMES = {1: "rainbow sprinkles", 2: "chocolate chips", 3: "little hearts"}

DESCRIPTIONS = {
    "customer_bear": ("brown bear with a blue shirt and a red bow tie", "head + shoulders; bottom edge is the shoulder line: set it on the counter top line"),
    "customer_girl": ("girl with red-brown pigtails, yellow headband, pink dress", "head + shoulders; bottom edge on the counter top line"),
    "customer_cat": ("orange cat with a blue cap, purple top and a bell collar", "head + shoulders; bottom edge on the counter top line"),
    "customer_boy": ("boy with a red cap and a green star shirt", "head + shoulders; bottom edge on the counter top line"),
    "order_bubble": ("white speech bubble, tail at the bottom left", "put the order picture (1.6x1.2) at 0.11 above the bubble centre"),
    "order_btn": ("orange round button with a golden service bell", "pivot: centre"),
    "plate": ("white plate with a blue rim, seen from slightly above", "the dish sits on it: dish bottom about 0.1 below the plate centre"),
    "donut_base": ("plain donut, golden dough, see-through hole", "glazes and sprinkles overlay at the same centre"),
    "cupcake_base": ("cupcake: muffin top in a blue paper cup", "frostings and sprinkles overlay at the same centre"),
    "pancake_base": ("one golden pancake, cooked in the pan and served the same", "syrups and sprinkles overlay at the same centre; in the pan at scale 0.8 (the raw pancake's size)"),
    "tart_base": ("frozen tart: fluted crust, pink cream and strawberries under frost", "fillings, fruit and sprinkles overlay at the same centre"),
    "tart_fruit1": ("strawberry halves", "overlay on tart_base, same centre; draw after the glaze"),
    "tart_fruit2": ("blueberries", "overlay on tart_base, same centre; draw after the glaze"),
    "tart_fruit3": ("kiwi slices", "overlay on tart_base, same centre; draw after the glaze"),
    "topping_bar": ("long rounded tray panel for topping buttons", "inner tray: x 0.22..8.78, y 0.22..1.22 from the top left"),
    "tab_glaze": ("tab with a dripping glaze picture", "pivot: centre"),
    "tab_sprinkle": ("tab with a sprinkles picture", "pivot: centre"),
    "tab_fruit": ("tab with a strawberry picture", "pivot: centre"),
    "coin": ("gold coin with a star", "pivot: centre"),
    "coin_small": ("tiny gold coin particle", "particle"),
    "popup_back": ("pink-framed decorating popup panel with a dotted ribbon", "inner area 0.22 in from each side"),
    "win_page": ("celebration panel: sun rays, trophy, colourful stars and confetti, no text", "leave the lower middle (around 0.3 below centre) for buttons"),
    "lose_page": ("gentle 'try again' panel: soft cloud with a kind sad face, drops, hearts, no text", "buttons go in the lower part"),
}
for _dish, _word in (("donut", "icing"), ("cupcake", "frosting swirl"), ("pancake", "syrup with drips"), ("tart", "cream filling")):
    for _n, _c in GLAZE_NAMES.items():
        DESCRIPTIONS["%s_glaze%d" % (_dish, _n)] = ("%s %s" % (_c, _word), "overlay on %s_base, same centre" % _dish)
    for _k, _t in SPRINKLE_NAMES.items():
        DESCRIPTIONS["%s_sprinkle%d" % (_dish, _k)] = (_t + " spread over the " + _dish + " top",
                                                      "overlay on %s_base, same centre; draw last" % _dish)


# ================================================================== donut
def donut_base():
    s = Sprite("donut_base", 160, 100)
    side = s.vshade(dark(DOUGH, 0.18), 0.1, 0.2)
    top = s.shade(DOUGH, 0.4, 0.08)
    # side band (thickness) then top with the hole (evenodd)
    s.add(path("M6 48 A74 40 0 0 0 154 48 L154 56 A74 38 0 0 1 6 56 Z", side))
    s.add(path("M6 48 A74 40 0 0 1 154 48 L154 56 A74 38 0 0 1 6 56 Z "
               "M56 48 A24 13 0 0 0 104 48 A24 13 0 0 0 56 48 Z", top, SW, 'fill-rule="evenodd"'))
    s.add(path("M6 48 A74 40 0 0 0 154 48", "none"))
    # inner wall of the hole
    s.add(path("M56 48 A24 13 0 0 1 104 48 A24 6 0 0 0 56 48 Z", dark(DOUGH, 0.3), 0))
    s.add(stroke_path("M56 48 A24 13 0 0 1 104 48 A24 13 0 0 1 56 48 Z"))
    # light ring on the top-left, baked pale band round the middle
    s.add(hi("M22 36 Q40 16 80 14 Q60 20 40 32 Z", 0.5))
    s.add(path("M14 60 Q80 88 146 60", "none", 0, ''), stroke_path("M18 62 Q80 86 142 62", light(DOUGH, 0.45), 3, 'stroke-opacity="0.7"'))
    return s.save()


DONUT_RING = dict(cx=80, cy=46, rin=(32, 18), rout=(60, 31))


def donut_glaze(n, col):
    s = Sprite("donut_glaze%d" % n, 160, 100)
    fill = s.shade(col, 0.45, 0.1)
    outer = smooth_d(wobble_ellipse(80, 45, 64, 33, n=40, amp=0.025, waves=10, phase=n))
    inner = smooth_d(wobble_ellipse(80, 47, 31, 17, n=20, amp=0.03, waves=6, phase=n)[::-1])
    drips = [drip_d(x, 60 + dy, 11, L) for x, dy, L in ((44, 6, 20), (66, 12, 17), (98, 12, 22), (122, 4, 15))]
    union(s, [(outer + " " + inner, fill)] + [(d, col) for d in drips])
    # the evenodd hole needs its own fill rule: redraw the ring fill with it
    s.body[0] = s.body[0].replace("/>", ' fill-rule="evenodd"/>')
    s.body[len(drips) + 1] = s.body[len(drips) + 1].replace("/>", ' fill-rule="evenodd"/>')
    s.add(hi("M30 30 Q46 17 72 15 Q50 22 38 34 Z", 0.55))
    s.add(hi_ell(118, 30, 7, 3.5, 0.5, 20))
    for x, dy, L in ((44, 6, 20), (98, 12, 22)):
        s.add(hi_ell(x - 2, 60 + dy + L - 8, 1.6, 3, 0.6))
    return s.save()


# ================================================================== cupcake
CUP = "#9fd4f5"


def cupcake_base():
    s = Sprite("cupcake_base", 140, 140)
    # muffin top behind cup lip
    dome = s.shade(STRAWBERRY_SPONGE, 0.35, 0.1)
    s.add(path("M12 84 C10 56 34 40 70 40 C106 40 130 56 128 84 Z", dome))
    s.add(hi("M28 64 Q36 48 62 45 Q42 54 34 68 Z", 0.5))
    # paper cup with pleats
    cup = [(14, 80), (126, 80), (112, 134), (28, 134)]
    s.add(path(round_poly(cup, 8), s.vshade(CUP, 0.25, 0.15)))
    clip = [(16, 82), (124, 82), (110.5, 132), (29.5, 132)]
    for i in range(1, 8):
        t = i / 8.0
        xt, xb = 14 + 112 * t, 28 + 84 * t
        s.add(line(xt, 84, xb, 131, dark(CUP, 0.3), 3))
    s.add(hi("M22 86 L34 86 L40 128 L32 128 Z", 0.35))
    s.add(path(round_poly(cup, 8), "none"))
    # rolled lip
    s.add(rect(10, 76, 120, 12, 6, s.vshade(light(CUP, 0.2), 0.4, 0.1)))
    return s.save()


CUP_BLOBS = [  # frosting dome = union of these ellipses (cx, cy, rx, ry)
    (70, 58, 60, 24), (70, 36, 32, 24), (40, 52, 28, 20), (100, 52, 28, 20),
    (20, 78, 13, 10), (45, 81, 14, 10), (70, 82, 14, 10), (95, 81, 14, 10), (120, 78, 13, 10),
]


def cupcake_glaze(n, col):
    s = Sprite("cupcake_glaze%d" % n, 140, 140)
    fill = s.lin([(0, light(col, 0.5)), (55, col), (100, dark(col, 0.12))], 0, 0, 40, 100)
    shapes = [(ell_d(*e), fill) for e in CUP_BLOBS]
    shapes.append(("M62 16 C62 6 68 2 76 0 C74 6 80 10 78 16 Z", fill))
    union(s, shapes)
    ln = dark(col, 0.3)
    for d in ("M16 70 Q40 84 70 72 Q100 84 124 70", "M34 52 Q54 62 70 54 Q88 62 106 52", "M52 34 Q70 42 88 34"):
        s.add(stroke_path(d, ln, 2.6, 'stroke-opacity="0.7"'))
    s.add(hi("M26 58 Q30 40 50 36 Q36 46 34 60 Z", 0.55))
    s.add(hi("M56 30 Q60 18 72 15 Q64 22 62 32 Z", 0.6))
    s.add(hi_ell(104, 44, 7, 3.5, 0.45, 25))
    return s.save()


# ================================================================== pancake
PAN = "#eeb060"


def pancake_base():
    # One pancake, the one the pan fries and the counter serves; its top where the syrups lie.
    s = Sprite("pancake_base", 180, 90)
    cy, rx, fried, rim = 34, 78, "#dc9a3c", "#f0c56a"
    side = s.vshade(dark(fried, 0.15), 0.15, 0.15)
    s.add(path("M%g %g A%g 17 0 0 0 %g %g L%g %g A%g 17 0 0 1 %g %g Z" % (
        90 - rx, cy, rx, 90 + rx, cy, 90 + rx, cy + 12, rx, 90 - rx, cy + 12), side))
    s.add(ellipse(90, cy, rx, 17, s.shade(rim, 0.4, 0.05)))
    s.add(ellipse(90, cy + 1, rx - 10, 12, fried, 0, 'fill-opacity="0.9"'))
    s.add(hi_ell(56, 28, 22, 6, 0.45, -6))
    for x, y in ((82, 34), (110, 30), (120, 39), (66, 38)):
        s.add(ellipse(x, y, 5, 2.4, dark(fried, 0.12), 0, 'fill-opacity="0.55"'))
    return s.save()


def pancake_glaze(n, col):
    s = Sprite("pancake_glaze%d" % n, 180, 90)
    f = s.shade(col, 0.4, 0.1)
    top = smooth_d(wobble_ellipse(90, 35, 64, 14, n=32, amp=0.03, waves=8, phase=n))
    drips = [drip_d(x, 42, w, L) for x, w, L in ((40, 9, 14), (58, 11, 30), (84, 8, 12), (104, 11, 22), (126, 10, 32), (146, 8, 10))]
    union(s, [(top, f)] + [(d, col) for d in drips])
    s.add(hi("M44 32 Q60 23 88 23 Q64 27 52 35 Z", 0.55))
    s.add(hi_ell(124, 30, 8, 3, 0.5, 10))
    for x, w, L in ((58, 11, 30), (126, 10, 32)):
        s.add(hi_ell(x - 2, 42 + L - 8, 1.8, 3.5, 0.6))
    return s.save()


# ================================================================== tart
def tart_base():
    s = Sprite("tart_base", 170, 90)
    # outer fluted side: scalloped top edge as ellipse with bumps, tapering to the bottom
    side = s.vshade(dark(CRUST, 0.12), 0.15, 0.2)
    s.add(path("M8 40 L20 76 Q24 84 40 85 L130 85 Q146 84 150 76 L162 40 Z", side))
    for i in range(1, 10):
        t = i / 10.0
        s.add(line(8 + 154 * t, 44 + 6 * math.sin(math.pi * t), 22 + 126 * t, 82, dark(CRUST, 0.3), 2.5))
    s.add(path("M8 40 L20 76 Q24 84 40 85 L130 85 Q146 84 150 76 L162 40", "none"))
    # fluted rim
    rim = wobble_ellipse(85, 38, 78, 26, n=48, amp=0.035, waves=24)
    s.add(path(smooth_d(rim), s.shade(CRUST, 0.4, 0.08)))
    # inner shell
    s.add(ellipse(85, 39, 64, 18, s.lin([dark(CRUST, 0.25), light(CRUST, 0.15)]), 3))
    # the cream and strawberries the freezer set, under its frost
    s.add(path(smooth_d(wobble_ellipse(85, 39, 60, 16, n=26, amp=0.04, waves=9)), s.shade("#ff9fc0", 0.45, 0.08), 3))
    place(s, "tart_fruit1", 0, -2)
    frost(s, 85, 40, 70, 22, 12)
    s.add(hi("M20 30 Q34 17 62 14 Q40 21 28 34 Z", 0.5))
    return s.save()


def tart_glaze(n, col):
    s = Sprite("tart_glaze%d" % n, 170, 90)
    pts = wobble_ellipse(85, 38, 63, 17, n=26, amp=0.04, waves=8, phase=n)
    s.add(path(smooth_d(pts), s.shade(col, 0.45, 0.08), 3))
    s.add(hi("M40 33 Q54 24 80 23 Q60 28 48 36 Z", 0.55))
    s.add(hi_ell(118, 32, 9, 3, 0.45, 8))
    return s.save()


def tart_fruit1():  # strawberry halves
    s = Sprite("tart_fruit1", 170, 90)
    red = "#f0474f"
    spots = [(50, 36, -20), (72, 30, -6), (98, 30, 8), (120, 37, 20), (62, 46, -12), (88, 45, 0), (112, 47, 14)]
    for x, y, r in spots:
        body = ("M{0} {1} C{2} {3} {4} {5} {6} {7} C{8} {5} {9} {3} {10} {1} Q{6} {11} {0} {1} Z").format(
            x - 10, y - 6, x - 12, y + 2, x - 5, y + 12, x, y + 13, x + 5, x + 12, x + 10, y - 10)
        parts = [path(body, s.shade(red, 0.35, 0.1), 2.5),
                 path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (x - 5, y - 3, x, y + 8, x + 5, y - 3, x, y - 5, x - 5, y - 3),
                      "#ffc4c4", 0, 'fill-opacity="0.85"'),
                 path("M%g %g L%g %g L%g %g L%g %g L%g %g Z" % (x - 8, y - 8, x - 3, y - 11, x, y - 8, x + 3, y - 11, x + 8, y - 8),
                      "#4fb548", 2)]
        for sx, sy in ((-5, 3), (5, 3), (0, 8), (-2, -1), (3, -1)):
            parts.append(ellipse(x + sx, y + sy, 0.9, 1.4, "#ffe88a", 0))
        s.add(g(parts, "rotate(%g %g %g)" % (r, x, y)))
    return s.save()


def tart_fruit2():  # blueberries
    s = Sprite("tart_fruit2", 170, 90)
    blue = "#5566d8"
    pts = [(46, 38), (60, 32), (76, 28), (94, 28), (110, 31), (124, 38), (54, 46), (70, 42), (86, 40),
           (102, 41), (118, 46), (64, 52), (82, 51), (100, 52), (92, 34), (74, 36)]
    pts.sort(key=lambda p: p[1])
    for x, y in pts:
        s.add(circle(x, y, 7.5, s.shade(blue, 0.35, 0.15), 2.2))
        s.add(circle(x - 2.5, y - 2.5, 2, "#ffffff", 0, 'fill-opacity="0.6"'))
        s.add(path("M%g %g l2 1.5 l2 -1.5 l-1 2.5 l1 2 l-2 -1 l-2 1 l1 -2 Z" % (x - 1 + 1, y + 1), dark(blue, 0.45), 0))
    return s.save()


def tart_fruit3():  # kiwi slices
    s = Sprite("tart_fruit3", 170, 90)
    for x, y in ((54, 36), (85, 30), (116, 36), (70, 47), (102, 47)):
        s.add(ellipse(x, y, 16, 10, "#8a6b3c", 2.5))
        s.add(ellipse(x, y - 0.5, 13, 8, s.shade("#7cc63a", 0.35, 0.1), 0))
        s.add(ellipse(x, y - 0.5, 5, 3, "#f1f7d2", 0))
        for k in range(10):
            a = 2 * math.pi * k / 10
            s.add(ellipse(x + 8 * math.cos(a), y - 0.5 + 5 * math.sin(a), 1.1, 0.8, "#2a2a1a", 0))
        s.add(hi_ell(x - 6, y - 4, 4, 1.6, 0.45, -15))
    return s.save()


# ================================================================== sprinkles (one set per dish size)
RAINBOW = ["#ff5a5a", "#ffa33a", "#ffe03a", "#5cd65c", "#4aa8ff", "#b07cff"]


def region_points(kind, count, seed):
    """Well-spread points inside each dish's topping region."""
    rnd = random.Random(seed)
    pts = []
    tries = 0
    while len(pts) < count and tries < 5000:
        tries += 1
        if kind == "donut":
            x, y = rnd.uniform(20, 140), rnd.uniform(14, 78)
            ox, oy = (x - 80) / 58.0, (y - 45) / 29.0
            ix, iy = (x - 80) / 34.0, (y - 47) / 20.0
            ok = ox * ox + oy * oy < 1 and ix * ix + iy * iy > 1
        elif kind == "cupcake":
            x, y = rnd.uniform(8, 132), rnd.uniform(10, 86)
            ok = any(((x - cx) / (rx - 5)) ** 2 + ((y - cy) / (ry - 4)) ** 2 < 1 for cx, cy, rx, ry in CUP_BLOBS[:4])
        elif kind == "pancake":
            x, y = rnd.uniform(30, 150), rnd.uniform(20, 46)
            ok = ((x - 90) / 58.0) ** 2 + ((y - 33) / 11.0) ** 2 < 1
        else:  # tart
            x, y = rnd.uniform(24, 146), rnd.uniform(22, 56)
            ok = ((x - 85) / 56.0) ** 2 + ((y - 38) / 13.5) ** 2 < 1
        if ok and all((x - a) ** 2 + (y - b) ** 2 > 110 for a, b in pts):
            pts.append((x, y))
    return [(x, y, rnd.uniform(0, 180), i) for i, (x, y) in enumerate(pts)]


SIZES = {"donut": (160, 100), "cupcake": (140, 140), "pancake": (180, 90), "tart": (170, 90)}
COUNTS = {"donut": 22, "cupcake": 20, "pancake": 16, "tart": 18}


def sprinkles(dish, kind):
    w, h = SIZES[dish]
    s = Sprite("%s_sprinkle%d" % (dish, kind), w, h)
    pts = region_points(dish, COUNTS[dish] if kind == 1 else int(COUNTS[dish] * 0.6), sum(map(ord, dish)) * 13 + kind * 7)
    for x, y, a, i in pts:
        if kind == 1:
            c = RAINBOW[i % len(RAINBOW)]
            s.add(rect(x - 5, y - 1.8, 10, 3.6, 1.8, c, 1.2, 'transform="rotate(%.0f %.1f %.1f)"' % (a, x, y)))
        elif kind == 2:
            c = ["#5b3320", "#6d3d24", "#4a2816"][i % 3]
            s.add(path("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
                x, y - 5, x + 2, y - 1, x + 4.5, y + 2.5, x, y + 5.5, x - 4.5, y + 2.5, x - 2, y - 1, x, y - 5),
                c, 1.2))
            s.add(circle(x - 1.3, y + 0.8, 1.1, "#ffffff", 0, 'fill-opacity="0.45"'))
        else:
            c = ["#ff4d6d", "#ff85a8", "#e8336b"][i % 3]
            s.add(path(heart_path(x, y, 4.4), c, 1.2, 'transform="rotate(%.0f %.1f %.1f)"' % ((a - 90) * 0.3, x, y)))
            s.add(circle(x - 1.8, y - 1.2, 0.9, "#ffffff", 0, 'fill-opacity="0.6"'))
    return s.save()


# ================================================================== customers
def shoulders(s, col, collar=None):
    s.add(path("M14 280 C14 222 52 196 110 196 C168 196 206 222 206 280 Z", s.shade(col, 0.3, 0.12)))
    s.add(hi("M34 246 Q48 214 84 204 Q56 222 46 252 Z", 0.35))


def customer_bear():
    s = Sprite("customer_bear", 220, 280)
    fur = "#b87a48"
    shoulders(s, "#5aa0e6")
    # bow tie
    s.add(path("M110 212 L82 198 Q76 212 82 226 Z", s.shade("#ef4a5a"), SW),
          path("M110 212 L138 198 Q144 212 138 226 Z", s.shade("#ef4a5a"), SW),
          circle(110, 212, 9, s.shade("#ef4a5a", 0.2)))
    for x in (70, 150):  # ears
        s.add(circle(x, 54, 26, s.shade(fur)), circle(x, 56, 14, "#f5b6a6", 0))
    s.add(ellipse(110, 118, 86, 80, s.shade(fur, 0.3, 0.1)))
    s.add(hi("M44 96 Q56 54 98 44 Q68 64 56 104 Z", 0.35))
    s.add(ellipse(110, 148, 38, 28, s.shade("#f2d2aa", 0.3, 0.05), 3))
    s.add(*face(110, 112, 70, eye_y=-14, mouth_w=14, eye_dx=30, mouth_y=36))
    s.add(ellipse(110, 134, 12, 8, "#3a2418", 0), circle(106, 131, 3, "#ffffff", 0, 'fill-opacity="0.7"'))
    s.add(line(110, 140, 110, 147, OL, 3))
    return s.save()


def customer_girl():
    s = Sprite("customer_girl", 220, 280)
    skin, hair = "#ffd8b8", "#c8643a"
    # pigtails behind
    for x, sx in ((36, -1), (184, 1)):
        s.add(ellipse(x, 150, 26, 38, s.shade(hair), SW, 'transform="rotate(%d %d 150)"' % (sx * -12, x)))
    shoulders(s, "#ff8fbf")
    s.add(path("M80 204 Q110 236 140 204", s.shade("#ffffff", 0, 0.05), 3))  # collar
    s.add(rect(98, 186, 24, 18, 8, skin))  # neck
    s.add(ellipse(110, 120, 76, 78, s.shade(skin, 0.3, 0.06)))
    # hair cap with fringe
    s.add(path("M34 124 C28 60 66 34 110 34 C154 34 192 60 186 124 C176 98 166 84 150 78 "
               "C138 92 118 98 96 92 C86 90 76 84 70 80 C54 90 42 104 34 124 Z", s.shade(hair, 0.3, 0.1)))
    s.add(hi("M54 76 Q74 46 110 42 Q80 56 64 82 Z", 0.35))
    # headband + bows on pigtails
    s.add(stroke_path("M40 96 C56 46 164 46 180 96", OL, 12), stroke_path("M40 96 C56 46 164 46 180 96", "#ffd23f", 7))
    for x in (30, 190):
        s.add(path("M%g 112 l-16 -10 q-4 10 0 20 Z" % x, "#ff5c8f"), path("M%g 112 l16 -10 q4 10 0 20 Z" % x, "#ff5c8f"),
              circle(x, 112, 6, "#ff7aa3"))
    s.add(*face(110, 128, 70, eye_y=-8, mouth_w=16, eye_dx=28))
    s.add(path("M104 138 Q110 142 116 138", "none", 3))  # nose
    return s.save()


def customer_cat():
    s = Sprite("customer_cat", 220, 280)
    fur = "#f4a259"
    shoulders(s, "#9b7be0")
    s.add(path("M60 204 Q110 232 160 204 L156 196 Q110 216 64 196 Z", "#ffd23f"))  # collar
    s.add(circle(110, 222, 10, s.shade("#ffd23f")), line(104, 224, 116, 224, OL, 2.5))
    # ears
    for sx in (-1, 1):
        x0 = 110 + sx * 72
        s.add(path("M%g 98 L%g 22 L%g 64 Z" % (x0, 110 + sx * 64, 110 + sx * 22), s.shade(fur)),
              path("M%g 84 L%g 38 L%g 66 Z" % (110 + sx * 58, 110 + sx * 60, 110 + sx * 34), "#ffb7b2", 0))
    s.add(ellipse(110, 122, 84, 74, s.shade(fur, 0.3, 0.1)))
    for dx in (-14, 0, 14):  # forehead stripes
        s.add(path("M%g 52 Q%g 66 %g 76" % (110 + dx - 3, 110 + dx, 110 + dx + 1), "none", 5, 'stroke="#c8702e"'))
    s.add(hi("M44 108 Q52 70 92 56 Q64 80 56 114 Z", 0.35))
    s.add(ellipse(110, 150, 36, 22, "#fff3e2", 0))
    s.add(*face(110, 116, 70, eye_y=-6, mouth_w=14, eye_dx=32))
    s.add(path("M102 138 L118 138 L110 146 Z", "#ff7f8a", 3))
    for sy, dy in ((-1, -4), (1, 6)):
        for sx in (-1, 1):
            s.add(line(110 + sx * 40, 150 + dy * 0.3, 110 + sx * 78, 144 + dy, OL, 2.5))
    # little blue cap
    s.add(path("M60 62 C66 20 154 20 160 62 Q110 50 60 62 Z", s.shade("#4aa8ff", 0.3, 0.1)))
    s.add(path("M150 60 Q178 56 192 66 Q170 72 152 68 Z", s.shade("#2f86e0")))
    s.add(circle(110, 30, 7, "#ffd23f"))
    return s.save()


def customer_boy():
    s = Sprite("customer_boy", 220, 280)
    skin, hair = "#c98a5e", "#2e2220"
    shoulders(s, "#5cc26a")
    s.add(star_path(110, 246, 18, 8, 3), )
    s.body[-1] = path(star_path(110, 246, 18, 8, 3), "#ffe066", 3)
    s.add(rect(96, 186, 28, 18, 8, skin))
    for x in (36, 184):
        s.add(ellipse(x, 128, 14, 18, s.shade(skin)))
    s.add(ellipse(110, 122, 76, 76, s.shade(skin, 0.25, 0.06)))
    # curly hair tufts
    s.add(path("M40 110 C30 70 56 46 74 50 C80 34 104 30 114 42 C130 30 156 40 158 56 C178 62 190 90 180 110 "
               "C170 96 160 92 148 94 C136 84 120 86 110 92 C96 84 80 86 72 96 C60 92 48 98 40 110 Z",
               s.shade(hair, 0.2, 0.05)))
    # red cap
    s.add(path("M44 88 C44 30 176 30 176 88 Q110 74 44 88 Z", s.shade("#f04e4e", 0.3, 0.1)))
    s.add(path("M44 88 Q110 74 176 88 Q200 92 206 104 Q150 92 44 96 Z", s.shade("#c93636", 0.2, 0.1)))
    s.add(hi("M62 66 Q76 44 104 40 Q82 52 72 70 Z", 0.4))
    s.add(circle(110, 38, 7, "#ffffff"))
    s.add(*face(110, 132, 66, eye_y=-10, mouth_w=18, eye_dx=28, cheeks="#e8706a"))
    s.add(path("M104 140 Q110 146 116 140", "none", 3))
    return s.save()


# ================================================================== props
def order_bubble():
    s = Sprite("order_bubble", 200, 180)
    d = ("M40 6 L160 6 Q194 6 194 40 L194 118 Q194 152 160 152 L76 152 L34 176 L44 152 L40 152 "
         "Q6 152 6 118 L6 40 Q6 6 40 6 Z")
    s.add(path(d, s.lin([(0, "#ffffff"), (100, "#f3ece4")])))
    s.add(hi("M20 40 Q22 18 44 16 L80 16 Q40 22 28 48 Z", 0.9))
    return s.save()


def order_btn():
    s = Sprite("order_btn", 100, 100)
    s.add(circle(50, 53, 44, dark("#ff9f43", 0.25)))
    s.add(circle(50, 49, 44, s.shade("#ffb347", 0.35, 0.05)))
    s.add(hi_ell(34, 30, 18, 9, 0.4, -35))
    # service bell
    s.add(rect(20, 68, 60, 9, 4.5, s.vshade("#c98a3a")))
    s.add(path("M26 68 C26 42 74 42 74 68 Z", s.shade("#ffd23f", 0.5, 0.15)))
    s.add(rect(45, 30, 10, 9, 3, "#ffd23f"))
    s.add(hi("M34 62 Q34 50 46 46 Q40 54 40 62 Z", 0.6))
    return s.save()


def plate():
    s = Sprite("plate", 240, 80)
    s.add(ellipse(120, 46, 114, 30, dark("#cfe4f4", 0.15)))
    s.add(ellipse(120, 40, 114, 30, s.shade("#ffffff", 0, 0.06)))
    s.add(ellipse(120, 40, 102, 25, "none", 5, 'stroke="#8ec9ef"'))
    s.add(ellipse(120, 42, 78, 17, s.lin(["#e9f0f5", "#ffffff"]), 3, 'stroke="#b9d3e6"'))
    s.add(hi_ell(70, 28, 26, 5, 0.8, -6))
    return s.save()


def coin(name="coin", size=90, w=SW):
    s = Sprite(name, size, size)
    c = size / 2.0
    r = c - w - 1
    s.add(circle(c, c + size * 0.03, r, "#c98a1a", w))
    s.add(circle(c, c, r, s.shade("#ffc93c", 0.45, 0.1), w))
    if size >= 40:
        s.add(circle(c, c, r * 0.76, "none", w * 0.6, 'stroke="#e0a020"'))
        s.add(path(star_path(c, c + 1, r * 0.55, r * 0.26), s.shade("#ffe27a", 0.5, 0.05), w * 0.8))
    else:
        s.add(path(star_path(c, c, r * 0.6, r * 0.3, r * 0.05), "#ffe9a0", 0))
    s.add(hi_ell(c - r * 0.42, c - r * 0.45, r * 0.3, r * 0.15, 0.7, -40))
    return s.save()


def topping_bar():
    s = Sprite("topping_bar", 900, 150)
    s.add(rect(6, 16, 888, 128, 40, dark("#e39b6a", 0.2)))
    s.add(rect(6, 8, 888, 128, 40, s.vshade("#f7c59f", 0.3, 0.1)))
    s.add(rect(22, 22, 856, 100, 30, s.lin(["#fff3df", "#fde6c8"]), 3, 'stroke="#d9a27a"'))
    s.add(hi("M40 30 Q60 26 200 26 L200 34 Q80 34 40 44 Z", 0.5))
    for x in range(60, 860, 40):
        s.add(circle(x, 138, 3, "#ffffff", 0, 'fill-opacity="0.5"'))
    return s.save()


def tab(name, icon_fn):
    s = Sprite(name, 80, 60)
    s.add(path("M6 56 L6 22 Q6 6 22 6 L58 6 Q74 6 74 22 L74 56 Z", s.vshade("#ffe3c2", 0.5, 0.1)))
    icon_fn(s)
    return s.save()


def icon_glaze(s):
    s.add(path("M18 18 L62 18 L62 30 Q62 34 58 34 Q54 34 54 30 Q54 44 48 44 Q42 44 42 34 Q42 30 38 30 "
               "Q34 30 34 38 Q34 42 28 42 Q24 42 24 36 L24 30 Q18 30 18 26 Z", s.shade("#ff8fc4", 0.4, 0.1), 3))
    s.add(hi("M24 22 L44 22 L44 25 L24 25 Z", 0.6))


def icon_sprinkle(s):
    for (x, y, a), c in zip(((22, 20, 30), (40, 16, -40), (56, 22, 70), (28, 38, -20), (46, 34, 45), (58, 44, -60), (38, 48, 10)),
                            RAINBOW + ["#ff5a5a"]):
        s.add(rect(x - 7, y - 3, 14, 6, 3, c, 2, 'transform="rotate(%d %d %d)"' % (a, x, y)))


def icon_fruit(s):
    s.add(path("M40 50 C26 48 20 34 22 26 C24 18 32 18 40 20 C48 18 56 18 58 26 C60 34 54 48 40 50 Z",
               s.shade("#f0474f", 0.35, 0.1), 3))
    s.add(path("M30 20 L34 12 L40 17 L46 12 L50 20 Q40 24 30 20 Z", "#4fb548", 2.5))
    for x, y in ((32, 30), (40, 36), (48, 30), (36, 42), (44, 42), (40, 27)):
        s.add(ellipse(x, y, 1.2, 1.8, "#ffe88a", 0))
    s.add(hi_ell(30, 28, 3, 5, 0.5, 20))


def frame_panel(s, w, h, col="#f7c59f", inner="#fff6e6", r=40):
    s.add(rect(6, 12, w - 12, h - 18, r, dark(col, 0.25)))
    s.add(rect(6, 6, w - 12, h - 18, r, s.vshade(col, 0.35, 0.08)))
    s.add(rect(22, 22, w - 44, h - 50, r - 14, s.lin([light(inner, 0.3), inner]), 3, 'stroke="%s"' % dark(col, 0.15)))
    s.add(hi("M%g 14 L%g 14 Q%g 14 %g 20 L%g 20 Q%g 20 %g 30 Z" % (r, w * 0.4, w * 0.42, w * 0.42, r + 6, 20, 16), 0.5))


def popup_back():
    s = Sprite("popup_back", 500, 360)
    frame_panel(s, 500, 360, "#ffb6c9", "#fff7ee")
    # scalloped ribbon across the top
    for i in range(9):
        s.add(circle(70 + i * 45, 22, 9, "#ff8fb1" if i % 2 else "#ffd36e", 2.5))
    return s.save()


def win_page():
    s = Sprite("win_page", 600, 440)
    frame_panel(s, 600, 440, "#ffcf5a", "#fffbea")
    for i in range(12):  # sun rays on the panel face
        a0 = math.radians(i * 30 - 90)
        a1 = math.radians(i * 30 - 76)
        pts = [(300, 200), (300 + 300 * math.cos(a0), 200 + 300 * math.sin(a0)), (300 + 300 * math.cos(a1), 200 + 300 * math.sin(a1))]
        c = clip_convex(pts, rrect_poly(26, 26, 548, 382, 24))
        s.add('<path d="%s" fill="#ffe27a" fill-opacity="0.45" stroke="none"/>' % poly_d(c))
    # trophy
    gold = "#ffc93c"
    s.add(path("M236 120 C196 120 196 176 246 186", "none", 12), path("M236 120 C196 120 196 176 246 186", "none", 6, 'stroke="%s"' % gold))
    s.add(path("M364 120 C404 120 404 176 354 186", "none", 12), path("M364 120 C404 120 404 176 354 186", "none", 6, 'stroke="%s"' % gold))
    s.add(path("M232 100 L368 100 L364 150 C360 196 330 214 300 214 C270 214 240 196 236 150 Z", s.shade(gold, 0.5, 0.15)))
    s.add(rect(288, 212, 24, 40, 6, s.shade("#e0a020")))
    s.add(rect(252, 250, 96, 22, 8, s.vshade("#e0a020", 0.3, 0.15)))
    s.add(rect(236, 270, 128, 34, 10, s.vshade("#b0703a", 0.25, 0.15)))
    s.add(path(star_path(300, 152, 30, 14), "#fff3b0", 3))
    s.add(hi("M248 110 L270 110 Q266 160 284 196 Q250 180 248 130 Z", 0.5))
    # stars around, clear of the three buttons (centres 140, 300, 460 at y 360, radius 55)
    for x, y, r, c in ((120, 120, 44, "#ffd23f"), (480, 120, 44, "#ffd23f"), (130, 245, 26, "#ff8fc4"),
                       (470, 245, 26, "#6fc0f0"), (548, 292, 16, "#86dfb8"), (58, 384, 16, "#b07cff"), (542, 384, 16, "#ffa33a")):
        s.add(path(star_path(x, y, r, r * 0.5), s.shade(c, 0.45, 0.1)))
        s.add(hi_ell(x - r * 0.25, y - r * 0.2, r * 0.18, r * 0.1, 0.7, -30))
    for x, y, c in ((200, 60, "#ff5a5a"), (400, 62, "#4aa8ff"), (70, 220, "#5cd65c"), (530, 220, "#ff8fc4"), (210, 360, "#ffa33a"), (390, 360, "#b07cff")):
        s.add(rect(x - 8, y - 4, 16, 8, 3, c, 2.5, 'transform="rotate(%d %d %d)"' % ((x * 7) % 90 - 45, x, y)))
    return s.save()


def lose_page():
    s = Sprite("lose_page", 600, 440)
    frame_panel(s, 600, 440, "#a9cff0", "#f4f9ff")
    # soft cloud with a kind sad face
    cloud = ("M170 250 C130 250 120 196 160 186 C156 140 210 120 240 146 C258 104 330 100 350 144 "
             "C384 120 440 140 432 188 C474 196 470 254 424 254 Z")
    s.add(path(cloud, s.shade("#ffffff", 0, 0.08)))
    s.add(hi("M170 200 Q178 170 214 168 Q186 182 182 206 Z", 0.9))
    for x in (250, 350):
        s.add(ellipse(x, 200, 11, 14, "#3a2418", 0), circle(x - 4, 195, 4.5, "#ffffff", 0))
        s.add(ellipse(x + (-26 if x < 300 else 26), 224, 14, 8, "#ff9aa8", 0, 'fill-opacity="0.7"'))
    s.add(stroke_path("M232 178 Q246 170 262 174", OL, 4), stroke_path("M338 174 Q354 170 368 178", OL, 4))
    s.add(stroke_path("M272 236 Q300 220 328 236", OL, 5))
    # rain drops (gentle), a small heart of encouragement
    for x, y in ((200, 300), (250, 320), (300, 296), (350, 322), (400, 300)):
        s.add(path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
            x, y - 14, x + 4, y - 6, x + 8, y, x, y + 8, x - 8, y, x - 4, y - 6, x, y - 14), s.shade("#6fc0f0", 0.4), 3))
    s.add(path(heart_path(470, 120, 22), s.shade("#ff7aa3", 0.4, 0.1)))
    s.add(path(heart_path(130, 330, 16), s.shade("#ffb3c8", 0.4, 0.1)))
    return s.save()


def main():
    donut_base()
    cupcake_base()
    pancake_base()
    for i, c in enumerate(GLAZE, 1):
        donut_glaze(i, c)
        cupcake_glaze(i, c)
        pancake_glaze(i, c)
        tart_glaze(i, c)
    for dish in SIZES:
        for k in (1, 2, 3):
            sprinkles(dish, k)
    tart_fruit1()
    tart_fruit2()
    tart_fruit3()
    tart_base()  # inlines the strawberries
    customer_bear()
    customer_girl()
    customer_cat()
    customer_boy()
    order_bubble()
    order_btn()
    plate()
    coin()
    coin("coin_small", 20, 1.5)
    topping_bar()
    tab("tab_glaze", icon_glaze)
    tab("tab_sprinkle", icon_sprinkle)
    tab("tab_fruit", icon_fruit)
    popup_back()
    win_page()
    lose_page()


if __name__ == "__main__":
    main()
