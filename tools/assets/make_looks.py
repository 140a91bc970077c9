"""Art for the finishing touches: the idle-help hand, each dish's own batter, and the props
that give each dish's kitchen something of its own."""
from svglib import *


def rrect_d(x, y, w, h, r):
    return ("M%g %g H%g A%g %g 0 0 1 %g %g V%g A%g %g 0 0 1 %g %g H%g A%g %g 0 0 1 %g %g V%g A%g %g 0 0 1 %g %g Z"
            % (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h, x + r, r, r, x, y + h - r,
               y + r, r, r, x + r, y))


def hand():
    # A pointing hand, fingertip at the top left (the help puts the tip on what it shows).
    s = Sprite("help_hand", 90, 100)
    skin = s.shade("#fff3e6", 0.2, 0.08)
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


if __name__ == "__main__":
    hand()
