# Every dish at levels 1 and 5 can be won through each way to play, using only that way's
# input (the one switch only when the highlight is on what the bot wants), on a few seeds.
source "$(dirname "$0")/lib.sh"
SEEDS="${TB_AUTOPLAY_SEEDS:-4}"
export BIN WORK
for way in tap switch1 switch2 dwell keys; do
  for dish in donuts cupcakes pancakes tarts; do
    for level in 1 5; do
      for seed in $(seq 1 "$SEEDS"); do echo "$way $dish $level $seed"; done
    done
  done
done | xargs -P "$(nproc)" -n 4 bash -c '
  out="$WORK/$0-$1-$2-$3.txt"
  if timeout 300 "$BIN" --headless --autoplay "$1" --level "$2" --seed "$3" --input "$0" > "$out" 2>&1 && grep -q ": won at" "$out"; then
    rm -f "$out"
  else
    mv "$out" "$out.lost"
  fi'
lost=$(find "$WORK" -name "*.lost" | sort)
if [ -n "$lost" ]; then
  echo "$(echo "$lost" | wc -l) levels were not won:"
  for f in $(echo "$lost" | head -n 5); do echo "--- $(basename "$f" .txt.lost) (way, dish, level, seed)"; cat "$f"; done
  exit 1
fi
