#!/usr/bin/env python3
"""The floor check on small made-up source trees: each breach is named, a sound tree passes."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import include_floors  # noqa: E402

SOUND = {
    "platform/game.h": "",
    "kitchen/dishes.h": '#include "platform/game.h"\n',
    "drag/drag.cpp": '#include "kitchen/dishes.h"\n#include "cues/arrow.h"\n',
    "cues/arrow.h": '#include "platform/game.h"\n',
    "game/register_game.cpp": '#include "drag/drag.h"\n',
    "app/main.cpp": '#include "game/register_game.h"\n#include <vector>\n',
}

CASES = [
    ("sound tree", {}, None),
    ("upward include", {"kitchen/x.cpp": '#include "drag/drag.h"\n'}, "a floor above kitchen/"),
    ("cycle on one floor", {"cues/y.cpp": '#include "drag/drag.h"\n'}, "include cycle"),
    ("root below the top", {"flow/z.cpp": '#include "game/register_game.h"\n'}, "only the entry points"),
    ("front end file not an entry point", {"app/w.cpp": '#  include "game/register_game.h"\n'}, "only the entry points"),
    ("folder with no floor", {"extra/e.cpp": ""}, "stands on no floor"),
]


def tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    failed = 0
    for name, extra, expected in CASES:
        with tempfile.TemporaryDirectory() as src:
            tree(src, {**SOUND, **extra})
            faults = include_floors.check(src)
        ok = not faults if expected is None else any(expected in f for f in faults)
        if not ok:
            failed += 1
            print(f"{name}: expected {expected or 'no fault'}, got {faults}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
