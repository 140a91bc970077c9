"""The programs bench/window_figures.py compares, how each is started under Xvfb (fresh HOME,
no sound, no first-run dialog, straight into its main screen), and the process bookkeeping:
start pinned, end for sure, CPU and memory of a process and its children."""
import json, os, shutil, signal, statistics, subprocess, threading, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BIN = os.path.abspath(os.environ.get("TINYBAKERY", os.path.join(ROOT, "build-ci", "tinybakery")))
TICK = os.sysconf("SC_CLK_TCK")
LEVEL_SECONDS = 200  # the donut level and the walk, in real time; the run measures it headless first

# After the donut level, every other scene once, with the values its dish button would set.
WALK = [({"levelcount": 2, "ChractersAppers": 1}, ["selection2", "scene4", "scene5", "counter1"]),
        ({"levelcount": 3}, ["selection3", "scene6", "scene7", "counter1"]),
        ({"levelcount": 4, "fruitcount": 1}, ["selection4", "scene8", "scene9", "scene10", "scene11", "counter1"]),
        ({}, ["adstest"])]
WALK_WAIT = 0.6  # seconds in each scene: its first draws


class Program:
    def __init__(self, key, title, cmd, states, parts, timeout, package=None, grace=4.0):
        self.key, self.title, self.cmd, self.states, self.parts = key, title, cmd, states, parts
        self.timeout, self.package, self.grace = timeout, package, grace  # grace: seconds to end on SIGTERM

    def installed(self):
        return shutil.which(self.cmd("/")[0]) is not None

    def missing(self):
        if self.package: return "not installed (bash scripts/deps.sh --bench)"
        return "no executable at %s (build it, or set TINYBAKERY)" % BIN


def _gcompris_config(home):
    # As after a first start: no welcome dialog, no sound; everything else as it comes.
    os.makedirs(os.path.join(home, ".config", "gcompris"), exist_ok=True)
    with open(os.path.join(home, ".config", "gcompris", "gcompris-qt.conf"), "w") as f:
        f.write("[General]\nenableAudioEffects=false\nenableAudioVoices=false\n\n"
                "[Internal]\nexeCount=1\nlastGCVersionRan=30100\n")


PROGRAMS = {
    "tinybakery": Program("tinybakery", "Tiny Bakery", lambda h: [BIN], ("cold", "warm"),
                          ("menu", "pouring", "level", "engine", "screens"), 20),
    "gcompris": Program("gcompris", "GCompris", lambda h: ["/usr/games/gcompris-qt", "--mute", "--window"],
                        ("cold", "warm"), ("menu",), 30, "gcompris-qt"),
    # Tux Paint keeps no cache: every start is a cold one. Its main screen follows a splash.
    "tuxpaint": Program("tuxpaint", "Tux Paint",
                        lambda h: ["/usr/bin/tuxpaint", "--nosysconfig", "--nolockfile", "--nosound", "--windowed",
                                   "--savedir", os.path.join(h, "saved")], ("cold",), ("menu",), 30,
                        "tuxpaint", grace=0.2),  # it ignores SIGTERM and has nothing to save here
}

_started = []
_homes = {}


def home(prog, work, state):
    """A fresh HOME for a cold start; the same, already used one for a warm start."""
    path = os.path.join(work, prog.key, state)
    if state == "cold" or path not in _homes:
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(os.path.join(path, "run"), mode=0o700)
        if prog.key == "gcompris": _gcompris_config(path)
        _homes[path] = True
    return path


def headless_seconds(binary, script, cores=None):
    """Spawn to exit of one `--headless --script` run, in seconds. A blocking wait: one that
    polls (subprocess.run with a timeout sleeps 0.5, 1, 2 ... ms) saw an 11 ms run at 15.5 ms
    and a 16 ms one at 31.5 ms. Pinned by inheriting `cores`, not through taskset, whose own
    start is not the game's."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    env.pop("TB_FRAME_LOG", None)
    devnull = os.open(os.devnull, os.O_WRONLY)
    mine = os.sched_getaffinity(0)
    try:
        if cores is not None: os.sched_setaffinity(0, cores)
        t0 = time.perf_counter()
        pid = os.posix_spawn(binary, [binary, "--headless", "--script", script], env,
                             file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)])
        os.sched_setaffinity(0, mine)
        killer = threading.Timer(120, lambda: os.kill(pid, signal.SIGKILL))
        killer.start()
        _, status = os.waitpid(pid, 0)
        wall = time.perf_counter() - t0
        killer.cancel()
    finally:
        os.sched_setaffinity(0, mine)
        os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0: raise RuntimeError("%s failed" % os.path.basename(script))
    return wall


def env(h):
    # As a parent starts a program: a home of its own and nothing more. The XDG folders are
    # left to default under it (set by hand they cost GCompris about 0.2 s of its start).
    e = dict(os.environ, HOME=h, XDG_RUNTIME_DIR=os.path.join(h, "run"),
             SDL_AUDIODRIVER="dummy", TB_FRAME_LOG=os.path.join(h, "frame_log.json"))
    for k in ("TB_WINDOW_WORK", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"): e.pop(k, None)
    return e


def launch(prog, h, cores, extra=()):
    # A session of its own, so ending it ends its children too (Tux Paint forks one).
    pin = ["taskset", "-c", ",".join(map(str, cores))]
    p = subprocess.Popen(pin + prog.cmd(h) + list(extra), env=env(h), stdout=subprocess.DEVNULL,
                         stderr=open(os.path.join(h, "stderr.txt"), "ab"), start_new_session=True)
    p.grace = prog.grace
    _started.append(p)
    return p


def end(p, grace=None):
    """SIGTERM to the program's group (the game then writes its frame log), SIGKILL to what is
    left after its grace seconds. The group is signalled only while its leader is not yet
    reaped, so its id cannot belong to anyone else by then."""
    if getattr(p, "ended", False): return
    p.ended = True
    if p.returncode is not None: return  # it ended by itself and was reaped
    os.killpg(p.pid, signal.SIGTERM)
    end_at = time.time() + (p.grace if grace is None else min(grace, p.grace))
    while time.time() < end_at and os.waitid(os.P_PID, p.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is None:
        time.sleep(0.02)
    os.killpg(p.pid, signal.SIGKILL)
    p.wait()


def end_all():
    while _started: end(_started.pop(), 1.0)


def prepare(prog, work, cores):
    """Fills the warm HOME once: the game's background raster cache (until the cache folder
    stops growing) and its settings; GCompris's compiled QML and shaders."""
    h = home(prog, work, "warm")
    if os.path.exists(os.path.join(h, "prepared")) or "warm" not in prog.states: return
    p = launch(prog, h, cores)
    try:
        cache = os.path.join(h, ".cache")
        size, still, end_at = -1, 0, time.time() + 30
        time.sleep(2.0)
        while time.time() < end_at and still < 4:
            now = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(cache) for f in fs)
            still = still + 1 if now == size else 0
            size = now
            time.sleep(0.5)
    finally:
        end(p)
    open(os.path.join(h, "prepared"), "w").close()


def frame_log(h):
    with open(os.path.join(h, "frame_log.json")) as f: return json.load(f)


def _tree(pid):
    kids = {}
    for d in os.listdir("/proc"):
        if not d.isdigit(): continue
        try:
            with open("/proc/%s/stat" % d) as f: ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        kids.setdefault(ppid, []).append(int(d))
    out, todo = [], [pid]
    while todo:
        q = todo.pop()
        out.append(q)
        todo += kids.get(q, [])
    return out


def cpu_seconds(pid):
    if pid is None: return 0.0
    total = 0.0
    for q in _tree(pid):
        try:
            with open("/proc/%d/stat" % q) as f: fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / TICK
        except OSError:
            pass
    return total


def _status_mib(pid, key):
    total = 0
    for q in _tree(pid):
        try:
            with open("/proc/%d/status" % q) as f:
                total += sum(int(l.split()[1]) for l in f if l.startswith(key + ":"))
        except OSError:
            pass
    return round(total / 1024, 1)


def x_server(display):
    """The pid of the Xvfb (or Xorg) serving `display`, or None: its CPU is part of a
    program's drawing too."""
    for d in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % d, "rb") as f: args = f.read().split(b"\0")
        except OSError:
            continue
        if os.path.basename(args[0]) in (b"Xvfb", b"Xorg", b"X") and display.encode() in args[1:]: return int(d)
    return None


def peak_rss_mib(pid): return _status_mib(pid, "VmHWM")


def rss_mib(pid): return _status_mib(pid, "VmRSS")


def window_id(title):
    for _ in range(100):
        r = subprocess.run(["xdotool", "search", "--name", "^%s$" % title], capture_output=True, text=True, timeout=10)
        if r.stdout.strip(): return r.stdout.split()[0]
        time.sleep(0.05)
    raise RuntimeError("no window named " + title)


def level_and_walk_script():
    with open(os.path.join(ROOT, "tests", "replay", "full_level_donuts.txt")) as f: lines = [f.read()]
    for values, scenes in WALK:
        lines += ["set %s %d" % kv for kv in values.items()]
        for s in scenes: lines += ["scene " + s, "wait %g" % WALK_WAIT]
    return "\n".join(lines) + "\n"


def script_seconds(script, work):
    """How long a script plays, from a headless run of it (a thousand times faster)."""
    trace = os.path.join(work, "length.jsonl")
    subprocess.run([BIN, "--headless", "--script", script, "--trace", trace], check=True, timeout=120,
                   stdout=subprocess.DEVNULL)
    with open(trace) as f:
        for line in f: pass
    return json.loads(line)["t"]


def versions():
    out = {}
    try:
        out["tinybakery"] = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%h %cI"], capture_output=True,
                                           text=True, timeout=10).stdout.strip()
    except (OSError, subprocess.SubprocessError):
        pass
    for prog in PROGRAMS.values():
        if prog.package:
            r = subprocess.run(["dpkg-query", "-W", "-f=${Version}", prog.package], capture_output=True, text=True)
            out[prog.key] = r.stdout.strip() or "not installed"
    return out


# The table: one row per figure, a column per program under each core setting.
ROWS = [
    ("First picture, cold (s)", ("menu", "cold", "first_drawn")),
    ("Menu ready, cold (s)", ("menu", "cold", "ready")),
    ("Menu settled, cold (s)", ("menu", "cold", "settled")),
    ("Game's own note of its first picture of a scene, cold (s)", ("menu", "cold", "own_note")),
    ("First picture, warm (s)", ("menu", "warm", "first_drawn")),
    ("Menu ready, warm (s)", ("menu", "warm", "ready")),
    ("Menu settled, warm (s)", ("menu", "warm", "settled")),
    ("Game's own note of its first picture of a scene, warm (s)", ("menu", "warm", "own_note")),
    ("Idle on the menu (cores)", ("menu", "idle", "cores")),
    ("X server while the menu is idle (cores)", ("menu", "idle", "x_server_cores")),
    ("Peak RSS on the menu (MiB)", ("menu", "idle", "peak_rss_mib")),
    ("Pouring in scene1 (cores)", ("pouring", "cores")),
    ("Longest frame, whole donut level (ms)", ("level", "donut_longest_frame_ms")),
    ("Frames over 33 ms, whole donut level", ("level", "donut_frames_over_33ms")),
    ("Peak RSS after every scene (MiB)", ("level", "peak_rss_mib_after_every_scene")),
    ("Tween update, 1,000 tweens: ours vs tweeny, ns (ratio)", ("engine", "tween_ns_1000")),
    ("Tween update, 10,000 tweens: ours vs tweeny, ns (ratio)", ("engine", "tween_ns_10000")),
    ("Frames outside scene loads that allocate, four whole levels", ("engine", "frames_allocating_outside_loads")),
    ("Headless whole level in the process (× real time)", ("engine", "headless_in_process_x")),
    ("Headless whole level as a process, start-up included (× real time)", ("engine", "headless_process_x")),
]


def _get(d, path):
    for k in path:
        if not isinstance(d, dict): return None
        if "error" in d and k not in d: return "error"
        d = d.get(k)
    return d


def _cell(v):
    if v is None: return ""
    if isinstance(v, list): return "%g" % v[0] if v[0] == v[2] else "%g (%g–%g)" % (v[1], v[0], v[2])
    return str(v)


def table(figures):
    settings = figures["settings"]
    cols = [(tag, key) for tag, got in settings.items() for key in got if key != "cores"]
    head = "| Figure | " + " | ".join("%s, %s" % (PROGRAMS[k].title, t.replace("_", " ")) for t, k in cols) + " |"
    lines = [head, "|---" * (len(cols) + 1) + "|"]
    for name, path in ROWS:
        cells = [_cell(_get(settings[t][k], path)) for t, k in cols]
        if any(cells): lines.append("| %s | %s |" % (name, " | ".join(cells)))
    # How many times slower GCompris's first picture is than the game's, same run (medians).
    for state in ("cold", "warm"):
        for what in ("first_drawn", "ready"):
            parts = []
            for tag, got in settings.items():
                ours, theirs = (_get(got.get(k, {}), ("menu", state, what)) for k in ("tinybakery", "gcompris"))
                if isinstance(ours, list) and isinstance(theirs, list) and ours[1] > 0:
                    parts.append("%s %.1f×" % (tag.replace("_", " "), theirs[1] / ours[1]))
            if parts: lines.append("| GCompris ÷ Tiny Bakery, %s, %s | %s |" % (what.replace("_", " "), state,
                                                                                  ", ".join(parts)))
    for tag, got in settings.items():
        per = _get(got.get("tinybakery", {}), ("level", "longest_frame_ms_per_scene"))
        if isinstance(per, dict):
            lines.append("| Longest frame per scene, %s (ms) | %s |" % (tag.replace("_", " "), ", ".join(
                "%s %g" % kv for kv in per.items())))
    keys = ("frames_over_33ms", "frames_drawn", "longest_frame_ms", "longest_in", "cpu_cores_level",
            "counter_busy_cores", "peak_rss_mib")
    for tag, got in settings.items():
        shown = _get(got.get("tinybakery", {}), ("screens",))
        if not isinstance(shown, dict): continue
        lines += ["", "| Screens, %s | %s |" % (tag.replace("_", " "), " | ".join(k.replace("_", " ") for k in keys)),
                  "|---" * (len(keys) + 1) + "|"]
        for where, r in shown.items():
            if isinstance(r, dict) and "error" not in r:
                lines.append("| %s | %s |" % (where, " | ".join(str(r.get(k, "")) for k in keys)))
    errors = ["- %s, %s, %s: %s" % (t, k, part, v["error"]) for t, got in settings.items() for k, r in got.items()
              if isinstance(r, dict) for part, v in r.items() if isinstance(v, dict) and "error" in v]
    errors += ["- %s, %s: %s" % (t, k, r["error"]) for t, got in settings.items() for k, r in got.items()
               if isinstance(r, dict) and "error" in r]
    note = "\nmedian (min–max) over %d starts (settled: the first start only); idle: three 2 s windows; load average %s before, %s after\n" % (
        figures["runs"], "/".join("%.1f" % x for x in figures["load_before"]),
        "/".join("%.1f" % x for x in figures["load_after"]))
    return "\n".join(lines) + "\n" + note + ("\nErrors:\n" + "\n".join(errors) + "\n" if errors else "")
