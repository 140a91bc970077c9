#!/usr/bin/env python3
"""Order pictures item{d}{n}{f}: the dish base with glaze n and a sprinkle (tarts also with fruit f),
composed from the generated dish sprites by inlining their shapes (no <use>), 160 x 120 each.

d = 1 donut, 2 cupcake, 3 pancake, 4 tart;  n = glaze 1..5;  f = 0 (no fruit) for dishes 1-3, f = fruit 1 for tarts.
The sprinkle shown for glaze n is SPRINKLE_FOR_GLAZE[n] (chosen so it stands out against the glaze colour).
Run after make_counter.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import Sprite, load_parts, place, ellipse  # noqa

DISHES = {1: "donut", 2: "cupcake", 3: "pancake", 4: "tart"}
SPRINKLE_FOR_GLAZE = {1: 1, 2: 3, 3: 2, 4: 1, 5: 3}   # 1 rainbow, 2 chocolate chips, 3 hearts
W, H = 160, 120


def _describe():
    from make_counter import GLAZE_NAMES, SPRINKLE_NAMES
    out = {}
    for d, dish in DISHES.items():
        for n in range(1, 6):
            k = SPRINKLE_FOR_GLAZE[n]
            fruit = " + strawberries (tart_fruit1)" if d == 4 else ""
            out["item%d%d%d" % (d, n, 1 if d == 4 else 0)] = (
                "order picture: %s with %s glaze %d%s + %s (%s_sprinkle%d)" % (dish, GLAZE_NAMES[n], n, fruit, SPRINKLE_NAMES[k], dish, k),
                "composed from the dish sprites; pivot: centre")
    return out


DESCRIPTIONS = _describe()


def order_picture(d, n, f):
    dish = DISHES[d]
    parts = ["%s_base" % dish, "%s_glaze%d" % (dish, n)]
    if f:
        parts.append("%s_fruit%d" % (dish, f))
    parts.append("%s_sprinkle%d" % (dish, SPRINKLE_FOR_GLAZE[n]))
    name = "item%d%d%d" % (d, n, f)
    s = Sprite(name, W, H)
    bw, bh, _, _ = load_parts(parts[0])
    k = min(150.0 / bw, 108.0 / bh)
    x, y = (W - bw * k) / 2, (H - bh * k) / 2
    s.add(ellipse(W / 2, y + bh * k - 5, bw * k * 0.42, 6, "#3a2418", 0, 'fill-opacity="0.15"'))
    for i, p in enumerate(parts):
        place(s, p, x, y, k, prefix="%s_%d" % (name, i))
    s.save()
    return name, parts


def main():
    made = []
    for d in (1, 2, 3, 4):
        for n in range(1, 6):
            made.append(order_picture(d, n, 1 if d == 4 else 0))
    return made


if __name__ == "__main__":
    for name, parts in main():
        print(name, "=", " + ".join(parts))
