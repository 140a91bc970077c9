#!/usr/bin/env bash
# The same picture through either renderer: the level selection drawn by the software path
# and by the GPU path (Mesa's GL under Xvfb), grabbed from the screen, differ in no more than
# a few edge pixels (the GPU filters turned and scaled pictures its own way).
source "$(dirname "$0")/lib.sh"
if [ "${TB_SKIP_WINDOW:-}" = "1" ] || [ -z "${DISPLAY:-}" ]; then echo "no display: skipped"; exit 0; fi
command -v import > /dev/null && command -v compare > /dev/null || { echo "no ImageMagick: skipped"; exit 0; }
unset SDL_VIDEODRIVER
grab() {
  TB_RENDERER=$1 "$BIN" --scene selection --trace "$WORK/$1.jsonl" --settings "$WORK/settings.json" > "$WORK/$1.txt" 2>&1 &
  local pid=$!
  local win
  win=$(game_window $pid "$WORK/$1.jsonl") || { echo "the $1 window did not open"; cat "$WORK/$1.txt"; kill $pid; exit 1; }
  sleep 3  # the entrance tweens settle
  import -window "$win" "$WORK/$1.png"
  kill $pid; wait $pid 2>/dev/null || true
}
trap 'rm -rf "$WORK"' EXIT
grab software
grab gpu
grep -q "drawing with software" "$WORK/software.txt" || { echo "not the software path"; cat "$WORK/software.txt"; exit 1; }
grep -q "drawing with opengl" "$WORK/gpu.txt" || { echo "not the GL path"; cat "$WORK/gpu.txt"; exit 1; }
differ=$(compare -metric AE -fuzz 12% "$WORK/software.png" "$WORK/gpu.png" null: 2>&1 || true)
echo "pixels that differ by more than 12 %: $differ"
[ "${differ%%.*}" -le 6000 ] || { cp "$WORK"/*.png /tmp/ 2>/dev/null; echo "the two paths draw different pictures"; exit 1; }
