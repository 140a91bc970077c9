# Two games on one settings file, each winning a different dish at the same time, keep both wins;
# a save that cannot be made is told (stderr, trace) in the run that made it; a game killed
# with -9 right after a win leaves the win or the earlier progress, never a damaged file.
source "$(dirname "$0")/lib.sh"
for round in 1 2 3 4 5; do
  printf '{"level1": 1, "level2": 1}\n' > "$WORK/shared.json"
  "$BIN" --headless --script "$SRC/tests/replay/full_level_donuts.txt" --settings "$WORK/shared.json" > "$WORK/a.txt" 2>&1 & a=$!
  "$BIN" --headless --script "$SRC/tests/replay/full_level_cupcakes.txt" --settings "$WORK/shared.json" > "$WORK/b.txt" 2>&1 & b=$!
  wait "$a" || { cat "$WORK/a.txt"; exit 1; }
  wait "$b" || { cat "$WORK/b.txt"; exit 1; }
  grep -q '"level1": 2' "$WORK/shared.json" && grep -q '"level2": 2' "$WORK/shared.json" ||
    { echo "round $round: a win was lost between two games:"; cat "$WORK/shared.json"; exit 1; }
done

printf 'x' > "$WORK/blocker"
printf 'setting level1 2\n' > "$WORK/s.txt"
"$BIN" --headless --script "$WORK/s.txt" --settings "$WORK/blocker/settings.json" --trace "$WORK/trace.jsonl" > "$WORK/out.txt" 2>&1 ||
  { cat "$WORK/out.txt"; exit 1; }
grep -q 'could not save .*blocker/settings.json' "$WORK/out.txt" || { echo "a failed save went untold:"; cat "$WORK/out.txt"; exit 1; }
expect_trace '"ev":"warning".*could not save'

for round in 1 2 3 4 5 6 7 8; do
  printf '{"level1": 1}\n' > "$WORK/killed.json"
  "$BIN" --headless --script "$SRC/tests/replay/full_level_donuts.txt" --settings "$WORK/killed.json" --trace "$WORK/k.jsonl" > /dev/null 2>&1 & k=$!
  for _ in $(seq 2000); do grep -q '"key":"level1","value":2' "$WORK/k.jsonl" 2>/dev/null && break; sleep 0.001; done
  sleep "0.00$((RANDOM % 10))"
  kill -9 "$k" 2> /dev/null || true
  wait "$k" 2> /dev/null || true
  python3 -c 'import json,sys; v=json.load(open(sys.argv[1])).get("level1"); sys.exit(0 if v in (1, 2) else 1)' "$WORK/killed.json" ||
    { echo "round $round: killed right after a win, the file is:"; cat "$WORK/killed.json"; exit 1; }
done
