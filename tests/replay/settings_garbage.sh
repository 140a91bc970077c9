# A garbage settings file: one clear warning, on stderr and in the trace, the file kept aside,
# the game starts with defaults. A file with one bad key keeps all the others.
source "$(dirname "$0")/lib.sh"
printf '\x00\x01garbage{{' > "$WORK/settings.json"
printf 'expect setting level1 0\n' > "$WORK/s.txt"
"$BIN" --headless --script "$WORK/s.txt" --settings "$WORK/settings.json" --trace "$WORK/trace.jsonl" > "$WORK/out.txt" 2>&1 || { cat "$WORK/out.txt"; exit 1; }
[ "$(grep -c . "$WORK/out.txt")" -eq 1 ] || { echo "expected one line:"; cat "$WORK/out.txt"; exit 1; }
ls "$WORK" | grep -q 'settings.json.corrupt' || { echo "the broken file was not kept aside"; exit 1; }
expect_trace '"ev":"warning".*settings\.json is unusable'

rm -f "$WORK"/settings.json*
printf '{"level1": -5, "level2": "4", "level3": 2}' > "$WORK/settings.json"
printf 'expect setting level3 2\nexpect setting level2 0\nset levelcount 1\nscene selection1\nexpect setting level1 1\n' > "$WORK/s.txt"
"$BIN" --headless --script "$WORK/s.txt" --settings "$WORK/settings.json" --trace "$WORK/trace.jsonl" > "$WORK/out.txt" 2>&1 || { cat "$WORK/out.txt"; exit 1; }
expect_trace '"ev":"warning".*key \\"level1\\" is a level below 0.*key \\"level2\\" is not a 32-bit integer'
