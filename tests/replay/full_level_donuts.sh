# A whole donut level from the main menu to the next level, on one settings file, with no warning.
source "$(dirname "$0")/lib.sh"
play full_level_donuts.txt --settings "$WORK/settings.json"
T="$WORK/trace.jsonl"
for s in selection selection1 scene1 scene2 scene3 counter1; do expect_trace "\"ev\":\"scene\",\"name\":\"$s\""; done
! grep -q '"ev":"warning"' "$T" || { echo "warnings during the level:"; grep '"ev":"warning"' "$T"; exit 1; }
grep -q '"level1": 2' "$WORK/settings.json" || { echo "progress not stored:"; cat "$WORK/settings.json"; exit 1; }
