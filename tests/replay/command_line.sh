# Odd command lines and scripts end at once with a message and a failing exit, never a hang,
# an abort or a silent success.
source "$(dirname "$0")/lib.sh"
refuse() {  # refuse WHAT ARGS...: exits non-zero within 10 s, with a message
  local what="$1"; shift
  set +e
  timeout 10 "$BIN" --headless "$@" > "$WORK/out.txt" 2>&1
  local rc=$?
  set -e
  if [ "$rc" -eq 0 ] || [ "$rc" -eq 124 ] || [ "$rc" -ge 128 ]; then
    echo "$what: exit $rc"; cat "$WORK/out.txt"; exit 1
  fi
  [ -s "$WORK/out.txt" ] || { echo "$what: no message"; exit 1; }
}
refuse "shot at inf" --shot "inf:$WORK/x.png"
refuse "shot at 1e300" --shot "1e300:$WORK/x.png"
refuse "duration inf" --duration inf
refuse "unknown start scene" --scene nosuch
refuse "start scene outside the folder" --scene ../scenes/mainmenu
printf 'scene selection\nsetting level\xff 4\n' > "$WORK/utf.txt"
refuse "invalid UTF-8" --script "$WORK/utf.txt" --trace "$WORK/trace.jsonl"
grep -q "line 2: not valid UTF-8" "$WORK/out.txt" || { cat "$WORK/out.txt"; exit 1; }
# Parsed whole first: line 3 is refused before line 1 loads a scene.
printf 'scene selection\nwait 1\nwait 1e9\n' > "$WORK/late.txt"
refuse "late bad line" --script "$WORK/late.txt" --trace "$WORK/trace.jsonl"
if grep -q '"ev":"scene"' "$WORK/trace.jsonl"; then echo "a scene loaded before the bad line was found"; exit 1; fi
# The switches' keys, checked as the parents' page checks them.
refuse "no such key" --switch-key Nosuch --duration 0.1
refuse "full screen's key as the switch" --switch-key F11 --duration 0.1
grep -q "keep their own jobs" "$WORK/out.txt" || { cat "$WORK/out.txt"; exit 1; }
refuse "Enter as the second switch" --second-switch-key Return --duration 0.1
refuse "one key for both switches" --switch-key F5 --second-switch-key F5 --duration 0.1
"$BIN" --headless --switch-key F5 --second-switch-key "Keypad 1" --duration 0.1
true
