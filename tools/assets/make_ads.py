#!/usr/bin/env python3
"""Art of the game's own stand-in ads: the full-screen card (a sunny frame the game draws one of
its dishes on), its big close button, the rewarded countdown star and the banner strip.
No words and nothing from outside the game."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa
from make_ui import round_button, icon_cross  # noqa

DESCRIPTIONS = {
    "ad_card": ("full-screen ad card: sunburst on warm cream inside a candy-pink rounded frame, confetti dots, an empty plate in the middle",
                "fills the screen; the game draws a dish picture about 3.4 units wide on the plate at the centre"),
    "ad_close": ("big round coral close button with a white cross", "pivot: centre; top right of the ad card"),
    "ad_star": ("countdown star of the rewarded card: gold star with a highlight", "pivot: centre; drawn dim until its second has passed"),
    "ad_banner": ("banner strip: pastel candy stripes with a scalloped lower edge and little sprinkles", "full width at the top of the screen, 0.6 units high"),
}

FRAME = "#ff8fb1"
CREAM = "#fff4dc"


def ad_card():
    w, h = 960, 640
    s = Sprite("ad_card", w, h)
    cx, cy = w / 2, h / 2
    s.add(rect(0, 0, w, h, 0, s.lin([light(FRAME, 0.2), FRAME]), 0))
    s.add(rect(28, 30, w - 56, h - 56, 48, dark(FRAME, 0.3), 0))
    s.add(rect(28, 24, w - 56, h - 56, 48, s.lin([CREAM, "#ffe9c4"]), SW))
    # sunburst: soft rays out of the centre, short enough to stay inside the frame
    glow = s.rad([(0, "#ffe7a8", 0.9), (100, CREAM, 0)])
    s.add(circle(cx, cy, 300, glow, 0))
    rays = 20
    for i in range(0, rays, 2):
        a0, a1 = 2 * math.pi * i / rays, 2 * math.pi * (i + 1) / rays
        r = 250
        d = "M%.1f %.1f L%.1f %.1f A%d %d 0 0 1 %.1f %.1f Z" % (
            cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), r, r, cx + r * math.cos(a1), cy + r * math.sin(a1))
        s.add(path(d, "#ffd98a", 0, 'fill-opacity="0.4"'))
    # confetti around the edge
    cols = ["#ff5a8a", "#4aa8ff", "#ffd23f", "#5cc94f", "#b27bff"]
    k = 0
    for x in range(90, w - 60, 70):
        for y in (70, h - 90):
            col = cols[k % len(cols)]
            k += 1
            if k % 3 == 0:
                s.add(rect(x - 7, y - 4 + (k % 2) * 8, 14, 8, 3, col, 2))
            else:
                s.add(circle(x, y + (k % 2) * 10, 6, col, 2))
    for y in range(140, h - 140, 70):
        for x in (74, w - 74):
            col = cols[k % len(cols)]
            k += 1
            s.add(circle(x, y, 6, col, 2))
    # the plate the dish sits on
    s.add(ellipse(cx, cy + 120, 230, 48, dark("#e8d8c8", 0.2), SW))
    s.add(ellipse(cx, cy + 112, 230, 48, s.lin(["#ffffff", "#efe4da"]), SW))
    s.add(ellipse(cx, cy + 112, 170, 32, "none", 3, 'stroke="#e2d2c4"'))
    s.add(hi_ell(cx - 120, cy + 98, 40, 8, 0.7, -8))
    return s.save()


def ad_star():
    s = Sprite("ad_star", 60, 60)
    s.add(path(star_path(30, 32, 26, 12), s.shade("#ffe04a", 0.5, 0.1), SW))
    s.add(hi_ell(24, 24, 5, 3, 0.8, -30))
    return s.save()


def ad_banner():
    w, h = 960, 60
    s = Sprite("ad_banner", w, h)
    stripe = 48
    cols = ["#ffe1ec", "#fff3cf"]
    for i, x in enumerate(range(0, w, stripe)):
        s.add(rect(x, 0, stripe, h - 10, 0, cols[i % 2], 0))
    # scalloped lower edge with an outline
    d = "M0 0 L%d 0 L%d %d" % (w, w, h - 14)
    for x in range(w, 0, -40):
        d += " Q%d %d %d %d" % (x - 20, h + 2, x - 40, h - 14)
    d += " Z"
    s.add(path(d, "none", SW))
    s.add(rect(0, 0, w, h - 16, 0, "none", 0))
    cols = ["#ff5a8a", "#4aa8ff", "#ffd23f", "#5cc94f"]
    for i, x in enumerate(range(30, w, 60)):
        y = 18 + (i % 2) * 14
        s.add(rect(x - 8, y - 3, 16, 6, 3, cols[i % len(cols)], 1.5, 'transform="rotate(%d %d %d)"' % (35 if i % 2 else -35, x, y)))
    return s.save()


def main():
    ad_card()
    round_button("ad_close", 130, "#ff7a6a", icon_cross)
    ad_star()
    ad_banner()


if __name__ == "__main__":
    main()
