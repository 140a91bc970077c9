# The QA scene "adstest" played by its buttons (see the script).
source "$(dirname "$0")/lib.sh"
play ads_test_panel.txt
python3 - "$WORK/trace.jsonl" <<'PY'
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
inspect = [e for e in ev if e["ev"] == "inspect"][-1]
objs = {o["name"]: o for o in inspect["objects"]}
panel = objs["AdsPanel"]["scripts"][0]["fields"]
if (panel["success"], panel["fails"]) != (1, 1):
    sys.exit("panel counters: %r" % panel)
ads = objs["MobAdsNetwork"]
if not ads.get("surviving") or ads["scripts"][0]["fields"]["interstitialCounter"] != 1:
    sys.exit("ads object: %r" % ads)
ops = [e.get("op") for e in ev if e["ev"] == "ads" and e.get("layer")]
for op in ("InitializeAds", "showBanner", "ShowInterstitial", "ShowRewardedAd", "HideBanner"):
    if op not in ops:
        sys.exit("the panel never called " + op)
PY
