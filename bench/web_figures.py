"""The browser version beside the desktop window, in one run on this machine: time to the
first picture (the page from navigation, the window from its start), frame time while pouring,
the page's download (raw and compressed as a static host serves it) and the memory each uses.
Prints a table and writes it with every figure as JSON.

Usage (see bench/README.md for the method):
  bash scripts/web.sh --build-only && cmake --build --preset ci
  DISPLAY=:N python3 bench/web_figures.py [--runs 3] [--out DIR]
"""
import argparse, functools, gzip, http.server, json, os, subprocess, sys, tempfile, threading, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import screen_watch  # noqa: E402
import window_programs as programs  # noqa: E402

ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
ap.add_argument("--runs", type=int, default=3, help="starts of each side (fresh profile or HOME each)")
ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
ap.add_argument("--chromium", default="/usr/bin/chromium")
ap.add_argument("--out", default=os.path.join(ROOT, "build-web", "web_figures"))
opt = ap.parse_args()
DISPLAY = os.environ.get("DISPLAY")
if not DISPLAY: sys.exit("web_figures: DISPLAY must name an X server (Xvfb :N -screen 0 1280x800x24)")
NODE = os.path.join(os.environ.get("TB_WEB_CACHE", os.path.expanduser("~/.cache/tinybakery/web")), "node")
if not os.path.isdir(os.path.join(NODE, "node_modules", "playwright-core")):
    sys.exit("web_figures: no playwright-core in %s (the web test installs it: ctest -R '^web$')" % NODE)
# The page's files in the order it asks for them: before the first picture, and behind it.
FIRST = ["index.html", "page.js", "page.css", "icon.svg", "first.js", "first.data", "index.js", "index.wasm"]
REST = ["rest.js", "rest.data"]
# What hosts commonly compress (by type): the texts and the wasm; a .data package goes as it is
# on many (application/octet-stream), compressed on others.
TEXT = (".html", ".js", ".css", ".svg", ".wasm", ".webmanifest")


def download():
    out = {}
    for group, names in (("first_picture", FIRST), ("behind_it", REST)):
        raw = gz = as_served = 0
        for n in names:
            with open(os.path.join(opt.site, n), "rb") as f: data = f.read()
            z = len(gzip.compress(data, 9))
            raw, gz = raw + len(data), gz + z
            as_served += z if n.endswith(TEXT) else len(data)
        out[group] = {"raw_kib": round(raw / 1024), "gzip_kib": round(gz / 1024),
                      "data_uncompressed_kib": round(as_served / 1024)}
    return out


def serve():
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *a): pass
    Quiet.extensions_map = dict(Quiet.extensions_map, **{".wasm": "application/wasm", ".js": "text/javascript"})
    s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=opt.site))
    threading.Thread(target=s.serve_forever, daemon=True).start()
    return s


def browser():
    s = serve()
    try:
        r = subprocess.run(["node", os.path.join(HERE, "web_figures", "page.js"), "http://127.0.0.1:%d/" % s.server_port,
                            opt.chromium, str(opt.runs)], env=dict(os.environ, NODE_PATH=os.path.join(NODE, "node_modules")),
                           capture_output=True, text=True, timeout=900)
    finally:
        s.shutdown()
    if r.returncode != 0: raise RuntimeError("the page's figures failed: " + r.stderr[-2000:])
    return json.loads(r.stdout.strip().splitlines()[-1])


def window(work):
    prog = programs.PROGRAMS["tinybakery"]
    screen = screen_watch.Screen(DISPLAY)
    out = {}
    for state in ("cold", "warm"):
        seen = []
        if state == "warm": programs.prepare(prog, work, sorted(os.sched_getaffinity(0)))
        for _ in range(opt.runs):
            h = programs.home(prog, work, state)
            t0 = time.time()
            p = programs.launch(prog, h, sorted(os.sched_getaffinity(0)))
            try:
                w = screen_watch.watch(screen, prog.title, t0, lambda: p.poll() is None, prog.timeout, hold=0.5)
                rss = programs.peak_rss_mib(p.pid)
            finally:
                programs.end(p)
            seen.append({"first_picture_ms": round(w["first_drawn"] * 1000), "menu_ready_ms": round(w["ready"] * 1000),
                         "own_note_ms": round((programs.frame_log(h)["first_shown_unix"] - t0) * 1000),
                         "menu_peak_rss_mib": rss})
        out[state] = seen
    # Pouring: scene1, the first ingredient dragged onto the bowl with xdotool, frames from the log.
    sys.path.insert(0, os.path.join(ROOT, "tools", "window"))
    os.environ["TINYBAKERY"] = programs.BIN
    import xwindow  # noqa: E402
    pos = xwindow.positions("scene1", ["bsoda", "Box"])
    h = programs.home(prog, work, "warm")
    p = programs.launch(prog, h, sorted(os.sched_getaffinity(0)),
                        ["--scene", "scene1", "--value", "levelcount=1", "--value", "ChractersAppers=1"])
    try:
        win = programs.window_id(prog.title)
        time.sleep(2.0)
        xwindow.drag(win, xwindow.px(pos["bsoda"]), xwindow.px(pos["Box"]))
        time.sleep(4.3)
        rss = programs.peak_rss_mib(p.pid)
    finally:
        programs.end(p)
    log = programs.frame_log(h)
    visit = next(v for v in log["scenes"] if v["scene"] == "scene1")
    late = [f["ms"] for f in log.get("worst_frames", []) if f["scene"] == "scene1" and f["t"] > 1.0]
    out["pouring"] = {"mean_work_ms": round(visit["busy_s"] / max(1, visit["frames_drawn"]) * 1000, 2),
                      "frames_drawn": visit["frames_drawn"], "longest_after_load_ms": max(late) if late else None,
                      "peak_rss_mib": rss}
    return out


def med(v):
    v = sorted(x for x in v if x is not None)
    return v[len(v) // 2] if v else None


def table(f):
    b, w, d = f["browser"], f["window"], f["download"]
    rows = [("first picture, ms (median of %d)" % opt.runs, med([s["first_picture_ms"] for s in b["start"]]),
             "cold %s / warm %s" % (med([s["first_picture_ms"] for s in w["cold"]]), med([s["first_picture_ms"] for s in w["warm"]]))),
            ("main menu drawn, ms", med([s["first_picture_ms"] for s in b["start"]]),
             "cold %s / warm %s" % (med([s["menu_ready_ms"] for s in w["cold"]]), med([s["menu_ready_ms"] for s in w["warm"]]))),
            ("everything in (second package), ms", med([s["rest_in_ms"] for s in b["start"]]), "-"),
            ("pouring: frame work mean / longest, ms", "%s / %s" % (b["pouring"]["work_ms"]["mean"], b["pouring"]["work_ms"]["longest"]),
             "%s / %s" % (w["pouring"]["mean_work_ms"], w["pouring"]["longest_after_load_ms"])),
            ("pouring: frame interval median / p95, ms", "%s / %s" % (b["pouring"]["interval_ms"]["median"], b["pouring"]["interval_ms"]["p95"]), "-"),
            ("download before the first picture, KiB gzip (raw)", "%s (%s)" % (d["first_picture"]["gzip_kib"], d["first_picture"]["raw_kib"]), "-"),
            ("download behind it, KiB gzip (raw)", "%s (%s)" % (d["behind_it"]["gzip_kib"], d["behind_it"]["raw_kib"]), "-"),
            ("memory at the menu, MiB", "tab %s (wasm heap %s)" % (b["memory"]["menu"]["renderer_rss_mib"], b["memory"]["menu"]["wasm_heap_mib"]),
             "peak RSS %s" % med([s["menu_peak_rss_mib"] for s in w["warm"]])),
            ("memory after a donut level, MiB", "tab peak %s (wasm heap %s)" % (b["memory"]["renderer_rss_peak_mib"], b["memory"]["after_level"]["wasm_heap_mib"]), "-")]
    lines = ["| Figure | Browser (headless chromium) | Window (Xvfb) |", "|---|---|---|"]
    lines += ["| %s | %s | %s |" % r for r in rows]
    return "\n".join(lines)


def main():
    os.makedirs(opt.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="tb_web_figures_")
    load = os.getloadavg()
    try:
        f = {"download": download(), "browser": browser(), "window": window(work)}
    finally:
        programs.end_all()
    f["load_average"] = [load, os.getloadavg()]
    md = table(f)
    with open(os.path.join(opt.out, "figures.json"), "w") as o: json.dump(f, o, indent=1)
    with open(os.path.join(opt.out, "figures.md"), "w") as o: o.write(md + "\n")
    print(md)
    print("load average before %s, after %s" % tuple(" ".join("%.1f" % x for x in l) for l in f["load_average"]))


if __name__ == "__main__":
    main()
