#!/usr/bin/env python3
"""Fails when a hand-edited scene's copy of a shared piece differs from scene_parts.py, or a scene names a
generator that does not exist. Usage: python3 tools/scenes/check_parts.py [SCENES_DIR]"""
import json
import os
import sys

import scene_parts

scenes = sys.argv[1] if len(sys.argv) > 1 else scene_parts.SCENES
root = os.path.dirname(os.path.abspath(__file__))
bad = []
for f in sorted(os.listdir(scenes)):
    if not f.endswith(".json"):
        continue
    with open(os.path.join(scenes, f)) as fh:
        data = json.load(fh, object_pairs_hook=lambda kv: kv)  # key order counts too
    top = dict(data)
    gen = top.get("generator")
    if gen is not None and not os.path.isfile(os.path.join(root, "..", "..", gen)):
        bad.append("%s: its generator %s does not exist" % (f, gen))
    pieces = scene_parts.KITCHEN_PIECES.get(f[:-5])
    if not pieces:
        continue
    have = {dict(o)["name"]: o for o in top["objects"]}
    for name, piece in pieces().items():
        want = json.loads(json.dumps(piece), object_pairs_hook=lambda kv: kv)
        if name not in have:
            bad.append("%s: has no %s" % (f, name))
        elif have[name] != want:
            bad.append("%s: %s is not the one in scene_parts.py: %s" % (f, name, json.dumps(piece)))
for b in bad:
    print(b, file=sys.stderr)
sys.exit(1 if bad else 0)
