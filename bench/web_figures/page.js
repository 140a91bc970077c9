// The browser's side of web_figures.py: headless chromium driven by playwright-core, every
// start in a fresh profile (no offline copy, nothing cached). Prints one JSON object.
//   node page.js BASE_URL CHROMIUM RUNS
"use strict";
const fs = require("fs");
const { chromium } = require("playwright-core");

const [base, browserPath, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 3);
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Every animation frame's own work (the game's step and its drawing), timed inside the page.
function timeFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.tbFrames = [];
  window.requestAnimationFrame = (cb) => raf((t) => {
    const t0 = performance.now();
    cb(t);
    if (window.tbFrames.length < 100000) window.tbFrames.push([t0, performance.now() - t0]);
  });
}

// Resident memory of the page's renderer processes (the tab), in MiB, from /proc.
function rendererMiB(browserPid) {
  const parents = {}, rss = {}, renderer = {};
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const st = fs.readFileSync(`/proc/${d}/stat`, "utf8");
      parents[d] = st.slice(st.lastIndexOf(")") + 2).split(" ")[1];
      renderer[d] = fs.readFileSync(`/proc/${d}/cmdline`, "utf8").includes("--type=renderer");
      const m = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${d}/status`, "utf8"));
      rss[d] = m ? Number(m[1]) : 0;
    } catch (e) { /* gone meanwhile */ }
  }
  const under = (p) => { for (let i = 0; p && i < 20; i++, p = parents[p]) if (p === String(browserPid)) return true; return false; };
  let kib = 0;
  for (const p in rss) if (renderer[p] && under(p)) kib += rss[p];
  return Math.round(kib / 102.4) / 10;
}

const stats = (v) => {
  v = [...v].sort((a, b) => a - b);
  const q = (f) => v[Math.min(v.length - 1, Math.floor(f * v.length))];
  return { n: v.length, mean: +(v.reduce((a, b) => a + b, 0) / v.length).toFixed(2), median: +q(0.5).toFixed(2),
    p95: +q(0.95).toFixed(2), longest: +v[v.length - 1].toFixed(2) };
};

async function fresh(browser, viewport) {
  const ctx = await browser.newContext({ viewport, hasTouch: true, serviceWorkers: "block" });
  await ctx.addInitScript(timeFrames);
  const page = await ctx.newPage();
  return { ctx, page };
}

async function where(page, name) {
  return page.evaluate((n) => {
    const v = JSON.parse(UTF8ToString(Module.ccall("tb_where", "number", ["string"], [n])));
    const r = Module.canvas.getBoundingClientRect();
    const s = Math.min(r.width / 960, r.height / 640);
    return { x: r.left + (r.width - 960 * s) / 2 + v.x * s, y: r.top + (r.height - 640 * s) / 2 + v.y * s };
  }, name);
}

async function drag(cdp, from, to) {
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent",
    { type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  await touch("touchStart", from);
  for (let i = 1; i <= 36; i++) {
    await sleep(1000 / 60);
    await touch("touchMove", { x: from.x + (to.x - from.x) * i / 36, y: from.y + (to.y - from.y) * i / 36 });
  }
  await touch("touchEnd", to);
}

(async () => {
  const browser = await chromium.launch({ executablePath: browserPath, args: ["--no-sandbox"] });
  const pid = process.pid;  // the browser and its renderers run under this node process
  const out = { start: [], pouring: null, memory: null };
  try {
    // Navigation to the first picture, and to the second data package in, in a new profile each time.
    for (let i = 0; i < runs; i++) {
      const { ctx, page } = await fresh(browser, { width: 960, height: 640 });
      await page.goto(base);
      await page.waitForFunction(() => window.tbFirstPicture, null, { timeout: 60000, polling: 5 });
      await page.waitForFunction(() => Module.tbRestIn, null, { timeout: 60000, polling: 5 });
      const t = await page.evaluate(() => {
        const n = performance.getEntriesByType("navigation")[0];
        const res = {};
        for (const r of performance.getEntriesByType("resource")) res[r.name.split("/").pop()] = Math.round(r.responseEnd);
        return { first_picture_ms: Math.round(window.tbFirstPicture), rest_in_ms: Math.round(performance.now()),
          html_ms: Math.round(n.responseEnd), files_in_ms: res };
      });
      out.start.push(t);
      await ctx.close();
    }
    // Pouring: the first ingredient dragged onto the bowl of scene1, frames timed for 4 s after the drop.
    {
      const { ctx, page } = await fresh(browser, { width: 960, height: 640 });
      const cdp = await ctx.newCDPSession(page);
      await page.goto(base + "?scene=scene1");
      await page.waitForFunction(() => window.tbFirstPicture, null, { timeout: 60000 });
      await sleep(2000);
      await drag(cdp, await where(page, "bsoda"), await where(page, "Box"));
      await sleep(300);
      const from = await page.evaluate(() => performance.now());
      await sleep(4000);
      const frames = await page.evaluate((f) => window.tbFrames.filter((x) => x[0] >= f), from);
      const gaps = frames.slice(1).map((x, i) => x[0] - frames[i][0]);
      out.pouring = { work_ms: stats(frames.map((x) => x[1])), interval_ms: stats(gaps),
        device_pixels: await page.evaluate(() => [Module.canvas.width, Module.canvas.height]) };
      await ctx.close();
    }
    // Memory: the main menu, then a whole donut level by the bot inside the page.
    {
      const { ctx, page } = await fresh(browser, { width: 960, height: 640 });
      const cdp = await ctx.newCDPSession(page);
      await cdp.send("Performance.enable");
      await page.goto(base);
      await page.waitForFunction(() => Module.tbRestIn && window.tbFirstPicture, null, { timeout: 60000 });
      await sleep(2000);
      const read = async () => {
        const m = Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((x) => [x.name, x.value]));
        return { wasm_heap_mib: await page.evaluate(() => HEAP8.length / 1048576),
          js_heap_mib: Math.round(m.JSHeapTotalSize / 104857.6) / 10, renderer_rss_mib: rendererMiB(pid) };
      };
      const menu = await read();
      await page.evaluate(() => Module._tb_autoplay(1, 1));
      let peak = 0;
      const end = Date.now() + 600000;
      for (;;) {
        const s = await page.evaluate(() => JSON.parse(UTF8ToString(Module._tb_state())));
        peak = Math.max(peak, rendererMiB(pid));
        if ((s.autoplay && s.autoplay.finished) || Date.now() > end) break;
        await sleep(500);
      }
      out.memory = { menu, after_level: await read(), renderer_rss_peak_mib: peak };
      await ctx.close();
    }
  } finally {
    await browser.close();
  }
  console.log(JSON.stringify(out));
})().catch((e) => { console.error(e.stack || String(e)); process.exit(1); });
