#!/usr/bin/env python3
"""Checks every SVG in a folder: parses as XML, has width/height equal to its viewBox,
and avoids the features SDL2_image's renderer gets wrong."""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

bad = 0
folder = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/art")
for f in sorted(folder.glob("*.svg")):
    t = f.read_text()
    problems = []
    try:
        root = ET.fromstring(t)
    except ET.ParseError as e:
        problems.append("does not parse: %s" % e)
        root = None
    if root is not None:
        vb = [float(v) for v in root.get("viewBox", "").split()]
        if len(vb) != 4 or vb[0] or vb[1] or float(root.get("width", -1)) != vb[2] or float(root.get("height", -1)) != vb[3]:
            problems.append("width/height differ from viewBox")
    for pat, why in ((r"<use\b", "<use>"), (r"<clipPath", "clipPath"), (r"<text\b", "<text>"), (r"rgba\(", "rgba()"),
                     (r'\bf[xy]="', "radial fx/fy"), (r'<linearGradient[^>]*x1="[0-9.]+"', "non-percentage gradient")):
        if re.search(pat, t):
            problems.append(why)
    ids = re.findall(r'id="([^"]+)"', t)
    if len(ids) != len(set(ids)):
        problems.append("duplicate ids")
    for ref in set(re.findall(r"url\(#([^)]+)\)", t)):
        if ref not in ids:
            problems.append("missing gradient " + ref)
    if problems:
        bad += 1
        print("%s: %s" % (f.name, "; ".join(problems)))
sys.exit(1 if bad else 0)
