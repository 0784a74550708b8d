// Figures for the reader's page in headless Chromium: what it transfers (its
// files as they are, and their Brotli and gzip forms), how soon its first
// picture is up (on a desktop's window and on a phone's screen), how long the
// program works a frame during the intro's fade, and how much of a core the
// tab takes while the reader waits at the main menu. Prints each with its
// bound and fails when one is over it.
//   VESK_WEB_URL=http://127.0.0.1:PORT/ node bench/web/web_bench.js build/web
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const url = process.env.VESK_WEB_URL;
const served = process.argv[2];
const kLoads = 5;
const kPhoneLoads = 9;
const kIdleSeconds = 10;
const kFadeSeconds = 3;
const bounds = { rawMB: 2.5, transferMB: 1, firstFrameMs: 1000, phoneFirstFrameMs: 500, idleCorePercent: 3 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The page's files' bytes, as they are (suffix '') or in their precompressed
// form beside them ('.br', '.gz').
function pageBytes(suffix) {
  let total = 0;
  for (const name of fs.readdirSync(served).filter((n) => !/\.(br|gz)$/.test(n))) {
    total += fs.statSync(path.join(served, name + suffix)).size;
  }
  return total;
}

function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required'],
  });
}

// A phone's screen: 390x844 CSS pixels at 3x, touch.
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The first picture's time after the page began to load, in a fresh browser each
// time, in puppeteer's default window or in `viewport`.
async function firstFrameMs(viewport = null) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    if (viewport) await page.setViewport(viewport);
    await page.goto(url);
    await page.waitForFunction(() => window.Module?.vesk?.firstFrameAt !== null, { timeout: 20000 });
    return await page.evaluate(() => Module.vesk.firstFrameAt);
  } finally {
    await browser.close();
  }
}

// The program's time a frame while the intro fades in: from the end of one of
// its waits to the start of the next, in ms (median and 90th percentile over
// kFadeSeconds), in a fresh browser.
async function fadeFrameMs() {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(url);
    return await page.evaluate(async (seconds) => {
      const vesk = Module.vesk;
      const sleep = vesk.sleep.bind(vesk);
      const busy = [];
      let woke = null;
      vesk.sleep = (ms) => {
        if (woke !== null) busy.push(performance.now() - woke);
        return sleep(ms).then(() => { woke = performance.now(); });
      };
      while (vesk.firstFrameAt === null) await new Promise((r) => setTimeout(r, 10));
      await new Promise((r) => setTimeout(r, seconds * 1000));
      busy.sort((a, b) => a - b);
      return { median: busy[Math.floor(busy.length / 2)], p90: busy[Math.floor(busy.length * 0.9)], frames: busy.length };
    }, kFadeSeconds);
  } finally {
    await browser.close();
  }
}

// The CPU time (user + system) of the browser's processes, in seconds: the
// renderers (the tab) and all of them (with the GPU process's compositor and the
// audio service).
function browserSeconds(browserPid) {
  const hz = 100;  // USER_HZ on Linux
  const ticks = { renderer: 0, all: 0 };
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (!descends(pid, browserPid)) continue;
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const used = Number(fields[11]) + Number(fields[12]);
      ticks.all += used;
      if (cmdline.includes('--type=renderer')) ticks.renderer += used;
    } catch {
      // the process has gone meanwhile
    }
  }
  return { renderer: ticks.renderer / hz, all: ticks.all / hz };
}

function descends(pid, ancestor) {
  for (let p = String(pid); p !== '0' && p !== '1';) {
    if (p === String(ancestor)) return true;
    const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
    p = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
  }
  return false;
}

// The tab's share of a core over kIdleSeconds while the main menu waits for a key
// (the music playing, the blink going on).
async function idleCorePercent() {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => Module.vesk?.firstFrameAt !== null, { timeout: 20000 });
    await sleep(12000);  // the intro is over
    const pid = browser.process().pid;
    const before = browserSeconds(pid);
    await sleep(kIdleSeconds * 1000);
    const after = browserSeconds(pid);
    const percent = (what) => (100 * (after[what] - before[what])) / kIdleSeconds;
    return { tab: percent('renderer'), browser: percent('all') };
  } finally {
    await browser.close();
  }
}

(async () => {
  const loads = [];
  for (let i = 0; i < kLoads; i++) loads.push(await firstFrameMs());
  const phoneLoads = [];
  for (let i = 0; i < kPhoneLoads; i++) phoneLoads.push(await firstFrameMs(kPhone));
  const fades = [];
  for (let i = 0; i < 3; i++) fades.push(await fadeFrameMs());
  const idle = [];
  const wholeBrowser = [];
  for (let i = 0; i < 3; i++) {
    const { tab, browser } = await idleCorePercent();
    idle.push(tab);
    wholeBrowser.push(browser);
  }
  const figures = [
    ['page, code and sample issue as they are', pageBytes('') / 1e6, 'MB', bounds.rawMB],
    ['the same sent Brotli-compressed (.br)', pageBytes('.br') / 1e6, 'MB', bounds.transferMB],
    ['the same sent gzip-compressed (.gz)', pageBytes('.gz') / 1e6, 'MB', bounds.transferMB],
    [`first frame after the page starts loading (median of ${kLoads})`, median(loads), 'ms', bounds.firstFrameMs],
    [`first frame on a phone, 390x844 at 3x (median of ${kPhoneLoads})`, median(phoneLoads), 'ms', bounds.phoneFirstFrameMs],
    [`tab CPU waiting at the main menu (median of 3 x ${kIdleSeconds} s)`, median(idle), '% of a core', bounds.idleCorePercent],
  ];
  let over = false;
  for (const [what, value, unit, bound] of figures) {
    const ok = value <= bound;
    over ||= !ok;
    console.log(`${ok ? 'ok  ' : 'OVER'} ${what}: ${value.toFixed(2)} ${unit} (bound ${bound}) [${os.cpus().length} cores]`);
  }
  console.log(`the program's time a frame in the intro's fade: medians ${fades.map((f) => f.median.toFixed(2)).join(', ')} ms, 90th percentiles ${fades.map((f) => f.p90.toFixed(2)).join(', ')} ms (${fades[0].frames} frames each)`);
  console.log(`first frames: ${loads.map((v) => v.toFixed(0)).join(', ')} ms; on the phone: ${phoneLoads.map((v) => v.toFixed(0)).join(', ')} ms; idle: ${idle.map((v) => v.toFixed(2)).join(', ')} %`);
  console.log(`the whole browser meanwhile (all its processes): median ${median(wholeBrowser).toFixed(2)} % of a core`);
  process.exit(over ? 1 : 0);
})();
