#!/usr/bin/env python3
"""Desktop art: the program icon, the speaker toggle, the parents' corner and the parents' menu
panel and buttons. Run after make_counter.py (the icon reuses the donut dish sprite)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import *  # noqa

PINK = "#ff8fb1"

# The window draws these in virtual pixels of the 960 x 640 letterbox, not in world units.
DESCRIPTIONS = {
    "app_icon": ("program icon: pink rounded tile with the donut dish badge", "the window's icon, loaded at 64 x 64 pixels"),
    "speaker_on": ("blue round speaker button with two sound waves (sound on)", "drawn 56 x 56 virtual px at ParentsMenu::kSpeaker; swapped with speaker_off when muted"),
    "speaker_off": ("grey round speaker button with a cross (muted)", "same place as speaker_on"),
    "parents_corner": ("quiet see-through disc with three dots, the corner a grown-up holds", "drawn 56 x 56 virtual px at ParentsMenu::kCorner, beside the speaker; brighter while held"),
    "parents_panel": ("lilac-framed cream panel of the parents' menu, no text", "720 x 520 virtual px, centred; the title and the buttons go on top"),
    "parents_button": ("light-blue rounded bar button of the parents' menu", "the window draws its label on top"),
    "parents_button_warn": ("coral rounded bar button of the parents' menu for a choice to think twice about", "as parents_button"),
}


def app_icon():
    # A square tile with the donut, readable from 16 to 256 pixels.
    s = Sprite("app_icon", 256, 256)
    s.add(rect(10, 16, 236, 232, 56, dark(PINK, 0.35)))
    s.add(rect(10, 10, 236, 232, 56, s.shade(PINK, 0.35, 0.08), 6))
    s.add(hi_ell(70, 46, 42, 14, 0.45, -20))
    w, h, _, _ = load_parts("dish_donuts")
    k = 196.0 / max(w, h)
    place(s, "dish_donuts", 128 - w * k / 2, 134 - h * k / 2, k)
    return s.save()


def speaker(name, on):
    s = Sprite(name, 80, 80)
    col = "#4a8fe0" if on else "#a89a90"
    s.add(circle(40, 43, 34, dark(col, 0.3), 3))
    s.add(circle(40, 40, 34, s.shade(col, 0.4, 0.08), 3))
    body = [(18, 32), (28, 32), (42, 20), (42, 60), (28, 48), (18, 48)]
    s.add(path(round_poly(body, 3), "#ffffff", 3))
    if on:
        s.add(stroke_path("M49 31 Q55 40 49 49", "#ffffff", 5), stroke_path("M55 24 Q66 40 55 56", "#ffffff", 5))
    else:
        s.add(stroke_path("M50 31 L64 49", "#ffffff", 6), stroke_path("M64 31 L50 49", "#ffffff", 6))
    return s.save()


def corner():
    # Quiet on purpose: a grown-up knows to hold it; a child has nothing to aim at.
    s = Sprite("parents_corner", 60, 60)
    s.add(circle(30, 30, 24, "#ffffff", 3, 'fill-opacity="0.55" stroke="#b89a86"'))
    for dx in (-9, 0, 9):
        s.add(circle(30 + dx, 30, 3.5, "#b89a86", 0))
    return s.save()


def panel():
    s = Sprite("parents_panel", 720, 520)
    s.add(rect(8, 16, 704, 496, 40, dark("#c9b8f0", 0.3)))
    s.add(rect(8, 8, 704, 496, 40, s.vshade("#d9cbf7", 0.3, 0.06)))
    s.add(rect(26, 26, 668, 460, 28, s.lin(["#fffdf8", "#f8f2ff"]), 3, 'stroke="#b5a2e0"'))
    return s.save()


def button(name, col):
    s = Sprite(name, 300, 72)
    s.add(rect(4, 8, 292, 60, 30, dark(col, 0.3)))
    s.add(rect(4, 4, 292, 60, 30, s.vshade(col, 0.35, 0.06), 3))
    s.add(hi("M34 10 L266 10 Q276 10 280 16 L20 16 Q24 10 34 10 Z", 0.5))
    return s.save()


if __name__ == "__main__":
    app_icon()
    speaker("speaker_on", True)
    speaker("speaker_off", False)
    corner()
    panel()
    button("parents_button", "#8fc8ff")
    button("parents_button_warn", "#ff9a8a")
