# The options a parent reads about, and the one-line error when there is no display.
source "$(dirname "$0")/lib.sh"
"$BIN" --version | grep -Eq '^tinybakery [0-9]+\.[0-9]+' || { echo "--version: no version"; exit 1; }
help=$("$BIN" --help)
for o in --fullscreen --mute --kiosk --settings --data-dir --record --version "Ctrl+Shift+P" F11; do
  grep -q -- "$o" <<< "$help" || { echo "--help does not mention $o"; exit 1; }
done
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$BIN" --settings "$WORK/s.json" > "$WORK/out.txt" 2> "$WORK/err.txt"
rc=$?
set -e
[ "$rc" = 1 ] || { echo "with no display: exit $rc, not 1"; cat "$WORK/err.txt"; exit 1; }
[ "$(wc -l < "$WORK/err.txt")" = 1 ] && grep -q "no display" "$WORK/err.txt" || { echo "with no display, stderr:"; cat "$WORK/err.txt"; exit 1; }
[ ! -e "$WORK/s.json" ] || { echo "with no display the settings were touched"; exit 1; }
if "$BIN" --data-dir "$WORK/nothing" --headless --duration 0.1 2> "$WORK/err.txt"; then echo "--data-dir of an empty folder was accepted"; exit 1; fi
grep -q "holds no scenes" "$WORK/err.txt" || { cat "$WORK/err.txt"; exit 1; }
"$BIN" --data-dir "$SRC" --headless --duration 0.1
