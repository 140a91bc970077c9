#!/usr/bin/env python3
"""Writes scenes/counter1.json: the serving counter shared by all four dishes.

Layout in world units (9.6 x 6.4, y up). Customers walk in from the right to x -2.8 behind the
counter top (y -0.6) and carry their own order bubble; the plate waits on the counter at
(1.46, -1.12) at scale 0.65 so the item's jump to local (-6.56, 2.88) lands at a customer's
mouth (-2.8, 0.75); the decorating popup fills the middle; "Next" waits below the screen.
"""
from scene_parts import obj, play_with, spr, write_scene

DISHES = {1: "donut", 2: "cupcake", 3: "pancake", 4: "tart"}
BASE_PX = {"donut": (160, 100), "cupcake": (140, 140), "pancake": (180, 90), "tart": (170, 90)}
GLAZES, SPRINKLES, FRUITS = 5, 3, 3
LEVELS = 5
# Progress (highest open level) a topping needs; the rest are open from the start. A level L is
# played with progress >= L and asks for order numbers 1..L, so glaze n opens at n.
GLAZE_LOCK = {2: 2, 3: 3, 4: 4, 5: 5}
SPRINKLE_LOCK = {3: 3}
FRUIT_LOCK = {3: 3}

CUSTOMERS = ["customer_bear", "customer_girl", "customer_cat", "customer_boy"]
DISH_SHELF = {"type": "DishSprite", "fields": {"images": ["shelf_%s" % DISHES[d] for d in DISHES]}}


def fit(name, w, h):
    pw, ph = BASE_PX[name]
    k = min(w / pw, h / ph)
    return [round(pw * k, 3), round(ph * k, 3)]


def customer(i, image):
    box_children = [obj("order", [0.05, 0.2], sprite=spr("item110", [1.6, 1.2], 21))]
    for d in DISHES:
        box_children.append(obj(
            "order%d" % d, [0.78, -0.62],
            sprite=spr("order_btn", [0.7, 0.7], 23, alpha=0),
            volume={"size": [2.2, 2.0], "offset": [-0.78, 0.62], "enabled": False},
            button={"target": "Counter", "script": "counter1", "op": "ScaleupPopup", "arg": d, "enabled": False}))
    box = obj("box", [2.05, 0.9], scale=[0, 0, 0], sprite=spr("order_bubble", [2.2, 2.0], 20), children=box_children)
    return obj("Customer%d" % (i + 1), [6.6, 0.8], active=False, sprite=spr(image, [2.2, 2.8], 5), children=[box])


def decorations(dish, size, first, second, base_order):
    """The row objects over an item: glaze, (fruit,) sprinkle, hidden until chosen."""
    rows = [("Glaze", "%s_glaze1" % dish)]
    if dish == "tart":
        rows.append(("Fruite", "tart_fruit1"))
    rows.append(("Sprinkle", "%s_sprinkle1" % dish))
    out = []
    for k, (row, image) in enumerate(rows):
        out.append(obj(row + (first if first else second), [0, 0], sprite=spr(image, size, base_order + 1 + k, alpha=0)))
    return out


def plate(d):
    dish = DISHES[d]
    size = fit(dish, 1.6, 1.4)
    lift = {"cupcake": 0.6, "pancake": 0.15}.get(dish, 0.35)  # one pancake is lower than the picture's frame
    item = obj("donuts", [0, lift], sprite=spr("%s_base" % dish, size, 26),
               volume={"size": size},
               button={"target": "Counter", "script": "counter1", "op": "EatingChracter", "enabled": False},
               children=decorations(dish, size, "", "2", 26))
    return obj("Plate%d" % d, [0, 0], sprite=spr("plate", [2.4, 0.8], 25), children=[item])


def topping_button(d, row, n, barno, lock_at):
    dish = DISHES[d]
    image = "%s_%s%d" % (dish, row, n)
    size = fit(dish, 0.95, 0.75)
    children = [obj("base", [0, 0], sprite=spr("%s_base" % dish, size, 33))]
    scripts = [{"type": "ToppingBtnz", "fields": {
        "itemname": image, "barno": barno, "levelname": "level4" if d == 4 else "level%d" % d}}]
    if lock_at:
        children.append(obj("lock", [0.3, 0.2], sprite=spr("lock", [0.36, 0.42], 36)))
        scripts.append({"type": "toppingbtnzlogic", "fields": {"levelname": "levelno%d" % d, "unlockMeAt": lock_at}})
    return obj(image, None, sprite=spr(image, size, 34), volume={"size": [1.0, 0.85]},
               button={"script": "ToppingBtnz", "op": "toppingbtn", "arg": n, "enabled": not lock_at},
               scripts=scripts, children=children)


def panel(name, d, row, count, barno, locks, active):
    xs = [round((i - (count - 1) / 2) * 1.1, 3) for i in range(count)]
    buttons = []
    for i in range(count):
        b = topping_button(d, row, i + 1, barno, locks.get(i + 1))
        b["pos"] = [xs[i], 0.02]
        buttons.append(b)
    return obj(name, [0.35, -1.6], active=active, children=buttons)


def bar(d):
    dish = DISHES[d]
    size = fit(dish, 3.4, 2.2)
    big = obj("Item%d" % d, [0.6, 0.72], sprite=spr("%s_base" % dish, size, 33),
              children=decorations(dish, size, "1", "", 33))
    tabs = [("TabGlaze%d" % d, "tab_glaze", 1), ("TabSprinkle%d" % d, "tab_sprinkle", 2)]
    panels = [panel("GlazePanel%d" % d, d, "glaze", GLAZES, 1, GLAZE_LOCK, True),
              panel("SprinklePanel%d" % d, d, "sprinkle", SPRINKLES, 2, SPRINKLE_LOCK, False)]
    fields = {"b1": "GlazePanel%d" % d, "b2": "SprinklePanel%d" % d}
    if dish == "tart":
        tabs.append(("TabFruit%d" % d, "tab_fruit", 3))
        panels.append(panel("FruitPanel%d" % d, d, "fruit", FRUITS, 3, FRUIT_LOCK, False))
        fields["b3"] = "FruitPanel%d" % d
    tab_objs = [obj(name, [-2.55 + 0.9 * i, -0.78], sprite=spr(image, [0.8, 0.6], 32), volume={"size": [0.9, 0.85]},
                    button={"target": "bar%d" % d, "script": "BarShow", "op": "LeftBAR", "arg": arg})
                for i, (name, image, arg) in enumerate(tabs)]
    return obj("bar%d" % d, [0, 0], active=False, scripts=[{"type": "BarShow", "fields": fields}],
               children=[big] + tab_objs + panels)


def page(name, image, buttons, extra=()):
    # Inside the page's bottom edge (half height 2.2), not across it; drawn over the celebration
    # bursts, so no star lies on a button.
    kids = [obj(n, [x, -1.4], sprite=spr(img, [1.0, 1.0], 58), volume={"size": [1.1, 1.1]},
                button={"target": "UI", "script": "UIFunctions", "op": op})
            for n, img, op, x in buttons]
    return obj(name, [0, 0.1], scale=[0, 0, 0], sprite=spr(image, [6.0, 4.4], 50), children=kids + list(extra))


# Celebration bursts spread over the upper half, in front of everything but the result pages' buttons (58).
BURST_COLOURS = [[1, 0.55, 0.77, 1], [0.44, 0.75, 0.94, 1], [1, 0.88, 0.4, 1], [0.53, 0.87, 0.72, 1], [0.72, 0.55, 0.95, 1]]


def burst(k):
    x = round(-3.9 + (k - 1) % 5 * 1.95, 2)
    y = [2.4, 0.55, -0.3][(k - 1) // 5]  # rows clear of the shelves (y 1.0 to 1.35), so no burst sits on them
    images = [["confetti_a", "confetti_b", "confetti_c"], ["star"], ["sparkle", "star"]][k % 3]
    return obj("TaskP%d" % k, [x, y], particles={
        "images": images, "colors": BURST_COLOURS, "burst": 26, "rate": 0, "duration": 0.2, "loop": False,
        "lifetime": 1.3, "lifetimeSpread": 0.3, "speed": 3.2, "speedSpread": 1.2, "angle": 90, "spread": 70,
        "gravity": [0, -6], "box": [0.3, 0.3], "size": 0.2, "sizeSpread": 0.06, "spin": 200, "order": 55})


def scene():
    objects = [
        obj("Background", [0, 0], sprite=spr("bg_counter", [9.6, 6.4], 0)),
        obj("Characters", [0, 0], children=[customer(i, c) for i, c in enumerate(CUSTOMERS)]),
        obj("TableReadyItem", [1.46, -1.12], scale=[0.65, 0.65, 1]),
        obj("PlateTemplates", [0, -8], active=False, children=[plate(d) for d in DISHES]),
        # Named here so the window makes them ready with the scene: a face drawn on demand
        # would leave an eating customer blank for a moment.
        obj("HappyFaces", [0, -8], active=False,
            children=[obj(c + "_happy", [0, 0], sprite=spr(c + "_happy", [2.2, 2.8], 5)) for c in CUSTOMERS]),
        obj("coin1", [-1.35, -0.75], sprite=spr("coin", [0.9, 0.9], 23, alpha=0), volume={"size": [1.1, 1.1]},
            button={"target": "Counter", "script": "counter1", "op": "coinbtn", "enabled": False}),
        obj("Arrow", [-1.35, 0.2], sprite=spr("arrow_down", [0.6, 0.8], 24, alpha=0),
            scripts=[{"type": "DownArrowEffect"}]),
        obj("CoinCounter", [4.05, 2.65], sprite=spr("coin", [0.8, 0.8], 22), children=[
            obj("CoinCount", [-0.8, 0], sprite={"text": "0", "textSize": 0.55, "order": 22})]),
        # The shelves show the dish being served.
        obj("ShelfLeft", [-3.55, 1.33], sprite=spr("shelf_donut", [1.9, 0.7], 1), scripts=[DISH_SHELF, play_with()]),
        obj("ShelfRight", [3.55, 1.33], sprite=spr("shelf_donut", [1.9, 0.7], 1), scripts=[DISH_SHELF, play_with()]),
        obj("WindowPlay", [0, 1.8], scripts=[play_with(size=[4.6, 2.3])], note="the painted window"),
        obj("HappyHearts", [-2.8, 1.2], particles={
            "images": ["heart"], "burst": 9, "rate": 0, "duration": 0.2, "loop": False, "lifetime": 1.2,
            "lifetimeSpread": 0.3, "speed": 1.6, "speedSpread": 0.5, "angle": 90, "spread": 50, "gravity": [0, 0.4],
            "box": [0.6, 0.2], "size": 0.3, "sizeSpread": 0.08, "fade": True, "order": 56}),
        obj("CoinParticle", [-1.35, -0.75], particles={
            "images": ["coin_small"], "burst": 14, "rate": 0, "duration": 0.3, "loop": False, "lifetime": 1.6,
            "speed": 1.5, "spread": 180, "box": [0.8, 0.4], "size": 0.32, "sizeSpread": 0.05, "fade": True,
            "order": 60}, scripts=[{"type": "CoinParticlesMover", "fields": {"Target": "CoinCounter"}}]),
        obj("PopUp", [-0.3, 0.55], scale=[0, 0, 0], sprite=spr("popup_back", [7.0, 5.0], 30), children=[
            obj("OrderCard", [-2.55, 1.55], sprite=spr("panel", [1.5, 1.15], 31)),
            obj("back bar", [-2.55, 1.55], sprite=spr("item110", [1.3, 0.98], 32, alpha=0)),
            obj("Strip", [0.35, -1.6], sprite=spr("topping_bar", [6.0, 1.0], 31)),
        ] + [bar(d) for d in DISHES]),
        obj("Next", [0.87, -6], sprite=spr("btn_next", [1.2, 1.2], 45), volume={"size": [1.25, 1.25]},
            button={"target": "Counter", "script": "counter1", "op": "NextBtn"}),
        page("WinningPage", "win_page", [("Home", "btn_home", "Selectionbtn", -1.6),
                                         ("Replay", "btn_replay", "Replaybtn", 0),
                                         ("NextLevel", "btn_nextlevel", "NextLevelbtn", 1.6)],
             [obj("WinCoins", [-0.35, 1.62], sprite=spr("coin", [0.6, 0.6], 53)),
              obj("WinCoinCount", [0.3, 1.62], sprite={"text": "0", "textSize": 0.55, "order": 53})]),
        # A lost level opens nothing: leaving through the dish selection would count it as played.
        page("LossingPage", "lose_page", [("TryAgain", "btn_replay", "Replaybtn", 0)]),
        obj("UI", scripts=[{"type": "UIFunctions"}]),
        obj("popupsound", audio={"clip": "popup"}),
        obj("coinsound", audio={"clip": "coin"}),
        obj("EffectSource", audio={"clip": ""}),
        obj("LoopSource", audio={"clip": "", "loop": True}),
        obj("SoundManager", scripts=[{"type": "SoundManager", "fields": {
            "effectSource": "EffectSource", "loopSource": "LoopSource",
            "arrayOfCheerUps": ["cheer%02d" % i for i in range(16)], "LetsPlay": "welcome_counter"}}]),
    ] + [burst(k) for k in range(1, 16)] + [
        obj("Counter", note=(
            "One counter for all four dishes, %d levels each. Level L brings L customers whose order numbers are "
            "1..L (the first one L), so every dish offers glazes 1..%d; glaze n opens at progress n, sprinkle 3 "
            "and fruit 3 at progress 3. Order pictures item{dish}{n}{fruitcount} exist for n = 1..%d. The two "
            "decoration objects of a row sit on the big item of the open dish's bar (Glaze1, Sprinkle1, Fruite1) "
            "and on the plate's item (Glaze2, Sprinkle2, Fruite2); inactive templates never shadow the live ones."
            % (LEVELS, GLAZES, LEVELS)),
            scripts=[{"type": "counter1", "fields": {
                "arrayOfTotalCharacters": ["Customer%d" % (i + 1) for i in range(len(CUSTOMERS))],
                "arrayOfTotalOrder": ["Plate%d" % d for d in DISHES],
                "bar1": "bar1", "bar2": "bar2", "bar3": "bar3", "bar4": "bar4"}}]),
    ]
    return objects


if __name__ == "__main__":
    write_scene("counter1", scene(), __file__)
