"""Heap allocations on the window's main thread, window step by window step, printed as JSON.

Usage: DISPLAY=:N python3 bench/window_allocs.py [--bin build-ci/tinybakery]
           [--preload build-ci/libtb_alloc_preload.so] [--script tests/replay/full_level_donuts.txt]
           [--cores N] [--top 25]

Plays the script in the real window (`--script`, real speed, software drawing, no sound
device) twice: with an empty raster cache (cold) and again with the cache that run filled
(warm). bench/window_allocs/alloc_preload.cpp counts the allocations of the main thread
(operator new, and malloc from C libraries such as SDL's) per window step: the game step and
its draw. Steps in which a scene is built (Game::switchScene on the stack) are counted apart;
so is the step after each, whose draw makes the new scene's pictures. For the others the
most frequent call stacks are listed, each under the first frame of the game's own code.
"""
import collections, json, os, re, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
args = sys.argv[1:]
def opt(name, default):
    return args[args.index(name) + 1] if name in args else default
BIN = os.path.abspath(opt("--bin", os.path.join(ROOT, "build-ci", "tinybakery")))
PRELOAD = os.path.abspath(opt("--preload", os.path.join(ROOT, "build-ci", "libtb_alloc_preload.so")))
SCRIPT = os.path.abspath(opt("--script", os.path.join(ROOT, "tests", "replay", "full_level_donuts.txt")))
TOP = int(opt("--top", "25"))
cores = int(opt("--cores", "0"))
if cores:
    os.sched_setaffinity(0, range(cores))
if not os.environ.get("DISPLAY"):
    raise SystemExit("needs an X display (DISPLAY)")


def load_range():
    """Offsets in the executable of Game::switchScene (and its cold part): a scene load."""
    out = subprocess.run(["nm", "-S", "-C", BIN], capture_output=True, text=True, check=True).stdout
    spans = []
    for line in out.splitlines():
        w = line.split(None, 3)
        if len(w) == 4 and w[3].startswith("tb::Game::switchScene()"):
            spans.append((int(w[0], 16), int(w[0], 16) + int(w[1], 16)))
    if not spans:
        raise SystemExit("no tb::Game::switchScene in " + BIN)
    # The hot and the cold part lie apart; the preload takes one range, so the hot one (the
    # cold part holds only the error paths).
    return max(spans, key=lambda s: s[1] - s[0])


def run(home):
    log = os.path.join(home, "allocs.txt")
    start, end = load_range()
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, ".cache"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CONFIG_HOME=os.path.join(home, ".config"),
               SDL_AUDIODRIVER="dummy", LD_PRELOAD=PRELOAD, TB_WINDOW_ALLOCS=log,
               TB_LOAD_RANGE="%#x %#x" % (start, end))
    subprocess.run([BIN, "--script", SCRIPT, "--settings", os.path.join(home, "settings.json")], env=env,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    return log


_names = {}
def symbolise(module, offsets):
    todo = sorted({o for o in offsets if (module, o) not in _names})
    if todo:
        out = subprocess.run(["addr2line", "-f", "-C", "-e", module] + ["%#x" % o for o in todo],
                             capture_output=True, text=True).stdout.splitlines()
        for i, o in enumerate(todo):
            fn = out[2 * i] if 2 * i < len(out) else "??"
            loc = out[2 * i + 1].rsplit("/", 1)[-1] if 2 * i + 1 < len(out) else "?"
            _names[(module, o)] = (fn, loc)


def ours(fn, loc):
    return fn.startswith("tb::") or "/src/" in loc or re.match(r"^[a-z_]+\.(cpp|h):", loc)


def summarise(log):
    steps, stacks, cur = [], [], []
    with open(log) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] == "S":
                cur.append([w[1]])
            elif w[0] == "A" and cur:
                cur[-1].append((w[1], int(w[2], 16)))
            elif w[0] == "F":
                steps.append({"step": int(w[1]), "new": int(w[2]), "malloc": int(w[3]), "load": w[4] == "1"})
                for s in cur:
                    stacks.append((int(w[1]), s))
                cur = []
    loads = {s["step"] for s in steps if s["load"]}
    after = {s + 1 for s in loads}
    play = [s for s in steps if s["step"] not in loads and s["step"] not in after]
    by_module = collections.defaultdict(set)
    for _, s in stacks:
        for m, o in s[1:]:
            by_module[m].add(o)
    for m, offs in by_module.items():
        symbolise(m, offs)
    groups = collections.Counter()
    for step, s in stacks:
        if step in loads or step in after:
            continue
        frames = [(_names[(m, o)], m) for m, o in s[1:]]
        mine = [f"{fn} ({loc})" for (fn, loc), m in frames if m == BIN or m.endswith("tinybakery-sdl.so")]
        first = [f"{fn} ({loc})" for (fn, loc), m in frames[:3]]
        key = (s[0], " < ".join(first[:2]), " < ".join(mine[:3]))
        groups[key] += 1
    return {
        "steps_allocating": len(steps),
        "load_steps": len(loads),
        "allocs_in_loads": sum(s["new"] + s["malloc"] for s in steps if s["load"]),
        "first_draw_steps_allocating": sum(1 for s in steps if s["step"] in after),
        "allocs_in_first_draws": sum(s["new"] + s["malloc"] for s in steps if s["step"] in after),
        "play_steps_allocating": len(play),
        "play_news": sum(s["new"] for s in play),
        "play_mallocs": sum(s["malloc"] for s in play),
        "play_worst_step": max((s["new"] + s["malloc"] for s in play), default=0),
        "stacks_sampled": [{"count": n, "kind": k[0], "at": k[1], "in": k[2]} for k, n in groups.most_common(TOP)],
    }


home = tempfile.mkdtemp(prefix="tb_window_allocs_")
try:
    figures = {"script": os.path.relpath(SCRIPT, ROOT), "cores": cores or os.cpu_count()}
    figures["cold"] = summarise(run(home))
    figures["warm"] = summarise(run(home))
    print(json.dumps(figures, indent=1))
finally:
    shutil.rmtree(home, ignore_errors=True)
