# Every level of every dish can be finished by touch alone: the bot plays each one from the
# main menu to the winning page, on many seeds (the orders and customers change with the seed;
# two equal orders in a row, for one, come only on some). A headless level takes milliseconds,
# so the runs go side by side.
source "$(dirname "$0")/lib.sh"
SEEDS="${TB_AUTOPLAY_SEEDS:-40}"
export BIN WORK
for dish in donuts cupcakes pancakes tarts; do
  for level in 1 2 3 4 5; do
    for seed in $(seq 1 "$SEEDS"); do echo "$dish $level $seed"; done
  done
done | xargs -P "$(nproc)" -n 3 bash -c '
  out="$WORK/$0-$1-$2.txt"
  if timeout 300 "$BIN" --headless --autoplay "$0" --level "$1" --seed "$2" > "$out" 2>&1 && grep -q ": won at" "$out"; then
    rm -f "$out"
  else
    mv "$out" "$out.lost"
  fi'
lost=$(find "$WORK" -name "*.lost" | sort)
if [ -n "$lost" ]; then
  echo "$(echo "$lost" | wc -l) levels were not won:"
  for f in $(echo "$lost" | head -n 5); do echo "--- $(basename "$f" .txt.lost) (dish, level, seed)"; cat "$f"; done
  exit 1
fi
