# The pancake pan from the loading curtain to the counter, with the key steps on the way.
source "$(dirname "$0")/lib.sh"
play scene7.txt
expect_trace '"ev":"scene","name":"counter1"'
! grep -q '"ev":"warning"' "$WORK/trace.jsonl" || { echo "warnings:"; grep '"ev":"warning"' "$WORK/trace.jsonl"; exit 1; }
# let go away from the pan, each item is home again with its resting draw order
expect_trace '"ev":"dump".*"name":"butter","order":10,.*"world":\[-0\.6'
expect_trace '"ev":"dump".*"name":"Bowl","order":18,.*"world":\[3\.42'
expect_trace '"ev":"dump".*"name":"sptula","order":18,.*"world":\[3\.0(2|19)'
# the butter has melted into the oil; the bowl is tipped over the pan; the pancake is cooked,
# turned over, and lands on its plate; the spatula has left and heat-off is armed
expect_trace '"ev":"dump".*"name":"oillayer".*"scale":\[1(\.0)?,1(\.0)?'
expect_trace '"ev":"dump".*"name":"Bowl".*"rotation":\[0(\.0)?,0(\.0)?,60(\.0)?\]'
expect_trace '"ev":"dump".*"alpha":1(\.0[0-9]*)?,.*"name":"baked".*"rotation":\[0(\.0)?,180(\.0)?,0(\.0)?\]'
expect_trace '"ev":"dump".*"button":true,.*"name":"OFF2"'
expect_trace '"ev":"dump".*"name":"baked".*"world":\[1\.68'
