# Every scene file builds and every script finds the names it needs.
source "$(dirname "$0")/lib.sh"
"$BIN" --check-scenes
# Link fields are checked: a store id must be one.
mkdir -p "$WORK/scenes"
cp "$SRC"/scenes/*.json "$WORK/scenes/"
python3 - "$WORK/scenes/mainmenu.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p))
def walk(objs):
    for o in objs:
        for s in o.get("scripts", []):
            f = s.get("fields", {})
            if "rateUsLink" in f: f["rateUsLink"] = "x|sh"
        walk(o.get("children", []))
walk(d["objects"]); json.dump(d, open(p, "w"))
PY
# A broken generated file sends the reader to its generator; a hand-edited one does not.
python3 - "$WORK/scenes/counter1.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p))
d["objects"].append({"name": "Stray", "button": {"target": "Nobody", "script": "counter1", "op": "NextBtn"}})
json.dump(d, open(p, "w"))
PY
if "$BIN" --check-scenes --scenes-dir "$WORK/scenes" > "$WORK/out.txt" 2>&1; then echo "bad links passed"; cat "$WORK/out.txt"; exit 1; fi
grep -q 'field "rateUsLink": not a store id' "$WORK/out.txt" || { cat "$WORK/out.txt"; exit 1; }
grep -q '^broken  counter1: .*"Stray".*\[written by tools/scenes/make_counter1.py: edit the generator, not this file\]$' "$WORK/out.txt" ||
  { cat "$WORK/out.txt"; exit 1; }
if grep '^broken  mainmenu' "$WORK/out.txt" | grep -q 'edit the generator'; then cat "$WORK/out.txt"; exit 1; fi
