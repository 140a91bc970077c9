# Every level of every dish can be finished by touch alone: the bot plays each one from the
# main menu to the winning page.
source "$(dirname "$0")/lib.sh"
for dish in donuts cupcakes pancakes tarts; do
  for level in 1 2 3 4 5; do
    if ! timeout 300 "$BIN" --headless --autoplay "$dish" --level "$level" > "$WORK/out.txt" 2>&1; then
      echo "autoplay $dish level $level did not win:"; cat "$WORK/out.txt"; exit 1
    fi
    grep -q ": won at" "$WORK/out.txt" || { cat "$WORK/out.txt"; exit 1; }
  done
done
