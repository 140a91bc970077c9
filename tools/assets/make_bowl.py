#!/usr/bin/env python3
"""Bowl scene art: mixing bowl, ingredient layers, ingredient containers, mixer, particles.
Longer than most: one scene's pictures share its palette and shape helpers."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa

BOWL = "#8ecdf2"

DESCRIPTIONS = {
    "bowl_back": ("mixing bowl: back, inside and body", "opening ellipse centre is 0.26 above the sprite centre; contents go between bowl_back and bowl_front"),
    "bowl_front": ("front lip and body of the mixing bowl, drawn over the contents", "child of bowl_back: centre 0.30 below bowl_back's centre (bottom edges aligned)"),
    "layer_flour": ("heap of flour (white-blue)", "in the bowl: first layer centre about 0.05 above bowl_back centre, each later layer about 0.1 higher (up to about 0.3)"),
    "layer_soda": ("heap of baking soda (white)", "bowl layer, see layer_flour"),
    "layer_sugar": ("heap of sugar, pink-white with sparkles", "bowl layer, see layer_flour"),
    "layer_salt": ("heap of salt, white with grey grains", "bowl layer, see layer_flour"),
    "layer_liquid": ("flat pool of vanilla (golden)", "bowl layer, see layer_flour"),
    "layer_oil": ("flat pool of oil (yellow)", "bowl layer, see layer_flour"),
    "layer_milk": ("flat pool of milk (white)", "bowl layer, see layer_flour"),
    "layer_butter": ("butter lumps", "bowl layer, see layer_flour"),
    "layer_batter": ("creamy mixed batter with a swirl", "bowl layer: the mixed result, replaces the others"),
    "layer_batter_choc": ("chocolate batter with a swirl", "bowl layer: the mixed result"),
    "layer_cracker": ("beige cracker crumbs", "bowl layer, see layer_flour"),
    "layer_cinnamon": ("brown-red cinnamon crumbs", "bowl layer, see layer_flour"),
    "nutmeg": ("small brown nutmeg", "sits in small_bowl: centre about 0.12 above small_bowl centre"),
    "egg": ("whole egg", "pivot: centre"),
    "egg_shell_left": ("left cracked half-shell, jagged edge on top", "pivot: centre; at the crack, place left half 0.2 left of the egg centre"),
    "egg_shell_right": ("right cracked half-shell (mirror of the left)", "pivot: centre; 0.2 right of the egg centre"),
    "egg_falling": ("falling egg: yolk in a drop of egg white", "pivot: centre"),
    "egg_lying": ("egg lying in the bowl: yolk on a splash of white", "bowl content, drawn between bowl_back and bowl_front"),
    "bsoda": ("baking soda box with a bubbles picture", "pivot: centre"),
    "bsoda_cap": ("lid of the baking soda box", "child of bsoda: centre 0.61 above bsoda centre"),
    "bpowder": ("red baking powder tub with a cupcake picture", "pivot: centre"),
    "bpowder_cap": ("white ridged lid of the tub", "child of bpowder: centre 0.54 above bpowder centre"),
    "sugar_bowl": ("small pink bowl: back and inside", "pivot: centre"),
    "sugar_bowl_front": ("front lip of the small pink bowl", "child of sugar_bowl: same centre, drawn over sugar_heap"),
    "sugar_heap": ("heap of pink-white sugar", "sits in sugar_bowl: centre about 0.14 above sugar_bowl centre"),
    "salt_shaker": ("glass salt shaker with salt and a metal top with holes", "pour from the top"),
    "vanilla": ("small brown vanilla bottle with a flower label", "pivot: centre"),
    "vanilla_cap": ("blue screw cap", "child of vanilla: centre 0.61 above vanilla centre"),
    "small_bowl": ("small mint bowl: back and inside", "pivot: centre"),
    "small_bowl_front": ("front lip of the small mint bowl", "child of small_bowl: same centre, drawn over nutmeg"),
    "knife": ("butter knife, wooden handle on the left, blade pointing right", "pivot: centre"),
    "knife_butter": ("pat of butter", "child of knife: centre 0.30 right of and 0.06 above the knife centre (on the blade)"),
    "oil_bottle": ("tall oil bottle with yellow oil and a green label", "pivot: centre"),
    "oil_cap": ("green screw cap", "child of oil_bottle: centre 0.76 above oil_bottle centre"),
    "milk_bottle": ("milk bottle with a blue cow-spot label", "pivot: centre"),
    "milk_cap": ("blue screw cap", "child of milk_bottle: centre 0.76 above milk_bottle centre"),
    "spoon": ("metal spoon, bowl of the spoon on the LEFT end", "pivot: centre"),
    "spoon_sugar": ("small heap of sugar on the spoon", "child of spoon: centre 0.42 left of and 0.12 above the spoon centre"),
    "sugar_jar": ("big open glass jar of pink-white sugar with a heart label", "pivot: centre; the open top is at the upper edge"),
    "flour_bag": ("paper flour bag with a wheat picture", "pivot: centre"),
    "flour_cap": ("folded top of the flour bag", "child of flour_bag: centre 0.57 above flour_bag centre"),
    "butter_block": ("butter block on a blue dish", "pivot: centre"),
    "butter_front": ("front rim of the butter dish", "child of butter_block: same centre"),
    "cracker_pack": ("open blue cracker box: back, inside and flaps", "draw cracker_pack, cracker_crumbs, cracker_front at the same centre"),
    "cracker_front": ("front of the cracker box with a cracker picture", "child of cracker_pack: same centre"),
    "cracker_crumbs": ("crumbs showing at the box opening", "child of cracker_pack: same centre, between pack and front"),
    "cinnamon_jar": ("glass cinnamon jar: back", "draw cinnamon_jar, cinnamon_powder, cinnamon_front at the same centre"),
    "cinnamon_front": ("jar front (see-through glass), label with cinnamon sticks, lid ring", "child of cinnamon_jar: same centre"),
    "cinnamon_powder": ("cinnamon powder inside the jar", "child of cinnamon_jar: same centre, between jar and front"),
    "tart_sugar": ("purple sugar tin with a sugar-crystal label", "pivot: centre"),
    "tart_sugar_cap": ("lid of the sugar tin", "child of tart_sugar: centre 0.44 above tart_sugar centre"),
    "mixer": ("pink hand mixer with handle, dial and button; beater holder at the bottom centre", "beaters hang from its bottom centre"),
    "beaters_1": ("whisk beaters, spin frame 1 (wide)", "child of mixer: centre 1.60 below mixer centre; cycle beaters_1, _2, _3"),
    "beaters_2": ("whisk beaters, spin frame 2", "same place as beaters_1"),
    "beaters_3": ("whisk beaters, spin frame 3 (edge-on)", "same place as beaters_1"),
    "dot_flour": ("soft white flour dot", "particle"),
    "drop_liquid": ("golden liquid drop", "particle; tint for oil if wanted"),
    "drop_milk": ("white milk drop", "particle"),
    "square_salt": ("tiny white salt square", "particle"),
    "grain_sugar": ("sparkly pink-white sugar grain", "particle"),
    "machine_button_hint": ("pointing hand (finger up) for 'press here' hints", "fingertip at the top centre, 0.05 in from the top"),
}


# ================================================================== mixing bowl
# bowl_back 320x180: opening ellipse centre (160, 64) rx 150 ry 54; bowl_front 320x120 covers y 60..180 of it.
BODY = "M8 64 C8 120 40 168 92 174 L228 174 C280 168 312 120 312 64"


def bowl():
    s = Sprite("bowl_back", 320, 180)
    s.add(path(BODY + " Z", s.shade(BOWL, 0.3, 0.15)))
    s.add(ellipse(160, 64, 152, 56, s.vshade("#f3f8fc", 0.2, 0.12)))
    s.add(ellipse(160, 70, 136, 44, s.lin([(0, "#b5d3e8"), (45, "#e2eff8"), (100, "#f7fbfe")]), 0))
    s.add(hi("M40 52 Q80 24 150 18 Q90 30 56 58 Z", 0.6))
    s.save()
    f = Sprite("bowl_front", 320, 120)
    # front half of the bowl: below the front rim curve (lower half of the opening ellipse), shifted up by 60
    d = "M6 4 A154 58 0 0 0 314 4 C314 60 282 108 228 114 L92 114 C38 108 6 60 6 4 Z"
    f.add(path(d, f.shade(BOWL, 0.35, 0.15)))
    f.add(stroke_path("M12 6 A148 54 0 0 0 308 6", "#ffffff", 5, 'stroke-opacity="0.8"'))
    f.add(path("M26 30 Q40 80 92 98 Q56 70 44 30 Z", "#ffffff", 0, 'fill-opacity="0.45"'))
    for x in (110, 160, 210):  # polka dots
        f.add(circle(x, 78 - abs(x - 160) * 0.12, 9, "#ffffff", 0, 'fill-opacity="0.55"'))
    f.add(circle(70, 60, 7, "#ffffff", 0, 'fill-opacity="0.45"'), circle(250, 60, 7, "#ffffff", 0, 'fill-opacity="0.45"'))
    f.add(rect(92, 108, 136, 10, 5, dark(BOWL, 0.25)))
    f.save()


# ================================================================== layers (220 x 70)
HEAP = "M8 50 C10 26 60 10 110 10 C160 10 210 26 212 50 C212 60 170 66 110 66 C50 66 8 60 8 50 Z"
FLAT = "M8 42 C8 26 60 18 110 18 C160 18 212 26 212 42 C212 56 160 64 110 64 C60 64 8 56 8 42 Z"


def layer(name, col, kind="heap", bits=None, seed=1):
    s = Sprite(name, 220, 70)
    rnd = random.Random(seed)
    if kind == "heap":
        s.add(path(HEAP, s.shade(col, 0.4, 0.12)))
        s.add(hi("M36 34 Q60 18 104 16 Q70 24 48 40 Z", 0.55))
    elif kind == "flat":
        s.add(path(FLAT, s.shade(col, 0.35, 0.1)))
        s.add(ellipse(110, 38, 88, 14, light(col, 0.25), 0, 'fill-opacity="0.7"'))
        s.add(hi_ell(70, 30, 30, 5, 0.7, -4), hi_ell(150, 46, 10, 2.5, 0.5))
    else:  # bumpy (butter lumps, crumbs)
        pts = []
        for i in range(13):
            t = i / 12.0
            x = 8 + 204 * t
            y = 50 - 36 * math.sin(math.pi * t) ** 0.7 + (3 if i % 2 else -2) * math.sin(math.pi * t)
            pts.append((x, y))
        pts += [(180, 63), (110, 67), (40, 63)]
        s.add(path(smooth_d(pts), s.shade(col, 0.4, 0.12)))
        s.add(hi("M36 34 Q60 20 100 18 Q70 26 48 40 Z", 0.45))
    if bits == "dots":
        for _ in range(26):
            x, y = rnd.uniform(30, 190), rnd.uniform(24, 56)
            s.add(circle(x, y, rnd.uniform(1.5, 3), dark(col, 0.12), 0, 'fill-opacity="0.5"'))
    elif bits == "sparkle":
        for _ in range(18):
            x, y = rnd.uniform(30, 190), rnd.uniform(22, 56)
            r = rnd.uniform(2, 3.6)
            s.add(path("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x, y - r, x + r * 0.6, y, x, y + r, x - r * 0.6, y), "#ffffff", 0))
        for _ in range(14):
            x, y = rnd.uniform(30, 190), rnd.uniform(22, 56)
            s.add(circle(x, y, 1.8, "#ff9cc0", 0, 'fill-opacity="0.8"'))
    elif bits == "squares":
        for _ in range(30):
            x, y = rnd.uniform(30, 190), rnd.uniform(24, 56)
            s.add(rect(x, y, 4, 4, 0.8, "#d7dde6", 0, 'transform="rotate(%d %.1f %.1f)"' % (rnd.uniform(0, 90), x, y)))
    elif bits == "crumbs":
        for _ in range(22):
            x, y = rnd.uniform(30, 190), rnd.uniform(22, 54)
            r = rnd.uniform(3, 6)
            s.add(path(round_poly([(x - r, y), (x - r * 0.2, y - r * 0.8), (x + r, y - r * 0.2), (x + r * 0.3, y + r * 0.7)], 1.5),
                       rnd.choice([dark(col, 0.15), light(col, 0.25)]), 1.5, 'stroke="%s"' % dark(col, 0.35)))
    elif bits == "swirl":
        s.add(stroke_path("M50 46 Q80 30 112 38 Q140 46 168 34", dark(col, 0.15), 4, 'stroke-opacity="0.6"'))
        s.add(stroke_path("M80 54 Q110 48 140 54", dark(col, 0.15), 3.5, 'stroke-opacity="0.5"'))
    elif bits == "butter":
        for x, y in ((70, 34), (112, 28), (150, 36)):
            s.add(rect(x - 18, y - 10, 36, 22, 7, s.shade("#ffe27a", 0.5, 0.1), 3))
    return s.save()


def layers():
    layer("layer_flour", "#e4edfc", "heap", "dots", 2)
    layer("layer_soda", "#ffffff", "heap", "dots", 3)
    layer("layer_sugar", "#ffe6f0", "heap", "sparkle", 4)
    layer("layer_salt", "#fbfcff", "heap", "squares", 5)
    layer("layer_liquid", "#e0a23c", "flat", None, 6)
    layer("layer_oil", "#ffd84a", "flat", None, 7)
    layer("layer_milk", "#fdfdfb", "flat", None, 8)
    layer("layer_butter", "#ffe27a", "bumpy", "butter", 9)
    layer("layer_batter", "#f6dca0", "bumpy", "swirl", 10)
    layer("layer_batter_choc", "#8a5632", "bumpy", "swirl", 11)
    layer("layer_cracker", "#e6c084", "bumpy", "crumbs", 12)
    layer("layer_cinnamon", "#b5562e", "bumpy", "crumbs", 13)


# ================================================================== eggs
EGG = "#fbe9d2"


def egg_path(cx, top, w, h):
    return ("M{0} {1} C{2} {1} {3} {4} {3} {5} C{3} {6} {7} {8} {0} {8} C{9} {8} {10} {6} {10} {5} "
            "C{10} {4} {11} {1} {0} {1} Z").format(cx, top, cx + w * 0.35, cx + w / 2, top + h * 0.3, top + h * 0.62,
                                                     top + h * 0.86, cx + w * 0.3, top + h, cx - w * 0.3, cx - w / 2, cx - w * 0.35)


def eggs():
    s = Sprite("egg", 70, 90)
    s.add(path(egg_path(35, 4, 60, 82), s.shade(EGG, 0.5, 0.12)))
    s.add(hi_ell(24, 28, 7, 12, 0.7, 20))
    s.add(circle(46, 60, 2.2, dark(EGG, 0.15), 0), circle(40, 70, 1.6, dark(EGG, 0.15), 0))
    s.save()
    # shells: jagged top edge
    for name, flip in (("egg_shell_left", 1), ("egg_shell_right", -1)):
        s = Sprite(name, 50, 50)
        d = ("M6 18 L12 12 L18 20 L25 10 L32 19 L38 12 L44 18 C46 34 38 46 25 46 C12 46 4 34 6 18 Z")
        tr = "" if flip == 1 else 'transform="translate(50 0) scale(-1 1)"'
        inner = "M9 20 L12 16 L18 24 L25 14 L32 23 L38 16 L41 20 C41 24 34 26 25 26 C16 26 9 24 9 20 Z"
        s.add(g([path(d, s.shade(EGG, 0.5, 0.12)), path(inner, "#fff8ee", 0, 'fill-opacity="0.9"'),
                 hi_ell(14, 32, 3, 6, 0.6, 15)], tr.replace('transform="', '').rstrip('"') if tr else ""))
        s.save()
    s = Sprite("egg_falling", 50, 60)
    s.add(path("M25 4 C30 16 44 28 44 40 C44 50 36 56 25 56 C14 56 6 50 6 40 C6 28 20 16 25 4 Z",
               "#ffffff", 3, 'fill-opacity="0.8" stroke="#c9c3b8"'))
    s.add(circle(25, 40, 12, s.shade("#ffb21a", 0.5, 0.1)))
    s.add(hi_ell(21, 35, 4, 3, 0.8, -30))
    s.save()
    s = Sprite("egg_lying", 90, 50)
    pts = wobble_ellipse(45, 27, 40, 19, n=14, amp=0.08, waves=5)
    s.add(path(smooth_d(pts), s.lin(["#ffffff", "#f1ece4"]), 3, 'stroke="#c9c3b8"'))
    s.add(circle(47, 25, 13, s.shade("#ffb21a", 0.5, 0.1)))
    s.add(hi_ell(42, 20, 5, 3, 0.8, -30))
    s.save()


# ================================================================== containers
def bottle(name, w, h, body_col, liquid, label_col, neck_w, neck_h, label_icon=None, glass=True):
    s = Sprite(name, w, h)
    cx = w / 2.0
    top = 14
    shoulder = top + neck_h
    bw = w - 8
    d = ("M{0} {1} L{0} {2} Q{0} {3} {4} {5} Q{6} {7} {6} {8} L{6} {9} Q{6} {10} {11} {10} "
         "L{12} {10} Q{13} {10} {13} {9} L{13} {8} Q{13} {7} {14} {5} Q{15} {3} {15} {2} L{15} {1} Z").format(
        cx - neck_w / 2, top, shoulder - 6, shoulder, cx - neck_w / 2 - 6, shoulder + 6, cx - bw / 2, shoulder + 14,
        shoulder + 26, h - 16, h - 4, cx - bw / 2 + 12, cx + bw / 2 - 12, cx + bw / 2, cx + neck_w / 2 + 6, cx + neck_w / 2)
    s.add(path(d, s.shade(body_col, 0.4, 0.1)))
    if liquid:
        s.add(rect(cx - bw / 2 + 6, shoulder + 22, bw - 12, h - shoulder - 32, 8, s.vshade(liquid, 0.2, 0.15), 0))
    lh = (h - shoulder) * 0.42
    ly = shoulder + (h - shoulder) * 0.36
    s.add(rect(cx - bw / 2 + 2, ly, bw - 4, lh, 6, s.vshade(label_col, 0.3, 0.1), 3))
    if label_icon:
        label_icon(s, cx, ly + lh / 2, min(bw, lh) * 0.36)
    s.add(rect(cx - neck_w / 2 - 3, top - 2, neck_w + 6, 8, 4, light(body_col, 0.3), 3))
    if glass:
        s.add(hi("M%g %g L%g %g L%g %g L%g %g Z" % (cx - bw / 2 + 8, shoulder + 20, cx - bw / 2 + 14, shoulder + 16,
                                                   cx - bw / 2 + 14, h - 18, cx - bw / 2 + 8, h - 20), 0.55))
    return s.save()


def cap(name, w, cw, ch, col, ridges=True):
    s = Sprite(name, w, 30)
    x = (w - cw) / 2.0
    s.add(rect(x, 30 - ch - 2, cw, ch, 5, s.shade(col, 0.4, 0.1)))
    if ridges:
        for i in range(1, int(cw / 6)):
            s.add(line(x + i * 6, 30 - ch + 4, x + i * 6, 24, dark(col, 0.3), 1.8))
    s.add(hi_ell(x + cw * 0.3, 30 - ch + 4, cw * 0.2, 2, 0.6))
    return s.save()


def icon_drop(col):
    def f(s, cx, cy, r):
        s.add(path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
            cx, cy - r, cx + r * 0.3, cy - r * 0.4, cx + r * 0.75, cy, cx, cy + r * 0.8, cx - r * 0.75, cy,
            cx - r * 0.3, cy - r * 0.4, cx, cy - r), col, 2.5))
        s.add(hi_ell(cx - r * 0.2, cy + r * 0.1, r * 0.12, r * 0.22, 0.7))
    return f


def icon_flower(s, cx, cy, r):
    for k in range(5):
        a = 2 * math.pi * k / 5 - math.pi / 2
        s.add(ellipse(cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a), r * 0.38, r * 0.38, "#fff6d8", 2))
    s.add(circle(cx, cy, r * 0.28, "#ffc93c", 2))


def icon_cow(s, cx, cy, r):
    s.add(ellipse(cx, cy, r * 1.1, r * 0.85, "#ffffff", 2.5))
    s.add(ellipse(cx - r * 0.4, cy - r * 0.2, r * 0.3, r * 0.22, "#3a2418", 0), ellipse(cx + r * 0.45, cy + r * 0.3, r * 0.25, r * 0.18, "#3a2418", 0))


def box(name, w, h, col, top_y, icon):
    s = Sprite(name, w, h)
    s.add(rect(6, top_y, w - 12, h - top_y - 4, 10, s.shade(col, 0.35, 0.1)))
    s.add(rect(14, top_y + (h - top_y) * 0.28, w - 28, (h - top_y) * 0.52, 10, s.lin(["#ffffff", "#f3f7fb"]), 3))
    icon(s, w / 2.0, top_y + (h - top_y) * 0.54, (h - top_y) * 0.2)
    s.add(hi("M12 %g L20 %g L20 %g L12 %g Z" % (top_y + 10, top_y + 6, h - 16, h - 20), 0.45))
    return s


def icon_bubbles(s, cx, cy, r):
    for dx, dy, k in ((-0.55, 0.3, 0.45), (0.15, -0.2, 0.6), (0.7, 0.45, 0.35), (-0.3, -0.75, 0.28), (0.75, -0.75, 0.22)):
        s.add(circle(cx + dx * r, cy + dy * r, k * r, "#bfe6ff", 2.5, 'fill-opacity="0.9"'))
        s.add(circle(cx + dx * r - k * r * 0.35, cy + dy * r - k * r * 0.35, k * r * 0.25, "#ffffff", 0))


def icon_cupcake(s, cx, cy, r):
    s.add(path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - r * 0.7, cy, cx + r * 0.7, cy, cx + r * 0.5, cy + r * 0.8, cx - r * 0.5, cy + r * 0.8), "#6fc0f0", 2.5))
    s.add(path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (cx - r * 0.85, cy + r * 0.05, cx - r * 0.8, cy - r * 0.9, cx, cy - r,
                                                     cx + r * 0.8, cy - r * 0.9, cx + r * 0.85, cy + r * 0.05), "#ff8fc4", 2.5))
    s.add(circle(cx, cy - r * 1.05, r * 0.2, "#f0474f", 2))


def icon_wheat(s, cx, cy, r):
    s.add(line(cx, cy + r, cx, cy - r * 0.9, "#c98a3a", 3))
    for k in range(3):
        y = cy - r * 0.6 + k * r * 0.5
        for sx in (-1, 1):
            s.add(ellipse(cx + sx * r * 0.28, y, r * 0.2, r * 0.34, "#f2c14e", 2, 'transform="rotate(%d %g %g)"' % (sx * 30, cx + sx * r * 0.28, y)))
    s.add(ellipse(cx, cy - r * 0.95, r * 0.17, r * 0.3, "#f2c14e", 2))


def icon_cracker(s, cx, cy, r):
    s.add(rect(cx - r, cy - r * 0.8, 2 * r, 1.6 * r, r * 0.25, "#f0c27a", 2.5))
    for dx in (-0.5, 0, 0.5):
        for dy in (-0.35, 0.35):
            s.add(circle(cx + dx * r, cy + dy * r, r * 0.09, "#b57a3a", 0))


def icon_stick(s, cx, cy, r):
    for dx in (-0.3, 0.3):
        s.add(rect(cx + dx * r - r * 0.2, cy - r, r * 0.4, 2 * r, r * 0.2, "#b5562e", 2.5, 'transform="rotate(20 %g %g)"' % (cx, cy)))


def containers():
    bottle("vanilla", 50, 120, "#a0622e", "#6a3a18", "#fff2c8", 16, 18, icon_flower)
    cap("vanilla_cap", 50, 24, 22, "#3f6fd0")
    bottle("oil_bottle", 60, 150, "#fff0a0", "#ffd84a", "#7ccf6a", 18, 30, icon_drop("#ffd84a"))
    cap("oil_cap", 60, 26, 22, "#4fb548")
    bottle("milk_bottle", 70, 150, "#ffffff", None, "#6fb6f0", 24, 26, icon_cow)
    cap("milk_cap", 70, 32, 22, "#3f8fe0")

    # baking soda: box with a bubble picture; bsoda_cap is its lid
    s = box("bsoda", 90, 120, "#ff9f43", 14, icon_bubbles)
    s.save()
    s = Sprite("bsoda_cap", 90, 30)
    s.add(path("M4 26 L10 6 Q12 2 18 2 L72 2 Q78 2 80 6 L86 26 Z", s.shade("#ff8a2a", 0.35, 0.1)))
    s.add(rect(2, 20, 86, 8, 4, dark("#ff8a2a", 0.15), 3))
    s.add(hi("M16 8 L60 8 L58 12 L14 12 Z", 0.5))
    s.save()

    # baking powder: round tub with a cupcake picture
    s = Sprite("bpowder", 90, 110)
    s.add(path("M8 14 L82 14 L78 100 Q78 106 70 106 L20 106 Q12 106 12 100 Z", s.shade("#f05a6a", 0.35, 0.1)))
    s.add(ellipse(45, 14, 37, 8, dark("#f05a6a", 0.2)))
    s.add(path("M12 42 L78 42 L76 82 L14 82 Z", "#ffffff", 3))
    icon_cupcake(s, 45, 64, 13)
    s.add(hi("M16 22 L24 22 L24 96 L18 96 Z", 0.4))
    s.save()
    s = Sprite("bpowder_cap", 90, 30)
    s.add(rect(4, 8, 82, 18, 8, s.shade("#ffffff", 0, 0.1)))
    s.add(ellipse(45, 10, 36, 6, "#f3f3f3", 3))
    for i in range(1, 13):
        s.add(line(4 + i * 6.3, 16, 4 + i * 6.3, 24, "#d0d0d0", 1.8))
    s.save()

    # sugar tin for tarts
    s = Sprite("tart_sugar", 80, 110)
    s.add(rect(6, 16, 68, 90, 12, s.shade("#b07cff", 0.4, 0.1)))
    s.add(rect(10, 44, 60, 40, 8, "#ffffff", 3))
    for x, y in ((28, 62), (40, 56), (52, 64), (34, 72), (46, 72)):
        s.add(path("M%g %g l4 -5 l4 5 l-4 5 Z" % (x - 4, y), "#ffc2dc", 1.8))
    s.add(hi("M12 24 L20 24 L20 98 L12 96 Z", 0.45))
    s.save()
    s = Sprite("tart_sugar_cap", 80, 30)
    s.add(rect(2, 6, 76, 20, 9, s.shade("#8f5ae8", 0.4, 0.1)))
    s.add(circle(40, 8, 5, "#ffd23f", 3))
    s.add(hi_ell(22, 12, 12, 2.5, 0.6))
    s.save()

    # salt shaker: glass body with salt, metal top with holes
    s = Sprite("salt_shaker", 60, 110)
    s.add(path("M10 36 L50 36 L54 98 Q54 106 46 106 L14 106 Q6 106 6 98 Z", s.shade("#eaf6fd", 0.4, 0.15)))
    s.add(path("M10 62 L50 62 L53 98 Q53 103 46 103 L14 103 Q7 103 7 98 Z", "#ffffff", 0))
    for i in range(14):
        s.add(rect(12 + (i * 7) % 36, 68 + (i * 11) % 30, 3, 3, 0.6, "#cfd8e2", 0))
    s.add(path("M10 36 L50 36 L54 98 Q54 106 46 106 L14 106 Q6 106 6 98 Z", "none"))
    s.add(path("M8 36 L8 22 Q8 6 30 6 Q52 6 52 22 L52 36 Z", s.shade("#c9d3de", 0.5, 0.15)))
    for x, y in ((20, 16), (30, 13), (40, 16), (25, 24), (35, 24)):
        s.add(circle(x, y, 2.4, OL, 0))
    s.add(rect(6, 32, 48, 8, 4, "#aab6c4", 3))
    s.add(hi("M14 44 L20 44 L18 96 L12 96 Z", 0.6))
    s.save()

    # flour bag with folded top as a separate cap
    s = Sprite("flour_bag", 100, 130)
    s.add(path("M10 22 L90 22 L94 118 Q94 126 86 126 L14 126 Q6 126 6 118 Z", s.shade("#f7ecd8", 0.4, 0.12)))
    s.add(path("M20 50 Q50 42 80 50 L80 100 Q50 108 20 100 Z", "#ffffff", 3))
    icon_wheat(s, 50, 76, 20)
    s.add(hi("M14 28 L22 28 L22 118 L14 116 Z", 0.45))
    s.save()
    s = Sprite("flour_cap", 100, 30)
    s.add(path("M8 28 L14 6 L28 14 L40 4 L52 14 L64 4 L76 14 L88 6 L92 28 Z", s.shade("#efe0c6", 0.4, 0.12)))
    s.add(rect(6, 20, 88, 8, 3, "#e6d2b0", 3))
    s.save()

    # sugar bowl (back, front) + heap
    for name, size, col in (("sugar_bowl", (130, 70), "#ffb3d1"), ("small_bowl", (120, 60), "#b6efcf")):
        w, h = size
        s = Sprite(name, w, h)
        s.add(path("M4 22 C4 50 24 %g 44 %g L%g %g C%g %g %g 50 %g 22 Z" % (h - 4, h - 4, w - 44, h - 4, w - 24, h - 4, w - 4, w - 4),
                   s.shade(col, 0.3, 0.12)))
        s.add(ellipse(w / 2, 22, w / 2 - 4, 16, s.vshade("#fbf6f2", 0, 0.1)))
        s.add(ellipse(w / 2, 25, w / 2 - 12, 11, s.lin(["#e4d8d0", "#fffaf6"]), 0))
        s.save()
        f = Sprite(name + "_front", w, h)
        f.add(path("M2 22 A%g 18 0 0 0 %g 22 C%g 50 %g %g %g %g L44 %g C24 %g 2 50 2 22 Z" % (
            w / 2 - 2, w - 2, w - 2, w - 24, h - 4, w - 44, h - 4, h - 4, h - 4), f.shade(col, 0.35, 0.12)))
        f.add(stroke_path("M8 26 A%g 15 0 0 0 %g 26" % (w / 2 - 8, w - 8), "#ffffff", 3.5, 'stroke-opacity="0.8"'))
        f.add(circle(w / 2, h * 0.68, 6, "#ffffff", 0, 'fill-opacity="0.6"'), circle(w / 2 - 26, h * 0.62, 4.5, "#ffffff", 0, 'fill-opacity="0.5"'),
              circle(w / 2 + 26, h * 0.62, 4.5, "#ffffff", 0, 'fill-opacity="0.5"'))
        f.save()
    s = Sprite("sugar_heap", 100, 50)
    s.add(path("M6 40 C10 18 34 6 50 6 C66 6 90 18 94 40 C94 46 72 48 50 48 C28 48 6 46 6 40 Z", s.shade("#ffe6f0", 0.6, 0.1)))
    rnd = random.Random(3)
    for _ in range(10):
        x, y = rnd.uniform(20, 80), rnd.uniform(18, 42)
        s.add(path("M%.1f %.1f l2 -3 l2 3 l-2 3 Z" % (x - 2, y), "#ffffff", 0), circle(x + 6, y + 2, 1.4, "#ff9cc0", 0))
    s.save()
    s = Sprite("nutmeg", 25, 25)
    s.add(ellipse(12.5, 12.5, 10, 9, s.shade("#9a5a30", 0.3, 0.1), 2.2))
    s.add(stroke_path("M6 10 Q12 7 19 11 M6 15 Q12 12 19 16", "#6d3a1c", 1.4))
    s.add(hi_ell(9, 8, 3, 1.5, 0.6, -20))
    s.save()

    # sugar jar (open top) and spoon
    s = Sprite("sugar_jar", 130, 140)
    s.add(path("M18 26 L112 26 Q122 26 122 40 L122 118 Q122 134 106 134 L24 134 Q8 134 8 118 L8 40 Q8 26 18 26 Z",
               s.lin(["#e8f4fb", "#d2e8f5"]), SW, 'fill-opacity="0.9"'))
    s.add(path("M14 62 Q65 50 116 62 L116 118 Q116 128 104 128 L26 128 Q14 128 14 118 Z", s.shade("#ffe6f0", 0.6, 0.1), 0))
    rnd = random.Random(9)
    for _ in range(16):
        x, y = rnd.uniform(22, 108), rnd.uniform(66, 122)
        s.add(path("M%.1f %.1f l2.5 -3.5 l2.5 3.5 l-2.5 3.5 Z" % (x - 2.5, y), "#ffffff", 0), circle(x + 7, y + 3, 1.6, "#ff9cc0", 0))
    s.add(path("M18 26 L112 26 Q122 26 122 40 L122 118 Q122 134 106 134 L24 134 Q8 134 8 118 L8 40 Q8 26 18 26 Z", "none"))
    s.add(ellipse(65, 24, 58, 10, "#f3fafe", SW, 'fill-opacity="0.6"'))
    s.add(rect(30, 80, 70, 30, 10, "#ff8fb1", 3))
    s.add(path(heart_path(65, 95, 8), "#ffffff", 2.5))
    s.add(hi("M16 44 L24 40 L24 118 L16 118 Z", 0.6))
    s.save()
    s = Sprite("spoon", 140, 35)
    s.add(path("M50 15 L130 13 Q136 13 136 18 Q136 23 130 23 L50 21 Z", s.vshade("#c9d3de", 0.5, 0.15)))
    s.add(ellipse(28, 17.5, 24, 13, s.shade("#d8e0ea", 0.5, 0.15)))
    s.add(ellipse(26, 16, 16, 7, "#aab6c4", 0, 'fill-opacity="0.6"'))
    s.add(hi_ell(18, 12, 6, 2.5, 0.8, -10), hi("M60 15 L124 14 L124 16 L60 17 Z", 0.7))
    s.save()
    s = Sprite("spoon_sugar", 40, 20)
    s.add(path("M3 16 C6 6 14 3 20 3 C26 3 34 6 37 16 Q20 19 3 16 Z", s.shade("#ffe6f0", 0.6, 0.1), 2.5))
    s.add(circle(14, 10, 1.3, "#ff9cc0", 0), circle(25, 12, 1.3, "#ff9cc0", 0), path("M18 8 l2 -2.5 l2 2.5 l-2 2.5 Z", "#ffffff", 0))
    s.save()

    # butter knife (pointing right) + pat of butter on the blade
    s = Sprite("knife", 160, 30)
    s.add(rect(4, 8, 60, 16, 8, s.vshade("#c98a4a", 0.3, 0.15)))
    s.add(circle(20, 16, 2.5, "#7a4a2a", 0), circle(46, 16, 2.5, "#7a4a2a", 0))
    s.add(path("M62 10 L136 8 Q156 9 156 16 Q156 23 136 23 L62 22 Z", s.vshade("#d8e0ea", 0.6, 0.2)))
    s.add(hi("M70 12 L136 11 L136 13 L70 14 Z", 0.8))
    s.save()
    s = Sprite("knife_butter", 50, 30)
    s.add(rect(4, 6, 42, 20, 6, s.shade("#ffe27a", 0.5, 0.12), 3))
    s.add(hi_ell(16, 11, 8, 2, 0.7))
    s.save()

    # butter dish (+ front rim in the same frame)
    s = Sprite("butter_block", 110, 60)
    s.add(ellipse(55, 44, 52, 13, s.vshade("#bfe3f7", 0.4, 0.1)))
    s.add(path("M22 20 L88 20 Q94 20 94 26 L94 42 Q94 48 88 48 L22 48 Q16 48 16 42 L16 26 Q16 20 22 20 Z", s.shade("#ffe27a", 0.4, 0.12)))
    s.add(path("M22 20 L88 20 Q94 20 94 26 L28 26 Q22 26 16 26 Q16 20 22 20 Z", light("#ffe27a", 0.4), 0))
    s.add(hi_ell(34, 33, 9, 3, 0.6))
    s.save()
    s = Sprite("butter_front", 110, 60)
    s.add(path("M3 44 A52 13 0 0 0 107 44 L107 47 A52 11 0 0 1 3 47 Z", s.vshade("#8ecdf2", 0.3, 0.15)))
    s.add(path("M3 44 A52 13 0 0 0 107 44 C107 52 84 58 55 58 C26 58 3 52 3 44 Z", s.vshade("#8ecdf2", 0.3, 0.15)))
    s.add(stroke_path("M10 48 A46 9 0 0 0 100 48", "#ffffff", 2.5, 'stroke-opacity="0.7"'))
    s.save()

    # cracker pack: back (open box), crumbs, front — all in the same 100x120 frame
    s = Sprite("cracker_pack", 100, 120)
    s.add(path("M8 20 L92 20 L92 112 Q92 116 88 116 L12 116 Q8 116 8 112 Z", s.shade("#4aa8ff", 0.3, 0.1)))
    s.add(path("M14 22 L86 22 L86 40 L14 40 Z", dark("#4aa8ff", 0.45), 0))
    s.add(path("M8 20 L2 6 L30 4 L34 20 Z", s.shade("#6fbaff"), 3), path("M92 20 L98 6 L70 4 L66 20 Z", s.shade("#6fbaff"), 3))
    s.save()
    s = Sprite("cracker_crumbs", 100, 120)
    rnd = random.Random(4)
    s.add(path("M14 40 C20 26 40 20 50 20 C62 20 80 26 86 40 Z", s.shade("#e6c084", 0.4), 3))
    for _ in range(12):
        x, y = rnd.uniform(22, 78), rnd.uniform(26, 38)
        s.add(rect(x - 4, y - 3, 8, 6, 2, rnd.choice(["#f0c27a", "#d9a65e"]), 1.5, 'transform="rotate(%d %.1f %.1f)"' % (rnd.uniform(0, 90), x, y)))
    s.save()
    s = Sprite("cracker_front", 100, 120)
    s.add(path("M8 38 L92 38 L92 110 Q92 116 86 116 L14 116 Q8 116 8 110 Z", s.shade("#4aa8ff", 0.35, 0.1)))
    s.add(rect(18, 50, 64, 52, 10, "#ffffff", 3))
    icon_cracker(s, 50, 76, 20)
    s.add(hi("M12 44 L18 44 L18 108 L12 108 Z", 0.45))
    s.save()

    # cinnamon jar: jar, powder, front — all in the same 70x110 frame
    s = Sprite("cinnamon_jar", 70, 110)
    s.add(rect(8, 20, 54, 86, 12, s.lin(["#dfeef7", "#c8dfee"])))
    s.add(ellipse(35, 22, 25, 7, dark("#c8dfee", 0.2), 3))
    s.save()
    s = Sprite("cinnamon_powder", 70, 110)
    s.add(path("M12 30 Q35 20 58 30 L58 96 Q58 102 52 102 L18 102 Q12 102 12 96 Z", s.shade("#b5562e", 0.3, 0.1), 0))
    for i in range(10):
        s.add(circle(16 + (i * 13) % 40, 36 + (i * 17) % 60, 1.6, "#d98a5a", 0))
    s.save()
    s = Sprite("cinnamon_front", 70, 110)
    s.add(path("M8 30 L8 96 Q8 106 20 106 L50 106 Q62 106 62 96 L62 30", "#eaf6fd", SW, 'fill-opacity="0.3"'))
    s.add(rect(10, 50, 50, 34, 8, "#fff2c8", 3))
    icon_stick(s, 35, 67, 12)
    s.add(hi("M14 32 L20 32 L20 98 L14 98 Z", 0.6))
    s.add(rect(4, 20, 62, 12, 6, s.vshade("#e0e8f0", 0.5, 0.15), 3))
    s.save()


# ================================================================== mixer
def mixer():
    s = Sprite("mixer", 240, 220)
    col = "#ff9fc0"
    # handle
    s.add(path("M60 70 L60 44 Q60 14 92 14 L148 14 Q180 14 180 44 L180 70 L156 70 L156 48 Q156 38 146 38 L94 38 Q84 38 84 48 L84 70 Z",
               s.shade(col, 0.35, 0.1)))
    # body
    s.add(path("M20 110 Q20 64 70 62 L170 62 Q220 64 220 110 L220 140 Q220 176 180 178 L60 178 Q20 176 20 140 Z", s.shade(col, 0.35, 0.12)))
    s.add(path("M32 120 L208 120 L208 134 L32 134 Z", "#ffffff", 0, 'fill-opacity="0.5"'))
    s.add(hi("M34 100 Q40 74 74 72 L110 72 Q64 80 46 110 Z", 0.5))
    # speed dial + button
    s.add(circle(180, 100, 16, s.shade("#ffe066", 0.5, 0.1)), line(180, 100, 188, 90, OL, 4))
    s.add(circle(60, 100, 12, s.shade("#86dfb8", 0.5, 0.1)))
    # vents
    for x in (100, 120, 140):
        s.add(rect(x - 4, 86, 8, 22, 4, dark(col, 0.25), 0))
    # beater holder at the bottom centre
    s.add(path("M92 176 L148 176 L140 210 Q138 216 130 216 L110 216 Q102 216 100 210 Z", s.vshade("#c9d3de", 0.5, 0.15)))
    s.add(circle(110, 206, 3.5, OL, 0), circle(130, 206, 3.5, OL, 0))
    s.save()
    for i, wf in enumerate((1.0, 0.55, 0.2), 1):
        s = Sprite("beaters_%d" % i, 80, 100)
        for cx in (28, 52):
            hw = 14 * wf + 2
            s.add(line(cx, 0, cx, 22, OL, 8), line(cx, 0, cx, 22, "#d8e0ea", 4))
            for k, f in enumerate((1.0, 0.5)):
                ww = hw * f
                d = "M%g 22 C%g 30 %g 94 %g 94 C%g 94 %g 30 %g 22" % (cx, cx - ww * 1.6, cx - ww, cx, cx + ww, cx + ww * 1.6, cx)
                s.add(stroke_path(d, OL, 7), stroke_path(d, "#e4ebf2" if (k + i) % 2 else "#b9c5d2", 3.5))
            s.add(rect(cx - 5, 18, 10, 8, 3, "#aab6c4", 2.5))
        s.save()


# ================================================================== particles
def particles():
    s = Sprite("dot_flour", 8, 8)
    s.add(circle(4, 4, 3.6, "#f4f8ff", 0), circle(4, 4, 3.2, "none", 0.9, 'stroke="#b9c8e0" stroke-opacity="0.8"'))
    s.save()
    s = Sprite("drop_liquid", 8, 8)
    s.add(path("M4 0.6 C5.2 2.6 7.2 4 7.2 5.2 C7.2 6.8 5.8 7.6 4 7.6 C2.2 7.6 0.8 6.8 0.8 5.2 C0.8 4 2.8 2.6 4 0.6 Z", "#e0a23c", 0.9, 'stroke="#8a5a1a"'))
    s.add(circle(3, 5, 0.8, "#ffffff", 0, 'fill-opacity="0.7"'))
    s.save()
    s = Sprite("drop_milk", 8, 8)
    s.add(path("M4 0.6 C5.2 2.6 7.2 4 7.2 5.2 C7.2 6.8 5.8 7.6 4 7.6 C2.2 7.6 0.8 6.8 0.8 5.2 C0.8 4 2.8 2.6 4 0.6 Z", "#ffffff", 0.9, 'stroke="#9fb3c8"'))
    s.save()
    s = Sprite("square_salt", 5, 5)
    s.add(rect(0.7, 0.7, 3.6, 3.6, 0.6, "#ffffff", 0.7, 'stroke="#8fa0b4"'))
    s.save()
    s = Sprite("grain_sugar", 6, 6)
    s.add(path("M3 0.4 L5.6 3 L3 5.6 L0.4 3 Z", "#fff0f6", 0.7, 'stroke="#e07aa8"'))
    s.add(circle(2.4, 2.4, 0.6, "#ffffff", 0))
    s.save()
    # a pointing hand that can pulse over a thing to press
    s = Sprite("machine_button_hint", 60, 70)
    s.add(path("M22 40 L22 12 Q22 4 28 4 Q34 4 34 12 L34 32 Q40 28 44 32 Q50 30 52 36 Q58 36 58 44 L58 52 Q58 66 42 66 L32 66 "
               "Q22 66 16 56 L6 44 Q4 38 10 36 Q16 34 22 40 Z", s.shade("#ffe0c2", 0.4, 0.1)))
    s.add(stroke_path("M34 32 L34 42 M44 32 L44 42", OL, 3))
    s.add(hi_ell(26, 14, 2.5, 6, 0.7))
    s.save()


def main():
    bowl()
    layers()
    eggs()
    containers()
    mixer()
    particles()


if __name__ == "__main__":
    main()
