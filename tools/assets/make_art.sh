#!/usr/bin/env bash
# Regenerates every sprite in assets/art and INDEX.md, then checks them with check_art.sh (needs gcc and SDL2).
# Usage: make_art.sh [OUTDIR for check_art.sh | --no-check (stop after INDEX.md: python3 only)]
# Every make_*.py here must be in the list below.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export PYTHONDONTWRITEBYTECODE=1   # make_index.py imports the generators
# The order matters where a generator inlines sprites drawn by an earlier one.
generators=(
    make_counter          # dishes, toppings, customers, counter props (inlined by ui, order pictures, tart kitchen)
    make_bowl             # bowl scene
    make_bowl_extras      # left-pointing knife, butter cup, crumb, cinnamon and butter bits
    make_pan              # pancake stove and pan
    make_oven             # oven scenes
    make_ui               # backgrounds, buttons, panels, dish buttons (inline the dishes), logo
    make_ads              # the stand-in ads: card, close button, countdown star, banner
    make_desktop          # program icon (inlines dish_donuts), speaker toggle, parents' menu
    make_order_pictures   # item{d}{n}{f}, composed from the dish sprites
    make_looks            # idle-help hand, batters, dish kitchens, shelves (inline the order pictures)
    make_tart_kitchen     # tart tin, dough, press, freezer, timer (inlines tart_fruit1)
)
for f in "$here"/make_*.py; do
    g="$(basename "$f" .py)"
    [ "$g" = make_index ] && continue
    [[ " ${generators[*]} " == *" $g "* ]] || { echo "make_art.sh does not run $g.py: add it to the list" >&2; exit 1; }
done
for g in "${generators[@]}"; do
    python3 "$here/$g.py" > /dev/null
done
python3 "$here/make_index.py"   # fails if a sprite has no description in its generator's DESCRIPTIONS
[ "${1:-}" = --no-check ] || "$here/check_art.sh" "$@"
