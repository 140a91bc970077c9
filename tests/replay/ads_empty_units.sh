# Scene data whose ads object has no interstitial units is refused, naming the file and field.
source "$(dirname "$0")/lib.sh"
cp -r "$SRC/scenes" "$WORK/scenes"
python3 - "$WORK/scenes/mainmenu.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
for o in d["objects"]:
    for s in o.get("scripts", []):
        if s["type"] == "MobAdsNetwork":
            s["fields"]["InterstitialIds"] = []
json.dump(d, open(sys.argv[1], "w"))
PY
if "$BIN" --check-scenes --scenes-dir "$WORK/scenes" > "$WORK/out.txt" 2>&1; then echo "an empty unit list passed the check"; exit 1; fi
grep -q 'mainmenu.json: object "MobAdsNetwork": script MobAdsNetwork: field "InterstitialIds"' "$WORK/out.txt" || { cat "$WORK/out.txt"; exit 1; }
