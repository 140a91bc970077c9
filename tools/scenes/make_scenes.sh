#!/usr/bin/env bash
# Rewrites every generated scene (each make_*.py here writes its own scenes/*.json; python3 only).
# The others (scene1, 2, 4, 6, 8, the menus, selections and adstest) are edited by hand; make_oven_scenes.py
# and make_tart_scenes.py copy shared pieces from scene4.json and scene8.json, so re-run after editing those.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for f in "$here"/make_*.py; do
    python3 "$f"
done
