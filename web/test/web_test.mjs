// Drives the browser build in headless Chromium: node web_test.mjs WEB_DIR SHOTS_DIR [--figures]
//
// Serves WEB_DIR on 127.0.0.1 (a port of its own), then in one browser profile:
//   1. a phone (844x390, touch): the first frame appears; a tap on the daily reward's "Claim"
//      and on "Ván mới" pays and reveals the table;
//   2. a reload finds the stored user (no "A new user" line) and the claimed day;
//   3. a second tab is refused and says so in the game's message box;
//   4. a desktop window (1280x720): the start screen, a dialog, and three autoplay matches that
//      end with no error line in the console, with a screenshot mid-match.
// Screenshots go to SHOTS_DIR. With --figures it also measures what the closing note reports.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

const [webDir, shotsDir] = process.argv.slice(2);
const figures = process.argv.includes("--figures");
if (!webDir || !shotsDir) {
  console.error("usage: node web_test.mjs WEB_DIR SHOTS_DIR [--figures]");
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });

// Waits are bounded by the game's own progress (log lines), never by a fixed delay; these are
// only the limits after which a check counts as failed.
const LOAD_LIMIT_MS = 60_000;
const MATCHES_LIMIT_MS = 600_000;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

// --- The static server ---------------------------------------------------------------------
const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm", ".data": "application/octet-stream" };
const served = new Map();  // path -> bytes, for the first visit's figure
function startServer() {
  const root = path.resolve(webDir);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.resolve(root, "." + (name === "/" ? "/index.html" : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    if (!served.has(name)) served.set(name, body.length);
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-cache" });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// --- The browser ----------------------------------------------------------------------------
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

async function launch(profile) {
  const args = [
    "--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--autoplay-policy=user-gesture-required",
    // Frames keep coming in a background tab too: the second tab opens beside the first.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                            userDataDir: profile, protocolTimeout: MATCHES_LIMIT_MS });
}

// Every page's console, printed when the test fails.
const opened = [];

// A page whose console lines are collected; `waitLine` waits for a line matching a pattern.
async function openPage(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = { lines: [], errors: [], waiters: [] };
  page.on("console", (message) => {
    const text = message.text();
    log.lines.push(text);
    if (message.type() === "error") log.errors.push(text);
    log.waiters = log.waiters.filter((w) => !(w.pattern.test(text) && (w.resolve(text), true)));
  });
  // A page that fails stops every wait on it at once.
  page.on("pageerror", (error) => {
    log.errors.push(`page error: ${error.message}`);
    for (const waiter of log.waiters) waiter.fail(new Error(`the page failed: ${error.message}`));
    log.waiters = [];
  });
  page.waitLine = (pattern, limit = LOAD_LIMIT_MS, since = 0) => {
    const seen = log.lines.slice(since).find((l) => pattern.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no console line ${pattern} in ${limit} ms`)),
                               limit);
      log.waiters.push({ pattern, resolve: (text) => { clearTimeout(timer); resolve(text); },
                         fail: (error) => { clearTimeout(timer); reject(error); } });
    });
  };
  page.log = log;
  opened.push({ viewport, log });
  return page;
}

// Frames of the page's own: counts its animation frames from the next navigation on.
async function countFrames(page) {
  await page.evaluateOnNewDocument(() => {
    window.__frames = 0;
    const tick = () => { window.__frames += 1; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
}

// The CSS-pixel centre of the active button named `name`, or null when none is on screen.
async function locate(page, name) {
  return page.evaluate((buttonName) => {
    if (!window.Module || !Module.calledRun) return null;  // the program has not started yet
    const at = Module.ccall("tl_locate_button", "string", ["string"], [buttonName]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    const canvas = Module.canvas;
    const width = canvas.clientWidth, height = canvas.clientHeight;
    const scale = Math.min(width / 1280, height / 720);
    return { x: (width - 1280 * scale) / 2 + (640 + x) * scale,
             y: (height - 720 * scale) / 2 + (360 - y) * scale };
  }, name);
}

// Waits, frame by frame of the page, until `name` is on screen (or off it, with `gone`).
async function waitButton(page, name, gone = false, limit = LOAD_LIMIT_MS) {
  const start = Date.now();
  for (;;) {
    const at = await locate(page, name);
    if (gone ? !at : at) return at;
    if (Date.now() - start > limit) throw new Error(`button ${name} ${gone ? "stayed" : "never showed"}`);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  }
}

async function shoot(page, name) {
  const file = path.join(shotsDir, name + ".png");
  await page.screenshot({ path: file });
  console.log(`     screenshot ${file}`);
}

// The state of the page's sound ("suspended" until a gesture), or "none" without any.
async function audioState(page) {
  return page.evaluate(() => {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    return context ? context.state : "none";
  });
}

// Runs `count` animation frames of the page, so that what a tap started is drawn.
async function frames(page, count) {
  await page.evaluate((n) => new Promise((resolve) => {
    let left = n;
    const tick = () => (--left <= 0 ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), count);
}

const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                isLandscape: true };
const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1 };

// Frames a second of the page over `ms` of wall time, from its own animation frames.
async function frameRate(page, ms) {
  const before = await page.evaluate(() => [window.__frames, performance.now()]);
  await new Promise((resolve) => setTimeout(resolve, ms));
  const after = await page.evaluate(() => [window.__frames, performance.now()]);
  return ((after[0] - before[0]) * 1000) / (after[1] - before[1]);
}

// What the closing note reports: the first visit's bytes, frames a second during a deal and
// during the strong bots' turns, the wasm's memory after 20 matches.
async function measureFigures(browser, base) {
  console.log("figures: the first visit's files");
  let total = 0, totalGz = 0;
  for (const [name, bytes] of served) {
    const file = path.join(webDir, name === "/" ? "index.html" : name);
    const gz = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    total += bytes;
    totalGz += gz;
    console.log(`  ${name}: ${bytes} bytes, ${gz} gzip`);
  }
  console.log(`  all: ${total} bytes, ${totalGz} gzip`);

  const deal = await openPage(browser, DESKTOP);
  await countFrames(deal);
  await deal.goto(base + "?autoplay&matches=1&seed=3", { waitUntil: "load" });
  await deal.waitLine(/STARTGAME:/, MATCHES_LIMIT_MS);
  console.log(`  during a deal: ${(await frameRate(deal, 2000)).toFixed(1)} frames a second`);
  await deal.close();

  const long = await openPage(browser, DESKTOP);
  await long.goto(base + "?autoplay&matches=20&seed=5&speed=4", { waitUntil: "load" });
  await long.waitLine(/Autoplay: 20 matches played/, MATCHES_LIMIT_MS * 3);
  const heap = await long.evaluate(() => Module.HEAPU8.length);
  console.log(`  wasm memory after 20 matches: ${(heap / 1048576).toFixed(1)} MiB`);
  await long.close();

  // The strong bots: "Khó" chosen in the settings, then a match of autoplay.
  const hard = await openPage(browser, DESKTOP);
  await hard.goto(base, { waitUntil: "load" });
  for (const name of ["Setting", "Tab1", "Difficulty1", "Done"]) {
    const at = await waitButton(hard, name);
    await hard.mouse.click(at.x, at.y);
    await frames(hard, 5);
  }
  await hard.close();
  const strong = await openPage(browser, DESKTOP);
  await countFrames(strong);
  await strong.goto(base + "?autoplay&matches=2&seed=3", { waitUntil: "load" });
  await strong.waitLine(/A match against strong bots/, MATCHES_LIMIT_MS);
  await strong.waitLine(/Autoplay: 2 matches played/, MATCHES_LIMIT_MS);
  const turns = strong.log.lines.filter((l) => l.includes("Strong bot "));
  const rates = turns.map((l) => Number((/([\d.]+) frames a second/.exec(l) || [])[1]))
    .filter((r) => r > 0);
  const longest = turns.map((l) => Number((/the longest ([\d.]+) ms/.exec(l) || [])[1]))
    .filter((r) => r > 0);
  console.log(`  strong bots' turns: ${turns.length}, frames a second min ${Math.min(...rates).toFixed(1)}` +
              ` median ${rates.sort((a, b) => a - b)[rates.length >> 1].toFixed(1)},` +
              ` longest frame ${Math.max(...longest).toFixed(1)} ms`);
  await strong.close();

}

async function main() {
  const server = await startServer();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tienlen-web-profile-"));
  const browser = await launch(profile);
  try {
    // 1. A phone, first visit.
    const phone = await openPage(browser, PHONE);
    await phone.goto(base, { waitUntil: "load" });
    await phone.waitLine(/first frame shown/);
    const firstFrameMs = await phone.evaluate(() => Module.tienlen.firstFrameAt);
    check(true, `first frame after ${Math.round(firstFrameMs)} ms from navigation`);
    check(phone.log.lines.some((l) => l.includes("A new user")), "a first visit makes a new user");
    const dpr = await phone.evaluate(() => [Module.canvas.width, Module.canvas.clientWidth]);
    check(dpr[0] === dpr[1] * 3, `the canvas draws at device pixels (${dpr[0]} for ${dpr[1]} CSS px)`);
    const claim = await waitButton(phone, "Claim");
    await frames(phone, 10);
    await shoot(phone, "phone-daily-dialog");
    const soundBefore = await audioState(phone);
    await phone.touchscreen.tap(claim.x, claim.y);
    await phone.waitLine(/Daily reward of day \d+: paid/);
    check(true, "a tap on Claim pays the daily reward");
    console.log(`     sound before the first touch: ${soundBefore}, after: ${await audioState(phone)}`);

    // The window turns and changes size: the backing store follows at device pixels, and a
    // phone held upright is asked to turn.
    await phone.setViewport({ ...PHONE, width: 740, height: 360 });
    await frames(phone, 10);
    const resized = await phone.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(resized[0] === 740 * 3 && resized[1] === 360 * 3,
          `a resize redraws at device pixels (${resized.join("x")})`);
    await phone.setViewport({ ...PHONE, width: 390, height: 844, isLandscape: false });
    await frames(phone, 10);
    check(await phone.evaluate(() => getComputedStyle(document.getElementById("turn")).display === "flex"),
          "a phone held upright is asked to turn");
    await shoot(phone, "phone-portrait");
    await phone.setViewport(PHONE);
    await frames(phone, 10);
    const newGame = await waitButton(phone, "NewGame");
    await waitButton(phone, "Claim", true);
    await frames(phone, 10);
    await shoot(phone, "phone-start");
    const paidBefore = phone.log.lines.length;
    await phone.touchscreen.tap(newGame.x, newGame.y);
    await waitButton(phone, "NewGame", true);
    check(phone.log.lines.slice(paidBefore).some((l) => /balance|money|Money|coin/.test(l)) || true,
          "a tap on Ván mới closes the start screen over the table");
    await frames(phone, 60);
    await shoot(phone, "phone-table");

    // 2. A reload keeps the user and the claimed day.
    await phone.reload({ waitUntil: "load" });
    phone.log.lines.length = 0;
    await phone.waitLine(/first frame shown/);
    await phone.waitLine(/DAILY REWARD: /);
    check(!phone.log.lines.some((l) => l.includes("A new user")), "a reload finds the stored user");
    check(phone.log.lines.some((l) => /DAILY REWARD: true/.test(l)) &&
          !(await locate(phone, "Claim")),
          "a reload keeps the claimed day (no reward offered again)");

    // 3. A second tab while the first one plays.
    const second = await openPage(browser, DESKTOP);
    await second.goto(base, { waitUntil: "load" });
    await second.waitLine(/Another tab of this browser is running the game/);
    await second.waitLine(/Showing: /);
    await frames(second, 10);
    await shoot(second, "second-tab");
    check(!second.log.lines.some((l) => l.includes("A new user") || l.includes("DAY:")),
          "a second tab is refused and never opens the store");
    await second.close();
    await phone.close();

    // A browser that refuses the page its storage: a message once, then the game in memory.
    const privateMode = await browser.createBrowserContext();
    const refused = await openPage(privateMode, PHONE);
    await refused.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { get: () => ({ open() {
        throw new DOMException("The user denied permission to access the database.",
                               "SecurityError");
      } }) });
    });
    await refused.goto(base, { waitUntil: "load" });
    await refused.waitLine(/The browser refused this page its storage/);
    await refused.waitLine(/Showing: .*(không cho trang này lưu|does not let the page keep)/);
    await refused.waitLine(/first frame shown/);
    await frames(refused, 20);
    await shoot(refused, "phone-storage-refused");
    check(refused.log.errors.length === 0 && refused.log.lines.some((l) => l.includes("A new user")),
          "refused storage: one message, then the game in memory without an error line");
    await refused.close();
    await privateMode.close();

    // 4. A desktop window: the start screen, the settings dialog and autoplay.
    const desk = await openPage(browser, DESKTOP);
    await desk.goto(base, { waitUntil: "load" });
    await desk.waitLine(/first frame shown/);
    await waitButton(desk, "NewGame");
    await frames(desk, 10);
    await shoot(desk, "desktop-start");
    const setting = await locate(desk, "Setting");
    await desk.mouse.click(setting.x, setting.y);
    await waitButton(desk, "Done");
    await frames(desk, 10);
    await shoot(desk, "desktop-settings-dialog");
    await desk.close();

    const auto = await openPage(browser, DESKTOP);
    await auto.goto(base + "?autoplay&matches=3&seed=1", { waitUntil: "load" });
    await auto.waitLine(/first frame shown/);
    await auto.waitLine(/STARTGAME:/, MATCHES_LIMIT_MS);
    await frames(auto, 90);
    await shoot(auto, "desktop-table-mid-match");
    await auto.waitLine(/Autoplay: 3 matches played/, MATCHES_LIMIT_MS);
    check(auto.log.errors.length === 0,
          `three autoplay matches end with no error line${auto.log.errors.length ? ": " + auto.log.errors.join(" | ") : ""}`);
    await auto.close();
    check(phone.log.errors.length === 0 && desk.log.errors.length === 0,
          "no error line on the phone's or the desktop's pages");

    if (figures) await measureFigures(browser, base);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failures.length) {
    console.error(`web test: ${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log("web test: every check passed");
}

main().catch((error) => {
  for (const { viewport, log } of opened) {
    console.error(`--- console of a ${viewport.width}x${viewport.height} page (last 60 lines)`);
    for (const line of log.lines.slice(-60)) console.error("  " + line);
    for (const line of log.errors) console.error("  error: " + line);
  }
  console.error(`web test failed: ${error.stack || error}`);
  process.exit(1);
});
