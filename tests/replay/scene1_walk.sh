# Walks the first donut scene by dragging like a child would and checks what it left behind.
source "$(dirname "$0")/lib.sh"
play scene1_walk.txt
T="$WORK/trace.jsonl"
expect_trace '"ev":"scene","name":"scene2"'
! grep -q '"ev":"warning"' "$T" || { echo "warnings during the walk:"; grep '"ev":"warning"' "$T"; exit 1; }
# Every ingredient and the oil end in a cheer, and so does the beating.
n=$(grep -c '"ev":"clip","name":"cheer' "$T")
[ "$n" -eq 9 ] || { echo "expected 9 cheers, got $n"; exit 1; }
expect_trace '"ev":"dump".*"name":"bakingb".*"scale":\[0\.5,0\.5,0(\.0)?\]'
grep '"ev":"dump"' "$T" | grep '"name":"Anda1"' | grep -q '"alpha":1\.0' || { echo "the egg is not in the bowl"; exit 1; }
grep '"ev":"dump"' "$T" | grep '"name":"layer1"' | grep -q '"alpha":1\.0' || { echo "batter not beaten in"; exit 1; }
grep '"ev":"dump"' "$T" | grep '"name":"nutmeg2"' | grep -q '"active":true' || { echo "nutmeg missing"; exit 1; }
grep '"ev":"dump"' "$T" | grep '"name":"Next"' | grep -q '"local":\[3\.7' || { echo "Next did not arrive"; grep '"name":"Next"' "$T"; exit 1; }
grep '"ev":"dump"' "$T" | grep '"name":"machine"' | grep -q '"world":\[-1\.07' || { echo "machine not over the bowl"; exit 1; }
# The mixer runs exactly ten seconds.
awk -F'"t":' '/"name":"beatersound","op":"play"/{split($2,a,",");p=a[1]} /"name":"beatersound","op":"stop"/{split($2,a,",");s=a[1]} END{d=s-p; if (d<9.99||d>10.01){print "beating took " d " s"; exit 1}}' "$T"
