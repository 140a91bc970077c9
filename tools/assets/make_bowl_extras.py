#!/usr/bin/env python3
"""Extra bowl-scene sprites for the cupcake, pancake and tart bowls: a knife that points left,
a small butter cup with its front lip, and the crumb, cinnamon and butter bits that pour."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa

DESCRIPTIONS = {
    "knife_left": ("butter knife, blade pointing LEFT, wooden handle on the right",
                   "pivot: centre; knife_butter sits on the blade 0.32 left of and 0.12 above the centre"),
    "cup_butter": ("small light-blue cup: back and inside", "pivot: centre; contents at about 0.12 above its centre"),
    "cup_butter_front": ("front lip of the small light-blue cup",
                         "child of cup_butter: same centre, drawn over the contents"),
    "bit_butter": ("lump of soft butter", "particle"),
    "bit_crumb": ("cracker crumb", "particle"),
    "bit_cinnamon": ("grain of cinnamon", "particle"),
}


def knife_left():
    # The butter knife mirrored: blade to the LEFT, so a quarter turn anticlockwise points it down.
    s = Sprite("knife_left", 160, 30)
    body = [
        rect(4, 8, 60, 16, 8, s.vshade("#c98a4a", 0.3, 0.15)),
        circle(20, 16, 2.5, "#7a4a2a", 0), circle(46, 16, 2.5, "#7a4a2a", 0),
        path("M62 10 L136 8 Q156 9 156 16 Q156 23 136 23 L62 22 Z", s.vshade("#d8e0ea", 0.6, 0.2)),
        hi("M70 12 L136 11 L136 13 L70 14 Z", 0.8),
    ]
    s.add(g(body, "translate(160 0) scale(-1 1)"))
    s.save()


def cup(name, col):
    w, h = 120, 60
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
    for dx, r, op in ((0, 6, 0.6), (-26, 4.5, 0.5), (26, 4.5, 0.5)):
        f.add(circle(w / 2 + dx, h * 0.66, r, "#ffffff", 0, 'fill-opacity="%g"' % op))
    f.save()


def cups():
    cup("cup_butter", "#9fd0ff")


def bits():
    s = Sprite("bit_butter", 8, 8)
    s.add(rect(1, 1.2, 6, 5.6, 1.8, "#ffe27a", 0.8, 'stroke="#b8901e"'), circle(2.8, 3, 0.8, "#ffffff", 0, 'fill-opacity="0.8"'))
    s.save()
    s = Sprite("bit_crumb", 8, 8)
    s.add(path("M1 4 L3 1.2 L6.6 2 L7 5.4 L3.6 7 Z", "#e6c084", 0.8, 'stroke="#9a6a2e"'), circle(3.4, 3.4, 0.6, "#fff4dc", 0))
    s.save()
    s = Sprite("bit_cinnamon", 6, 6)
    s.add(circle(3, 3, 2.4, "#b5562e", 0.7, 'stroke="#6d2a12"'), circle(2.3, 2.3, 0.6, "#e39a6e", 0))
    s.save()


def main():
    knife_left()
    cups()
    bits()


if __name__ == "__main__":
    main()
