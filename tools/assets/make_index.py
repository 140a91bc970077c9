#!/usr/bin/env python3
"""Writes assets/art/INDEX.md: one line per sprite with its size in world units (read from the SVG)."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svglib import ART  # noqa
from make_order_pictures import SPRINKLE_FOR_GLAZE  # noqa
from make_pan import DESCRIPTIONS as PAN_DESCRIPTIONS  # noqa
from make_ads import DESCRIPTIONS as AD_DESCRIPTIONS  # noqa
from make_looks import DESCRIPTIONS as LOOKS_DESCRIPTIONS  # noqa

GLAZE_NAMES = {1: "pink", 2: "chocolate", 3: "blue", 4: "lemon", 5: "mint"}
SPRINKLE_NAMES = {1: "rainbow sprinkles", 2: "chocolate chips", 3: "little hearts"}
DISH = {1: "donut", 2: "cupcake", 3: "pancake", 4: "tart"}

D = {
    # common UI
    "bg_menu": ("main menu backdrop: sky, bunting, bakery front with awning, window of cakes, door", "pivot: centre; fills the screen"),
    "bg_select": ("soft pastel backdrop (stripes, soft dots, scalloped top edge) for dish/level selection", "fills the screen"),
    "bg_kitchen": ("kitchen: cream wall with window and jar shelves, pastel tiles, wooden counter top", "counter top surface from 424 px to 612 px from the top (1.04 to 2.92 units below the screen centre); darker front edge below"),
    "bg_counter": ("shop counter: wall with window and treat shelves, big counter front", "counter top edge at 380 px from the top (0.60 units below the screen centre); panel front below"),
    "logo_badge": ("rounded badge with a cupcake and a chocolate donut, stars, no text", "pivot: centre"),
    "btn_play": ("big round green play button", "pivot: centre"),
    "btn_rate": ("pink round button with a gold star", "pivot: centre"),
    "btn_privacy": ("small blue round button with a shield and an i", "pivot: centre"),
    "btn_next": ("big round green arrow-right button", "pivot: centre"),
    "btn_yes": ("green round button with a check mark", "pivot: centre"),
    "btn_no": ("red round button with a cross", "pivot: centre"),
    "btn_home": ("blue round button with a house", "pivot: centre"),
    "btn_replay": ("orange round button with a circular again-arrow", "pivot: centre"),
    "btn_nextlevel": ("teal round button with an arrow and a small star", "pivot: centre"),
    "panel": ("cream rounded dialog panel with a caramel frame", "inner cream area: 0.22 in from each side, 0.34 from the bottom"),
    "btn_level": ("round orange level button with a pale inner disc for the number", "the game draws the number on top, centred"),
    "lock": ("gold padlock", "draw over a locked btn_level, e.g. at its lower right"),
    "dish_donuts": ("dish button: round pink badge with a glazed donut", "pivot: centre"),
    "dish_cupcake": ("dish button: round blue badge with a cupcake", "pivot: centre"),
    "dish_pancake": ("dish button: round yellow badge with a pancake stack", "pivot: centre"),
    "dish_tart": ("dish button: round mint badge with a strawberry tart", "pivot: centre"),
    "loading_back": ("loading bar frame (rounded, caramel, dark groove)", "pivot: centre"),
    "loading_fill": ("loading bar fill: pink candy stripes, same frame as loading_back", "draw at the same centre as loading_back; the fill spans x 12..488 px of 500, so for progress p show the source rect from x 0 to 12 + 476 p"),
    "arrow_down": ("hint arrow pointing down, yellow to orange, thick dark outline", "tip at the bottom centre; place it above the target so it never covers it"),
    "star": ("small gold star particle", "pivot: centre"),
    "confetti_a": ("pink confetti rectangle", "pivot: centre; spin freely"),
    "confetti_b": ("blue confetti dot", "pivot: centre"),
    "confetti_c": ("yellow confetti triangle", "pivot: centre; spin freely"),
    "sparkle": ("four-point white-yellow sparkle", "pivot: centre"),
    # bowl scene
    "bowl_back": ("mixing bowl: back, inside and body", "opening ellipse centre is 0.26 above the sprite centre; contents go between bowl_back and bowl_front"),
    "bowl_front": ("front lip and body of the mixing bowl, drawn over the contents", "child of bowl_back: centre 0.30 below bowl_back's centre (bottom edges aligned)"),
    "layer_flour": ("heap of flour (white-blue)", "in the bowl: first layer centre about 0.05 above bowl_back centre, each later layer about 0.1 higher (up to about 0.3)"),
    "layer_soda": ("heap of baking soda (white)", "bowl layer, see layer_flour"),
    "layer_sugar": ("heap of sugar, pink-white with sparkles", "bowl layer, see layer_flour"),
    "layer_salt": ("heap of salt, white with grey grains", "bowl layer, see layer_flour"),
    "layer_liquid": ("flat pool of vanilla (golden)", "bowl layer, see layer_flour"),
    "layer_oil": ("flat pool of oil (yellow)", "bowl layer, see layer_flour"),
    "layer_milk": ("flat pool of milk (white)", "bowl layer, see layer_flour"),
    "layer_butter": ("butter lumps", "bowl layer, see layer_flour"),
    "layer_batter": ("creamy mixed batter with a swirl", "bowl layer: the mixed result, replaces the others"),
    "layer_batter_choc": ("chocolate batter with a swirl", "bowl layer: the mixed result"),
    "layer_cracker": ("beige cracker crumbs", "bowl layer, see layer_flour"),
    "layer_cinnamon": ("brown-red cinnamon crumbs", "bowl layer, see layer_flour"),
    "nutmeg": ("small brown nutmeg", "sits in small_bowl: centre about 0.12 above small_bowl centre"),
    "egg": ("whole egg", "pivot: centre"),
    "egg_shell_left": ("left cracked half-shell, jagged edge on top", "pivot: centre; at the crack, place left half 0.2 left of the egg centre"),
    "egg_shell_right": ("right cracked half-shell (mirror of the left)", "pivot: centre; 0.2 right of the egg centre"),
    "egg_falling": ("falling egg: yolk in a drop of egg white", "pivot: centre"),
    "egg_lying": ("egg lying in the bowl: yolk on a splash of white", "bowl content, drawn between bowl_back and bowl_front"),
    "bsoda": ("baking soda box with a bubbles picture", "pivot: centre"),
    "bsoda_cap": ("lid of the baking soda box", "child of bsoda: centre 0.61 above bsoda centre"),
    "bpowder": ("red baking powder tub with a cupcake picture", "pivot: centre"),
    "bpowder_cap": ("white ridged lid of the tub", "child of bpowder: centre 0.54 above bpowder centre"),
    "sugar_bowl": ("small pink bowl: back and inside", "pivot: centre"),
    "sugar_bowl_front": ("front lip of the small pink bowl", "child of sugar_bowl: same centre, drawn over sugar_heap"),
    "sugar_heap": ("heap of pink-white sugar", "sits in sugar_bowl: centre about 0.14 above sugar_bowl centre"),
    "salt_shaker": ("glass salt shaker with salt and a metal top with holes", "pour from the top"),
    "vanilla": ("small brown vanilla bottle with a flower label", "pivot: centre"),
    "vanilla_cap": ("blue screw cap", "child of vanilla: centre 0.61 above vanilla centre"),
    "small_bowl": ("small mint bowl: back and inside", "pivot: centre"),
    "small_bowl_front": ("front lip of the small mint bowl", "child of small_bowl: same centre, drawn over nutmeg"),
    "knife": ("butter knife, wooden handle on the left, blade pointing right", "pivot: centre"),
    "knife_butter": ("pat of butter", "child of knife: centre 0.30 right of and 0.06 above the knife centre (on the blade)"),
    "oil_bottle": ("tall oil bottle with yellow oil and a green label", "pivot: centre"),
    "oil_cap": ("green screw cap", "child of oil_bottle: centre 0.76 above oil_bottle centre"),
    "milk_bottle": ("milk bottle with a blue cow-spot label", "pivot: centre"),
    "milk_cap": ("blue screw cap", "child of milk_bottle: centre 0.76 above milk_bottle centre"),
    "spoon": ("metal spoon, bowl of the spoon on the LEFT end", "pivot: centre"),
    "spoon_sugar": ("small heap of sugar on the spoon", "child of spoon: centre 0.42 left of and 0.12 above the spoon centre"),
    "sugar_jar": ("big open glass jar of pink-white sugar with a heart label", "pivot: centre; the open top is at the upper edge"),
    "flour_bag": ("paper flour bag with a wheat picture", "pivot: centre"),
    "flour_cap": ("folded top of the flour bag", "child of flour_bag: centre 0.57 above flour_bag centre"),
    "butter_block": ("butter block on a blue dish", "pivot: centre"),
    "butter_front": ("front rim of the butter dish", "child of butter_block: same centre"),
    "cracker_pack": ("open blue cracker box: back, inside and flaps", "draw cracker_pack, cracker_crumbs, cracker_front at the same centre"),
    "cracker_front": ("front of the cracker box with a cracker picture", "child of cracker_pack: same centre"),
    "cracker_crumbs": ("crumbs showing at the box opening", "child of cracker_pack: same centre, between pack and front"),
    "cinnamon_jar": ("glass cinnamon jar: back", "draw cinnamon_jar, cinnamon_powder, cinnamon_front at the same centre"),
    "cinnamon_front": ("jar front (see-through glass), label with cinnamon sticks, lid ring", "child of cinnamon_jar: same centre"),
    "cinnamon_powder": ("cinnamon powder inside the jar", "child of cinnamon_jar: same centre, between jar and front"),
    "tart_sugar": ("purple sugar tin with a sugar-crystal label", "pivot: centre"),
    "tart_sugar_cap": ("lid of the sugar tin", "child of tart_sugar: centre 0.44 above tart_sugar centre"),
    "mixer": ("pink hand mixer with handle, dial and button; beater holder at the bottom centre", "beaters hang from its bottom centre"),
    "beaters_1": ("whisk beaters, spin frame 1 (wide)", "child of mixer: centre 1.60 below mixer centre; cycle beaters_1, _2, _3"),
    "beaters_2": ("whisk beaters, spin frame 2", "same place as beaters_1"),
    "beaters_3": ("whisk beaters, spin frame 3 (edge-on)", "same place as beaters_1"),
    "dot_flour": ("soft white flour dot", "particle"),
    "drop_liquid": ("golden liquid drop", "particle; tint for oil if wanted"),
    "drop_milk": ("white milk drop", "particle"),
    "square_salt": ("tiny white salt square", "particle"),
    "grain_sugar": ("sparkly pink-white sugar grain", "particle"),
    "machine_button_hint": ("pointing hand (finger up) for 'press here' hints", "fingertip at the top centre, 0.05 in from the top"),
    # counter scene
    "customer_bear": ("brown bear with a blue shirt and a red bow tie", "head + shoulders; bottom edge is the shoulder line: set it on the counter top line"),
    "customer_girl": ("girl with red-brown pigtails, yellow headband, pink dress", "head + shoulders; bottom edge on the counter top line"),
    "customer_cat": ("orange cat with a blue cap, purple top and a bell collar", "head + shoulders; bottom edge on the counter top line"),
    "customer_boy": ("boy with a red cap and a green star shirt", "head + shoulders; bottom edge on the counter top line"),
    "order_bubble": ("white speech bubble, tail at the bottom left", "put the order picture (1.6x1.2) at 0.11 above the bubble centre"),
    "order_btn": ("orange round button with a golden service bell", "pivot: centre"),
    "plate": ("white plate with a blue rim, seen from slightly above", "the dish sits on it: dish bottom about 0.1 below the plate centre"),
    "donut_base": ("plain donut, golden dough, see-through hole", "glazes and sprinkles overlay at the same centre"),
    "cupcake_base": ("cupcake: muffin top in a blue paper cup", "frostings and sprinkles overlay at the same centre"),
    "pancake_base": ("stack of three pancakes", "syrups and sprinkles overlay at the same centre"),
    "tart_base": ("empty tart shell with a fluted crust", "fillings, fruit and sprinkles overlay at the same centre"),
    "tart_fruit1": ("strawberry halves", "overlay on tart_base, same centre; draw after the glaze"),
    "tart_fruit2": ("blueberries", "overlay on tart_base, same centre; draw after the glaze"),
    "tart_fruit3": ("kiwi slices", "overlay on tart_base, same centre; draw after the glaze"),
    "topping_bar": ("long rounded tray panel for topping buttons", "inner tray: x 0.22..8.78, y 0.22..1.22 from the top left"),
    "tab_glaze": ("tab with a dripping glaze picture", "pivot: centre"),
    "tab_sprinkle": ("tab with a sprinkles picture", "pivot: centre"),
    "tab_fruit": ("tab with a strawberry picture", "pivot: centre"),
    "coin": ("gold coin with a star", "pivot: centre"),
    "coin_small": ("tiny gold coin particle", "particle"),
    "popup_back": ("pink-framed decorating popup panel with a dotted ribbon", "inner area 0.22 in from each side"),
    "win_page": ("celebration panel: sun rays, trophy, colourful stars and confetti, no text", "leave the lower middle (around 0.3 below centre) for buttons"),
    "lose_page": ("gentle 'try again' panel: soft cloud with a kind sad face, drops, hearts, no text", "buttons go in the lower part"),
    # oven scenes
    "oven": ("coral oven: control strip with a clock dial, dark cavity with racks, feet", "at scale 1: ON at local (-1.35, 1.38), OFF at (-0.35, 1.38); cavity from 1.45 below to 0.85 above the centre"),
    "oven_door": ("oven door with a glass window and a handle", "child of oven with pivot at its bottom edge: hinge at local (0, -1.45); folds open about x"),
    "btn_oven_on": ("green round ON button with a flame", "pivot: centre"),
    "btn_oven_off": ("red round OFF button with a white square", "pivot: centre"),
    "muffin_tin": ("muffin tin with two cup holes", "holes 0.95 either side of the centre, 0.08 above it"),
    "donut_pan": ("donut pan with two ring moulds", "moulds 0.95 either side of the centre, 0.08 above it"),
    "tin_front": ("front edge of the muffin tin and the donut pan", "child of the tin: centre 0.25 below the tin's centre; drawn over the cakes"),
    "paper_cup": ("empty blue paper cup", "pivot: centre; the same cup as cup_back + cup_front"),
    "cup_back": ("inside back rim of a paper cup standing in the tin", "same centre as cup_front; behind the cake"),
    "cup_front": ("pleated front of a paper cup standing in the tin", "same centre as cup_back; in front of the cake"),
    "cupcake_batter": ("raw pale batter surface inside a cup", "0.16 above the cup centre"),
    "cupcake_baked": ("risen golden muffin top", "0.36 above the cup centre; its bottom hides behind cup_front"),
    "donut_batter": ("raw ring of pale batter", "in a donut_pan mould"),
    "stream_batter_1": ("pouring batter stream, frame 1 of 3", "top at the bowl's lip; frames stream_batter_1..3 at 10 fps"),
    "stream_batter_2": ("pouring batter stream, frame 2 of 3", "see stream_batter_1"),
    "stream_batter_3": ("pouring batter stream, frame 3 of 3", "see stream_batter_1"),
    "tray_mat": ("red-and-white checked mat where the baked tray lands", "pivot: centre"),
}
ORDER_FOR = {"donut": "donut", "cupcake": "cupcake", "pancake": "pancake", "tart": "tart"}
for dish in ("donut", "cupcake", "pancake", "tart"):
    word = {"donut": "icing", "cupcake": "frosting swirl", "pancake": "syrup with drips", "tart": "cream filling"}[dish]
    for n, c in GLAZE_NAMES.items():
        D["%s_glaze%d" % (dish, n)] = ("%s %s" % (c, word), "overlay on %s_base, same centre" % dish)
    for k, t in SPRINKLE_NAMES.items():
        D["%s_sprinkle%d" % (dish, k)] = (t + " spread over the " + dish + " top", "overlay on %s_base, same centre; draw last" % dish)
for d in (1, 2, 3, 4):
    for n in range(1, 6):
        f = 1 if d == 4 else 0
        dish = DISH[d]
        extra = " + strawberries (tart_fruit1)" if f else ""
        D["item%d%d%d" % (d, n, f)] = ("order picture: %s with %s glaze %d%s + %s (%s_sprinkle%d)" % (
            dish, GLAZE_NAMES[n], n, extra, SPRINKLE_NAMES[SPRINKLE_FOR_GLAZE[n]], dish, SPRINKLE_FOR_GLAZE[n]),
            "composed from the dish sprites; pivot: centre")

D.update(PAN_DESCRIPTIONS)
D.update(AD_DESCRIPTIONS)
D.update(LOOKS_DESCRIPTIONS)


def main():
    rows = []
    missing = []
    for f in sorted(os.listdir(ART)):
        if not f.endswith(".svg"):
            continue
        name = f[:-4]
        t = open(os.path.join(ART, f)).read()
        w = float(re.search(r'width="([0-9.]+)"', t).group(1)) / 100
        h = float(re.search(r'height="([0-9.]+)"', t).group(1)) / 100
        what, notes = D.get(name, ("", ""))
        if not what:
            missing.append(name)
        rows.append("%s | %g x %g | %s | %s" % (name, w, h, what, notes))
    head = ["# Sprite index", "",
            "All sprites are SVG in this folder; 1 world unit = 100 viewBox units (100 px at 960x640).",
            "Every sprite is drawn centred on its object. \"above\" means towards the top of the screen.",
            "Overlays (glazes, sprinkles, fruit, fronts, caps marked \"same centre\") share the frame of their base.",
            "Order pictures item{d}{n}{f}: d = dish (1 donut, 2 cupcake, 3 pancake, 4 tart), n = glaze 1..5",
            "(1 pink, 2 chocolate, 3 blue, 4 lemon, 5 mint), f = fruit (0 none, 1 strawberries); the sprinkle shown for",
            "glaze n is: " + ", ".join("%d -> sprinkle%d" % (n, k) for n, k in SPRINKLE_FOR_GLAZE.items()) +
            " (1 rainbow, 2 chocolate chips, 3 hearts).", "",
            "name | width x height in units | what it is | notes", "--- | --- | --- | ---"]
    with open(os.path.join(ART, "INDEX.md"), "w") as fo:
        fo.write("\n".join(head + rows) + "\n")
    if missing:
        print("no description for:", ", ".join(missing))
        sys.exit(1)


if __name__ == "__main__":
    main()
