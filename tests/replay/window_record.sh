# What a player does in the real window, written by --record, plays back headless to the
# same trace; the parents' menu (held corner button) turns the ads' cards on, and quits.
source "$(dirname "$0")/lib.sh"
if [ "${TB_SKIP_WINDOW:-}" = "1" ] || [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi
unset SDL_VIDEODRIVER
"$BIN" --record "$WORK/rec.txt" --trace "$WORK/window.jsonl" --settings "$WORK/settings.json" > "$WORK/game.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$WORK"' EXIT
win=$(game_window $pid "$WORK/window.jsonl") || { echo "the window did not open"; cat "$WORK/game.txt"; exit 1; }
click() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1; sleep 0.05; xdotool mouseup 1; }
seen() { grep -q "$1" "$WORK/window.jsonl" 2>/dev/null; }
# tap X Y PATTERN: clicks until the trace shows the click's effect (the thing may still be
# coming in: a click that finds nothing is recorded and replayed like any other).
tap() {
  for _ in $(seq 40); do
    click "$1" "$2"
    for _ in $(seq 20); do seen "$3" && return 0; sleep 0.05; done
  done
  echo "the window never showed $3"; cat "$WORK/game.txt"; cat "$WORK/rec.txt"; exit 1
}
for _ in $(seq 150); do seen '"ev":"scene","name":"mainmenu"' && break; sleep 0.1; done
hold_corner() { xdotool mousemove --window "$win" 100 36 mousedown 1; sleep 2.5; xdotool mouseup 1; sleep 0.2; }
# A parent lets the cards show (they are off by default), in the parents' menu.
hold_corner
tap 300 262 '"key":"AdCards","value":1'              # Ad cards: off -> on
click 660 332                                        # Back to the game
sleep 0.2
tap 600 410 '"enabled":true,"name":"Play"'           # the privacy notice's OK (first run)
tap 552 431 '"ev":"scene","name":"selection"'        # Play, once it has landed
tap 150 320 '"kind":"interstitial","op":"show"'      # donuts: the loading bar, then a card
tap 876 84 '"ev":"scene","name":"selection1"'        # the card's close button, once it shows
hold_corner
# Quit the game, in the menu the hold opened.
for _ in $(seq 20); do kill -0 $pid 2>/dev/null || break; click 480 472; sleep 0.25; done
if kill -0 $pid 2>/dev/null; then echo "Quit in the parents' menu did not quit"; cat "$WORK/game.txt"; exit 1; fi
"$BIN" --headless --script "$WORK/rec.txt" --trace "$WORK/replayed.jsonl" > "$WORK/out.txt" 2>&1 ||
  { echo "the recording does not play:"; cat "$WORK/out.txt"; cat "$WORK/rec.txt"; exit 1; }
diff "$WORK/window.jsonl" "$WORK/replayed.jsonl" > "$WORK/diff.txt" ||
  { echo "the recording plays back differently:"; head -n 20 "$WORK/diff.txt"; cat "$WORK/rec.txt"; exit 1; }
