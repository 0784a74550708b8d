// Drives the reader's page in headless Chromium: starts the browser, opens the
// page, reads its canvas against PNG pictures of the native reader (compared in
// the page, pixel for pixel) and makes those pictures with the native reader.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const nativeReader = path.join(root, 'build/vesk');
const issueDir = path.join(root, 'build/issue');
const servedDir = path.join(root, 'build/web');

// The native reader on the headless machine: runs `keys` in a copy of the issue
// folder (with `dataFile` as its vesk.dat, if given) and returns that folder; a
// dump token writes a picture into it.
function runNative(keys, options = [], dataFile = null) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-web-'));
  for (const name of fs.readdirSync(issueDir)) fs.copyFileSync(path.join(issueDir, name), path.join(dir, name));
  if (dataFile) fs.copyFileSync(dataFile, path.join(dir, 'vesk.dat'));
  try {
    execFileSync(nativeReader, ['--video=none', '--audio=none', `--dir=${dir}`, `--keys=${keys}`, ...options], { cwd: dir, stdio: 'ignore' });
  } catch (error) {
    if (error.status !== 124) throw error;  // 124: the script is used up before the program ends
  }
  return dir;
}

function pictureOf(dir) {
  const bytes = fs.readFileSync(path.join(dir, 'picture.png'));
  fs.rmSync(dir, { recursive: true });
  return 'data:image/png;base64,' + bytes.toString('base64');
}

// The native picture after `keys` (on the issue in `dataFile`, if given), as a
// PNG data address.
function nativePicture(keys, dataFile = null) {
  return pictureOf(runNative(`${keys} dump:picture.png`, [], dataFile));
}

// An issue other than the sample, to tell the two apart on the page: the small
// test issue, packed by vesk-pack into `dir`. Returns the vesk.dat's path.
function packSmallIssue(dir) {
  const file = path.join(dir, 'small_issue.dat');
  execFileSync(path.join(root, 'build/vesk-pack'), ['build', path.join(root, 'tests/fixtures/small_issue/manifest.toml'), '-o', file], { stdio: 'ignore' });
  return file;
}

// The native picture once the program has ended after `keys`.
function nativeEndPicture(keys) {
  return pictureOf(runNative(keys, ['--dump=picture.png']));
}

// With `autoplay` the browser lets sound start without a gesture, as a page the
// user has allowed to play.
async function openBrowser({ autoplay = true } = {}) {
  const args = ['--no-sandbox', '--disable-gpu'];
  if (autoplay) args.push('--autoplay-policy=no-user-gesture-required');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
}

// A page on the reader, with the console's errors and the page's exceptions
// kept, and its warnings; `beforeLoad` may change the page before its scripts run.
async function openReader(browser, url, downloadDir, beforeLoad) {
  const page = await browser.newPage();
  if (beforeLoad) await beforeLoad(page);
  const problems = [];
  const warnings = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
    if (m.type() === 'warn') warnings.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(e instanceof Error ? `${e.message}\n${e.stack}` : `thrown: ${String(e)}`));
  await page.setViewport({ width: 1600, height: 1000 });
  if (downloadDir) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloadDir });
  }
  await page.goto(url);
  return { page, problems, warnings };
}

// The longest any wait lasts. Waits end on what the page or its machine
// reports (a picture shown, the program reading the keyboard, a new start), so
// this only bounds a run that has failed: a loaded machine with two cores may
// take several times as long as an idle one to start the reader.
const kCeilingMs = 120000;

// Waits until `state(...args)`, run in the page, is true, at most kCeilingMs.
function pageReaches(page, state, ...args) {
  return page.waitForFunction(state, { timeout: kCeilingMs, polling: 20 }, ...args);
}

// Waits until the canvas shows exactly one of the pictures at `pictureUrls`;
// returns its index, or -1 when the machine has counted `retraces` retraces
// (when given) or the ceiling passes. The canvas is read again only when the
// page has put up new lines. Blinking changes the picture every 16 retraces,
// so a picture taken in either phase is met within 32.
async function canvasMatches(page, pictureUrls, { retraces = null } = {}) {
  return page.evaluate(async (urls, retraces, ceilingMs) => {
    const wanted = await Promise.all(urls.map(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const drawing = new OffscreenCanvas(image.width, image.height).getContext('2d');
      drawing.drawImage(image, 0, 0);
      return drawing.getImageData(0, 0, image.width, image.height);
    }));
    const same = (a, b) => {
      if (a.width !== b.width || a.height !== b.height) return false;
      const x = new Uint32Array(a.data.buffer);
      const y = new Uint32Array(b.data.buffer);
      for (let i = 0; i < x.length; i++) if (x[i] !== y[i]) return false;
      return true;
    };
    const canvas = document.getElementById('canvas');
    const deadline = performance.now() + ceilingMs;
    const firstFrame = retraces === null ? null : Module._vesk_frame_number();  // a page loading has no machine yet
    let linesSeen = -1;
    while (performance.now() < deadline) {
      if (Module.vesk.framesShown !== linesSeen) {
        linesSeen = Module.vesk.framesShown;
        const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        const index = wanted.findIndex((want) => same(want, have));
        if (index >= 0) return index;
      }
      if (retraces !== null && Module._vesk_frame_number() - firstFrame >= retraces) return -1;
      await new Promise((r) => setTimeout(r, 20));
    }
    return -1;
  }, pictureUrls, retraces, kCeilingMs);
}

// Waits until the canvas shows exactly the picture at `pictureUrl`; returns
// whether it did (within `retraces`, when given). When it did not, the canvas
// as it stood and the picture wanted are kept in a folder the log names.
async function canvasBecomes(page, pictureUrl, options) {
  if ((await canvasMatches(page, [pictureUrl], options)) === 0) return true;
  const kept = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-page-picture-'));
  const shown = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  for (const [name, url] of [['shown.png', shown], ['wanted.png', pictureUrl]]) {
    fs.writeFileSync(path.join(kept, name), Buffer.from(url.split(',')[1], 'base64'));
  }
  console.log(`the picture never came: the canvas and the one wanted are in ${kept}`);
  return false;
}

// Waits until the program asks for input (waits for a key, or reads port 60h
// after this call), as the native key scripts give a key only then.
async function programAsksForInput(page) {
  const asks = await page.evaluate(() => Module._vesk_input_asks());
  await pageReaches(page, (before) => {
    const now = Module._vesk_input_asks();
    return now < 0 || now > before;
  }, asks);
}

// Waits until the page's machine has counted `count` more retraces.
async function retracesPass(page, count) {
  const from = await frameNumber(page);
  await pageReaches(page, (until) => Module._vesk_frame_number() >= until, from + count);
}

// Waits until the file at `file` exists; returns whether it came.
async function fileArrives(file) {
  const deadline = Date.now() + kCeilingMs;
  while (!fs.existsSync(file) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  return fs.existsSync(file);
}

// The retraces the page's machine has counted so far.
function frameNumber(page) {
  return page.evaluate(() => Module._vesk_frame_number());
}

// What Chromium gives a screen reader of the page: every name in its
// accessibility tree, the canvas's name, the lines of the log (the polite live
// region) and the text of the assertive one, from CDP's full tree.
async function accessibleWords(page) {
  const session = await page.createCDPSession();
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const textUnder = (node) => (node.childIds ?? []).flatMap((id) => {
      const child = byId.get(id);
      return child.role?.value === 'StaticText' ? [child.name.value] : textUnder(child);
    });
    const named = (role, name) => nodes.find((n) => n.role?.value === role && (!name || n.name?.value === name));
    const assertive = nodes.find((n) => n.properties?.some((p) => p.name === 'live' && p.value.value === 'assertive'));
    return {
      names: nodes.map((node) => node.name?.value ?? '').filter(Boolean),
      canvas: named('image')?.name.value,
      log: named('log') ? textUnder(named('log')) : [],
      assertive: assertive ? textUnder(assertive).join('') : null,
    };
  } finally {
    await session.detach();
  }
}

// Waits until `state(words)` holds for the page's accessible words; returns them.
async function accessibleWordsReach(page, state) {
  const deadline = Date.now() + kCeilingMs;
  for (;;) {
    const words = await accessibleWords(page);
    if (state(words) || Date.now() > deadline) return words;
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The on-page key that sends the key `code` (a KeyboardEvent code).
function onPageKey(code) {
  return `#touch-keys button[data-code="${code}"]`;
}

module.exports = {
  servedDir, runNative, nativePicture, nativeEndPicture, packSmallIssue, openBrowser, openReader,
  pageReaches, canvasMatches, canvasBecomes, programAsksForInput, retracesPass, fileArrives, frameNumber, onPageKey,
  accessibleWords, accessibleWordsReach,
};
