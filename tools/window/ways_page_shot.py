"""Opens the parents' menu in the real window, then its "Ways to play" page, chooses one switch
and a longer scan step there, and saves a shot: python3 tools/window/ways_page_shot.py OUT.png
"""
import json, os, sys, time
from xwindow import start, xdo, shot, WORK

out = sys.argv[1]
game, win = start("mainmenu")
time.sleep(3)
xdo("windowfocus", win)
xdo("key", "--window", win, "ctrl+shift+p")
time.sleep(1)
def click(x, y):
    xdo("mousemove", "--window", win, x, y); xdo("mousedown", 1); time.sleep(0.1); xdo("mouseup", 1); time.sleep(0.4)
click(480, 502)              # "Ways to play", below the menu's other buttons
click(704, 167)  # "One switch", the third of the first row
click(778, 300)  # the scan step's plus: 2.0 s
time.sleep(1)
shot(out)
stored = json.load(open(os.path.join(WORK, "window_settings.json")))
print("stored:", {k: v for k, v in stored.items() if k in ("inputway", "scanstepms", "dwellms")})
game.terminate()
game.wait()
