"""Plays one whole level in the real window with only one switch (xdotool key space) or only the
arrow keys and Enter, and takes shots of the highlight ring on the way.

    DISPLAY=:99 python3 tools/window/play_by_switch.py DISH LEVEL switch1|keys [SHOTS_DIR]

What to choose, in order, comes from the bot playing the same level headless through the same
way (its "ways" select lines); the window's trace says where the highlight is, and a key is sent
only when it is on the next thing to choose (for keys: an arrow towards it, then Enter).
"""
import json, os, subprocess, sys, time
from xwindow import BIN, env, WORK, xdo, shot

dish, level, way = sys.argv[1], sys.argv[2], sys.argv[3]
shots = sys.argv[4] if len(sys.argv) > 4 else None
plan_trace = os.path.join(WORK, "ways_plan.jsonl")
subprocess.run([BIN, "--headless", "--autoplay", dish, "--level", level, "--input", way, "--seed", "1",
                "--trace", plan_trace], check=True, stdout=subprocess.DEVNULL)
levels = {"donuts": 1, "cupcakes": 2, "pancakes": 3, "tarts": 4}
plan = []
for e in map(json.loads, open(plan_trace)):
    if e.get("ev") == "setting" and e.get("key") == "level%d" % levels[dish]: break  # won: the rest is not the level
    if e.get("ev") == "ways" and e["op"] == "select": plan.append(e)
print("%d choices to make" % len(plan))

trace = os.path.join(WORK, "ways_window.jsonl")
settings = os.path.join(WORK, "ways_settings.json")
for f in (trace, settings):
    if os.path.exists(f): os.remove(f)
json.dump({"level%d" % levels[dish]: int(level)}, open(settings, "w"))
game = subprocess.Popen([BIN, "--input", way, "--seed", "1", "--settings", settings, "--trace", trace],
                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
for _ in range(100):
    r = subprocess.run(["xdotool", "search", "--name", "Tiny Bakery"], env=env, capture_output=True, text=True)
    if r.stdout.strip(): break
    time.sleep(0.1)
win = r.stdout.split()[0]
xdo("windowfocus", win)

read = 0
events = []
def poll():
    global read
    with open(trace) as f:
        f.seek(read)
        text = f.read()
        cut = text.rfind("\n") + 1
        read += cut
        for line in text[:cut].splitlines():
            events.append(json.loads(line))
def highlight():
    for e in reversed(events):
        if e.get("ev") == "ways" and e["op"] == "highlight": return e
    return None
def press(k):
    xdo("key", "--window", win, k)

def same(a, b):
    # order2 for order1, TabGlaze2 for TabGlaze1: at the counter the window's customers may come
    # in another order than the headless run's; at level 1 only the first glaze and sprinkle are open.
    return a["kind"] == b["kind"] and a["name"].rstrip("0123456789") == b["name"].rstrip("0123456789")

taken = {}
def maybe_shot(h, carrying):
    if not shots: return
    name = None
    if h["kind"] == "item" and "item" not in taken: name = "item"
    elif h["kind"] == "place" and h["name"] == "Box" and "bowl" not in taken: name = "bowl"
    elif h["kind"] == "button" and "_glaze" in h["name"] or "_sprinkle" in h["name"]:
        if "topping" not in taken: name = "topping"
    if name:
        time.sleep(0.3)
        taken[name] = True
        shot(os.path.join(shots, "ring_%s_%s.png" % (name, way)))

# The window's real timing may make the game ask a little differently (another coin, one
# customer sooner): after a while without the next choice, a later one that shows is taken.
def won_seen():
    return any(e.get("ev") == "setting" and e.get("key") == "level%d" % levels[dish] for e in events)

won = False
rounds = 0
i = 0
while i < len(plan) and not won_seen():
    want = plan[i]
    deadline = time.time() + 120
    waiting = time.time()
    selects = sum(1 for e in events if e.get("ev") == "ways" and e["op"] == "select")
    tried = 0
    while time.time() < deadline:
        poll()
        h = highlight()
        if sum(1 for e in events if e.get("ev") == "ways" and e["op"] == "select") > selects: break
        if h and same(h, want):
            maybe_shot(h, False)
            press("space" if way == "switch1" else "Return")
            time.sleep(0.5)
            continue
        if h and time.time() - waiting > 15:
            # (or one a little before again, when something made the game let it go)
            ahead = [j for j in range(max(0, i - 4), min(i + 8, len(plan))) if j != i and plan[j]["name"] == h["name"] and plan[j]["kind"] == h["kind"]]
            if ahead:
                i = ahead[0]
                want = plan[i]
                waiting = time.time()
                continue
            if h["name"].startswith("coin"):  # a customer paid once more here: take it
                press("space" if way == "switch1" else "Return")
                waiting = time.time()
                time.sleep(0.5)
                continue
        if way == "keys" and h:
            dx, dy = want["x"] - h["x"], want["y"] - h["y"]
            across = abs(dx) >= abs(dy)
            if tried % 3 == 2: across = not across
            press(("Right" if dx > 0 else "Left") if across else ("Down" if dy > 0 else "Up"))
            tried += 1
            time.sleep(0.25)
        time.sleep(0.03)
    else:
        print("gave up waiting for choice %d: %s %s (highlight %s)" % (i, want["kind"], want["name"], highlight()))
        break
    i += 1
    poll()
    if i == len(plan) and not won_seen() and rounds < 4:
        # More customers than the headless run had at this point: serve them as it served its own.
        rounds += 1
        first = next(k for k, e in enumerate(plan) if e["name"].startswith("order"))
        plan += plan[first:]
else:
    won = True
time.sleep(3)
poll()
if shots: shot(os.path.join(shots, "end_%s.png" % way))
won_page = won_seen()
print("played %d of %d choices; %s" % (sum(1 for e in events if e.get("ev") == "ways" and e["op"] == "select"), len(plan),
                                       "level won" if won_page else "no win seen"))
game.terminate()
game.wait()
