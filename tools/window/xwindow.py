"""Drives the game's real window under an X server (Xvfb) with xdotool, for looking at scenes.

TINYBAKERY (the executable, default build/tinybakery) and DISPLAY (default :99) choose where.
World coordinates map to a 960 x 640 window: x -4.8..4.8, y -3.2..3.2 (y up).
"""
import json, subprocess, sys, time, os
BIN = os.environ.get("TINYBAKERY", os.path.join(os.path.dirname(__file__), "../../build/tinybakery"))
env = dict(os.environ, DISPLAY=os.environ.get("DISPLAY", ":99"), SDL_AUDIODRIVER="dummy")
WORK = os.environ.get("TB_WINDOW_WORK", "/tmp")
def positions(scene, names):
    script="".join("dump %s\n"%n for n in names)
    open(os.path.join(WORK, "pos.txt"),"w").write(script)
    subprocess.run([BIN,"--headless","--scene",scene,"--script",os.path.join(WORK, "pos.txt"),"--trace",os.path.join(WORK, "pos.jsonl")],check=True)
    out={}
    for line in open(os.path.join(WORK, "pos.jsonl")):
        e=json.loads(line)
        if e.get("ev")=="dump": out[e["name"]]=e["world"]
    return out
def px(w): return int((w[0]/9.6+0.5)*960), int((0.5-w[1]/6.4)*640)
def xdo(*a): subprocess.run(["xdotool",*map(str,a)],env=env,check=True)
def start(scene, values=None, settings=None):
    # Each play-through starts as a first run (or with `settings`), with a trace of its own;
    # `values` are process-wide values set before the scene, as a dish button would.
    for f in ("window_settings.json", "window.jsonl"):
        try: os.remove(os.path.join(WORK, f))
        except FileNotFoundError: pass
    if settings: json.dump(settings, open(os.path.join(WORK, "window_settings.json"), "w"))
    extra=[a for k,v in (values or {}).items() for a in ("--value","%s=%d"%(k,v))]
    p=subprocess.Popen([BIN,"--scene",scene,"--settings",os.path.join(WORK, "window_settings.json"),"--trace",os.path.join(WORK, "window.jsonl"),*extra],env=env,stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL)
    for _ in range(100):
        r=subprocess.run(["xdotool","search","--name","Tiny Bakery"],env=env,capture_output=True,text=True)
        if r.stdout.strip(): return p, r.stdout.split()[0]
        time.sleep(0.1)
    raise SystemExit("no window")
def drag(win, a, b, steps=20, dur=0.6):
    xdo("mousemove","--window",win,*a); xdo("mousedown",1)
    for i in range(1,steps+1):
        x=a[0]+(b[0]-a[0])*i//steps; y=a[1]+(b[1]-a[1])*i//steps
        xdo("mousemove","--window",win,x,y); time.sleep(dur/steps)
    xdo("mouseup",1)
def tap(win,a):
    xdo("mousemove","--window",win,*a); xdo("mousedown",1); time.sleep(0.1); xdo("mouseup",1)
def shot(name):
    # Only the game's window, wherever the X server put it (no window manager: centred).
    r=subprocess.run(["xdotool","search","--name","Tiny Bakery","getwindowgeometry"],env=env,capture_output=True,text=True).stdout
    pos=next((l.split()[1] for l in r.splitlines() if "Position:" in l),"0,0"); size=next((l.split()[1] for l in r.splitlines() if "Geometry:" in l),"960x640")
    x,y=pos.split(","); subprocess.run(["import","-window","root","-crop","%s+%s+%s"%(size,x,y),"+repage",name],env=env,check=True)
