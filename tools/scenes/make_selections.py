#!/usr/bin/env python3
"""Writes scenes/selection1.json to scenes/selection4.json: the level selection of each dish.

The four differ only in the dish's picture and the progress key that locks their level buttons
(DISHES); the controller is "selection1" in all four. Five level buttons in a row at y -0.4, each
with its lock in the lower right corner, under the dish's picture; a back arrow in the lower left
corner (the top left is the window's speaker and parents' button) leads to the dishes.
"""
from scene_parts import obj, play_with, spr, write_scene

# dish number: (picture, progress key)
DISHES = {1: ("dish_donuts", "level1"), 2: ("dish_cupcake", "level2"),
          3: ("dish_pancake", "level3"), 4: ("dish_tart", "level4")}
LEVELS = 5
BUTTON = 1.3
BACK = 1.1


def level_button(n, progress_key):
    return obj("Level%d" % n, [-3.6 + 1.8 * (n - 1), -0.4],
               sprite=spr("btn_level", [BUTTON, BUTTON], 20, text=str(n), textSize=0.5, animator=False),
               volume={"size": [BUTTON * 1.1, BUTTON * 1.1]},
               button={"target": "LevelSelection", "script": "selection1", "op": "levelbtn", "enabled": False, "arg": n},
               scripts=[{"type": "buttonlogic1", "fields": {"levelunlock": progress_key, "unlockMeAt": n}}],
               children=[obj("Lock", [0.35, -0.35], sprite=spr("lock", [0.6, 0.7], 25))])


def scene(picture, progress_key):
    return ([obj("Background", sprite=spr("bg_select", [9.6, 6.4], 0)),
             obj("DishPicture", [0, 2.0], sprite=spr(picture, [1.6, 1.6], 5), scripts=[play_with()])]
            + [level_button(n, progress_key) for n in range(1, LEVELS + 1)]
            + [obj("Back", [-3.9, -2.3], sprite=spr("btn_back", [BACK, BACK], 20),
                   volume={"size": [BACK * 1.1, BACK * 1.1]},
                   button={"target": "LevelSelection", "script": "selection1", "op": "backbtn", "enabled": True})]
            + [obj("LevelSelection", scripts=[{"type": "selection1"}]),
               obj("Music", audio={"clip": "music", "loop": True, "playOnAwake": True, "volume": 0.5},
                   scripts=[{"type": "BgSoundController"}])])


if __name__ == "__main__":
    for d, (picture, key) in DISHES.items():
        write_scene("selection%d" % d, scene(picture, key), __file__)
