#!/usr/bin/env bash
# The catalogues are whole: each po/LANG.po passes msgfmt --check and translates every text of
# a template made afresh from the sources (a text added to the code with no translation fails
# here, and so does a translation left fuzzy); po/tinybakery.pot is that template.
# po_complete.sh SOURCE_DIR
set -euo pipefail
src="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
bash "$src/tools/i18n/make_pot.sh" "$src" "$tmp/fresh.pot"
status=0
ids() { msgcat --no-location --no-wrap --sort-output "$1" | grep -A1000000 -m1 '^$' | grep -v '^#'; }
if ! diff <(ids "$src/po/tinybakery.pot") <(ids "$tmp/fresh.pot") > "$tmp/pot.diff"; then
    echo "po/tinybakery.pot is not what the sources give (cmake --build --preset ci --target tb_pot):"
    cat "$tmp/pot.diff"
    status=1
fi
while read -r lang; do
    [ -n "$lang" ] || continue
    po="$src/po/$lang.po"
    if [ ! -f "$po" ]; then echo "$lang: no po/$lang.po"; status=1; continue; fi
    msgfmt --check -o /dev/null "$po" || status=1
    # Every text of the fresh template, translated and not fuzzy.
    msgcmp "$po" "$tmp/fresh.pot" || { echo "$lang: texts without a translation (above)"; status=1; }
done < "$src/po/LINGUAS"
exit "$status"
