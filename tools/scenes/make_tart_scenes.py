#!/usr/bin/env python3
"""Writes scenes/scene9.json (the crust press) and scenes/scene10.json, scenes/scene11.json (the
freezer, run twice). The sound manager, music and celebration bursts are every kitchen's
(scene_parts.py).

Crust press (world units, y up): the tart tin "Box" stands at (-1.88, -1.85), centred on the
area where the press counts (-2.89 < x < -0.87, -2.61 < y < -1.01); the bowl waits on the right
and is tipped over the tin from (0.44, 0.34); the press "Scaler" waits between them, its disc at
its centre so the press counts when the disc is on the tin.

Freezer: the compartment "Box1" is at (-1.85, -1.47) (the mould goes in at scale 0.7), its door
"close" hinges on the compartment's bottom edge, the buttons sit in the control strip at
(-4.02, 1.72) "off" and (-3.24, 1.72) "on", the dial slides in to (1.3, 0.2), below the shelf, and the tart is
set down on the plate "Box3" around (2.9, -1.99). scene10 freezes the bare shell, scene11 the
shell filled, as it starts, with the cream and strawberries beside it.
"""
from scene_parts import (bursts, kitchen_background, kitchen_decorations, loading_panel, music, obj, play_with, sound,
                         sound_manager, spr, write_scene)


def shared_objects(kind, hidden=()):
    return [sound_manager(kind), music()] + bursts() + kitchen_decorations(hidden)


def arrow(name, pos, shown):
    return obj(name, pos, sprite=spr("arrow_down", [0.6, 0.8], 60, alpha=1 if shown else 0),
               scripts=[{"type": "DownArrowEffect", "fields": {}}])


def next_button(target, script):
    return obj("Next", [6.4, -2.22], sprite=spr("btn_next", [1.2, 1.2], 30), volume={"size": [1.32, 1.32]},
               button={"target": target, "script": script, "op": "NextBtn", "enabled": True})


def background():
    return kitchen_background("tart")


def write(name, objects):
    write_scene(name, objects, __file__)


# ------------------------------------------------------------------ crust press
BOWL_K = 0.8  # the bowl of the bowl scene, a little smaller beside the tin


def scene9():
    k = BOWL_K
    objs = [background(), arrow("Arrow", [-1.88, -0.55], False), arrow("Arrow1", [2.55, -0.1], True)]
    objs += shared_objects("press")
    objs += [sound("touch", "touch"), sound("leave", "leave"), sound("poursound", "pour_flour", loop=True),
             obj("TinPlay", [-1.88, -1.2], scripts=[play_with("sparkles", size=[2.4, 2.4], order=20, busy=["poursound"])],
                 note="a tap on the tin while the crust pours sparkles"),
             next_button("TartMoulding", "tartmoulding"),
             obj("TartMoulding", scripts=[{"type": "tartmoulding", "fields": {}}])]
    objs.append(obj("Box", [-1.88, -1.85], sprite=spr("tart_tin", [2.1, 1.15], 4), volume={"size": [2.1, 1.15]},
                    scripts=[{"type": "tartmouldpouring1", "fields": {}}],
                    children=[obj("tart", [0, 0.02], scale=[0, 0, 1], sprite=spr("tart_shell", [1.9, 1.0], 6)),
                              obj("doh", [0, 0.08], scale=[0, 0, 1], sprite=spr("dough_lump", [1.2, 0.76], 7)),
                              obj("tinfront", [0, 0], sprite=spr("tart_tin_front", [2.1, 1.15], 8))],
                    note="the tin; its shell grows and its dough shrinks while the press is rubbed over it"))
    objs.append(obj("Bowl", [2.55, -1.55], tag="pour", sprite=spr("bowl_back", [3.2 * k, 1.8 * k], 12),
                    volume={"size": [3.2 * k, 1.6 * k], "offset": [0, 0.1]},
                    scripts=[{"type": "tartmixing_drag", "fields": {}}],
                    children=[obj("layer1", [0, 0.22 * k], sprite=spr("batter_tart", [2.2 * k, 0.7 * k], 13)),
                              obj("bowlf", [0, -0.3375 * k], sprite=spr("bowl_front", [3.2 * k, 1.2 * k], 14))]))
    # The stream leaves the bowl's lip, which hangs up and right of the tin while tipped.
    objs.append(obj("part2", [-0.42, -0.62], particles={
        "images": ["bit_crumb", "bit_cinnamon"], "rate": 70, "burst": 0, "duration": 1, "loop": True,
        "lifetime": 0.55, "lifetimeSpread": 0.05, "speed": 2.2, "speedSpread": 0.3, "angle": 192, "spread": 8,
        "gravity": [0, -6], "box": [0.2, 0.08], "size": 0.1, "sizeSpread": 0.03, "spin": 90, "fade": False,
        "order": 9}))
    objs.append(obj("Scaler", [0.45, -1.9], tag="tra", sprite=spr("tart_press", [1.25, 2.0], 20),
                    volume={"size": [1.35, 1.5], "offset": [0, 0.25]},
                    note="the press; its drag comes when the bowl has gone"))
    write("scene9", objs)


# ------------------------------------------------------------------ freezer
def freezer_scene(name, tart_image, frozen_image, extras):
    objs = [background(), arrow("Arrow", [0.6, -1.15], True), arrow("Arrow1", [-1.85, -0.35], False)]
    objs += shared_objects("freezer", hidden=["ShelfPlayLeft"])  # behind the freezer
    objs += [sound("touch", "touch"), sound("leave", "leave"), sound("clocksound", "oven_tick", loop=True), next_button("TartFreezing", "tartfreezing"), loading_panel(),
             obj("TartFreezing", scripts=[{"type": "tartfreezing", "fields": {"Loading": "Loading", "fill": "fill"}}])]
    objs.append(obj("Freezer", [-2.45, -0.15], sprite=spr("freezer", [4.3, 4.7], 5)))
    objs.append(obj("FrostAir", [-2.45, 2.0], particles={
        "images": ["snowflake", "cold_puff"], "rate": 2.5, "burst": 0, "duration": 1, "loop": True, "playOnAwake": True,
        "lifetime": 2.6, "lifetimeSpread": 0.6, "speed": 0.25, "speedSpread": 0.1, "angle": 270, "spread": 40,
        "gravity": [0, -0.15], "box": [3.8, 0.1], "size": 0.16, "sizeSpread": 0.06, "spin": 40, "fade": True,
        "order": 7}))
    objs.append(obj("close", [-1.85, -2.17], rot=[0, 0, 0], sprite=spr("freezer_door", [2.36, 3.0], 10),
                    note="the compartment door; the picture's centre is its bottom hinge"))
    for n, pos, image, arg in (("off", [-4.02, 1.72], "btn_freeze_off", 2), ("on", [-3.24, 1.72], "btn_freeze_on", 1)):
        objs.append(obj(n, pos, sprite=spr(image, [0.64, 0.64], 8), volume={"size": [0.85, 0.85]},
                        button={"target": "TartFreezing", "script": "tartfreezing", "op": "OnBtn", "arg": arg,
                                "enabled": False}))
    objs.append(obj("watch", [8, 0.2], sprite=spr("timer_dial", [1.7, 1.7], 25),
                    children=[obj("neddle", [0, 0], sprite=spr("timer_needle", [1.7, 1.7], 26))]))
    objs.append(obj("Box1", [-1.85, -1.47], volume={"size": [2.2, 1.36]},
                    scripts=[{"type": "tartfitting", "fields": {}}], note="inside the freezer"))
    objs.append(obj("Plate", [2.9, -2.3], sprite=spr("plate", [2.4, 0.8], 4)))
    objs.append(obj("Box3", [2.9, -1.95], volume={"size": [2.2, 1.4], "enabled": False},
                    scripts=[{"type": "tartfitting", "fields": {}}], note="the plate where the tart is set down"))
    objs += extras
    objs.append(obj("mould", [0.6, -2.1], tag="tra", sprite=spr("tart_tin", [1.7, 0.93], 12),
                    volume={"size": [1.8, 1.1]}, scripts=[{"type": "tartfitdrag", "fields": {}}],
                    children=[obj("tart", [0, 0.02], sprite=spr(tart_image, [1.54, 0.81], 13)),
                              # What comes out of the freezer: shown in place of "tart" as the door opens.
                              obj("frozen", [0, 0.02], sprite=spr(frozen_image, [1.54, 0.81], 13, alpha=0)),
                              obj("mouldf", [0, 0], sprite=spr("tart_tin_front", [1.7, 0.93], 15)),
                              # They twinkle by tweens (no particles), so no random number is drawn for them.
                              obj("FrostSparkle1", [-0.42, 0.16], scale=[0, 0, 1], sprite=spr("sparkle", [0.42, 0.42], 16)),
                              obj("FrostSparkle2", [0.38, -0.02], scale=[0, 0, 1], sprite=spr("sparkle", [0.3, 0.3], 16))]))
    write(name, objs)


def main():
    scene9()
    freezer_scene("scene10", "tart_shell", "tart_shell_frozen", [])
    # The cream and strawberries that went into the shell stand by the plate.
    # The shell comes back frozen; once the child can see it, the cream and strawberries that
    # wait in their bowl go in. Frozen, the filled tart is the one the counter serves.
    freezer_scene("scene11", "tart_shell_frozen", "tart_base", [
        obj("CreamBowl", [1.3, -0.75], sprite=spr("sugar_bowl", [1.1, 0.6], 3), children=[
            obj("Cream", [0, 0.1], sprite=spr("layer_sugar", [0.8, 0.3], 3))]),
        # Named here so the window has the filled shell ready when the filling goes in.
        obj("FilledLook", [0, -8], active=False, sprite=spr("tart_shell_filled", [1.54, 0.81], 13)),
    ])


if __name__ == "__main__":
    main()
