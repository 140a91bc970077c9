# The crust scene from the bowl's drop to the freezer scene, with no warning.
source "$(dirname "$0")/lib.sh"
play scene9.txt
T="$WORK/trace.jsonl"
expect_trace '"ev":"particles","name":"part2","op":"play"'
expect_trace '"ev":"dump".*"behaviours":\[\{"enabled":true,"type":"Empty_drag"\}\].*"name":"Scaler"'
expect_trace '"ev":"dump".*"name":"tart".*"scale":\[0\.99'
expect_trace '"ev":"scene","name":"scene10"'
! grep -q '"ev":"warning"' "$T" || { echo "warnings:"; grep '"ev":"warning"' "$T"; exit 1; }
