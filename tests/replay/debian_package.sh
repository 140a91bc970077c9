# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages: built from a clean copy by scripts/package.sh (lintian passing), installed
# into an empty root, the installed game plays a level headless exactly as the build does, and a
# purge leaves nothing behind. Skipped (77) where the packages cannot be built.
source "$(dirname "$0")/lib.sh"
for c in dpkg-buildpackage dpkg-checkbuilddeps dh lintian; do
  command -v $c > /dev/null || { echo "skipped: $c is not installed (bash scripts/deps.sh --package)"; exit 77; }
done
(cd "$SRC" && dpkg-checkbuilddeps) > "$WORK/deps.txt" 2>&1 || { echo "skipped: $(cat "$WORK/deps.txt")"; exit 77; }

# Beside the build, so a rerun compiles the same copy through the compiler cache.
OUT="$(dirname "$BIN")/package"
TB_PACKAGE_DEPS=0 bash "$SRC/scripts/package.sh" "$OUT" > "$WORK/package.txt" 2>&1 || { cat "$WORK/package.txt"; exit 1; }
debs=("$OUT"/tinybakery_*.deb "$OUT"/tinybakery-data_*_all.deb)
[ ${#debs[@]} -eq 2 ] && [ -f "${debs[0]}" ] && [ -f "${debs[1]}" ] || { echo "not two packages:"; ls "$OUT"; exit 1; }

# An empty root: its libraries and the font come from this machine, so dependencies are forced.
R="$WORK/root"
mkdir -p "$R/var/lib/dpkg/info" "$R/var/lib/dpkg/updates" "$R/var/log"
touch "$R/var/lib/dpkg/status" "$R/var/lib/dpkg/available"
dpkg --root="$R" --force-depends -i "${debs[@]}" > "$WORK/dpkg.txt" 2>&1 || { cat "$WORK/dpkg.txt"; exit 1; }

dpkg --root="$R" -L tinybakery tinybakery-data | sort -u > "$WORK/listed.txt"
(cd "$R" && find usr ! -type d | sed 's|^|/|' | sort) > "$WORK/present.txt"
unlisted=$(comm -13 "$WORK/listed.txt" "$WORK/present.txt")
[ -z "$unlisted" ] || { echo "installed but not listed by dpkg -L:"; echo "$unlisted"; exit 1; }
id=org.tinybakery.TinyBakery
for f in /usr/games/tinybakery /usr/share/tinybakery/scenes/mainmenu.json /usr/share/man/man6/tinybakery.6.gz \
         /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/64x64/apps/$id.png; do
  grep -qx "$f" "$WORK/listed.txt" || { echo "not in the packages: $f"; exit 1; }
done
[ "$(dpkg-deb -f "${debs[0]}" Package)" = tinybakery ] || { echo "the first package is not tinybakery"; exit 1; }
grep -q '^/usr/lib/.*/tinybakery/tinybakery-sdl.so$' "$WORK/listed.txt" || { echo "the front end is not in tinybakery"; exit 1; }
if grep '^/usr/share/tinybakery/' <(dpkg-deb -c "${debs[0]}" | sed 's|.* \./|/|'); then
  echo "data in the architecture-dependent package"; exit 1
fi
grep -qx 'Exec=/usr/games/tinybakery' "$R/usr/share/applications/$id.desktop" || { echo "the menu entry does not start /usr/games/tinybakery"; exit 1; }
zcat "$R/usr/share/man/man6/tinybakery.6.gz" | grep -q 'kiosk' || { echo "the man page lacks the options of --help"; exit 1; }
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$R/usr/share/applications/$id.desktop"; fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$R/usr/share/metainfo/$id.metainfo.xml" > "$WORK/as.txt" || { cat "$WORK/as.txt"; exit 1; }
fi

# The installed game reads its data from the root's /usr/share/tinybakery and plays a level with
# the very trace the build gives.
GAME="$R/usr/games/tinybakery"
cd /
data=$("$GAME" --version | sed -n 's/^data: //p')
[ "$data" = "$R/usr/share/tinybakery" ] || { echo "the installed game reads its data from $data"; exit 1; }
level() {  # level PROGRAM NAME: a whole donut level, its trace in $WORK/NAME.jsonl
  "$1" --headless --script "$SRC/tests/replay/full_level_donuts.txt" --settings "$WORK/$2.json" \
    --trace "$WORK/$2.jsonl" > "$WORK/out.txt" 2>&1 || { echo "$1 failed:"; cat "$WORK/out.txt"; exit 1; }
}
level "$BIN" built
level "$GAME" installed
grep -q '"ev":"scene","name":"counter1"' "$WORK/installed.jsonl" || { echo "the installed game did not reach the counter"; exit 1; }
cmp -s "$WORK/built.jsonl" "$WORK/installed.jsonl" || {
  echo "the installed game's trace differs from the build's:"; diff "$WORK/built.jsonl" "$WORK/installed.jsonl" | head -n 20; exit 1; }

# A purge leaves nothing the packages installed, nor dpkg's notes of them.
dpkg --root="$R" --purge tinybakery tinybakery-data > "$WORK/purge.txt" 2>&1 || { cat "$WORK/purge.txt"; exit 1; }
left=$(cd "$R" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*' ! -path './var/log*')
[ -z "$left" ] || { echo "left after the purge:"; echo "$left"; exit 1; }
notes=$(find "$R/var/lib/dpkg/info" -name 'tinybakery*')
[ -z "$notes" ] || { echo "dpkg still holds:"; echo "$notes"; exit 1; }
