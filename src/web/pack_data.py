#!/usr/bin/env python3
"""Packs the page's data in two: first.data holds what the main menu's first picture needs
(its scene, the pictures it and the window's own layers name, the font), rest.data everything
else of scenes/ and assets/, loaded behind that picture. Both are mounted under /data.

    pack_data.py FILE_PACKAGER SOURCE_DIR SITE_DIR
"""
import os
import re
import subprocess
import sys

FIRST_SCENE = "mainmenu"


def named_art(text, art):
    """The art files whose names appear as quoted words in the text."""
    return {n for n in re.findall(r'"([A-Za-z0-9_\-]+)(?:\.svg)?"', text) if n in art}


def main():
    packager, src, site = sys.argv[1:4]
    art_dir = os.path.join(src, "assets", "art")
    art = {f[:-4] for f in os.listdir(art_dir) if f.endswith(".svg")}
    with open(os.path.join(src, "scenes", FIRST_SCENE + ".json"), encoding="utf-8") as f:
        first_art = named_art(f.read(), art)
    # The code's own pictures: the speaker, the parents' corner, the icon, the touch answers'
    # puffs and the idle help's hand.
    for folder in ("src/app", "src/cues", "src/platform"):
        for name in sorted(os.listdir(os.path.join(src, folder))):
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(src, folder, name), encoding="utf-8") as f:
                    first_art |= named_art(f.read(), art)

    first, rest = [], []
    for top in ("scenes", "assets"):
        for root, dirs, files in os.walk(os.path.join(src, top)):
            dirs.sort()
            for f in sorted(files):
                if f.endswith(".md"):
                    continue
                path = os.path.join(root, f)
                rel = os.path.relpath(path, src)
                folder = os.path.basename(root)
                early = (rel == f"scenes/{FIRST_SCENE}.json" or (folder == "font" and f.endswith(".ttf"))
                         or (folder == "art" and f[:-4] in first_art))
                (first if early else rest).append(f"{path}@/data/{rel}")
    for name, files in (("first", first), ("rest", rest)):
        subprocess.run([sys.executable, packager, f"{name}.data", "--preload", *files,
                        f"--js-output={name}.js", "--no-node"], cwd=site, check=True)


if __name__ == "__main__":
    main()
