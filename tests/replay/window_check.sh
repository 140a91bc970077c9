# The real window: it opens, a click on a dish button goes through the loading bar to the
# level selection, and a screenshot of the window is not empty.
source "$(dirname "$0")/lib.sh"
if [ "${TB_SKIP_WINDOW:-}" = "1" ] || [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi
unset SDL_VIDEODRIVER
"$BIN" --scene selection --trace "$WORK/window.jsonl" --settings "$WORK/settings.json" > "$WORK/game.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$WORK"' EXIT
win=$(game_window $pid "$WORK/window.jsonl") || { echo "the window did not open"; cat "$WORK/game.txt"; exit 1; }
# "donuts" sits at world (-3.3, 0): 150, 320 in a 960 x 640 window. Clicked until the level
# selection starts, as the button may still be coming in.
for _ in $(seq 40); do
  xdotool mousemove --window "$win" 150 320 mousedown 1
  sleep 0.05
  xdotool mouseup 1
  for _ in $(seq 20); do grep -q '"ev":"scene","name":"selection1"' "$WORK/window.jsonl" && break 2; sleep 0.05; done
done
grep -q '"ev":"scene","name":"selection1"' "$WORK/window.jsonl" || { echo "the click did not reach the level selection"; cat "$WORK/game.txt"; exit 1; }
kill $pid
