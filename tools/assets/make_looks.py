"""Art for the finishing touches: the idle-help hand, each dish's own batter, and the props
that give each dish's kitchen something of its own."""
import random

from svglib import *
import make_bowl
import make_counter
import make_ui


DESCRIPTIONS = {
    "help_hand": ("white pointing hand of the idle help", "fingertip at the top left; drawn 1.1 x 1.22, the tip 0.34 left and 0.44 up of the centre"),
    "batter_donut": ("golden donut dough, kneaded swirl and specks", "same footprint as layer_batter"),
    "batter_cupcake": ("smooth pink strawberry cupcake batter with vanilla seeds", "same footprint as layer_batter"),
    "batter_pancake": ("pale runny pancake batter with bubbles", "same footprint as layer_batter"),
    "batter_tart": ("brown buttery tart crumbs", "same footprint as layer_batter"),
    "bg_kitchen_donut": ("donut kitchen: cream wall, pink curtains, donuts on the shelves, warm tiles", "laid out as bg_kitchen"),
    "bg_kitchen_cupcake": ("cupcake kitchen: pink wall, lilac curtains, cupcakes on the shelves", "laid out as bg_kitchen"),
    "bg_kitchen_pancake": ("pancake kitchen: pale blue wall, blue curtains, pancakes, syrup and a pan on the shelves", "laid out as bg_kitchen"),
    "bg_kitchen_tart": ("tart kitchen: pale green wall, green curtains, berry bowls and a rolling pin on the shelves", "laid out as bg_kitchen"),
    "shelf_donut": ("three donuts for a counter shelf", "bottom edge stands on the shelf"),
    "shelf_cupcake": ("three cupcakes for a counter shelf", "bottom edge stands on the shelf"),
    "shelf_pancake": ("three pancake stacks for a counter shelf", "bottom edge stands on the shelf"),
    "shelf_tart": ("three tarts for a counter shelf", "bottom edge stands on the shelf"),
    "spoon_rack": ("small wooden wall shelf on two brackets", "top surface at 0.08 below the top edge"),
    "flour_puff": ("soft flour cloud particle, no outline", "pivot: centre"),
    "flour_dust": ("tiny soft flour dot particle", "pivot: centre"),
    "heart": ("pink heart particle", "pivot: centre"),
    "customer_bear_happy": ("the bear, fed: eyes shut in a smile, mouth open", "laid out as customer_bear"),
    "customer_girl_happy": ("the girl, fed: eyes shut in a smile, mouth open", "laid out as customer_girl"),
    "customer_cat_happy": ("the cat, fed: eyes shut in a smile, mouth open", "laid out as customer_cat"),
    "customer_boy_happy": ("the boy, fed: eyes shut in a smile, mouth open", "laid out as customer_boy"),
}


def rrect_d(x, y, w, h, r):
    return ("M%g %g H%g A%g %g 0 0 1 %g %g V%g A%g %g 0 0 1 %g %g H%g A%g %g 0 0 1 %g %g V%g A%g %g 0 0 1 %g %g Z"
            % (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h, x + r, r, r, x, y + h - r,
               y + r, r, r, x + r, y))


def hand():
    # A pointing hand, fingertip at the top left (the help puts the tip on what it shows).
    s = Sprite("help_hand", 90, 100)
    skin = s.shade("#ffe2c4", 0.25, 0.1)
    union(s, [
        (rrect_d(10, 8, 18, 56, 9), skin),                   # pointing finger
        (rrect_d(22, 44, 56, 50, 18), skin),                 # palm
        (ell_d(36, 48, 9, 9), skin), (ell_d(52, 47, 9, 9), skin), (ell_d(67, 50, 9, 9), skin),
        (ell_d(20, 72, 9, 15), skin),                        # thumb
    ])
    s.add(stroke_path("M30 58 Q36 62 44 58", w=3), stroke_path("M48 57 Q54 61 60 57", w=3))
    s.add(hi(rrect_d(14, 12, 6, 30, 3), 0.6))
    s.add(stroke_path("M22 14 Q19 17 19 22", col="#ffffff", w=3))
    s.save()


CUPCAKE_BATTER = "#ffb9cc"  # pink strawberry batter, in the bowl and in the cups


def batters():
    # Each dish's own batter: golden donut dough, pink strawberry cupcake batter, pale runny
    # pancake batter with bubbles, brown buttery tart crumbs.
    rnd = random.Random(7)
    s = make_bowl.layer("batter_donut", "#f2c073", "bumpy", "swirl", 21)
    for _ in range(14):
        x, y = rnd.uniform(40, 180), rnd.uniform(26, 52)
        s.add(circle(x, y, rnd.uniform(1.2, 2.2), "#b27a3a", 0, 'fill-opacity="0.55"'))
    s.save()
    s = make_bowl.layer("batter_cupcake", CUPCAKE_BATTER, "flat", None, 22)
    for _ in range(20):
        x, y = rnd.uniform(40, 180), rnd.uniform(30, 48)
        s.add(circle(x, y, rnd.uniform(1, 1.8), "#3a2418", 0, 'fill-opacity="0.45"'))  # vanilla seeds
    s.add(stroke_path("M60 40 Q100 32 150 40", "#ff8fb0", 3, 'stroke-opacity="0.7"'))
    s.save()
    s = make_bowl.layer("batter_pancake", "#fbe7b0", "flat", None, 23)
    for _ in range(12):
        x, y, r = rnd.uniform(40, 180), rnd.uniform(30, 48), rnd.uniform(2, 4)
        s.add(circle(x, y, r, "#fff6dc", 1.5, 'stroke="#e2b866"'))  # bubbles of a runny batter
    s.save()
    make_bowl.layer("batter_tart", "#c28449", "bumpy", "crumbs", 24)


KITCHENS = {
    # wall top, wall bottom, tiles, curtains
    "donut": ("#fff6e4", "#fbead0", ["#fde2ea", "#fff2cc", "#fde2ea", "#ffe3cf"], "#ff9fc0"),
    "cupcake": ("#fff0f6", "#fde3ee", ["#fde2ea", "#e9dcfb", "#ffffff", "#fbd7e6"], "#c79bf0"),
    "pancake": ("#f4fbff", "#e4f2fb", ["#e2ecfb", "#fff2cc", "#e2ecfb", "#ffffff"], "#6fc0f0"),
    "tart": ("#f6fbea", "#e8f3d4", ["#d7f0e9", "#fff2cc", "#e6f5d0", "#ffffff"], "#86cf7a"),
}


def shelf_props(s, dish, sx):
    """What stands on a kitchen shelf: the dish's own things."""
    if dish == "donut":
        for k, c in enumerate(("#ff8fc4", "#8a5632", "#6fc0f0", "#ffe066")):
            x = sx + 36 + k * 52
            s.add(ellipse(x, 136, 22, 13, s.shade("#e8a85a"), 3), ellipse(x, 131, 18, 8, c, 2.5), ellipse(x, 132, 6, 3, "#c98a52", 0))
    elif dish == "cupcake":
        for k, c in enumerate(("#ff8fc4", "#c79bf0", "#ffe066", "#86dfb8")):
            x = sx + 34 + k * 54
            s.add(path("M%g 150 L%g 124 L%g 124 L%g 150 Z" % (x - 12, x - 17, x + 17, x + 12), s.shade("#6fc0f0", 0.3), 3))
            s.add(path("M%g 126 Q%g 100 %g 96 Q%g 100 %g 126 Z" % (x - 19, x - 16, x, x + 16, x + 19), s.shade(c, 0.4), 3))
            s.add(circle(x, 94, 5, "#f0564e", 2.5))
    elif dish == "pancake":
        for k in range(3):
            s.add(ellipse(sx + 60, 144 - k * 9, 40, 9, s.shade("#e8b46a", 0.3), 3))
        s.add(path("M%g 140 Q%g 128 %g 128 L%g 128 Q%g 128 %g 140 Z" % (sx + 26, sx + 40, sx + 60, sx + 60, sx + 80, sx + 94), "#a4602a", 0, 'fill-opacity="0.8"'))
        x = sx + 150  # a syrup bottle
        s.add(rect(x - 16, 100, 32, 50, 10, s.shade("#c8742a", 0.4), 3), rect(x - 7, 86, 14, 16, 4, "#f5cc97", 3))
        s.add(rect(x - 11, 114, 22, 16, 4, "#fff3df", 2.5))
        s.add(circle(sx + 200, 120, 24, s.shade("#5a5f6a", 0.3), 3), circle(sx + 200, 120, 15, "#3f434b", 0))  # a pan, face on
    else:  # tart: fruit bowls and a rolling pin
        for k, (c, n) in enumerate((("#f0564e", 5), ("#5a6ee0", 6))):
            x = sx + 50 + k * 90
            for i in range(n):
                s.add(circle(x - 18 + i * 36 / max(1, n - 1), 128 - (i % 2) * 6, 8, s.shade(c, 0.4), 2.5))
            s.add(path("M%g 130 Q%g 156 %g 150 Q%g 156 %g 130 Z" % (x - 30, x - 26, x, x + 26, x + 30), s.shade("#fff3df", 0.3), 3))
        s.add(rect(sx + 170, 136, 56, 12, 6, s.shade("#e0b078", 0.3), 3))


def kitchen(dish):
    top, bottom, tile_cols, curtain = KITCHENS[dish]
    s = Sprite("bg_kitchen_" + dish, 960, 640)
    s.add(rect(0, 0, 960, 250, 0, s.lin([top, bottom]), 0))
    s.add(rect(360, 30, 240, 170, 24, s.vshade("#f5c48a", 0.3)))
    s.add(rect(376, 44, 208, 142, 14, s.lin(["#a9ddff", "#e0f4ff"]), 3))
    s.add(*make_ui.cloud(430, 110, 0.6), *make_ui.cloud(530, 80, 0.45))
    s.add(line(480, 44, 480, 186, OL, 4), line(376, 115, 584, 115, OL, 4))
    s.add(hi("M388 56 L420 56 L392 100 L388 100 Z", 0.5))
    for x, sx in ((356, 1), (604, -1)):
        s.add(path("M%g 22 Q%g 100 %g 210 L%g 210 Q%g 100 %g 22 Z" % (x, x + sx * 40, x + sx * 10, x - sx * 26,
                                                                      x - sx * 20, x - sx * 26), s.shade(curtain, 0.3)))
    s.add(rect(340, 14, 280, 14, 7, "#c98a5a"))
    for sx in (40, 690):
        shelf_props(s, dish, sx)
        s.add(rect(sx, 150, 230, 16, 6, s.vshade("#c98a5a", 0.3)))
    s.add(rect(0, 250, 960, 180, 0, "#e9e2d6", 0))
    for j, y in enumerate(range(250, 430, 64)):
        for i, x in enumerate(range(0, 960, 64)):
            c = tile_cols[(i + j * 2) % 4]
            hh = min(64, 430 - y) - 6
            s.add(rect(x + 3, y + 3, 58, hh, 8, c, 0))
            s.add(rect(x + 7, y + 6, 42, 5, 2.5, "#ffffff", 0, 'fill-opacity="0.6"'))
    s.add(line(0, 250, 960, 250, "#e2c9a4", 6))
    make_ui.counter_top(s)
    s.save()


def counter_shelf(dish):
    # Three decorated ones of the dish being served, standing on the counter's bare shelves (190 x 70).
    d = {"donut": 1, "cupcake": 2, "pancake": 3, "tart": 4}[dish]
    s = Sprite("shelf_" + dish, 190, 70)
    for k in range(3):
        place(s, "item%d%d%d" % (d, k + 1, 1 if dish == "tart" else 0), 1 + k * 63, 70 - 120 * 0.4, 0.4)
    s.save()


def happy_face(cx, cy, s, eye_col="#3a2418", cheeks="#ff9aa8", mouth_w=None, eye_dx=None, eye_y=None, mouth_y=None):
    """The customers' face when fed: eyes squeezed shut in a smile, a wide open mouth, warm cheeks."""
    ex = eye_dx if eye_dx is not None else s * 0.36
    ey = cy + (eye_y if eye_y is not None else -s * 0.05)
    er = s * 0.17
    mw = (mouth_w if mouth_w is not None else s * 0.28) * 1.3
    out = []
    for sx in (-1, 1):
        x = cx + sx * ex
        out.append(stroke_path("M%g %g Q%g %g %g %g" % (x - er, ey + er * 0.3, x, ey - er * 1.1, x + er, ey + er * 0.3), eye_col, s * 0.07))
        out.append(ellipse(cx + sx * ex * 1.45, ey + s * 0.3, s * 0.17, s * 0.1, cheeks, 0, 'fill-opacity="0.85"'))
    my = cy + (mouth_y if mouth_y is not None else s * 0.3)
    out.append(path("M%g %g Q%g %g %g %g Z" % (cx - mw, my, cx, my + mw * 1.6, cx + mw, my), "#c0504a", s * 0.06))
    out.append(ellipse(cx, my + mw * 0.75, mw * 0.45, mw * 0.22, "#ff8c8c", 0))
    return out


class _HappySprite(Sprite):
    def __init__(self, name, w, h):
        super().__init__(name + "_happy", w, h)


def happy_customers():
    # The same four customers drawn again with the happy face (the counter swaps them in when fed).
    plain_sprite, plain_face = make_counter.Sprite, make_counter.face
    make_counter.Sprite, make_counter.face = _HappySprite, happy_face
    try:
        for c in ("customer_bear", "customer_girl", "customer_cat", "customer_boy"):
            getattr(make_counter, c)()
    finally:
        make_counter.Sprite, make_counter.face = plain_sprite, plain_face


def small_things():
    s = Sprite("spoon_rack", 170, 50)  # a little wall shelf the spoon waits on
    s.add(rect(6, 8, 158, 16, 7, s.vshade("#c98a5a", 0.3)))
    s.add(path("M24 24 L40 24 L30 46 Z", s.shade("#b9794a"), 3), path("M130 24 L146 24 L140 46 Z", s.shade("#b9794a"), 3))
    s.save()
    s = Sprite("flour_puff", 40, 40)  # a soft cloud of flour: no outline, so it never reads as a bubble
    s.add(circle(20, 22, 12, "#ffffff", 0, 'fill-opacity="0.85"'), circle(12, 16, 8, "#ffffff", 0, 'fill-opacity="0.8"'),
          circle(27, 14, 9, "#f4f2ff", 0, 'fill-opacity="0.8"'))
    s.save()
    s = Sprite("flour_dust", 16, 16)
    s.add(circle(8, 8, 6, "#ffffff", 0, 'fill-opacity="0.9"'))
    s.save()
    s = Sprite("heart", 40, 40)
    s.add(path(heart_path(20, 21, 16), s.shade("#ff6f9a", 0.4), 3))
    s.add(hi_ell(13, 15, 4, 3, 0.7, -30))
    s.save()


if __name__ == "__main__":
    hand()
    batters()
    for d in KITCHENS:
        kitchen(d)
        counter_shelf(d)
    small_things()
    happy_customers()
