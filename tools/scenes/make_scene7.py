#!/usr/bin/env python3
"""Writes scenes/scene7.json: the pancake stove and pan.

Layout in world units (9.6 x 6.4, y up). The stove stands on the left with the pan on its
burner; the pan's cooking surface is centred at (-3.45, -1.05), where the butter lands at
(-3.49, -1.27) and the batter bowl, tipped 60 degrees at (-1.88, 0.44), pours from its left rim
at about (-2.55, -0.36). The heat buttons sit in the stove's rings: "OFF2" at (-3.89, -2.45)
under the hint arrow's place (-3.89, -1.4), "ON2" at (-2.8, -2.45). The butter waits on a dish
in the middle, the bowl on the right at (3.42, -1.24) (where it goes back after pouring), the
spatula off-screen at (7, 0.62) until the pancake is done, the plate at the bottom under the
pancake's landing place (1.68, -2.46), "Next" below the right edge until it slides in.
"""
from scene_parts import (bursts, kitchen_background, kitchen_decorations, loading_panel, music, obj, play_with, sound,
                         sound_manager, spr, write_scene)

PAN = (-3.45, -1.05)        # centre of the cooking surface
BOWL_SCALE = 2.2 / 3.2      # the mixing bowl's sprites at a size that fits the pan


def button(op, enabled, arg=None):
    b = {"target": "PancakeMaking", "script": "pancakemaking", "op": op, "enabled": enabled}
    if arg is not None:
        b["arg"] = arg
    return b


# The spatula's flip, 4 frames a second from the drop: it slides under the pancake at 1.25 s,
# lifts it from 1.5 s to 2 s while the pancake turns over, and rests again until it leaves at 3.5 s.
SPATULA_FRAMES = ["spatula_1"] * 5 + ["spatula_2", "spatula_3", "spatula_3", "spatula_2"] + ["spatula_1"] * 7


def scene():
    b = BOWL_SCALE
    objects = [
        kitchen_background("pancake"),
        obj("Arrow", [-2.8, -1.55], sprite=spr("arrow_down", [0.6, 0.8], 60, alpha=1),
            scripts=[{"type": "DownArrowEffect", "fields": {}}],
            note="points at the heat-on button until it is tapped"),
        sound_manager("pan"),
        music(),
        sound("touch", "touch"),
        sound("leave", "leave"),
        sound("frysound", "sizzle", loop=True),
        obj("Stove", [-3.42, -1.95], sprite=spr("stove", [2.8, 2.5], 1)),
        obj("Box", [PAN[0] + 0.45, PAN[1] + 0.05], sprite=spr("pan", [3.3, 1.5], 2),
            volume={"size": [1.0, 0.6], "offset": [-0.45, -0.05]},
            scripts=[{"type": "pancakebaking", "fields": {}}],
            note="the pan; its drop volume is the middle of the cooking surface, so the spatula's blade reaches the pancake"),
        obj("oillayer", list(PAN), scale=[0, 0, 1], sprite=spr("pan_oil", [1.9, 0.95], 3)),
        obj("unbaked", list(PAN), scale=[0, 0, 1], sprite=spr("pancake_raw", [1.6, 0.8], 4)),
        obj("baked", list(PAN), scale=[0.8, 0.8, 1], sprite=spr("pancake_base", [2.0, 1.0], 5, alpha=0),
            volume={"size": [2.0, 1.1]}, button=button("pancakebtn", False),
            note="at 0.8 it covers the raw pancake; it grows to full size on the way to the plate"),
        obj("Steam", [PAN[0], PAN[1] + 0.2], particles={
            "images": ["steam_puff"], "rate": 5, "burst": 0, "duration": 1, "loop": True, "lifetime": 1.8,
            "lifetimeSpread": 0.4, "speed": 0.5, "speedSpread": 0.15, "angle": 90, "spread": 25, "gravity": [0, 0.15],
            "box": [1.3, 0.4], "size": 0.42, "sizeSpread": 0.12, "spin": 20, "fade": True, "order": 9}),
        obj("ON2", [-2.8, -2.45], sprite=spr("stove_on", [0.75, 0.75], 6), volume={"size": [0.9, 0.9]},
            button=button("OnStoveBtn", True, 1)),
        obj("OFF2", [-3.89, -2.45], sprite=spr("stove_off", [0.75, 0.75], 6), volume={"size": [0.9, 0.9]},
            button=button("OnStoveBtn", False, 2)),
        obj("ButterDish", [-0.6, -2.0], sprite=spr("butter_dish", [1.2, 0.5], 6)),
        obj("butter", [-0.6, -1.88], tag="pour", sprite=spr("butter_piece", [0.8, 0.55], 10),
            volume={"size": [1.0, 0.9]}),
        obj("Bowl", [3.42, -1.24], tag="pour", sprite=spr("bowl_back", [2.2, round(1.8 * b, 4)], 18),
            volume={"size": [2.2, 1.3]},
            children=[obj("layer", [0, round(0.24 * b, 3)], sprite=spr("batter_pancake", [1.5, 0.48], 19)),
                      obj("Bowlf", [0, round(-0.30 * b, 4)], sprite=spr("bowl_front", [2.2, round(1.2 * b, 4)], 20))]),
        obj("part6", [-2.56, -0.38], particles={
            "images": ["drop_batter"], "rate": 140, "burst": 0, "duration": 1, "loop": True, "lifetime": 0.42,
            "lifetimeSpread": 0.05, "speed": 0.5, "speedSpread": 0.1, "angle": -120, "spread": 8, "gravity": [0, -5],
            "box": [0.1, 0.04], "size": 0.14, "sizeSpread": 0.03, "spin": 0, "fade": False, "order": 11}),
        obj("sptula", [7, 0.62], tag="tra",
            sprite=spr("spatula_1", [2.4, 1.6], 18, frames=SPATULA_FRAMES, fps=4, playing=True, animator=False),
            volume={"size": [2.0, 0.9], "offset": [-0.1, -0.3]},
            note="the flip animation runs only while its animator is switched on"),
        obj("PanPlay", [PAN[0], PAN[1] + 0.3], scripts=[play_with("sizzle", size=[2.4, 1.4], order=20, busy=["frysound"])],
            note="a tap on the pan while it fries sizzles"),
        obj("Shelf", [3.0, -0.06], sprite=spr("utensil_shelf", [3.2, 0.4], 7), scripts=[play_with()],
            note="the spatula slides in along it and rests on it"),
        obj("Plate", [1.68, -2.62], sprite=spr("plate", [2.7, 0.9], 3)),
        obj("Next", [6.4, -2.22], sprite=spr("btn_next", [1.2, 1.2], 30), volume={"size": [1.32, 1.32]},
            button=button("NextBtn", True)),
    ] + kitchen_decorations()
    objects += bursts()
    objects += [
        loading_panel(scripts=[{"type": "counter_drag", "fields": {}}],
                      note="covers the kitchen and takes every touch until the bar is full"),
        obj("PancakeMaking", scripts=[{"type": "pancakemaking", "fields": {"Loading": "Loading", "fill": "fill"}}]),
    ]
    return objects


if __name__ == "__main__":
    write_scene("scene7", scene(), __file__)
