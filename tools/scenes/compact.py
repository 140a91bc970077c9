#!/usr/bin/env python3
"""Rewrites hand-edited scene files in the compact form the generators write, values and key order kept.

Usage: python3 tools/scenes/compact.py scenes/NAME.json ...
Refuses a generated file (edit its generator instead).
"""
import json
import sys

from scene_parts import write_file

for path in sys.argv[1:]:
    with open(path) as f:
        data = json.load(f)
    if "generator" in data:
        sys.exit("%s is written by %s: edit that instead" % (path, data["generator"]))
    write_file(path, data)
