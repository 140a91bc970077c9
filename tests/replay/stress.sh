# A storm of random touches in every scene, then every object of every scene removed in turn
# with the bot playing on: both end, without a crash or a hang (the sanitizer build runs this too).
source "$(dirname "$0")/lib.sh"
"$BIN" --headless --storm 2000 --seed 7 > "$WORK/storm.txt" 2> "$WORK/storm.err" || { cat "$WORK/storm.txt"; tail -20 "$WORK/storm.err"; exit 1; }
grep -q "^storm: 18 scenes, 36000 touches" "$WORK/storm.txt" || { cat "$WORK/storm.txt"; exit 1; }
"$BIN" --headless --sweep 20 > "$WORK/sweep.txt" 2> "$WORK/sweep.err" || { cat "$WORK/sweep.txt"; tail -20 "$WORK/sweep.err"; exit 1; }
grep -Eq "^sweep: 18 scenes, 0 touches, [0-9]+ objects removed" "$WORK/sweep.txt" || { cat "$WORK/sweep.txt"; exit 1; }
cat "$WORK/storm.txt" "$WORK/sweep.txt"
