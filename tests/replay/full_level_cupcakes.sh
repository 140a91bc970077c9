# A whole cupcake level from the main menu to the next level, on one settings file, with no warning.
source "$(dirname "$0")/lib.sh"
play full_level_cupcakes.txt --settings "$WORK/settings.json"
T="$WORK/trace.jsonl"
for s in selection selection2 scene4 scene5 counter1; do expect_trace "\"ev\":\"scene\",\"name\":\"$s\""; done
! grep -q '"ev":"warning"' "$T" || { echo "warnings during the level:"; grep '"ev":"warning"' "$T"; exit 1; }
grep -q '"level2": 2' "$WORK/settings.json" || { echo "progress not stored:"; cat "$WORK/settings.json"; exit 1; }
