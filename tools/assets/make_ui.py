#!/usr/bin/env python3
"""Common UI art: backgrounds, buttons, panels, loading bar, hint arrow, stars, confetti.
Run after make_counter.py (the dish buttons and the logo reuse the dish sprites)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa

WHITE_ICON = "#ffffff"

DESCRIPTIONS = {
    "bg_menu": ("main menu backdrop: sky, bunting, bakery front with awning, window of cakes, door", "pivot: centre; fills the screen"),
    "bg_select": ("soft pastel backdrop (stripes, soft dots, scalloped top edge) for dish/level selection", "fills the screen"),
    "bg_kitchen": ("kitchen: cream wall with window and jar shelves, pastel tiles, wooden counter top", "counter top surface from 424 px to 612 px from the top (1.04 to 2.92 units below the screen centre); darker front edge below"),
    "bg_counter": ("shop counter: wall with window and treat shelves, big counter front", "counter top edge at 380 px from the top (0.60 units below the screen centre); panel front below"),
    "logo_badge": ("rounded badge with a cupcake and a chocolate donut, stars, no text", "pivot: centre"),
    "btn_play": ("big round green play button", "pivot: centre"),
    "btn_rate": ("pink round button with a gold star", "pivot: centre"),
    "btn_privacy": ("small blue round button with a shield and an i", "pivot: centre"),
    "btn_next": ("big round green arrow-right button", "pivot: centre"),
    "btn_yes": ("green round button with a check mark", "pivot: centre"),
    "btn_no": ("red round button with a cross", "pivot: centre"),
    "btn_home": ("blue round button with a house", "pivot: centre"),
    "btn_back": ("blue round button with an arrow pointing left (back to the dishes)", "pivot: centre"),
    "pic_quit": ("purple round badge with an open door and an arrow going out: leaving the game", "pivot: centre; a picture, not a button"),
    "btn_replay": ("orange round button with a circular again-arrow", "pivot: centre"),
    "btn_nextlevel": ("teal round button with an arrow and a small star", "pivot: centre"),
    "panel": ("cream rounded dialog panel with a caramel frame", "inner cream area: 0.22 in from each side, 0.34 from the bottom"),
    "btn_level": ("round orange level button with a pale inner disc for the number", "the game draws the number on top, centred"),
    "lock": ("gold padlock", "draw over a locked btn_level, e.g. at its lower right"),
    "dish_donuts": ("dish button: round pink badge with a glazed donut", "pivot: centre"),
    "dish_cupcake": ("dish button: round blue badge with a cupcake", "pivot: centre"),
    "dish_pancake": ("dish button: round yellow badge with a pancake stack", "pivot: centre"),
    "dish_tart": ("dish button: round mint badge with a strawberry tart", "pivot: centre"),
    "loading_back": ("loading bar frame (rounded, caramel, dark groove)", "pivot: centre"),
    "loading_fill": ("loading bar fill: pink candy stripes, same frame as loading_back", "draw at the same centre as loading_back; the fill spans x 12..488 px of 500, so for progress p show the source rect from x 0 to 12 + 476 p"),
    "arrow_down": ("hint arrow pointing down, yellow to orange, thick dark outline", "tip at the bottom centre; place it above the target so it never covers it"),
    "star": ("small gold star particle", "pivot: centre"),
    "confetti_a": ("pink confetti rectangle", "pivot: centre; spin freely"),
    "confetti_b": ("blue confetti dot", "pivot: centre"),
    "confetti_c": ("yellow confetti triangle", "pivot: centre; spin freely"),
    "sparkle": ("four-point white-yellow sparkle", "pivot: centre"),
}


# ================================================================== buttons
def round_button(name, size, col, icon, w=SW):
    s = Sprite(name, size, size)
    c = size / 2.0
    r = c - w - 3
    s.add(circle(c, c + 3, r, dark(col, 0.3), w))
    s.add(circle(c, c - 1, r, s.shade(col, 0.4, 0.08), w))
    s.add(circle(c, c - 1, r * 0.86, "none", w * 0.6, 'stroke="%s" stroke-opacity="0.35"' % light(col, 0.6)))
    s.add(hi_ell(c - r * 0.4, c - r * 0.5, r * 0.36, r * 0.17, 0.45, -35))
    icon(s, c, c - 1, r)
    return s.save()


def icon_play(s, cx, cy, r):
    k = r * 0.5
    pts = [(cx - k * 0.7, cy - k), (cx + k * 1.05, cy), (cx - k * 0.7, cy + k)]
    s.add(path(round_poly(pts, k * 0.25), WHITE_ICON, SW * 1.1))


def icon_arrow(s, cx, cy, r, col=WHITE_ICON):
    k = r * 0.5
    pts = [(cx - k, cy - k * 0.32), (cx + k * 0.05, cy - k * 0.32), (cx + k * 0.05, cy - k * 0.8),
           (cx + k * 1.0, cy), (cx + k * 0.05, cy + k * 0.8), (cx + k * 0.05, cy + k * 0.32), (cx - k, cy + k * 0.32)]
    s.add(path(round_poly(pts, k * 0.12), col, SW))


def icon_back(s, cx, cy, r):
    k = r * 0.5
    pts = [(cx + k, cy - k * 0.32), (cx - k * 0.05, cy - k * 0.32), (cx - k * 0.05, cy - k * 0.8),
           (cx - k * 1.0, cy), (cx - k * 0.05, cy + k * 0.8), (cx - k * 0.05, cy + k * 0.32), (cx + k, cy + k * 0.32)]
    s.add(path(round_poly(pts, k * 0.12), WHITE_ICON, SW))


def icon_star(s, cx, cy, r):
    s.add(path(star_path(cx, cy + r * 0.04, r * 0.6, r * 0.29), s.shade("#ffe04a", 0.5, 0.1), SW))
    s.add(hi_ell(cx - r * 0.15, cy - r * 0.2, r * 0.1, r * 0.06, 0.8, -30))


def icon_shield(s, cx, cy, r):
    k = r * 0.62
    d = ("M{0} {1} Q{2} {3} {4} {3} L{4} {5} Q{4} {6} {0} {7} Q{8} {6} {8} {5} L{8} {3} Q{9} {3} {0} {1} Z").format(
        cx, cy - k, cx + k * 0.4, cy - k * 0.75, cx + k * 0.8, cy, cy + k * 0.6, cy + k, cx - k * 0.8, cx - k * 0.4)
    s.add(path(d, WHITE_ICON, SW * 0.8))
    s.add(circle(cx, cy - k * 0.42, k * 0.13, "#4a8fe0", 0))
    s.add(rect(cx - k * 0.12, cy - k * 0.18, k * 0.24, k * 0.62, k * 0.12, "#4a8fe0", 0))


def icon_check(s, cx, cy, r):
    k = r * 0.5
    d = "M%g %g L%g %g L%g %g" % (cx - k, cy + k * 0.05, cx - k * 0.25, cy + k * 0.75, cx + k, cy - k * 0.65)
    s.add(stroke_path(d, OL, r * 0.36), stroke_path(d, WHITE_ICON, r * 0.36 - 2 * SW))


def icon_cross(s, cx, cy, r):
    k = r * 0.42
    for d in ("M%g %g L%g %g" % (cx - k, cy - k, cx + k, cy + k), "M%g %g L%g %g" % (cx + k, cy - k, cx - k, cy + k)):
        s.add(stroke_path(d, OL, r * 0.34))
    for d in ("M%g %g L%g %g" % (cx - k, cy - k, cx + k, cy + k), "M%g %g L%g %g" % (cx + k, cy - k, cx - k, cy + k)):
        s.add(stroke_path(d, WHITE_ICON, r * 0.34 - 2 * SW))


def icon_home(s, cx, cy, r):
    k = r * 0.55
    pts = [(cx, cy - k), (cx + k, cy - k * 0.05), (cx + k * 0.72, cy - k * 0.05), (cx + k * 0.72, cy + k * 0.8),
           (cx - k * 0.72, cy + k * 0.8), (cx - k * 0.72, cy - k * 0.05), (cx - k, cy - k * 0.05)]
    s.add(path(round_poly(pts, k * 0.12), WHITE_ICON, SW))
    s.add(rect(cx - k * 0.2, cy + k * 0.28, k * 0.4, k * 0.52, k * 0.1, "#f08a3a", SW * 0.7))


def icon_quit(s, cx, cy, r):
    # An open door with an arrow stepping out of it: the game ends, which no house says.
    k = r * 0.55
    s.add(rect(cx - k * 0.95, cy - k, k * 1.05, k * 1.9, k * 0.12, "#3a2a5a", SW))          # the doorway, dark inside
    s.add(path(round_poly([(cx - k * 0.95, cy - k), (cx - k * 0.35, cy - k * 0.8), (cx - k * 0.35, cy + k * 1.05),
                           (cx - k * 0.95, cy + k * 0.9)], k * 0.06), WHITE_ICON, SW))        # the door swung open
    s.add(circle(cx - k * 0.48, cy + k * 0.1, k * 0.07, "#f08a3a", 0))
    icon_arrow(s, cx + k * 0.45, cy + k * 0.05, r * 0.62, "#ffe04a")


def icon_replay(s, cx, cy, r):
    k = r * 0.45
    a_s, a_e = math.radians(120), math.radians(360)
    xs, ys = cx + k * math.cos(a_s), cy + k * math.sin(a_s)
    xe, ye = cx + k * math.cos(a_e), cy + k * math.sin(a_e)
    d = "M%.1f %.1f A%g %g 0 1 1 %.1f %.1f" % (xs, ys, k, k, xe, ye)
    wdt = r * 0.17
    s.add(stroke_path(d, OL, wdt + 2 * SW), stroke_path(d, WHITE_ICON, wdt))
    # arrow head at the end, pointing along the clockwise direction
    tx, ty = -math.sin(a_e), math.cos(a_e)
    nx, ny = math.cos(a_e), math.sin(a_e)
    h = r * 0.27
    pts = [(xe + nx * h - tx * 3, ye + ny * h - ty * 3), (xe + tx * h * 1.3, ye + ty * h * 1.3), (xe - nx * h - tx * 3, ye - ny * h - ty * 3)]
    s.add(path(round_poly(pts, 3), WHITE_ICON, SW))


def icon_nextlevel(s, cx, cy, r):
    icon_arrow(s, cx - r * 0.05, cy + r * 0.08, r * 0.95)
    s.add(path(star_path(cx + r * 0.42, cy - r * 0.46, r * 0.3, r * 0.14), s.shade("#ffe04a", 0.5, 0.1), SW * 0.8))


def btn_level():
    s = Sprite("btn_level", 110, 110)
    col = "#ff9f5a"
    s.add(circle(55, 58, 49, dark(col, 0.3)))
    s.add(circle(55, 54, 49, s.shade(col, 0.35, 0.08)))
    s.add(circle(55, 54, 37, s.lin([light(col, 0.75), light(col, 0.55)]), 3, 'stroke="%s"' % dark(col, 0.15)))
    s.add(hi_ell(36, 26, 14, 6, 0.5, -35))
    return s.save()


def lock():
    s = Sprite("lock", 60, 70)
    s.add(stroke_path("M17 34 L17 22 Q17 6 30 6 Q43 6 43 22 L43 34", OL, 12))
    s.add(stroke_path("M17 34 L17 22 Q17 6 30 6 Q43 6 43 22 L43 34", "#c9d3de", 5))
    s.add(rect(6, 30, 48, 36, 9, s.shade("#ffc93c", 0.45, 0.12)))
    s.add(circle(30, 44, 5, OL, 0), path("M27 46 L33 46 L32 56 L28 56 Z", OL, 0))
    s.add(hi_ell(16, 38, 5, 3, 0.6, -30))
    return s.save()


def panel():
    s = Sprite("panel", 600, 400)
    s.add(rect(6, 14, 588, 380, 44, dark("#f2b97a", 0.25)))
    s.add(rect(6, 6, 588, 380, 44, s.vshade("#f5c48a", 0.35, 0.06)))
    s.add(rect(22, 22, 556, 348, 32, s.lin(["#fffaf0", "#fff0d8"]), 3, 'stroke="#d9a06a"'))
    s.add(hi("M50 12 L300 12 Q300 16 294 18 L56 18 Q40 18 30 28 Q34 12 50 12 Z", 0.6))
    for x in range(70, 560, 46):
        s.add(circle(x, 378, 3.5, "#ffffff", 0, 'fill-opacity="0.5"'))
    return s.save()


def loading():
    b = Sprite("loading_back", 500, 60)
    b.add(rect(4, 6, 492, 52, 26, dark("#f2b97a", 0.3)))
    b.add(rect(4, 4, 492, 50, 25, b.vshade("#f5c48a", 0.3, 0.05)))
    b.add(rect(12, 12, 476, 34, 17, b.lin(["#c79465", "#e8c29b"])))
    b.save()
    f = Sprite("loading_fill", 500, 60)
    clip = rrect_poly(12, 12, 476, 34, 17, 8)
    f.add(rect(12, 12, 476, 34, 17, f.vshade("#ff7eb0", 0.25, 0.1), 0))
    f.add(*stripes_in(clip, 12, 488, 12, 46, 16, 16, -16, "#ffffff", 0.6))
    f.add(hi("M28 16 L472 16 Q480 16 482 20 L20 20 Q22 16 28 16 Z", 0.55))
    f.add(rect(12, 12, 476, 34, 17, "none", 3, 'stroke="#c2457a"'))
    f.save()


def arrow_down():
    s = Sprite("arrow_down", 60, 80)
    pts = [(18, 6), (42, 6), (42, 38), (56, 38), (30, 74), (4, 38), (18, 38)]
    s.add(path(round_poly(pts, 5), s.lin([(0, "#fff36a"), (60, "#ffc21a"), (100, "#ff8c1a")]), 5))
    s.add(hi("M22 12 L28 12 L28 42 L22 42 Z", 0.6))
    return s.save()


def star():
    s = Sprite("star", 30, 30)
    s.add(path(star_path(15, 16, 13, 6.5, 1.6), s.shade("#ffd23f", 0.5, 0.1), 2.2))
    s.add(hi_ell(12, 12, 2.5, 1.4, 0.8, -30))
    return s.save()


def confetti(name, col, shape):
    s = Sprite(name, 15, 15)
    if shape == 0:
        s.add(rect(2, 4.5, 11, 6, 2, col, 1.3, 'stroke="%s"' % dark(col, 0.35)))
    elif shape == 1:
        s.add(circle(7.5, 7.5, 5.5, col, 1.3, 'stroke="%s"' % dark(col, 0.35)))
    else:
        s.add(path(round_poly([(7.5, 1.8), (13.2, 12.5), (1.8, 12.5)], 1.5), col, 1.3, 'stroke="%s"' % dark(col, 0.35)))
    s.add(circle(5.5, 6, 1.4, "#ffffff", 0, 'fill-opacity="0.6"'))
    return s.save()


def sparkle():
    s = Sprite("sparkle", 20, 20)
    d = "M10 0.8 Q11.2 8.8 19.2 10 Q11.2 11.2 10 19.2 Q8.8 11.2 0.8 10 Q8.8 8.8 10 0.8 Z"
    s.add(path(d, "#fff7b0", 1.2, 'stroke="#e8a21a"'))
    s.add(circle(10, 10, 2.2, "#ffffff", 0))
    return s.save()


# ================================================================== dish buttons and logo
DISH_SPRITES = {
    "donuts": ["donut_base", "donut_glaze1", "donut_sprinkle1"],
    "cupcake": ["cupcake_base", "cupcake_glaze1", "cupcake_sprinkle3"],
    "pancake": ["pancake_base", "pancake_glaze4", "pancake_sprinkle2"],
    "tart": ["tart_base", "tart_glaze5", "tart_fruit1"],
}
DISH_COL = {"donuts": "#ffb3d1", "cupcake": "#b8e0ff", "pancake": "#ffe08a", "tart": "#b6efcf"}


def put_item(s, parts, cx, cy, box_w, box_h):
    w, h, _, _ = load_parts(parts[0])
    k = min(box_w / w, box_h / h)
    for p in parts:
        place(s, p, cx - w * k / 2, cy - h * k / 2, k, prefix="%s_%s_%d" % (s.name, p, len(s.defs)))


def dish_button(dish):
    s = Sprite("dish_" + dish, 180, 180)
    col = DISH_COL[dish]
    s.add(circle(90, 94, 82, dark(col, 0.3)))
    s.add(circle(90, 88, 82, s.shade(col, 0.4, 0.05)))
    s.add(circle(90, 88, 68, s.lin(["#ffffff", light(col, 0.6)]), 3, 'stroke="%s"' % dark(col, 0.2)))
    s.add(ellipse(90, 122, 52, 10, "#3a2418", 0, 'fill-opacity="0.12"'))
    if dish == "pancake":
        put_item(s, DISH_SPRITES[dish], 90, 92, 118, 100)
    elif dish == "cupcake":
        put_item(s, DISH_SPRITES[dish], 90, 82, 112, 96)
    else:
        put_item(s, DISH_SPRITES[dish], 90, 92, 122, 100)
    s.add(hi_ell(50, 34, 22, 9, 0.45, -35))
    return s.save()


def logo_badge():
    s = Sprite("logo_badge", 300, 160)
    s.add(rect(6, 12, 288, 144, 72, dark("#ff8fb1", 0.3)))
    s.add(rect(6, 6, 288, 144, 72, s.vshade("#ff9fc0", 0.35, 0.05)))
    s.add(rect(20, 20, 260, 116, 58, s.lin(["#fffaf2", "#ffe9d6"]), 3, 'stroke="#e0779d"'))
    # scalloped dots on the ring
    for i in range(16):
        a = 2 * math.pi * i / 16
        s.add(circle(150 + 136 * math.cos(a), 78 + 64 * math.sin(a), 3.5, "#ffffff", 0, 'fill-opacity="0.7"'))
    put_item(s, ["donut_base", "donut_glaze2", "donut_sprinkle1"], 192, 92, 120, 76)
    put_item(s, ["cupcake_base", "cupcake_glaze1", "cupcake_sprinkle3"], 106, 74, 104, 104)
    for x, y, r in ((60, 40, 10), (250, 44, 9), (236, 122, 7)):
        s.add(path(star_path(x, y, r, r * 0.45), "#ffd23f", 2.5))
    s.add(hi("M52 24 Q80 14 130 14 Q86 20 62 32 Z", 0.6))
    return s.save()


# ================================================================== backgrounds
def sky(s, top="#9fd8ff", bottom="#e6f6ff"):
    s.add(rect(0, 0, 960, 640, 0, s.lin([top, bottom]), 0))


def cloud(cx, cy, k, op=1.0):
    parts = [ellipse(cx, cy, 44 * k, 22 * k, "#ffffff", 0, 'fill-opacity="%g"' % op),
             circle(cx - 20 * k, cy - 10 * k, 20 * k, "#ffffff", 0, 'fill-opacity="%g"' % op),
             circle(cx + 12 * k, cy - 16 * k, 26 * k, "#ffffff", 0, 'fill-opacity="%g"' % op)]
    return parts


def bg_menu():
    s = Sprite("bg_menu", 960, 640)
    sky(s)
    s.add(circle(840, 90, 54, "#fff3a0", 0, 'fill-opacity="0.6"'), circle(840, 90, 40, s.shade("#ffe066", 0.4), 3, 'stroke="#f0b830"'))
    for cx, cy, k in ((140, 80, 1.2), (470, 50, 0.9), (700, 120, 0.8)):
        s.add(*cloud(cx, cy, k, 0.95))
    # far hills
    s.add(path("M0 470 Q160 380 340 450 Q520 390 700 450 Q840 400 960 440 L960 640 L0 640 Z", "#b9e59a", 0))
    # ground / pavement
    s.add(rect(0, 540, 960, 100, 0, s.lin(["#f5dcc0", "#e9c7a2"]), 0))
    for x in range(0, 960, 80):
        s.add(line(x, 544, x - 20, 640, "#d9b48e", 3))
    s.add(line(0, 544, 960, 544, OL, 4))
    # bakery building
    s.add(rect(170, 150, 620, 396, 20, s.lin(["#fff1dc", "#f9dfbf"])))
    # roof
    s.add(path("M150 170 L480 70 L810 170 Q812 184 796 184 L164 184 Q148 184 150 170 Z", s.shade("#e9785e", 0.3, 0.1)))
    s.add(circle(480, 126, 26, s.lin(["#ffffff", "#f3ede6"])))
    s.add(path(heart_path(480, 126, 12), s.shade("#ff6f91", 0.3)))
    # sign board (blank, picture only)
    s.add(rect(300, 194, 360, 62, 30, s.vshade("#8a5a3c", 0.3, 0.1)))
    s.add(rect(312, 204, 336, 42, 21, s.lin(["#fff6e6", "#ffe7c6"]), 3))
    for i, (x, c) in enumerate(((360, "#ff8fc4"), (420, "#ffe066"), (480, "#6fc0f0"), (540, "#86dfb8"), (600, "#ffa33a"))):
        s.add(circle(x, 225, 11, s.shade(c, 0.4), 3))
    # striped awning
    aw_y, aw_h = 268, 64
    n = 10
    wseg = 640 / n
    for i in range(n):
        x = 160 + i * wseg
        c = "#ff8fb1" if i % 2 == 0 else "#ffffff"
        s.add(path("M%g %g L%g %g L%g %g Q%g %g %g %g Z" % (x, aw_y, x + wseg, aw_y, x + wseg, aw_y + aw_h - 14,
                                                         x + wseg / 2, aw_y + aw_h + 14, x, aw_y + aw_h - 14), c, 3))
    s.add(rect(156, aw_y - 10, 648, 16, 8, s.vshade("#e9785e", 0.3)))
    # shop window with cakes
    s.add(rect(200, 352, 330, 170, 18, s.vshade("#8a5a3c", 0.2)))
    s.add(rect(214, 364, 302, 146, 12, s.lin(["#d9f1ff", "#aedcf7"]), 3))
    s.add(hi("M226 376 L300 376 L240 496 L226 496 Z", 0.5), hi("M318 376 L340 376 L280 496 L258 496 Z", 0.35))
    s.add(rect(222, 470, 286, 12, 6, "#f5c48a", 3))
    for x, parts, bw, bh in ((270, ["cupcake_base", "cupcake_glaze1", "cupcake_sprinkle1"], 76, 76),
                             (366, ["donut_base", "donut_glaze3", "donut_sprinkle3"], 96, 60),
                             (458, ["cupcake_base", "cupcake_glaze4", "cupcake_sprinkle2"], 76, 76)):
        put_item(s, parts, x, 472 - bh / 2 + 4, bw, bh)
    # door
    s.add(rect(600, 344, 140, 202, 60, s.shade("#6fc0f0", 0.3, 0.1)))
    s.add(rect(620, 366, 100, 80, 40, s.lin(["#e6f6ff", "#bfe6fb"]), 3))
    s.add(hi("M634 380 Q650 368 670 368 L640 430 L634 430 Z", 0.5))
    s.add(circle(714, 470, 8, "#ffd23f"))
    s.add(rect(586, 536, 168, 14, 7, s.vshade("#c99a74")))
    # flower pots
    for x in (196, 548):
        s.add(path("M%g 512 L%g 512 L%g 546 L%g 546 Z" % (x - 18, x + 18, x + 12, x - 12), s.shade("#e9785e"), 3))
        for dx, dy, c in ((-10, 500, "#ff8fc4"), (8, 496, "#ffe066"), (0, 486, "#b07cff")):
            s.add(circle(x + dx, dy, 8, c, 3), circle(x + dx, dy, 3, "#ffffff", 0))
    # bunting over the top edge
    for i in range(13):
        x = 20 + i * 75
        c = ["#ff8fc4", "#ffe066", "#6fc0f0", "#86dfb8"][i % 4]
        s.add(path("M%g 18 L%g 18 L%g 58 Z" % (x, x + 50, x + 25), c, 3))
    s.add(stroke_path("M0 18 Q480 30 960 18", OL, 3))
    return s.save()


def bg_select():
    s = Sprite("bg_select", 960, 640)
    s.add(rect(0, 0, 960, 640, 0, s.lin(["#ffe3ee", "#fff4e0"]), 0))
    # soft diagonal pastel stripes
    clip = [(0, 0), (960, 0), (960, 640), (0, 640)]
    s.add(*stripes_in(clip, 0, 960, 0, 640, 60, 60, 240, "#ffffff", 0.35))
    # big soft dots
    for x, y, r, c in ((80, 560, 90, "#ffc7dc"), (900, 80, 110, "#c8e8ff"), (880, 560, 70, "#d9f5c8"),
                       (120, 90, 60, "#fff0a8"), (500, 620, 60, "#e6d8ff")):
        s.add(circle(x, y, r, c, 0, 'fill-opacity="0.7"'))
    import random
    rnd = random.Random(7)
    for i in range(40):
        x = rnd.uniform(0, 960)
        y = rnd.uniform(40, 640)
        s.add(circle(x, y, 5 + (i % 3) * 2, "#ffffff", 0, 'fill-opacity="0.6"'))
    # scalloped top border
    for i in range(17):
        s.add(circle(i * 60, 0, 36, "#ffb3d1" if i % 2 else "#ffd9a8", 3))
    return s.save()


def counter_top(s):
    """The kitchens' wooden counter top, seen from above, across the lower part of the screen."""
    s.add(rect(0, 426, 960, 190, 0, s.lin(["#e8b37a", "#d9995e"]), 0))
    for i, y in enumerate(range(450, 616, 42)):
        s.add(line(0, y, 960, y, "#c98a52", 2.5, 'stroke-opacity="0.7"'))
        for x in range((i * 170) % 320 + 60, 960, 320):
            s.add(stroke_path("M%g %g q30 -8 60 0" % (x, y + 20), "#c98a52", 2, 'stroke-opacity="0.6"'))
    s.add(rect(0, 424, 960, 12, 0, "#f5cc97", 0))
    s.add(line(0, 424, 960, 424, OL, 4))
    s.add(rect(0, 612, 960, 28, 0, s.lin(["#b9794a", "#9c6038"]), 0))
    s.add(line(0, 612, 960, 612, OL, 4))


def tiles(s, y0, y1, size=64):
    cols = ["#d7f0e9", "#fde2ea", "#e2ecfb", "#fff2cc"]
    s.add(rect(0, y0, 960, y1 - y0, 0, "#e9e2d6", 0))
    for j, y in enumerate(range(y0, y1, size)):
        for i, x in enumerate(range(0, 960, size)):
            c = cols[(i + j * 2) % 4]
            hh = min(size, y1 - y) - 6
            s.add(rect(x + 3, y + 3, size - 6, hh, 8, c, 0))
            s.add(rect(x + 7, y + 6, size - 22, 5, 2.5, "#ffffff", 0, 'fill-opacity="0.6"'))


def bg_kitchen():
    s = Sprite("bg_kitchen", 960, 640)
    s.add(rect(0, 0, 960, 250, 0, s.lin(["#fff6e4", "#fbead0"]), 0))
    # window with sky
    s.add(rect(360, 30, 240, 170, 24, s.vshade("#f5c48a", 0.3)))
    s.add(rect(376, 44, 208, 142, 14, s.lin(["#a9ddff", "#e0f4ff"]), 3))
    s.add(*cloud(430, 110, 0.6), *cloud(530, 80, 0.45))
    s.add(line(480, 44, 480, 186, OL, 4), line(376, 115, 584, 115, OL, 4))
    s.add(hi("M388 56 L420 56 L392 100 L388 100 Z", 0.5))
    # curtains
    for x, sx in ((356, 1), (604, -1)):
        s.add(path("M%g 22 Q%g 100 %g 210 L%g 210 Q%g 100 %g 22 Z" % (x, x + sx * 40, x + sx * 10, x - sx * 26,
                                                                      x - sx * 20, x - sx * 26), s.shade("#ff9fc0", 0.3)))
    s.add(rect(340, 14, 280, 14, 7, "#c98a5a"))
    # shelves with jars
    for sx in (40, 690):
        s.add(rect(sx, 150, 230, 16, 6, s.vshade("#c98a5a", 0.3)))
        for k, c in enumerate(("#ff8fc4", "#ffe066", "#86dfb8", "#6fc0f0")):
            x = sx + 20 + k * 54
            s.add(rect(x, 104, 40, 46, 10, s.shade(light(c, 0.3), 0.4), 3))
            s.add(rect(x - 2, 96, 44, 12, 5, s.vshade("#e9785e"), 3))
            s.add(hi_ell(x + 10, 120, 4, 9, 0.6))
    tiles(s, 250, 430)
    s.add(line(0, 250, 960, 250, "#e2c9a4", 6))
    counter_top(s)
    return s.save()


def bg_counter():
    s = Sprite("bg_counter", 960, 640)
    # back wall, wide window, shelves of treats
    s.add(rect(0, 0, 960, 400, 0, s.lin(["#fff0f4", "#ffe4d2"]), 0))
    clip = [(0, 0), (960, 0), (960, 400), (0, 400)]
    for x in range(0, 960, 80):
        s.add(rect(x, 0, 40, 400, 0, "#ffffff", 0, 'fill-opacity="0.35"'))
    s.add(rect(250, 40, 460, 220, 30, s.vshade("#f5c48a", 0.3)))
    s.add(rect(268, 56, 424, 188, 18, s.lin(["#9fd8ff", "#e6f6ff"]), 3))
    s.add(*cloud(350, 130, 0.7), *cloud(600, 100, 0.55))
    s.add(path("M268 210 Q380 170 480 200 Q590 165 692 200 L692 226 Q692 244 674 244 L286 244 Q268 244 268 226 Z", "#b9e59a", 0))
    s.add(line(480, 56, 480, 244, OL, 4))
    s.add(hi("M282 70 L322 70 L290 130 L282 130 Z", 0.5))
    # scalloped awning over window
    for i in range(9):
        x = 240 + i * 53.3
        c = "#ff8fb1" if i % 2 == 0 else "#ffffff"
        s.add(path("M%g 26 L%g 26 L%g 56 Q%g 80 %g 56 Z" % (x, x + 53.3, x + 53.3, x + 26.7, x), c, 3))
    s.add(rect(232, 18, 496, 14, 7, s.vshade("#e9785e", 0.3)))
    # the shelves stay bare: the counter puts the dish being served on them (shelf_<dish>)
    for sx in (30, 740):
        s.add(rect(sx, 220, 190, 14, 6, s.vshade("#c98a5a", 0.3)))
    # counter: top edge and front panel (lower 40%)
    s.add(rect(0, 384, 960, 256, 0, s.lin(["#f7c59f", "#eaa982"]), 0))
    for x in range(20, 960, 188):
        s.add(rect(x, 428, 164, 180, 22, s.lin(["#ffd4b4", "#f3b893"]), 3, 'stroke="#c98a6a"'))
        s.add(hi("M%g 440 L%g 440 L%g 454 Z" % (x + 16, x + 80, x + 16), 0.35))
    s.add(rect(0, 380, 960, 34, 0, s.lin(["#fff3df", "#f0cfa6"]), 0))
    s.add(line(0, 380, 960, 380, OL, 4), line(0, 414, 960, 414, OL, 4))
    s.add(rect(0, 624, 960, 16, 0, "#c98a6a", 0))
    return s.save()


def main():
    round_button("btn_play", 160, "#5cc94f", icon_play)
    round_button("btn_rate", 100, "#ff8fb1", icon_star)
    round_button("btn_privacy", 70, "#4a8fe0", icon_shield, 3)
    round_button("btn_next", 120, "#5cc94f", icon_arrow)
    round_button("btn_yes", 100, "#5cc94f", icon_check)
    round_button("btn_no", 100, "#f0564e", icon_cross)
    round_button("btn_home", 100, "#4a8fe0", icon_home)
    round_button("btn_back", 100, "#4a8fe0", icon_back)
    round_button("pic_quit", 140, "#9b6fe0", icon_quit)
    round_button("btn_replay", 100, "#ffa33a", icon_replay)
    round_button("btn_nextlevel", 100, "#2fbfa8", icon_nextlevel)
    btn_level()
    lock()
    panel()
    loading()
    arrow_down()
    star()
    confetti("confetti_a", "#ff5a8a", 0)
    confetti("confetti_b", "#4aa8ff", 1)
    confetti("confetti_c", "#ffd23f", 2)
    sparkle()
    for d in DISH_SPRITES:
        dish_button(d)
    logo_badge()
    bg_menu()
    bg_select()
    bg_kitchen()
    bg_counter()


if __name__ == "__main__":
    main()
