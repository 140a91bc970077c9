# The display going away right after a win (a logout, the desktop crashing) must not lose it:
# the game's own X server is killed the moment the trace shows the win, and the win must be on disk.
source "$(dirname "$0")/lib.sh"
if [ "${TB_SKIP_WINDOW:-}" = "1" ] || ! command -v Xvfb > /dev/null; then echo "no Xvfb: skipped"; exit 0; fi
unset SDL_VIDEODRIVER
printf 'scene mainmenu\nwait 0.5\nsetting level1 4\nwait 30\n' > "$WORK/win.txt"
for round in 1 2 3 4 5; do
  n=$((300 + RANDOM % 400))
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp > /dev/null 2>&1 & xvfb=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  rm -f "$WORK/settings.json" "$WORK/trace.jsonl"
  DISPLAY=":$n" XDG_CACHE_HOME="$WORK/cache" "$BIN" --script "$WORK/win.txt" --settings "$WORK/settings.json" \
    --trace "$WORK/trace.jsonl" > "$WORK/out.txt" 2>&1 & game=$!
  for _ in $(seq 1000); do grep -q '"key":"level1"' "$WORK/trace.jsonl" 2>/dev/null && break; sleep 0.005; done
  kill -9 "$xvfb"; wait "$xvfb" 2> /dev/null || true
  wait "$game" || true
  grep -q '"key":"level1"' "$WORK/trace.jsonl" || { echo "round $round: the win never came:"; cat "$WORK/out.txt"; exit 1; }
  grep -q '"level1": 4' "$WORK/settings.json" 2> /dev/null ||
    { echo "round $round: the win was lost with the display:"; cat "$WORK/settings.json" "$WORK/out.txt"; exit 1; }
done
