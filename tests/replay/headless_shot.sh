# A headless --shot saves a 960 x 640 PNG of the scene with no display at all, through the SDL
# module the program loads for it.
source "$(dirname "$0")/lib.sh"
"$BIN" --headless --scene selection1 --shot "0.5:$WORK/shot.png" > "$WORK/out.txt" 2>&1 || { cat "$WORK/out.txt"; exit 1; }
[ -s "$WORK/shot.png" ] || { echo "no PNG written"; exit 1; }
# PNG width and height are the big-endian words at bytes 16 and 20.
dims=$(od -An -tu1 -j16 -N8 "$WORK/shot.png" | tr -s ' ')
[ "$dims" = " 0 0 3 192 0 0 2 128" ] || { echo "unexpected size bytes:$dims"; exit 1; }
[ "$(stat -c %s "$WORK/shot.png")" -gt 20000 ] || { echo "the shot looks empty"; exit 1; }
# SDL comes in with the shot only: the program itself links none of it, so a replay starts fast.
if ldd "$BIN" | grep -q libSDL2; then echo "the program links SDL:"; ldd "$BIN" | grep SDL; exit 1; fi
