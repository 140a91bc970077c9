#!/usr/bin/env python3
"""Writes assets/art/INDEX.md: one line per sprite with its size in world units (read from the SVG) and
what it is, from the DESCRIPTIONS dict of the generator that draws it (any tools/assets/make_*.py)."""
import importlib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from svglib import ART  # noqa
from make_order_pictures import SPRINKLE_FOR_GLAZE  # noqa


def descriptions():
    """Every generator's DESCRIPTIONS, by sprite name; a name described twice is an error."""
    out, owner, twice = {}, {}, []
    for f in sorted(os.listdir(HERE)):
        if not (f.startswith("make_") and f.endswith(".py")) or f == "make_index.py":
            continue
        mod = importlib.import_module(f[:-3])
        for name, row in getattr(mod, "DESCRIPTIONS", {}).items():
            if name in out:
                twice.append("%s (%s and %s)" % (name, owner[name], f))
            out[name], owner[name] = row, f
    if twice:
        sys.exit("described twice: " + ", ".join(twice))
    return out


def main():
    D = descriptions()
    rows = []
    missing = []
    drawn = set()
    for f in sorted(os.listdir(ART)):
        if not f.endswith(".svg"):
            continue
        name = f[:-4]
        drawn.add(name)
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
    stale = sorted(set(D) - drawn)
    if missing or stale:
        if missing:
            print("no description for:", ", ".join(missing))
        if stale:
            print("described but not drawn:", ", ".join(stale))
        sys.exit(1)


if __name__ == "__main__":
    main()
