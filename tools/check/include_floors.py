#!/usr/bin/env python3
"""Checks the floors of src/ from its #include lines: a folder includes only its own floor
and those below, folders on one floor include each other without a cycle, and only the
program's entry points include the composition root.

Usage: include_floors.py [SRC_DIR]   (prints each fault, exits 1 if there is one)
"""
import os
import re
import sys

# Higher numbers stand on lower ones. The kitchens and the menus share a floor.
FLOORS = {
    "platform": 0,
    "kitchen": 1,
    "drag": 2, "filling": 2, "stations": 2, "counter": 2, "cues": 2, "ads": 2, "flow": 2,
    "game": 3,
    # Front end and tools stand beside the root: they use what they need but the root.
    "app": 3, "replay": 3, "autoplay": 3, "web": 3,
}
ROOT = "game"
ROOT_USERS = {"app/main.cpp", "web/web_main.cpp"}  # the program's entry points, desktop and browser

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.M)


def includes(src):
    """(file relative to src, folder it includes) for every quoted include of a src folder."""
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top):
            continue
        for dirpath, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, src)
                with open(path, encoding="utf-8") as f:
                    for target in INCLUDE.findall(f.read()):
                        if os.path.isdir(os.path.join(src, target)):
                            yield rel, folder, target


def find_cycle(edges):
    """One cycle of the folder graph as a list of folders, or None."""
    state = {}
    path = []

    def visit(n):
        state[n] = 1
        path.append(n)
        for m in sorted(edges.get(n, ())):
            if state.get(m) == 1:
                return path[path.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        path.pop()
        state[n] = 2
        return None

    for n in sorted(edges):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


def check(src):
    faults = []
    edges = {}
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)) and folder not in FLOORS:
            faults.append(f"src/{folder}/ stands on no floor: give it one in {os.path.basename(__file__)}")
    for rel, folder, target in includes(src):
        if folder == target or folder not in FLOORS or target not in FLOORS:
            continue
        edges.setdefault(folder, set()).add(target)
        if target == ROOT and rel not in ROOT_USERS:
            faults.append(f"src/{rel} includes {ROOT}/: only the entry points may")
        elif FLOORS[target] > FLOORS[folder]:
            faults.append(f"src/{rel} includes {target}/, a floor above {folder}/")
    cycle = find_cycle(edges)
    if cycle:
        faults.append("include cycle among folders: " + " -> ".join(cycle))
    return faults


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    faults = check(src)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
