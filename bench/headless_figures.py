"""Headless speed as simulated seconds per wall second, printed as JSON.

Usage: python3 bench/headless_figures.py [--bin build-ci/tinybakery] [--bench build-ci/tb_bench]
                                         [--cores N] [--runs R]

For a whole level of each dish (tests/replay/full_level_DISH.txt, from the main menu to the
next level's button):
- as a whole process: `tinybakery --headless --script FILE`, timed from the spawn to the exit
  (start-up, every scene load and the exit included), R runs; min and median;
- in-process: tb_bench's BM_DishLevel (the game built and the script played in one process).
The simulated seconds come from one run with a trace (its last line's time). --cores N pins
this script, and so the game, to the first N cores.
"""
import json, os, statistics, subprocess, sys, tempfile

import window_programs as programs  # the one way a headless run is timed

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DISHES = ["donuts", "cupcakes", "pancakes", "tarts"]

args = sys.argv[1:]
def opt(name, default):
    return args[args.index(name) + 1] if name in args else default
BIN = os.path.abspath(opt("--bin", os.path.join(ROOT, "build-ci", "tinybakery")))
BENCH = os.path.abspath(opt("--bench", os.path.join(ROOT, "build-ci", "tb_bench")))
cores = int(opt("--cores", "0"))
runs = int(opt("--runs", "20"))
if cores:
    os.sched_setaffinity(0, range(cores))  # inherited by every process started below
env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
work = tempfile.mkdtemp(prefix="tb_headless_figures_")


def simulated_seconds(script):
    trace = os.path.join(work, "trace.jsonl")
    subprocess.run([BIN, "--headless", "--script", script, "--trace", trace], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(trace) as f:
        last = f.read().splitlines()[-1]
    return json.loads(last)["t"]


def in_process():
    if not os.path.exists(BENCH):
        return {}
    out = subprocess.run([BENCH, "--benchmark_filter=BM_DishLevel", "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         env=env, check=True, capture_output=True, text=True).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            figures[b["label"]] = {"ms": round(b["real_time"], 2),
                                   "x_real_time": round(b["sim_s_per_wall_s"])}
    return figures


report = {"cores": cores or os.cpu_count(), "runs": runs, "load_average": os.getloadavg()[0],
          "whole_process": {}, "in_process": {}}
for dish in DISHES:
    script = os.path.join(ROOT, "tests", "replay", "full_level_%s.txt" % dish)
    sim = simulated_seconds(script)
    walls = sorted(programs.headless_seconds(BIN, script) for _ in range(runs))
    med = statistics.median(walls)
    report["whole_process"][dish] = {
        "simulated_s": round(sim, 2), "wall_ms_min": round(walls[0] * 1e3, 2),
        "wall_ms_median": round(med * 1e3, 2), "x_real_time_median": round(sim / med),
        "x_real_time_best": round(sim / walls[0])}
report["in_process"] = in_process()
print(json.dumps(report, indent=1))
