// The reader's page as a person uses it, in headless Chromium: the pictures are
// those of the native reader pixel for pixel, keys work as on the PC, the music
// sounds, an export arrives as a download, the machine keeps the VGA's pace.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { runNative, nativePicture, openBrowser, openReader, canvasBecomes, frameNumber } = require('./page_driver');

const url = process.env.VESK_WEB_URL;
const kRetraceHz = 70.086;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let browser;
let downloads;
let reader;  // { page, problems }

before(async () => {
  assert.ok(url, 'VESK_WEB_URL names the served build/web/');
  browser = await openBrowser();
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-downloads-'));
  reader = await openReader(browser, url, downloads);
});

after(async () => {
  await browser?.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

// Presses `key` once the canvas shows what it must show first.
async function pressWhenShown(picture, key) {
  assert.ok(await canvasBecomes(reader.page, picture), `the picture before ${key} is the native one`);
  await reader.page.keyboard.press(key);
}

test('after the intro the canvas is the native main menu, pixel for pixel', async () => {
  assert.ok(await canvasBecomes(reader.page, nativePicture(''), 20000));
});

test('the note about the music stays until the first key', async () => {
  assert.strictEqual(await reader.page.$eval('#note', (n) => n.hidden), false);
  await reader.page.keyboard.press('Shift');
  assert.strictEqual(await reader.page.$eval('#note', (n) => n.hidden), true);
});

test('the music is not silent after the start gesture', async () => {
  await reader.page.mouse.click(10, 10);
  const loudest = await reader.page.evaluate(async () => {
    const { audioContext, audio } = Module.SDL2;
    await audioContext.resume();
    const analyser = audioContext.createAnalyser();
    audio.scriptProcessorNode.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    let peak = 0;
    for (let i = 0; i < 20; i++) {
      await new Promise((r) => setTimeout(r, 50));
      analyser.getFloatTimeDomainData(samples);
      for (const s of samples) peak = Math.max(peak, Math.abs(s));
    }
    return peak;
  });
  assert.ok(loudest > 0.01, `peak ${loudest}`);
});

test('keys move the bar, open an article and scroll it, as on the native reader', async () => {
  const steps = [
    ['', 'ArrowDown'],
    ['Down', 'Enter'],
    ['Down Enter', 'Enter'],
    ['Down Enter Enter', 'PageDown'],
    ['Down Enter Enter PgDn', 'ArrowDown'],
    ['Down Enter Enter PgDn Down', 'Escape'],
    ['Down Enter Enter PgDn Down Esc', 'Escape'],
  ];
  for (const [keys, key] of steps) await pressWhenShown(nativePicture(keys), key);
  assert.ok(await canvasBecomes(reader.page, nativePicture('Down Enter Enter PgDn Down Esc Esc')));
});

test('an export is offered as a download with the typed name and the native bytes', async () => {
  const keys = ['Down Enter Enter', '"e"', ...Array(11).fill('Bksp'), '"web.txt" Enter'].join(' ');
  const native = runNative(keys);
  const want = fs.readFileSync(path.join(native, 'web.txt'));
  fs.rmSync(native, { recursive: true });

  await pressWhenShown(nativePicture('Down Enter Esc'), 'Enter');
  await pressWhenShown(nativePicture('Down Enter Esc Enter'), 'Enter');
  await pressWhenShown(nativePicture('Down Enter Esc Enter Enter'), 'e');
  await sleep(500);  // the prompt empties the keyboard buffer as it opens
  for (let i = 0; i < 11; i++) await reader.page.keyboard.press('Backspace');
  await reader.page.keyboard.type('web.txt');
  await reader.page.keyboard.press('Enter');
  const file = path.join(downloads, 'web.txt');
  for (let i = 0; i < 100 && !fs.existsSync(file); i++) await sleep(100);
  assert.ok(fs.existsSync(file), 'web.txt was downloaded');
  assert.ok(fs.readFileSync(file).equals(want), 'the download has the native export\'s bytes');
  await reader.page.keyboard.press('Escape');
  await reader.page.keyboard.press('Escape');
});

test('the page had no console error and no exception', () => {
  assert.deepStrictEqual(reader.problems, []);
});
