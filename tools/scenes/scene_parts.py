"""What every scene generator shares: the sprite and object entries, the pieces every kitchen carries
(generated or edited by hand), and the compact writer.

The kitchen pieces are the one source for their copies in the hand-edited kitchens (KITCHEN_PIECES
below); check_parts.py fails when a copy drifts, so change them here and paste the result there.
"""
import json
import os

SCENES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scenes"))
WIDTH = 100  # a container that fits on one line at its indent is written on one line


def spr(image, size, order, **kw):
    s = {"image": image, "size": size, "order": order}
    s.update(kw)
    return s


def obj(name, pos=None, **kw):
    o = {"name": name}
    if pos is not None:
        o["pos"] = pos
    o.update(kw)
    return o


# ------------------------------------------------------------------ kitchen pieces
CHEERS = ["cheer%02d" % i for i in range(16)]
# Where the kitchens' fifteen celebration bursts go off: stars on odd numbers, confetti on even.
BURSTS = [(-3.4, 1.9), (-1.9, 2.4), (0.0, 2.6), (1.9, 2.4), (3.4, 1.9), (-3.9, 0.4), (3.9, 0.4), (-2.4, 0.9),
          (2.4, 0.9), (0.9, 1.6), (-0.9, 1.9), (-3.0, 2.7), (3.0, 2.7), (0.9, 0.2), (-0.2, 1.0)]


def kitchen_background(dish):
    return obj("Background", [0, 0], sprite=spr("bg_kitchen_" + dish, [9.6, 6.4], 0))


def sound_manager(kind="bowl"):
    """`kind` names the welcome line: bowl, oven, pan, press, freezer or counter."""
    return obj("SoundManager", scripts=[{"type": "SoundManager", "fields": {
        "effectSource": "EffectSource", "loopSource": "LoopSource", "arrayOfCheerUps": CHEERS,
        "LetsPlay": "welcome_" + kind}}],
        children=[obj("EffectSource", audio={"clip": "", "loop": False, "playOnAwake": False}),
                  obj("LoopSource", audio={"clip": "", "loop": True, "playOnAwake": False})])


def music():
    return obj("Music", audio={"clip": "music", "loop": True, "playOnAwake": True, "volume": 0.5},
               scripts=[{"type": "BgSoundController", "fields": {}}])


def sound(name, clip, loop=False):
    return obj(name, audio={"clip": clip, "loop": loop, "playOnAwake": False})


def burst(k, pos):
    stars = k % 2 == 1
    return obj("TaskP%d" % k, list(pos), particles={
        "images": ["star", "sparkle"] if stars else ["confetti_a", "confetti_b", "confetti_c", "star"],
        "rate": 0, "burst": 28 if stars else 40, "duration": 0.1, "loop": False, "lifetime": 1.3,
        "lifetimeSpread": 0.3, "speed": 3.2, "speedSpread": 1.4, "angle": 90, "spread": 180, "gravity": [0, -3.5],
        "box": [0.2, 0.2], "size": 0.26 if stars else 0.2, "sizeSpread": 0.08, "spin": 200, "fade": True, "order": 70})


def bursts():
    return [burst(k + 1, p) for k, p in enumerate(BURSTS)]


def loading_panel(**extra):
    """The bar that covers a kitchen until its pictures are in; `extra` goes before the children."""
    return obj("Loading", [0, 0, 0], active=True, sprite=spr("bg_select", [9.6, 6.4], 90), **extra, children=[
        obj("LoadingBack", [0, -1.5], sprite=spr("loading_back", [5, 0.6], 91)),
        obj("fill", [0, -1.5], sprite=spr("loading_fill", [5, 0.6], 92, clip=[0, 0, 0, 1])),
        obj("LoadingPicture", [0, 0.6], sprite=spr("logo_badge", [3, 1.6], 91))])


def play_with(answer="wiggle", size=None, order=None, busy=None):
    """The script that makes an object something to touch for fun (src/cues/touch_play.h): a
    decoration's wiggle, or a busy station's answer while one of the `busy` sounds plays."""
    fields = {"answer": answer}
    if busy:
        fields["while"] = busy
    if size:
        fields["size"] = size
    if order is not None:
        fields["order"] = order
    return {"type": "TouchPlay", "fields": fields}


def kitchen_decorations(hidden=()):
    """What the kitchens' backgrounds paint and a child may touch: the window and the two shelves
    (but those `hidden` behind something of the scene)."""
    spots = [obj("WindowPlay", [0, 2.05], scripts=[play_with(size=[2.9, 1.9])]),
             obj("ShelfPlayLeft", [-3.25, 1.8], scripts=[play_with(size=[2.4, 0.6])]),
             obj("ShelfPlayRight", [3.25, 1.8], scripts=[play_with(size=[2.4, 0.6])])]
    return [s for s in spots if s["name"] not in hidden]


def kitchen_pieces():
    """By name, the pieces the hand-edited kitchens carry as copies."""
    pieces = [sound_manager(), music(), sound("touch", "touch"), sound("leave", "leave")] + bursts() + kitchen_decorations()
    return {p["name"]: p for p in pieces}


KITCHEN_PIECES = {"scene4": kitchen_pieces, "scene6": kitchen_pieces, "scene8": kitchen_pieces}


# ------------------------------------------------------------------ writer
def _one_line(v):
    return json.dumps(v, ensure_ascii=False)


def dumps(v, indent=0, lead=0):
    """JSON with two spaces a level; an array or object that fits in WIDTH where it starts (after `lead`
    characters of its key) stays on one line, and a longer list of plain values fills its lines."""
    line = _one_line(v)
    if not isinstance(v, (list, dict)) or not v or indent + lead + len(line) < WIDTH:  # room for the comma
        return line
    pad = " " * (indent + 2)
    if isinstance(v, list) and not any(isinstance(x, (list, dict)) for x in v):
        return "[\n" + _fill([_one_line(x) for x in v], pad) + "\n" + " " * indent + "]"
    if isinstance(v, list):
        items = [pad + dumps(x, indent + 2) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for k, x in v.items():
        key = _one_line(k) + ": "
        items.append(pad + key + dumps(x, indent + 2, len(key)))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def _fill(words, pad):
    """A long list of numbers or names, as many to a line as fit."""
    lines, line = [], pad
    for w in words:
        if line != pad and len(line) + len(w) + 3 > WIDTH:  # ", " before, "," after
            lines.append(line + ",")
            line = pad
        line += (", " if line != pad else "") + w
    return "\n".join(lines + [line])


def write_file(path, data):
    with open(path, "w") as f:
        f.write(dumps(data) + "\n")


def write_scene(name, objects, generator_file):
    """scenes/NAME.json, naming the generator (its __file__) so the scene check can point there on an error."""
    root = os.path.dirname(SCENES)
    generator = os.path.relpath(os.path.abspath(generator_file), root)
    path = os.path.join(SCENES, name + ".json")
    write_file(path, {"scene": name, "generator": generator, "objects": objects})
    print("wrote", os.path.relpath(path, root))
