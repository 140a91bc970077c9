"""Shots of each scene a moment into every visit, while something else plays the window.

Usage: DISPLAY=:N python3 tools/window/visit_shots.py WORK/window.jsonl OUTDIR [SECONDS]
Run it beside play_in_window.py (whose window writes WORK/window.jsonl): for each scene the
trace names, it saves OUTDIR/firstvisit_SCENE.png 0.3 s after the scene started (a later
visit of the same scene: firstvisit_SCENE_again.png), to check that a first visit shows every
picture at once. It stops after SECONDS (default 400).
"""
import json, os, subprocess, sys, time

trace, out = sys.argv[1], sys.argv[2]
end = time.time() + (float(sys.argv[3]) if len(sys.argv) > 3 else 400)
env = dict(os.environ, DISPLAY=os.environ.get("DISPLAY", ":99"))
seen, count = 0, {}
while time.time() < end:
    try:
        lines = [l for l in open(trace) if '"ev":"scene"' in l]
    except FileNotFoundError:
        time.sleep(0.05)
        continue
    for l in lines[seen:]:
        name = json.loads(l)["name"]
        count[name] = count.get(name, 0) + 1
        tag = name if count[name] == 1 else name + "_again"
        time.sleep(0.3)
        r = subprocess.run(["xdotool", "search", "--name", "Tiny Bakery", "getwindowgeometry"], env=env,
                           capture_output=True, text=True).stdout
        pos = next((x.split()[1] for x in r.splitlines() if "Position:" in x), "0,0")
        size = next((x.split()[1] for x in r.splitlines() if "Geometry:" in x), "960x640")
        x, y = pos.split(",")
        subprocess.run(["import", "-window", "root", "-crop", "%s+%s+%s" % (size, x, y), "+repage",
                        os.path.join(out, "firstvisit_%s.png" % tag)], env=env)
    seen = len(lines)
    time.sleep(0.02)
