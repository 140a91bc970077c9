#!/usr/bin/env python3
"""Screenshots of the stand-in ads in the real window: the banner in the main menu and the dish
selection, the interstitial card after a dish pick (before and after its close button comes),
the level selection after closing it, and a rewarded card and the counters on the QA panel.

    Xvfb :99 -screen 0 1280x800x24 -nolisten tcp &
    DISPLAY=:99 TINYBAKERY=build-ci/tinybakery python3 tools/window/ads_shots.py [OUTDIR]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwindow import start, tap, shot, px  # noqa

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../docs/shots/window")
CLOSE = (856, 104)  # centre of the card's close button in the 960 x 640 window (SimulatedAds::closeArea)


def out(name):
    return os.path.join(OUT, name)


p, w = start("mainmenu", settings={"AdsPopUp": 1})
try:
    time.sleep(3.5)
    shot(out("ads_banner_menu.png"))
    tap(w, px((0.75, -1.92)))           # Play
    time.sleep(1.5)
    shot(out("ads_banner_selection.png"))
    tap(w, px((-3.3, 0)))               # the donuts
    time.sleep(4.3)                     # the loading bar, then the card
    shot(out("ads_card_opening.png"))
    time.sleep(2.2)
    shot(out("ads_card_after_dish_pick.png"))
    tap(w, CLOSE)
    time.sleep(1.0)
    shot(out("ads_card_closed.png"))
finally:
    p.terminate()
    p.wait()

p, w = start("adstest", settings={"AdsPopUp": 1})
try:
    time.sleep(1.0)
    tap(w, px((-3.6, 0.2)))             # InitializeAds
    time.sleep(1.5)
    tap(w, px((3.6, 0.2)))              # ShowRewardedAd
    time.sleep(3.2)
    shot(out("ads_rewarded_card.png"))
    time.sleep(2.5)
    tap(w, CLOSE)
    time.sleep(1.0)
    shot(out("ads_test_panel.png"))
finally:
    p.terminate()
    p.wait()
