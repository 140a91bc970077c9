# Walks the second donut scene: milk, the spoon at the jar and at the bowl, the mixer.
source "$(dirname "$0")/lib.sh"
play scene2_walk.txt
T="$WORK/trace.jsonl"
expect_trace '"ev":"scene","name":"scene3"'
! grep -q '"ev":"warning"' "$T" || { echo "warnings during the walk:"; grep '"ev":"warning"' "$T"; exit 1; }
dump() { grep '"ev":"dump"' "$T" | grep "\"name\":\"$1\""; }
# Milk, the filled spoon and the beating each end in a cheer.
n=$(grep -c '"ev":"clip","name":"cheer' "$T")
[ "$n" -eq 4 ] || { echo "expected 4 cheers, got $n"; exit 1; }
dump back | grep -q '"volume":true' || { echo "the jar did not open for the spoon"; exit 1; }
dump slayer | grep -q '"alpha":1\.0' || { echo "no sugar on the spoon"; exit 1; }
dump bsugar | grep -q '"alpha":1\.0' || { echo "no sugar in the bowl"; exit 1; }
dump Arrow | grep -q '"alpha":1\.0' || { echo "the arrow does not show the mixer"; exit 1; }
dump layer2 | grep -q '"alpha":1\.0' || { echo "batter not beaten in"; exit 1; }
dump layer1 | grep -q '"alpha":-\?0\.0\|"alpha":-\?[0-9.]*e-' || { echo "the milk did not fade"; dump layer1; exit 1; }
dump Next | grep -q '"local":\[3\.7' || { echo "Next did not arrive"; exit 1; }
awk -F'"t":' '/"name":"beatersound","op":"play"/{split($2,a,",");p=a[1]} /"name":"beatersound","op":"stop"/{split($2,a,",");s=a[1]} END{d=s-p; if (d<9.99||d>10.01){print "beating took " d " s"; exit 1}}' "$T"
