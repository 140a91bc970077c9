#!/usr/bin/env python3
"""Writes scenes/scene3.json (donuts) and scenes/scene5.json (cupcakes): the batter poured from
the bowl into the tray, the tray baked in the oven and carried to the mat.

Layout in world units (9.6 x 6.4, y up; the counter top is below y -1.04). The oven waits at
the back at scale 1, its clock under the arrow that points at it, and hops to (-2.26, -0.94)
at 0.8. The bowl hangs under "BowlHolder" at (0.8, 0.6) so that its pouring
places, tipped by -60 degrees, put the lip over the two cakes of the tray, 0.95 either side of
the tray's middle. The sound manager, music and bursts are every kitchen's (scene_parts.py).
"""
from scene_parts import (bursts, kitchen_background, kitchen_decorations, loading_panel, music, obj, sound, sound_manager, spr,
                         write_scene)

HOLDER = (0.8, 0.6)
BOWL_HOME = (-3.12, -1.67)
CAKE_X = 0.95
# The batter station points at the waiting oven from these x; the arrow must land on the oven's
# face by its clock, not on the ON and OFF buttons, which take the touch while still disabled.
OVEN_ARROW_X = {True: 0.18, False: 1.42}
CLOCK_X = 0.9


def script(t, **fields):
    return {"type": t, "fields": fields}


def arrow(name, pos, alpha):
    return obj(name, pos, sprite=spr("arrow_down", [0.6, 0.8], 60, alpha=alpha), scripts=[script("DownArrowEffect")])


def oven(at, controller, ctype):
    def btn(name, x, image, n):
        return obj(name, [x, 1.38], sprite=spr(image, [0.85, 0.85], 11), volume={"size": [1.1, 1.1]},
                   button={"target": controller, "script": ctype, "op": "OnBtn", "arg": n, "enabled": False})
    return obj("Oven", [at[0], at[1], 0], sprite=spr("oven", [3.6, 3.6], 8), volume={"size": [3.6, 3.6]},
               button={"target": controller, "script": ctype, "op": "Ovenbtn", "enabled": False},
               note="waits at the back at full scale; hops to (-2.26, -0.94) at 0.8",
               children=[
                   obj("close", [0, -1.45, 0], sprite=spr("oven_door", [3.1, 2.3], 10, pivot=[0.5, 0]),
                       note="hinged at its bottom edge; turns about x to open towards the child"),
                   btn("ON", -1.35, "btn_oven_on", 1),
                   btn("OFF", -0.35, "btn_oven_off", 2),
               ])


def tray(cupcakes, x):
    kids = [obj("trayf", [0, -0.25], sprite=spr("tin_front", [3.4, 0.6], 16))]
    for i, cx in ((1, -CAKE_X), (2, CAKE_X)):
        if cupcakes:
            kids.append(obj("unbaked%d" % i, [cx, 0.27], scale=[0, 0, 1], sprite=spr("cupcake_batter", [1.0, 0.4], 14)))
        else:
            kids.append(obj("unbaked%d" % i, [cx, 0.02], scale=[0, 0, 1], sprite=spr("donut_batter", [1.3, 0.8], 14)))
    for i, cx in ((3, -CAKE_X), (4, CAKE_X)):
        if cupcakes:
            kids.append(obj("unbaked%d" % i, [cx, 0.54], sprite=spr("cupcake_baked", [1.2, 0.8], 14, alpha=0)))
        else:
            kids.append(obj("unbaked%d" % i, [cx, 0.04], sprite=spr("donut_base", [1.3, 0.8125], 14, alpha=0)))
    if cupcakes:
        for back, front, cx in (("trayf1", "trayf2", -CAKE_X), ("trayf3", "trayf4", CAKE_X)):
            kids.append(obj(back, [cx, 0.06], sprite=spr("cup_back", [1.2, 1.0], 13, alpha=0)))
            kids.append(obj(front, [cx, 0.06], sprite=spr("cup_front", [1.2, 1.0], 15, alpha=0)))
    return obj("Tray", [x, -1.83, 0], tag="tra", sprite=spr("muffin_tin" if cupcakes else "donut_pan", [3.4, 1.1], 12),
               volume={"size": [3.4, 1.2]}, children=kids)


def bowl(armed, drag, dish):
    home = [BOWL_HOME[0] - HOLDER[0], BOWL_HOME[1] - HOLDER[1], 0]
    start = home if armed else [-8.3, home[1], 0]
    b = obj("Bowl", start, tag="pour", sprite=spr("bowl_back", [2.6, 1.4625], 12),
            volume={"size": [2.6, 1.5], "enabled": armed}, children=[
                obj("layer1", [0, 0.21], sprite=spr("batter_" + dish, [2.2, 0.7], 13)),
                obj("bowlf", [0, -0.244], sprite=spr("bowl_front", [2.6, 0.975], 14)),
                obj("Ani", [1.66, 0.02], rot=[0, 0, 60],
                    sprite=spr("stream_batter_1", [0.4, 0.95], 14, alpha=0,
                               frames=["stream_batter_1", "stream_batter_2", "stream_batter_3"], fps=10),
                    note="upright when the bowl is tipped by -60; its top at the lip"),
            ])
    if armed:
        b["scripts"] = [script(drag)]
    return obj("BowlHolder", [HOLDER[0], HOLDER[1], 0], children=[b])


def cups():
    out = []
    for name, x in (("1trayf1", -3.9), ("1trayf3", -2.45)):
        out.append(obj(name, [x, -1.75, 0], tag="cup", sprite=spr("paper_cup", [1.2, 1.0], 12),
                       volume={"size": [1.3, 1.2]}, scripts=[script("cupcake_drag"), script("ScaleBtnEffect")]))
    return out


def scene(name, cupcakes):
    controller = "CupcakeMoulding" if cupcakes else "DonutMoulding"
    ctype = "cupcakemoulding" if cupcakes else "donutmoulding"
    station = "cupcakepouring2" if cupcakes else "donutlayerpouring"
    drag = "cupcake_drag" if cupcakes else "donnutmoulding_drag"
    tray_x = 1.7 if cupcakes else 1.65
    dish = "cupcake" if cupcakes else "donut"
    objs = [kitchen_background(dish), sound_manager("oven"), music(), sound("touch", "touch"), sound("leave", "leave")]
    objs += kitchen_decorations()
    objs += bursts()
    objs += [
        arrow("Arrow", [tray_x, -0.35], 0),
        arrow("Arrow1", [-3.05, -0.2], 0 if cupcakes else 1),
        sound("clocksound", "oven_tick", loop=True),
        obj("Next", [6.4, -2.22], sprite=spr("btn_next", [1.2, 1.2], 30), volume={"size": [1.32, 1.32]},
            button={"target": controller, "script": ctype, "op": "NextBtn", "enabled": True}),
        obj("Box3", [2.47, -2.05, 0], sprite=spr("tray_mat", [3.4, 0.9], 3),
            volume={"size": [3.2, 1.8], "offset": [0, 0.3], "enabled": False}, scripts=[script(station)],
            note="the landing spot: the baked tray settles on the mat"),
        oven((OVEN_ARROW_X[cupcakes] - CLOCK_X, 0.45), controller, ctype),
        obj("Box1", [-2.26, -1.2, 0], volume={"size": [2.6, 2.4], "enabled": False}, scripts=[script(station)],
            note="inside the oven once it has landed"),
        obj("Box", [1.7, -1.4, 0], volume={"size": [3.6, 2.6]}, scripts=[script(station)],
            note="the tray's pouring place"),
        tray(cupcakes, tray_x),
        bowl(not cupcakes, drag, dish),
    ]
    if cupcakes:
        objs += cups()
    objs += [loading_panel(), obj(controller, scripts=[script(ctype, Loading="Loading", fill="fill")])]
    write_scene(name, objs, __file__)


if __name__ == "__main__":
    scene("scene3", False)
    scene("scene5", True)
