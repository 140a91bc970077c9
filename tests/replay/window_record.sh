# What a player does in the real window, written by --record, plays back headless to the
# same trace; the parents' menu (held corner button) turns the ads' cards on, and quits.
source "$(dirname "$0")/lib.sh"
if [ "${TB_SKIP_WINDOW:-}" = "1" ] || [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi
unset SDL_VIDEODRIVER
"$BIN" --record "$WORK/rec.txt" --trace "$WORK/window.jsonl" --settings "$WORK/settings.json" > "$WORK/game.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$WORK"' EXIT
win=$(game_window $pid "$WORK/window.jsonl") || { echo "the window did not open"; cat "$WORK/game.txt"; exit 1; }
click() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1; sleep 0.1; xdotool mouseup 1; }
seen() {
  for _ in $(seq 150); do grep -q "$1" "$WORK/window.jsonl" 2>/dev/null && return 0; sleep 0.1; done
  echo "the window never showed $1"; cat "$WORK/game.txt"; cat "$WORK/rec.txt"; exit 1
}
seen '"ev":"scene","name":"mainmenu"'
sleep 1.5            # the first frames rasterise the art
# A parent lets the cards show (they are off by default), in the parents' menu.
xdotool mousemove --window "$win" 100 36 mousedown 1   # hold the parents' corner
sleep 2.5
xdotool mouseup 1
sleep 0.3
click 300 298        # Ad cards: off -> on
sleep 0.3
click 660 374        # Back to the game
sleep 0.3
click 600 410        # the privacy notice's OK (first run)
sleep 2.5            # Play has landed 2 s after the menu started
click 552 431        # Play
seen '"ev":"scene","name":"selection"'
sleep 2              # the dish buttons come in
click 150 320        # donuts: the loading bar, then an interstitial card
seen '"kind":"interstitial","op":"show"'
sleep 2.8            # its close button shows after 2 s
click 876 84
seen '"ev":"scene","name":"selection1"'
xdotool mousemove --window "$win" 100 36 mousedown 1   # hold the parents' corner
sleep 2.5
xdotool mouseup 1
sleep 0.3
click 480 450        # Quit the game
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "Quit in the parents' menu did not quit"; cat "$WORK/game.txt"; exit 1; fi
"$BIN" --headless --script "$WORK/rec.txt" --trace "$WORK/replayed.jsonl" > "$WORK/out.txt" 2>&1 ||
  { echo "the recording does not play:"; cat "$WORK/out.txt"; cat "$WORK/rec.txt"; exit 1; }
diff "$WORK/window.jsonl" "$WORK/replayed.jsonl" > "$WORK/diff.txt" ||
  { echo "the recording plays back differently:"; head -n 20 "$WORK/diff.txt"; cat "$WORK/rec.txt"; exit 1; }
