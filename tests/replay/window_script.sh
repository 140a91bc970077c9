# A replay script played in the real window (fixed 60 steps a second, drawn at the display's
# rate) gives exactly the trace it gives headless.
source "$(dirname "$0")/lib.sh"
if [ "${TB_SKIP_WINDOW:-}" = "1" ] || [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi
play chain_walk.txt
mv "$WORK/trace.jsonl" "$WORK/headless.jsonl"
unset SDL_VIDEODRIVER
"$BIN" --script "$SRC/tests/replay/chain_walk.txt" --trace "$WORK/window.jsonl" > "$WORK/out.txt" 2>&1 ||
  { echo "the window run failed:"; cat "$WORK/out.txt"; exit 1; }
diff "$WORK/headless.jsonl" "$WORK/window.jsonl" > "$WORK/diff.txt" ||
  { echo "the window's trace differs from the headless one:"; head -n 20 "$WORK/diff.txt"; exit 1; }
