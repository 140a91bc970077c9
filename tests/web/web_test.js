// The browser version as a child and a parent meet it, in headless chromium:
//   1. the first donut bowl played by touch events (drags, the egg, the mixer), checked in the trace;
//   2. a whole donut level won by the autoplay bot inside the page, then a reload finds level 2 open;
//   3. at a pixel ratio of 2 the canvas has the device's pixels, and the main menu shows before
//      the second data package is asked for;
//   4. the server gone and the network off: the page still opens from its offline copy and plays
//      (by the mouse, which works as a finger too).
// No request may leave the page's own origin. Usage: node web_test.js SITE_DIR CHROMIUM
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");

const [site, browserPath] = process.argv.slice(2);
const shots = process.env.TB_WEB_SHOTS || "";
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
  ".png": "image/png", ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json", ".data": "application/octet-stream" };

function serve() {
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(site, path.normalize(rel));
    if (!file.startsWith(site) || !fs.existsSync(file)) { res.writeHead(404); return res.end(); }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? "ok: " : "FAILED: ") + what);
  if (!ok) failures++;
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The game's own view of itself and where its objects are, through the page's exports.
const state = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._tb_state())));
const traceSince = (page) => page.evaluate(() => UTF8ToString(Module._tb_trace()));

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (test(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; state ${JSON.stringify(s)}`);
    await sleep(100);
  }
}

// An object's touch point in CSS pixels: the 960 x 640 picture letterboxed into the canvas.
async function where(page, name) {
  return page.evaluate((n) => {
    const v = JSON.parse(UTF8ToString(Module.ccall("tb_where", "number", ["string"], [n])));
    if (!v) return null;
    const r = Module.canvas.getBoundingClientRect();
    const s = Math.min(r.width / 960, r.height / 640);
    return { x: r.left + (r.width - 960 * s) / 2 + v.x * s, y: r.top + (r.height - 640 * s) / 2 + v.y * s };
  }, name);
}

// One finger, as the browser's own touch events.
class Finger {
  constructor(cdp) { this.cdp = cdp; }
  send(type, p) {
    return this.cdp.send("Input.dispatchTouchEvent",
      { type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  }
  async tap(p) {
    await this.send("touchStart", p);
    await sleep(80);
    await this.send("touchEnd", p);
  }
  async drag(from, to, seconds) {
    await this.send("touchStart", from);
    const n = Math.max(1, Math.round(seconds * 60));
    for (let i = 1; i <= n; i++) {
      await sleep(1000 / 60);
      await this.send("touchMove", { x: from.x + (to.x - from.x) * i / n, y: from.y + (to.y - from.y) * i / n });
    }
    await sleep(50);
    await this.send("touchEnd", to);
  }
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.tbFirstPicture, null, { timeout: 60000 });
  return page.evaluate(() => window.tbFirstPicture);
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  for (const [w, h] of [[1024, 768], [1280, 800]]) {
    await page.setViewportSize({ width: w, height: h });
    await sleep(700);  // the new size's pictures are made between frames
    await page.screenshot({ path: path.join(shots, `${name}_${w}x${h}.png`) });
  }
  await page.setViewportSize({ width: 1024, height: 768 });
}

// The page hidden (another tab, the home button): the game and its sound stop, as the window's
// do on losing focus, and go on when it shows again.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await sleep(300);
}

async function hiddenPauses(page, finger) {
  await finger.tap({ x: 5, y: 5 });  // a first touch: sound may start
  await sleep(300);
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check(await audio() === "running", "sound runs after the first touch");
  await setHidden(page, true);
  const a = await state(page);
  await sleep(600);
  const b = await state(page);
  check(a.paused && b.time === a.time && await audio() === "suspended", "hidden, the game and its sound stand still");
  await setHidden(page, false);
  await sleep(600);
  const c = await state(page);
  check(!c.paused && c.time > b.time && await audio() === "running", "shown again, they go on");
}

async function bowlByTouch(page, finger, base) {
  await open(page, base + "?scene=scene1");
  await hiddenPauses(page, finger);
  await traceSince(page);  // the trace starts here
  await waitFor(page, "scene1", (s) => s.scene === "scene1", 10);
  await sleep(500);
  const steps = [["bsoda", 7], ["bpowder", 7], ["SBowl", 7], ["Salt", 6.5], ["Vanilla", 7], ["bowl1", 4], ["knife", 7]];
  for (const [item, wait] of steps) {
    await finger.drag(await where(page, item), await where(page, "Box"), 0.6);
    await sleep(wait * 1000);
  }
  await finger.tap(await where(page, "Egg"));
  await sleep(6500);
  await finger.drag(await where(page, "oilbottel"), await where(page, "Box"), 0.6);
  await sleep(9500);
  await finger.tap(await where(page, "machine"));
  await sleep(12000);
  await finger.tap(await where(page, "Next"));
  await waitFor(page, "scene2", (s) => s.scene === "scene2", 5);
  const trace = await traceSince(page);
  const lines = trace.split("\n").filter(Boolean).map((l) => JSON.parse(l));
  const cheers = lines.filter((e) => e.ev === "clip" && /^cheer/.test(e.name)).length;
  check(cheers === 9, `the bowl by touch: every ingredient, the oil and the beating cheered (${cheers} of 9)`);
  const beat = lines.filter((e) => e.ev === "sound" && e.name === "beatersound").map((e) => [e.op, e.t]);
  const play = beat.find((b) => b[0] === "play"), stop = beat.find((b) => b[0] === "stop");
  check(play && stop && Math.abs(stop[1] - play[1] - 10) < 0.05, `the mixer ran ten seconds (${JSON.stringify(beat)})`);
  const warnings = lines.filter((e) => e.ev === "warning").map((e) => e.text);
  check(warnings.length === 0, `no warnings in the bowl ${JSON.stringify(warnings)}`);
}

async function levelByBot(page, base) {
  const first = await open(page, base);
  console.log(`first picture ${first.toFixed(0)} ms after navigation`);
  await sleep(1500);
  await shot(page, "mainmenu_first_visit");
  await page.evaluate(() => Module._tb_autoplay(1, 1));
  const seen = new Set();
  const end = Date.now() + 600 * 1000;
  let s;
  for (;;) {
    s = await state(page);
    if (!seen.has(s.scene)) {
      seen.add(s.scene);
      if (s.scene === "scene1" || s.scene === "counter1") {
        await sleep(s.scene === "scene1" ? 9000 : 3000);  // the bowl mid-pour, the counter with its customers
        await shot(page, s.scene === "scene1" ? "bowl" : "counter");
      }
    }
    if (s.autoplay && s.autoplay.finished) break;
    if (Date.now() > end) break;
    await sleep(200);
  }
  check(s.autoplay && s.autoplay.won, `the bot won donuts level 1 (${JSON.stringify(s.autoplay)}) through ${[...seen].join(" > ")}`);
  await sleep(1500);
  await shot(page, "winning");
  check(s.settings.level1 === 2, `level 2 is open after the win (level1 = ${s.settings.level1})`);
  await open(page, base);
  const again = await state(page);
  check(again.settings.level1 === 2, `after a reload level 2 is still open (level1 = ${again.settings.level1})`);
  await sleep(1500);
  await shot(page, "mainmenu");
}

// A tablet's finer pixels: the canvas is drawn at the device's pixel ratio, and the main menu's
// first picture comes before the second data package is even asked for.
async function sharpAndEarly(browser, base) {
  const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, serviceWorkers: "block" });
  const page = await ctx.newPage();
  const first = await open(page, base);
  await page.waitForFunction(() => Module.tbRestIn, null, { timeout: 60000 });
  const r = await page.evaluate(() => {
    const rest = performance.getEntriesByType("resource").find((e) => e.name.endsWith("/rest.data"));
    return { w: Module.canvas.width, h: Module.canvas.height, restAsked: rest ? rest.startTime : -1 };
  });
  check(r.w === 2048 && r.h === 1536, `the canvas has the device's pixels (${r.w} x ${r.h})`);
  check(r.restAsked >= first, `the first picture (${first.toFixed(0)} ms) before the rest was asked for (${r.restAsked.toFixed(0)} ms)`);
  await ctx.close();
}

async function offline(page, base, server, ctx) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();  // now under the worker
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await new Promise((ok) => server.close(ok));
  server.closeAllConnections && server.closeAllConnections();
  await ctx.setOffline(true);
  await open(page, base);
  await waitFor(page, "the main menu offline", (s) => s.scene === "mainmenu", 10);
  await sleep(1500);
  const play = await where(page, "Play");  // by the mouse this time: it is a finger too
  await page.mouse.move(play.x, play.y);
  await page.mouse.down();
  await sleep(80);
  await page.mouse.up();
  const s = await waitFor(page, "the dish selection offline", (st) => st.scene === "selection", 10);
  check(s.scene === "selection", "offline, the page opens and a mouse click on Play leads to the dish selection");
}

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: browserPath, args: ["--no-sandbox"] });
  const foreign = [];
  try {
    const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
    await ctx.route((u) => !u.toString().startsWith(base), (r) => { foreign.push(r.request().url()); r.abort(); });
    const page = await ctx.newPage();
    page.on("pageerror", (e) => check(false, "page error: " + e.message));
    const finger = new Finger(await ctx.newCDPSession(page));
    await bowlByTouch(page, finger, base);
    await levelByBot(page, base);
    await sharpAndEarly(browser, base);
    await offline(page, base, server, ctx);
  } catch (e) {
    check(false, e.stack || String(e));
  } finally {
    await browser.close();
    server.close();
  }
  check(foreign.length === 0, `nothing asked of another host ${JSON.stringify(foreign)}`);
  process.exit(failures ? 1 : 0);
})();
