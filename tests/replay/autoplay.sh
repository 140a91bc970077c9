# Every level of every dish can be finished by touch alone: the bot plays each one from the
# main menu to the winning page, on many seeds (the orders and customers change with the seed;
# two equal orders in a row, for one, come only on some).
source "$(dirname "$0")/lib.sh"
SEEDS="${TB_AUTOPLAY_SEEDS:-40}"
for dish in donuts cupcakes pancakes tarts; do
  for level in 1 2 3 4 5; do
    for seed in $(seq 1 "$SEEDS"); do echo "touch $dish $level $seed"; done
  done
done | play_levels
