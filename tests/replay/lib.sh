# Shared by the replay checks: run a replay script headless and fail loudly.
# Usage in a check: source "$(dirname "$0")/lib.sh"; play SCRIPT [extra args...]
set -euo pipefail
BIN="$1"; SRC="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
play() {
  local script="$1"; shift
  if ! "$BIN" --headless --script "$SRC/tests/replay/$script" --trace "$WORK/trace.jsonl" "$@" > "$WORK/out.txt" 2>&1; then
    echo "replay $script failed:"; cat "$WORK/out.txt"; exit 1
  fi
}
# expect_trace PATTERN: some trace line matches the extended regular expression.
expect_trace() {
  grep -Eq "$1" "$WORK/trace.jsonl" || { echo "no trace line matches: $1"; tail -n 20 "$WORK/trace.jsonl"; exit 1; }
}
# game_window PID TRACE: waits for the game's first frame (after the renderer, which may replace
# the window) and prints the id of its window; fails the check if none opens.
game_window() {
  local pid="$1" trace="$2" win=""
  for _ in $(seq 100); do grep -q '"ev":"scene"' "$trace" 2>/dev/null && break; sleep 0.1; done
  for _ in $(seq 100); do
    win=$(xdotool search --pid "$pid" --name "Tiny Bakery" 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || return 1
  echo "$win"
}
# play_levels: plays the levels named on standard input, one "WAY DISH LEVEL SEED" a line, with
# the autoplay bot side by side (a headless level takes milliseconds); fails naming the first
# few it did not win. WAY touch is the default input.
play_levels() {
  export BIN WORK
  xargs -P "$(nproc)" -n 4 bash -c '
    out="$WORK/$0-$1-$2-$3.txt"
    way=(); [ "$0" = touch ] || way=(--input "$0")
    if timeout 300 "$BIN" --headless --autoplay "$1" --level "$2" --seed "$3" "${way[@]}" > "$out" 2>&1 &&
       grep -q ": won at" "$out"; then
      rm -f "$out"
    else
      mv "$out" "$out.lost"
    fi'
  local lost
  lost=$(find "$WORK" -name "*.lost" | sort)
  [ -z "$lost" ] && return 0
  echo "$(echo "$lost" | wc -l) levels were not won:"
  for f in $(echo "$lost" | head -n 5); do echo "--- $(basename "$f" .txt.lost) (way, dish, level, seed)"; cat "$f"; done
  return 1
}
