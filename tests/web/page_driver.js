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
// kept, and its warnings.
async function openReader(browser, url, downloadDir) {
  const page = await browser.newPage();
  const problems = [];
  const warnings = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
    if (m.type() === 'warn') warnings.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.setViewport({ width: 1600, height: 1000 });
  if (downloadDir) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloadDir });
  }
  await page.goto(url);
  return { page, problems, warnings };
}

// Waits until the canvas shows exactly one of the pictures at `pictureUrls`
// (within `ms`); returns its index, or -1. Blinking changes the picture a few
// times a second, so a picture taken in either phase is met within the wait.
async function canvasMatches(page, pictureUrls, ms = 10000) {
  return page.evaluate(async (urls, ms) => {
    const wanted = await Promise.all(urls.map(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const drawing = new OffscreenCanvas(image.width, image.height).getContext('2d');
      drawing.drawImage(image, 0, 0);
      return drawing.getImageData(0, 0, image.width, image.height);
    }));
    const canvas = document.getElementById('canvas');
    const deadline = performance.now() + ms;
    while (performance.now() < deadline) {
      const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      const index = wanted.findIndex((want) => want.width === have.width && want.height === have.height &&
        have.data.every((v, i) => v === want.data[i]));
      if (index >= 0) return index;
      await new Promise((r) => setTimeout(r, 20));
    }
    return -1;
  }, pictureUrls, ms);
}

// Waits until the canvas shows exactly the picture at `pictureUrl` (within
// `ms`); returns whether it did.
async function canvasBecomes(page, pictureUrl, ms = 10000) {
  return (await canvasMatches(page, [pictureUrl], ms)) === 0;
}

// Waits until the program asks for input (waits for a key, or reads port 60h
// after this call), as the native key scripts give a key only then.
async function programAsksForInput(page) {
  const asks = await page.evaluate(() => Module._vesk_input_asks());
  await page.waitForFunction((before) => {
    const now = Module._vesk_input_asks();
    return now < 0 || now > before;
  }, { timeout: 10000 }, asks);
}

// The retraces the page's machine has counted so far.
function frameNumber(page) {
  return page.evaluate(() => Module._vesk_frame_number());
}

// The on-page key that sends the key `code` (a KeyboardEvent code).
function onPageKey(code) {
  return `#touch-keys button[data-code="${code}"]`;
}

module.exports = {
  servedDir, runNative, nativePicture, nativeEndPicture, packSmallIssue, openBrowser, openReader,
  canvasMatches, canvasBecomes, programAsksForInput, frameNumber, onPageKey,
};
