# Every dish at levels 1 and 5 can be won through each way to play, using only that way's
# input (the one switch only when the highlight is on what the bot wants), on a few seeds.
source "$(dirname "$0")/lib.sh"
SEEDS="${TB_AUTOPLAY_SEEDS:-4}"
for way in tap switch1 switch2 dwell keys; do
  for dish in donuts cupcakes pancakes tarts; do
    for level in 1 5; do
      for seed in $(seq 1 "$SEEDS"); do echo "$way $dish $level $seed"; done
    done
  done
done | play_levels
