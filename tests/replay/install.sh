# `cmake --install` to a prefix: the program, its data, the icon sizes, the menu entry and the
# AppStream file; the installed program finds its data in the prefix, not in the source tree,
# and (with a display) opens its window with its icon from the menu entry's command line, which
# needs no PATH.
source "$(dirname "$0")/lib.sh"
P="$WORK/prefix"
cmake --install "$(dirname "$BIN")" --prefix "$P" > "$WORK/install.txt" || { cat "$WORK/install.txt"; exit 1; }
id=org.tinybakery.TinyBakery
for f in bin/tinybakery share/tinybakery/scenes/mainmenu.json share/tinybakery/assets/art/app_icon.svg \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$P/$f" ] || { echo "not installed: $f"; exit 1; }
done
for s in 16 22 24 32 48 64 128 256; do
  file "$P/share/icons/hicolor/${s}x${s}/apps/$id.png" | grep -q "$s x $s" || { echo "no ${s}x${s} icon"; exit 1; }
done
grep -q '^Categories=Education;Game;KidsGame;$' "$P/share/applications/$id.desktop" || { echo "desktop entry categories"; exit 1; }
grep -qx "Exec=$P/bin/tinybakery" "$P/share/applications/$id.desktop" || { echo "the menu entry does not name $P/bin/tinybakery"; exit 1; }
for f in bin/tinybakery lib/tinybakery/tinybakery-sdl.so; do
  file "$P/$f" | grep -q ', stripped' || { echo "installed with its symbols: $f"; exit 1; }
done
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$P/share/applications/$id.desktop"; fi
if command -v appstreamcli > /dev/null; then appstreamcli validate --no-net "$P/share/metainfo/$id.metainfo.xml" > "$WORK/as.txt" || { cat "$WORK/as.txt"; exit 1; }; fi
grep -q '<content_rating type="oars-1.1"' "$P/share/metainfo/$id.metainfo.xml" || { echo "no content rating"; exit 1; }
# Every language's catalogue, and the menu entry and AppStream file translated from them.
for l in $(cat "$SRC/po/LINGUAS"); do
  [ -f "$P/share/locale/$l/LC_MESSAGES/tinybakery.mo" ] || { echo "no catalogue for $l"; exit 1; }
  grep -q "^Comment\[$l\]=" "$P/share/applications/$id.desktop" || { echo "the menu entry has no $l comment"; exit 1; }
  grep -q "<summary xml:lang=\"$l\">" "$P/share/metainfo/$id.metainfo.xml" || { echo "the AppStream file has no $l summary"; exit 1; }
done
grep -qx 'GenericName\[ru\]=Игра-готовка для детей' "$P/share/applications/$id.desktop" || { echo "menu entry: no Russian name"; exit 1; }
LANGUAGE=de "$P/bin/tinybakery" --help | grep -q '^Tiny Bakery: ein Kochspiel' || { echo "the installed program speaks no German"; exit 1; }
# Run from elsewhere: it names its data folder, and plays a level start there headless.
cd /
data=$("$P/bin/tinybakery" --version | sed -n 's/^data: //p')
[ "$data" = "$P/share/tinybakery" ] || { echo "the installed program reads its data from $data"; exit 1; }
"$P/bin/tinybakery" --headless --scene selection --duration 1 --shot 1:"$WORK/sel.png" > "$WORK/out.txt" 2>&1 || { cat "$WORK/out.txt"; exit 1; }
if grep -q "missing picture" "$WORK/out.txt"; then cat "$WORK/out.txt"; exit 1; fi
if [ "${TB_SKIP_WINDOW:-}" = "1" ] || [ -z "${DISPLAY:-}" ]; then exit 0; fi
unset SDL_VIDEODRIVER
cmd=$(sed -n 's/^Exec=//p' "$P/share/applications/$id.desktop")
HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" $cmd --trace "$WORK/w.jsonl" > "$WORK/game.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$WORK"' EXIT
win=$(game_window $pid "$WORK/w.jsonl") || { echo "the installed game opened no window"; cat "$WORK/game.txt"; exit 1; }
xprop -id "$win" _NET_WM_ICON > "$WORK/icon.txt"  # to a file: grep -q would cut xprop off mid-write
grep -q "Icon (64 x 64)" "$WORK/icon.txt" || { echo "the window has no 64 x 64 icon"; exit 1; }
for _ in $(seq 100); do [ -e "$WORK/home/data/tinybakery/settings.json" ] && break; sleep 0.05; done
kill -0 $pid || { echo "the installed game stopped"; cat "$WORK/game.txt"; exit 1; }
[ -e "$WORK/home/data/tinybakery/settings.json" ] || { echo "the installed game stored no progress"; cat "$WORK/game.txt"; exit 1; }
