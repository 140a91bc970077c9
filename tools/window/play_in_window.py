"""Plays a replay script in the real window, so a person can look at the scene as a child sees it.

Usage: play_in_window.py SCRIPT.txt TAG  -> WORK/wp_TAG_{start,mid,next}.png (whole X screen)
Finger positions come from a headless run of the same script; waits get 1.5 s of slack because
real drags take longer than simulated ones. A line "shot NAME.png" saves WORK/wp_TAG_NAME.png
from the window at that point; the wait just before a shot gets no slack, so a stage that
lasts only a moment (a flip, a pour) can be caught. `set` and `setting` lines before the first
`scene` start the window with those process-wide values and stored settings (a counter of tarts).
"""
import sys, json, subprocess, time, os
sys.path.insert(0, os.path.dirname(__file__))
from xwindow import *
script, tag = sys.argv[1], sys.argv[2]
# The interstitial card's close button is no scene object: it sits in the top right corner.
AD_CLOSE, AD_CLOSE_AT = "AdClose", (960-44-60, 44+60)  # SimulatedAds::closeArea
lines=[l.split('#')[0].strip() for l in open(script)]
lines=[l for l in lines if l and not l.startswith(("dump","expect","inspect"))]
aug=[]
for l in lines:
    w=l.split()
    if w[0]=="shot": continue
    # press and move take an object's name or a world point (X Y [SECONDS]); only names need a dump.
    if w[0] in ("drag","tap") and w[1] != AD_CLOSE or w[0] in ("press","move") and len(w)==2:
        aug.append("dump "+w[1])
        if w[0]=="drag": aug.append("dump "+w[2])
    aug.append(l)
open(os.path.join(WORK, "aug.txt"),"w").write("\n".join(aug)+"\n")
subprocess.run([BIN,"--headless","--script",os.path.join(WORK, "aug.txt"),"--trace",os.path.join(WORK, "aug.jsonl")],check=True)
di=iter([json.loads(x) for x in open(os.path.join(WORK, "aug.jsonl")) if '"dump"' in x])
def wait_trace(text, timeout):
    # The window writes its own trace; wait until it shows `text`.
    end = time.time() + timeout
    while time.time() < end:
        try:
            if any(text in line for line in open(os.path.join(WORK, "window.jsonl"))): return
        except FileNotFoundError: pass
        time.sleep(0.1)
    raise SystemExit("the window never showed " + text)

p=win=None; debt=0.0; drags=0
values={}; settings={}
while lines and lines[0].split()[0] in ("set","setting"):
    w=lines.pop(0).split()
    (values if w[0]=="set" else settings)[w[1]]=int(w[2])
if not lines[0].startswith("scene "):
    p,win=start("mainmenu"); time.sleep(1.0); shot(os.path.join(WORK, "wp_%s_start.png" % tag))
for i,l in enumerate(lines):
    w=l.split()
    if w[0]=="scene":
        if p: p.terminate(); p.wait()  # so the next search finds the new window, not this one
        p,win=start(w[1], values, settings); time.sleep(1.0); shot(os.path.join(WORK, "wp_%s_start.png" % tag))
    elif w[0]=="wait":
        slack=0.0 if i+1<len(lines) and lines[i+1].startswith("shot") else 1.5
        time.sleep(max(0.0, float(w[1])+slack-debt)); debt=0.0
    elif w[0]=="shot":
        shot(os.path.join(WORK, "wp_%s_%s" % (tag, os.path.basename(w[1]))))
    elif w[0]=="drag":
        a=next(di)["touch"]; b=next(di)["touch"]
        drag(win, px(a), px(b), dur=float(w[3]) if len(w)>3 else 0.5)
        drags+=1
        if drags==1: time.sleep(3.0); shot(os.path.join(WORK, "wp_%s_mid.png" % tag)); debt=3.0
    elif w[0]=="press":  # a finger held down, to look at what happens while an item is carried
        held=px(next(di)["touch"] if len(w)==2 else (float(w[1]),float(w[2])))
        xdo("mousemove","--window",win,*held); xdo("mousedown",1)
    elif w[0]=="move" and len(w)==2:
        a=px(next(di)["touch"]); held=a
        for k in range(1,11): xdo("mousemove","--window",win,a[0]+k%2,a[1]); time.sleep(0.03)
    elif w[0]=="move":  # to a world point over SECONDS, in small steps (rubbing the tart press)
        to=px((float(w[1]),float(w[2]))); dur=float(w[3]) if len(w)>3 else 0.0; n=max(1,int(dur*30))
        for k in range(1,n+1):
            xdo("mousemove","--window",win,held[0]+(to[0]-held[0])*k//n,held[1]+(to[1]-held[1])*k//n); time.sleep(dur/n)
        held=to
    elif w[0]=="release":
        xdo("mouseup",1)
    elif w[0]=="tap" and w[1]==AD_CLOSE:
        tap(win, AD_CLOSE_AT)
    elif w[0]=="tap":
        a=next(di)["touch"]
        if w[1]=="Next" and drags and not os.path.exists(os.path.join(WORK, "wp_%s_next.png" % tag)):
            shot(os.path.join(WORK, "wp_%s_next.png" % tag))
        tap(win, px(a))
    elif w[0]=="until" and w[1]=="scene": wait_trace('"ev":"scene","name":"%s"' % w[2], 60); time.sleep(0.5)
    elif w[0]=="until" and w[1]=="log": wait_trace(" ".join(w[2:-1] if len(w)>3 and w[-1].replace('.','').isdigit() else w[2:]), 60)
time.sleep(2.0)
p.terminate()
