"""Figures of the real window under an X server (Xvfb), printed as JSON.

Usage: DISPLAY=:N TINYBAKERY=build-ci/tinybakery python3 bench/window_figures.py [--cores N] [--runs R]

- first drawn frame of the main menu after the process starts, with an empty raster cache (cold)
  and with the cache a previous run filled (warm);
- CPU in cores while the main menu sits still, and while the first ingredient pours in scene1;
- a whole donut level played by mouse (tests/replay/full_level_donuts.txt through
  tools/window/play_in_window.py) as a first run of a fresh process with a warm cache, and once
  with a cold one: the longest frame (work from waking to presenting), frames over 33 ms, and
  the peak resident memory.
--cores N pins the game to the first N cores (taskset). The game writes its own side of the
figures when TB_FRAME_LOG names a file.
"""
import json, os, shutil, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "window"))
import xwindow  # noqa: E402

args = sys.argv[1:]
cores = int(args[args.index("--cores") + 1]) if "--cores" in args else 0
runs = int(args[args.index("--runs") + 1]) if "--runs" in args else 3
TICK = os.sysconf("SC_CLK_TCK")
work = tempfile.mkdtemp(prefix="tb_window_figures_")
pin = ["taskset", "-c", ",".join(str(c) for c in range(cores))] if cores else []


def env_with(cache, log):
    return dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_CACHE_HOME=cache, TB_FRAME_LOG=log,
                XDG_DATA_HOME=os.path.join(work, "data"))


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def launch(cache, log, scene="mainmenu", extra=()):
    settings = os.path.join(work, "settings.json")
    if os.path.exists(settings): os.remove(settings)
    t0 = time.time()
    p = subprocess.Popen(pin + [xwindow.BIN, "--scene", scene, "--settings", settings, *extra],
                         env=env_with(cache, log), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return p, t0


def stop(p, log):
    p.terminate()
    p.wait(10)
    with open(log) as f:
        return json.loads(f.read())


def window_id():
    for _ in range(100):
        r = subprocess.run(["xdotool", "search", "--name", "Tiny Bakery"], capture_output=True, text=True)
        if r.stdout.strip(): return r.stdout.split()[0]
        time.sleep(0.05)
    raise SystemExit("no window")


def first_frame(cold):
    cache = os.path.join(work, "cache_cold" if cold else "cache_warm")
    out = []
    for _ in range(runs):
        if cold: shutil.rmtree(cache, ignore_errors=True)
        log = os.path.join(work, "first.json")
        p, t0 = launch(cache, log)
        time.sleep(4.0)  # first picture, then the background cache fill
        out.append(stop(p, log)["first_shown_unix"] - t0)
    return sorted(out)


def min_med_max(v):
    v = sorted(v)
    return [round(v[0], 3), round(v[len(v) // 2], 3), round(v[-1], 3)]


figures = {"cores": cores or os.cpu_count()}
warm = os.path.join(work, "cache_warm")
# Fill the warm cache once (every scene's pictures), then measure.
p, _ = launch(warm, os.path.join(work, "fill.json"))
time.sleep(8.0)
stop(p, os.path.join(work, "fill.json"))
figures["first_frame_s_cold"] = min_med_max(first_frame(True))
figures["first_frame_s_warm"] = min_med_max(first_frame(False))

# Idle on the menu: after the entrance tweens and the cache check have settled.
log = os.path.join(work, "idle.json")
p, _ = launch(warm, log)
time.sleep(6.0)
c0, t0 = cpu_seconds(p.pid), time.time()
time.sleep(10.0)
figures["idle_menu_cores"] = round((cpu_seconds(p.pid) - c0) / (time.time() - t0), 4)
stop(p, log)

# Pouring in scene1: the first ingredient dragged onto the bowl, CPU over the next 4 s.
pos = xwindow.positions("scene1", ["bsoda", "Box"])
log = os.path.join(work, "pour.json")
p, _ = launch(warm, log, "scene1", ["--value", "levelcount=1", "--value", "ChractersAppers=1"])
win = window_id()
time.sleep(2.0)
xwindow.drag(win, xwindow.px(pos["bsoda"]), xwindow.px(pos["Box"]))
time.sleep(0.3)
c0, t0 = cpu_seconds(p.pid), time.time()
time.sleep(4.0)
figures["pouring_cores"] = round((cpu_seconds(p.pid) - c0) / (time.time() - t0), 4)
shots = os.path.join(work, "pour.png")
subprocess.run(["import", "-window", "root", shots])
stop(p, log)


def no_windows_left():
    # A window of the last run may linger for a moment; the player must find only its own.
    for _ in range(100):
        r = subprocess.run(["xdotool", "search", "--name", "Tiny Bakery"], capture_output=True, text=True)
        if not r.stdout.strip(): return
        time.sleep(0.1)


def whole_level(cache):
    no_windows_left()
    log = os.path.join(work, "level.json")
    env = env_with(cache, log)
    env["TB_WINDOW_WORK"] = work
    run = subprocess.run(pin + [sys.executable, os.path.join(ROOT, "tools", "window", "play_in_window.py"),
                                os.path.join(ROOT, "tests", "replay", "full_level_donuts.txt"), "bench"],
                         env=env, stdout=subprocess.DEVNULL)
    # A failed play leaves its game running: end that one (its settings file is this run's).
    mine = os.path.join(work, "window_settings.json")
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if mine.encode() in f.read(): os.kill(int(pid), 15)
        except OSError:
            pass
    if run.returncode != 0: return {"error": "the player stopped (exit %d)" % run.returncode}
    time.sleep(1.0)
    with open(log) as f:
        r = json.loads(f.read())
    return {"longest_frame_ms": round(r["longest_frame_s"] * 1000, 1), "longest_in": r["longest_frame_scene"],
            "frames_over_33ms": r["frames_over_33ms"], "frames_drawn": r["frames_drawn"],
            "peak_rss_mib": round(r["peak_rss_kib"] / 1024, 1)}


print(json.dumps(figures), flush=True)  # so far, in case the level play fails
figures["whole_level_warm"] = whole_level(warm)
cold = os.path.join(work, "cache_level_cold")
shutil.rmtree(cold, ignore_errors=True)
figures["whole_level_cold"] = whole_level(cold)
print(json.dumps(figures, indent=1))
shutil.rmtree(work, ignore_errors=True)
