# A replay script played in the real window (fixed 60 steps a second, drawn at the display's
# rate) gives exactly the trace it gives headless.
source "$(dirname "$0")/lib.sh"
if [ "${TB_SKIP_WINDOW:-}" = "1" ] || [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi
play chain_walk.txt
mv "$WORK/trace.jsonl" "$WORK/headless.jsonl"
unset SDL_VIDEODRIVER
start=$(date +%s.%N)
TB_FRAME_LOG="$WORK/frames.json" "$BIN" --script "$SRC/tests/replay/chain_walk.txt" --trace "$WORK/window.jsonl" \
  > "$WORK/out.txt" 2>&1 || { echo "the window run failed:"; cat "$WORK/out.txt"; exit 1; }
end=$(date +%s.%N)
diff "$WORK/headless.jsonl" "$WORK/window.jsonl" > "$WORK/diff.txt" ||
  { echo "the window's trace differs from the headless one:"; head -n 20 "$WORK/diff.txt"; exit 1; }
# The frame log bench/window_figures.py reads: one entry per visit of a scene, in the trace's
# order, and frames that add up to no more than the whole run (each is its own work).
python3 - "$WORK/frames.json" "$WORK/headless.jsonl" "$start" "$end" <<'EOF'
import json, sys
log, t0, t1 = json.load(open(sys.argv[1])), float(sys.argv[3]), float(sys.argv[4])
scenes = [json.loads(l)["name"] for l in open(sys.argv[2]) if '"ev":"scene"' in l]
scenes = [s for i, s in enumerate(scenes) if i == 0 or scenes[i - 1] != s]
visits = [v["scene"] for v in log["scenes"] if v["scene"]]
problems = [what for what, ok in [
    ("visits %s, scenes %s" % (visits, scenes), visits == scenes),
    ("frames of %g s in a %g s run" % (log["busy_s"], t1 - t0), 0 < log["longest_frame_s"] <= log["busy_s"] < t1 - t0),
    ("first picture outside the run", t0 < log["first_shown_unix"] < t1),
    ("frames per visit do not add up", sum(v["frames_drawn"] for v in log["scenes"]) == log["frames_drawn"])] if not ok]
for p in problems: print("frame log:", p)
sys.exit(1 if problems else 0)
EOF
# A shot in a window replay is drawn off screen with art of its own; the run still ends with its
# own status after the window (with its text) has gone.
printf 'set levelcount 1\nset ChractersAppers 1\nscene counter1\nwait 3\nshot shot.png\nquit\n' > "$WORK/shot.txt"
(cd "$WORK" && "$BIN" --script shot.txt > "$WORK/shot_out.txt" 2>&1) ||
  { echo "a window replay with a shot ended with status $?:"; tail -n 5 "$WORK/shot_out.txt"; exit 1; }
[ -s "$WORK/shot.png" ] || { echo "the window replay's shot was not written"; exit 1; }
