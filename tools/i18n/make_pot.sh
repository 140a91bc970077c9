#!/usr/bin/env bash
# Writes the catalogue template of every text a person reads: tr() and N_() in the sources,
# the scenes' texts, the menu entry and the AppStream file. make_pot.sh SOURCE_DIR OUT.pot
set -euo pipefail
src="$(cd "$1" && pwd)"
out="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$src"
sources() { find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort; }
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=N_ --add-comments=TRANSLATORS: \
    --sort-by-file --package-name=tinybakery -o "$tmp/code.pot" $(sources)
python3 tools/i18n/scene_texts.py scenes > "$tmp/scenes.pot"
xgettext --from-code=UTF-8 -o "$tmp/desktop.pot" data/org.tinybakery.TinyBakery.desktop
xgettext --from-code=UTF-8 --its=/usr/share/gettext/its/metainfo.its \
    -o "$tmp/metainfo.pot" data/org.tinybakery.TinyBakery.metainfo.xml
parts=()
for p in code scenes desktop metainfo; do [ -s "$tmp/$p.pot" ] && parts+=("$tmp/$p.pot"); done
# The same sources give the same file: no creation date.
msgcat --use-first "${parts[@]}" | grep -v '^"POT-Creation-Date:' > "$tmp/all.pot"
cp "$tmp/all.pot" "$out"
