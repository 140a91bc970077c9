# The freezer of scene10 from the curtain to its exit, with no warning.
source "$(dirname "$0")/lib.sh"
play scene10.txt
T="$WORK/trace.jsonl"
expect_trace '"ev":"sound","name":"clocksound","op":"stop"'
expect_trace '"ev":"dump".*"behaviours":\[\{"enabled":true,"type":"tartfitdrag"\}\].*"name":"mould".*"world":\[-1\.85'
expect_trace '"ev":"log","text":"Load level :scene10"'
expect_trace '"ev":"scene","name":"scene11"'
! grep -q '"ev":"warning"' "$T" || { echo "warnings:"; grep '"ev":"warning"' "$T"; exit 1; }
