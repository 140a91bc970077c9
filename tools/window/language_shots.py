#!/usr/bin/env python3
"""The grown-ups' texts in the real window, one language after another: the privacy notice of a
first run, the parents' menu and the question before a link. Leaves LANG_notice.png,
LANG_menu.png and LANG_question.png in TB_WINDOW_WORK (default /tmp).

    Xvfb :99 -screen 0 1280x800x24 -nolisten tcp &
    DISPLAY=:99 TINYBAKERY=build-ci/tinybakery python3 tools/window/language_shots.py de pl ru
"""
import os, sys, time
sys.path.insert(0, os.path.dirname(__file__))
import xwindow as xw

# The parents' menu's "Back to the game" button, in window pixels (960 x 640).
BACK = (660, 376)

# Where the notice's OK and the rate star rest once the menu's buttons have bounced in.
OK, RATE = xw.px((1.2, -1.1)), xw.px((2.36, -2.31))
for lang in sys.argv[1:] or ["de", "pl", "ru"]:
    xw.env["LANGUAGE"] = lang
    p, win = xw.start("mainmenu")
    try:
        time.sleep(3.5)  # the buttons bounce in, the notice opens
        xw.shot(os.path.join(xw.WORK, f"{lang}_notice.png"))
        xw.tap(win, OK)
        time.sleep(1.0)
        xw.xdo("key", "--window", win, "ctrl+shift+p")
        time.sleep(0.8)
        xw.shot(os.path.join(xw.WORK, f"{lang}_menu.png"))
        xw.tap(win, BACK)
        time.sleep(0.5)
        xw.tap(win, RATE)
        time.sleep(0.8)
        xw.shot(os.path.join(xw.WORK, f"{lang}_question.png"))
    finally:
        p.terminate()
        p.wait()
