#!/usr/bin/env bash
# Fails unless the art and scene generators reproduce assets/art (SVGs and INDEX.md) and the generated
# scenes byte for byte, and the hand-edited scenes carry the shared pieces as tools/scenes/scene_parts.py
# has them. Runs on a scratch copy with an empty assets/art and no generated scenes (a file no generator
# writes any more shows up), so nothing here is touched.
# Usage: tools/check_generated.sh [REPO]
set -euo pipefail
root="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export PYTHONDONTWRITEBYTECODE=1
mkdir -p "$tmp/tools" "$tmp/assets/art"
cp -r "$root/tools/assets" "$root/tools/scenes" "$tmp/tools/"
cp -r "$root/scenes" "$tmp/"
grep -l '^  "generator": ' "$tmp"/scenes/*.json | xargs -r rm
python3 "$tmp/tools/scenes/check_parts.py" "$root/scenes"
bash "$tmp/tools/assets/make_art.sh" --no-check
bash "$tmp/tools/scenes/make_scenes.sh" > /dev/null
ok=1
for d in assets/art scenes; do
    if ! diff -r -q "$root/$d" "$tmp/$d" > "$tmp/differ.txt"; then
        ok=0
        sed "s|$tmp/||" "$tmp/differ.txt" >&2
        diff -r -u "$root/$d" "$tmp/$d" | head -40 >&2 || true
    fi
done
if [ "$ok" = 0 ]; then
    echo "the generators make something else than what is here: run tools/assets/make_art.sh and" \
         "tools/scenes/make_scenes.sh, look at the result and commit it (never hand-edit generated files)" >&2
    exit 1
fi
echo "assets/art and the generated scenes are what the generators make"
