# A garbage settings file: one clear log line, the file kept aside, the game starts with defaults.
source "$(dirname "$0")/lib.sh"
printf '\x00\x01garbage{{' > "$WORK/settings.json"
printf 'expect setting level1 0\n' > "$WORK/s.txt"
"$BIN" --headless --script "$WORK/s.txt" --settings "$WORK/settings.json" > "$WORK/out.txt" 2>&1 || { cat "$WORK/out.txt"; exit 1; }
[ "$(grep -c . "$WORK/out.txt")" -eq 1 ] || { echo "expected one line:"; cat "$WORK/out.txt"; exit 1; }
ls "$WORK" | grep -q 'settings.json.corrupt' || { echo "the broken file was not kept aside"; exit 1; }
