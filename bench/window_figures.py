"""Figures of the game's real window under an X server, side by side with two children's
programs from Debian as yardsticks (GCompris and Tux Paint), in one run, on all cores and
pinned to 2 cores. Prints a table and writes it with all figures as JSON.

Usage (see bench/README.md for the method):
  DISPLAY=:N TINYBAKERY=build-ci/tinybakery python3 bench/window_figures.py
      [--cores all,2] [--runs 3] [--parts menu,pouring,level,engine]
      [--programs tinybakery,gcompris,tuxpaint] [--out DIR] [--budget SECONDS]

Every part has its own time limit and cleans up its processes; a part that fails reports its
error and the others still run. The references are optional: a missing one is reported as
missing (`bash scripts/deps.sh --bench` installs them).
"""
import argparse, json, os, resource, shutil, signal, statistics, subprocess, sys, tempfile, time, traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import screen_watch  # noqa: E402
import window_programs as programs  # noqa: E402

ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
ap.add_argument("--cores", default="all,2",
                help="comma list: 'all' and/or a number N (taskset to N cores other than core 0)")
ap.add_argument("--skip-cores", type=int, default=0,
                help="pinned runs start after this many cores other than core 0, so that two runs (two builds, "
                     "each on displays of its own) can go side by side on cores of their own")
ap.add_argument("--runs", type=int, default=3, help="starts per program and cache state")
ap.add_argument("--parts", default="menu,pouring,level,engine")
ap.add_argument("--programs", default="tinybakery,gcompris,tuxpaint")
ap.add_argument("--out", default=os.path.join(ROOT, "build-ci", "window_figures"))
ap.add_argument("--screens", default="",
                help="SIZE=DISPLAY,... e.g. 1920x1080=:187,3840x2160=:186: displays of those sizes with a window "
                     "manager, where the 'screens' part plays the donut level full screen")
ap.add_argument("--dishes", default="donuts",
                help="comma list of dishes whose whole level the 'screens' part plays on every screen")
ap.add_argument("--budget", type=float, default=900, help="seconds; parts that would start later are skipped")
opt = ap.parse_args()

DISPLAY = os.environ.get("DISPLAY")
if not DISPLAY: sys.exit("window_figures: DISPLAY must name an X server (Xvfb :N -screen 0 1280x800x24)")
try:
    screen = screen_watch.Screen(DISPLAY)
except RuntimeError as e:
    sys.exit("window_figures: %s (start Xvfb %s -screen 0 1280x800x24 first)" % (e, DISPLAY))
work = tempfile.mkdtemp(prefix="tb_window_figures_")
os.makedirs(os.path.join(opt.out, "pictures"), exist_ok=True)
deadline = time.time() + opt.budget
XSERVER = programs.x_server(DISPLAY)  # read only, for the CPU it spends on each program's pictures
ALL = sorted(os.sched_getaffinity(0))
HOLD = 1.0  # seconds a picture must stay (nearly) still to count as settled

# The watcher itself keeps off the cores a pinned program gets, so it does not slow it down.
os.sched_setaffinity(0, {ALL[-1]})
signal.signal(signal.SIGTERM, lambda *_: sys.exit("window_figures: stopped"))
signal.signal(signal.SIGHUP, lambda *_: sys.exit("window_figures: stopped"))


def min_med_max(v):
    v = sorted(x for x in v if x is not None)
    if not v: return None
    return [round(v[0], 3), round(statistics.median(v), 3), round(v[-1], 3)]


def screen_clear():
    # A window left by an earlier start would spoil the grabs (and the player's window search).
    for _ in range(50):
        if screen_watch.others(screen) == 0: return
        time.sleep(0.1)
    raise RuntimeError("another window stays on display %s" % DISPLAY)


def start_watched(prog, home, cores, ref=None, pictures=None, extra=()):
    screen_clear()
    t0 = time.time()
    p = programs.launch(prog, home, cores, extra)
    w = screen_watch.watch(screen, prog.title, t0, lambda: p.poll() is None, prog.timeout, HOLD,
                           ref=ref, pictures=pictures)
    return p, t0, w


def menu(prog, cores, tag):
    """Start to first picture, cold and warm: `runs` starts each, the first of them until the
    picture settled (it gives the settled picture the others are compared with); in the first
    warm start (cold for a program without a cache) then also CPU and memory while the menu
    sits still: from 1 s after it settled, three windows of 2 s."""
    out = {}
    for state in prog.states:
        seen, ref = [], None
        for i in range(opt.runs):
            home = programs.home(prog, work, state)
            pics = os.path.join(opt.out, "pictures", "%s_%s_%s" % (prog.key, state, tag)) if i == 0 else None
            p, t0, w = start_watched(prog, home, cores, ref, pics)
            try:
                if i == 0:
                    if w["settled"] is None: raise RuntimeError("%s never settled (%s)" % (prog.key, state))
                    ref = w.pop("tiles")
                    if state == prog.states[-1]: out["idle"] = idle(p)
            finally:
                programs.end(p)
            if prog.key == "tinybakery":  # its own note of its first picture of a scene
                w["own_note"] = programs.frame_log(home)["first_shown_unix"] - t0
            seen.append(w)
        out[state] = {k: min_med_max([w.get(k) for w in seen])
                      for k in ("mapped", "first_drawn", "ready", "settled", "own_note")
                      if any(w.get(k) is not None for w in seen)}
        out[state]["size"] = seen[0].get("size")
    return out


def idle(p):
    time.sleep(1.0)
    used, served = [], []
    for _ in range(3):
        c0, x0, t0 = programs.cpu_seconds(p.pid), programs.cpu_seconds(XSERVER), time.time()
        time.sleep(2.0)
        used.append((programs.cpu_seconds(p.pid) - c0) / (time.time() - t0))
        served.append((programs.cpu_seconds(XSERVER) - x0) / (time.time() - t0))
    return {"cores": min_med_max(used), "x_server_cores": min_med_max(served) if XSERVER else None,
            "peak_rss_mib": programs.peak_rss_mib(p.pid), "rss_mib": programs.rss_mib(p.pid)}


def pouring(prog, cores, tag):
    """CPU while the first ingredient pours in scene1, over the 4 s after the drag."""
    sys.path.insert(0, os.path.join(ROOT, "tools", "window"))
    os.environ["TINYBAKERY"] = programs.BIN
    import xwindow  # noqa: E402 (reads TB_WINDOW_WORK and TINYBAKERY when imported)
    pos = xwindow.positions("scene1", ["bsoda", "Box"])
    home = programs.home(prog, work, "warm")
    screen_clear()
    p = programs.launch(prog, home, cores, ["--scene", "scene1", "--value", "levelcount=1", "--value",
                                            "ChractersAppers=1"])
    try:
        win = programs.window_id(prog.title)
        time.sleep(2.0)
        xwindow.drag(win, xwindow.px(pos["bsoda"]), xwindow.px(pos["Box"]))
        time.sleep(0.3)
        c0, t0 = programs.cpu_seconds(p.pid), time.time()
        time.sleep(4.0)
        used = (programs.cpu_seconds(p.pid) - c0) / (time.time() - t0)
        subprocess.run(["import", "-window", "root", os.path.join(opt.out, "pictures", "pouring_%s.png" % tag)],
                       timeout=20)
        return {"cores": round(used, 4)}
    finally:
        programs.end(p)


def level(prog, cores, tag):
    """A whole donut level in the window, then every other scene, in one process with an empty
    raster cache: the longest frames (first visits included) and the peak memory."""
    script = os.path.join(work, "level_and_walk.txt")
    with open(script, "w") as f: f.write(programs.level_and_walk_script())
    limit = programs.script_seconds(script, work) * 1.2 + 30
    home = programs.home(prog, work, "cold")
    screen_clear()
    p = programs.launch(prog, home, cores, ["--script", script])
    try:
        p.wait(limit)
    except subprocess.TimeoutExpired:
        raise RuntimeError("the level did not end in %d s" % limit)
    finally:
        programs.end(p)
    if p.returncode != 0: raise RuntimeError("the level's script stopped (exit %d)" % p.returncode)
    log = programs.frame_log(home)
    visits = log["scenes"]
    walk = next(i for i, v in enumerate(visits) if v["scene"] == programs.WALK[0][1][0])
    donut = visits[:walk]
    worst = max(donut, key=lambda v: v["longest_frame_s"])
    per_scene = {}
    for v in visits:
        name = v["scene"] or "(before the first scene)"
        per_scene[name] = max(per_scene.get(name, 0), round(v["longest_frame_s"] * 1000, 1))
    return {"donut_longest_frame_ms": round(worst["longest_frame_s"] * 1000, 1), "donut_longest_in": worst["scene"],
            "donut_frames_over_33ms": sum(v["frames_over_33ms"] for v in donut),
            "donut_frames_drawn": sum(v["frames_drawn"] for v in donut),
            "longest_frame_ms_per_scene": per_scene, "scenes_seen": len([k for k in per_scene if not k.startswith("(")]),
            "peak_rss_mib_after_every_scene": round(log["peak_rss_kib"] / 1024, 1)}


def engine(prog, cores, tag):
    """The engine's own figures pinned the same way, so the run holds every one: tween update
    per tween beside tweeny, heap allocations in the frames of whole levels, headless levels
    in the process and as a whole process (start-up included)."""
    bench = os.path.join(os.path.dirname(programs.BIN), "tb_bench")
    if not os.path.exists(bench): raise RuntimeError("no %s (build with the bench on)" % bench)
    r = subprocess.run(["taskset", "-c", ",".join(map(str, cores)), bench, "--benchmark_format=json",
                        "--benchmark_filter=TweenUpdate_(Ours|Tweeny)/|WholeLevelAllocationsPerFrame/./0/|"
                        "DishLevel/0$"], capture_output=True, text=True, timeout=300)
    got = {b["name"]: b for b in json.loads(r.stdout)["benchmarks"]}
    out = {}
    for n in (1000, 10000):
        ours, theirs = (got["BM_TweenUpdate_%s/%d" % (k, n)]["ns_per_tween"] * 1e9 for k in ("Ours", "Tweeny"))
        out["tween_ns_%d" % n] = "%.1f vs %.1f (%.2f)" % (ours, theirs, ours / theirs)
    levels = [b for name, b in got.items() if name.startswith("BM_WholeLevelAllocationsPerFrame")]
    out["frames_allocating_outside_loads"] = sum(int(b["frames_allocating"]) for b in levels)
    out["headless_in_process_x"] = round(got["BM_DishLevel/0"]["sim_s_per_wall_s"])
    script = os.path.join(programs.ROOT, "tests", "replay", "full_level_donuts.txt")
    simulated = programs.script_seconds(script, work)
    walls = [programs.headless_seconds(programs.BIN, script, cores) for _ in range(3)]
    out["headless_process_x"] = [round(x) for x in min_med_max([simulated / w for w in walls])]
    return out


def one_level(prog, cores, display, extra, dish="donuts"):
    """A dish's whole level through --script in one window on `display`, empty raster cache: frames
    over 33 ms and the longest (first draws included), the game's CPU over the level and over
    its counter, and the peak memory."""
    script = os.path.join(ROOT, "tests", "replay", "full_level_%s.txt" % dish)
    home = programs.home(prog, work, "cold")
    was = os.environ.get("DISPLAY")
    os.environ["DISPLAY"] = display
    try:
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        t0 = time.time()
        p = programs.launch(prog, home, cores, ["--script", script] + extra)
        try:
            p.wait(programs.LEVEL_SECONDS * 2)
        finally:
            programs.end(p)
        wall = time.time() - t0
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
    finally:
        os.environ["DISPLAY"] = was
    if p.returncode != 0: raise RuntimeError("the level's script stopped (exit %d)" % p.returncode)
    log = programs.frame_log(home)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    counter = [v for v in log["scenes"] if v["scene"].startswith("counter")]
    return {"frames_over_33ms": log["frames_over_33ms"], "frames_drawn": log["frames_drawn"],
            "longest_frame_ms": round(log["longest_frame_s"] * 1000, 1), "longest_in": log["longest_frame_scene"],
            "cpu_cores_level": round(cpu / wall, 3), "counter_busy_cores": round(sum(v.get("busy_s", 0) for v in counter) /
                                                                                 max(sum(v.get("seconds", 0) for v in counter), 1e-9), 3),
            "peak_rss_mib": round(log["peak_rss_kib"] / 1024, 1), "renderer": log.get("renderer", ""),
            # Where the longest frames went, so a figure over the mark can be read without a rerun.
            "worst_frames": [{k: w.get(k) for k in ("ms", "scene", "t", "pump_ms", "flush_ms", "scale_ms", "send_ms",
                                                    "copy_ms", "area_px")} for w in log.get("worst_frames", [])[:3]]}


def screens(prog, cores, tag):
    """The donut level in the 960 x 640 window of this display, then full screen on each
    display of --screens, one after the other in the same run."""
    out = {}
    for dish in opt.dishes.split(","):
        out["%s 960x640 window" % dish] = one_level(prog, cores, DISPLAY, [], dish)
        for item in filter(None, opt.screens.split(",")):
            size, display = item.split("=")
            out["%s %s full screen" % (dish, size)] = one_level(prog, cores, display, ["--fullscreen"], dish)
    return out


PARTS = {"menu": (menu, 30), "pouring": (pouring, 15), "engine": (engine, 30),
         "level": (level, programs.LEVEL_SECONDS + 20), "screens": (screens, 3 * programs.LEVEL_SECONDS)}  # per dish and screen, about one level


def run_part(name, prog, cores, tag):
    fn, needs = PARTS[name]
    if time.time() + needs > deadline: return {"error": "skipped: the run's --budget is spent"}
    t = time.time()
    try:
        r = fn(prog, cores, tag)
    except Exception as e:  # one failed part must not cost the others
        traceback.print_exc(file=sys.stderr)
        r = {"error": "%s: %s" % (type(e).__name__, e)}
    finally:
        programs.end_all()
    r["part_seconds"] = round(time.time() - t, 1)
    print("  %s %s %s: %s" % (tag, prog.key, name, json.dumps(r)), file=sys.stderr, flush=True)
    return r


def main():
    began = time.time()
    os.environ["TB_WINDOW_WORK"] = work
    figures = {"display": DISPLAY, "machine_cores": len(ALL), "runs": opt.runs, "load_before": os.getloadavg(),
               "versions": programs.versions(), "settings": {}}
    wanted = [programs.PROGRAMS[k] for k in opt.programs.split(",")]
    for tag in opt.cores.split(","):
        # Core 0 of these machines runs about half as fast as the others: pinned runs keep off it.
        cores = ALL if tag == "all" else [c for c in ALL if c != 0][opt.skip_cores:][:int(tag)]
        tag = "all" if tag == "all" else "%s_cores" % tag
        got = figures["settings"][tag] = {"cores": len(cores)}
        for prog in wanted:
            mine = got[prog.key] = {}
            if not prog.installed():
                mine["error"] = prog.missing()
                continue
            programs.prepare(prog, work, cores)
            for part in opt.parts.split(","):
                if part in prog.parts: mine[part] = run_part(part, prog, cores, tag)
    figures["load_after"] = os.getloadavg()
    figures["seconds"] = round(time.time() - began, 1)
    with open(os.path.join(opt.out, "figures.json"), "w") as f: json.dump(figures, f, indent=1)
    table = programs.table(figures)
    with open(os.path.join(opt.out, "figures.md"), "w") as f: f.write(table)
    print(table)
    print("figures and pictures in %s (%.0f s)" % (opt.out, figures["seconds"]))


try:
    main()
finally:
    programs.end_all()
    screen.close()
    shutil.rmtree(work, ignore_errors=True)
