#!/usr/bin/env bash
# Regenerates every sprite in assets/art, the order pictures and INDEX.md, then checks them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python3 "$here/make_counter.py"      # dishes, toppings, customers, counter props (needed by the next two)
python3 "$here/make_bowl.py"         # bowl scene
python3 "$here/make_pan.py"          # pancake stove and pan
python3 "$here/make_oven.py"         # oven scenes
python3 "$here/make_ui.py"           # backgrounds, buttons, panels, dish buttons, logo
python3 "$here/make_ads.py"          # the stand-in ads: card, close button, countdown star, banner
python3 "$here/make_desktop.py"      # program icon, speaker toggle, parents' menu
python3 "$here/make_order_pictures.py" > /dev/null
python3 "$here/make_looks.py"        # idle-help hand, batters, dish kitchens, shelves (needs the order pictures)
python3 "$here/make_index.py"
python3 "$here/make_tart_kitchen.py"  # tart tin, dough, press, freezer (adds its own index rows)
"$here/check_art.sh"
