#!/usr/bin/env bash
# Renders every SVG in assets/art through SDL2_image (as the game does) and builds contact sheets.
# Usage: tools/assets/check_art.sh [OUTDIR]   (default /tmp/tiny_bakery_art)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
art="$here/../../assets/art"
out="${1:-/tmp/tiny_bakery_art}"
mkdir -p "$out"
bin="$out/svgcheck"
gcc -O2 "$here/svgcheck.c" -o "$bin" $(pkg-config --cflags --libs sdl2 SDL2_image)
"$bin" "$out" "$art"/*.svg > "$out/sizes.txt"
python3 "$here/check_svgs.py" "$art"
echo "rendered $(wc -l < "$out/sizes.txt") sprites into $out"
