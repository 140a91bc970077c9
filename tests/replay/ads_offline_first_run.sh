# A first run offline (see the script): notice, no banner, back key held off, no ad in the way.
source "$(dirname "$0")/lib.sh"
play ads_offline_first_run.txt
T="$WORK/trace.jsonl"
python3 - "$T" <<'PY'
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
dumps = {}
for e in ev:
    if e["ev"] == "dump":
        dumps.setdefault(e["name"], []).append(e)
ops = [e.get("op") for e in ev if e["ev"] == "ads"]
def need(ok, what):
    if not ok:
        sys.exit("offline first run: " + what)
need(dumps["PrivacyPanel"][0]["active"], "no privacy notice")
need([d["world"][0] for d in dumps["ExitDialog"]] == [10, 0], "the back key opened the dialog before OK, or not after it")
need("showBanner" not in ops, "a banner was asked for offline")
need("game paused" not in ops, "an ad held the game offline")
need(any(e["ev"] == "log" and e["text"].startswith("HandleInterstitialFailedToLoad event received with message: ") for e in ev),
     "no interstitial failure logged")
need(any(e["ev"] == "scene" and e["name"] == "selection1" for e in ev), "the level selection never opened")
PY
