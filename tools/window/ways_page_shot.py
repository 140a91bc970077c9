"""Opens the parents' menu in the real window, then its "Ways to play" page, chooses one switch
and a longer scan step there, picks the switch's key (F5, after F11 is refused) and the second
switch's (F6), saves shots on the way, then plays the first page's OK with F5 alone:
    python3 tools/window/ways_page_shot.py OUT_DIR
"""
import json, os, subprocess, sys, time
from xwindow import env, start, xdo, shot, WORK

out = sys.argv[1]
game, win = start("mainmenu")
time.sleep(3)
xdo("windowfocus", win)
xdo("key", "--window", win, "ctrl+shift+p")
time.sleep(1)
# A window manager may give the window another size (and take F11 for its own full screen):
# the game's 960 x 640 is letterboxed in whatever the window is now.
def click(x, y):
    geo = subprocess.run(["xdotool", "getwindowgeometry", win], env=env, capture_output=True, text=True).stdout
    ww, wh = map(int, next(l.split()[1] for l in geo.splitlines() if "Geometry:" in l).split("x"))
    k = min(ww / 960, wh / 640)
    x, y = int((ww - 960 * k) / 2 + x * k), int((wh - 640 * k) / 2 + y * k)
    xdo("mousemove", "--window", win, x, y); xdo("mousedown", 1); time.sleep(0.1); xdo("mouseup", 1); time.sleep(0.4)
def key(k):
    xdo("key", "--window", win, k); time.sleep(0.6)
click(660, 401)  # "Ways to play", the last of the right-hand column
click(704, 167)  # "One switch", the third of the first row
click(778, 276)  # the scan step's plus: 2.0 s
time.sleep(1)
shot(os.path.join(out, "ways_page.png"))
click(312, 491)  # "Switch key": it waits for a key
shot(os.path.join(out, "ways_prompt.png"))
key("F11")       # refused: full screen keeps it
shot(os.path.join(out, "ways_prompt_refused.png"))
key("F5")
click(648, 491)  # "Second switch"
key("Escape")    # keeps Tab
click(648, 491)
key("F6")
time.sleep(0.5)
shot(os.path.join(out, "ways_page_keys.png"))
stored = json.load(open(os.path.join(WORK, "window_settings.json")))
print("stored:", {k: v for k, v in stored.items() if k in ("inputway", "scanstepms", "dwellms", "switchkey", "nextkey")})
click(705, 534)  # Done: back to the first page, now played by one switch
trace = os.path.join(WORK, "window.jsonl")
def events():
    return [json.loads(l) for l in open(trace) if l.strip()]
for _ in range(200):
    lit = [e for e in events() if e.get("ev") == "ways" and e.get("op") == "highlight"]
    if lit and lit[-1]["name"] == "OK": break
    time.sleep(0.1)
key("F5")
time.sleep(1)
chosen = [e["name"] for e in events() if e.get("ev") == "ways" and e.get("op") == "select"]
print("chosen by F5:", chosen)
game.terminate()
game.wait()
