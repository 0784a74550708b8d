// The reader's page as a person uses it, in headless Chromium: the pictures are
// those of the native reader pixel for pixel, keys work as on the PC, the music
// sounds, an export arrives as a download, the machine keeps the VGA's pace.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { runNative, nativePicture, nativeEndPicture, openBrowser, openReader, canvasBecomes, programAsksForInput, frameNumber } = require('./page_driver');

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

// Presses `key` once the canvas shows what it must show first and the program
// reads the keyboard.
async function pressWhenShown(picture, key) {
  assert.ok(await canvasBecomes(reader.page, picture), `the picture before ${key} is the native one`);
  await programAsksForInput(reader.page);
  await reader.page.keyboard.press(key);
}

test('after the intro the canvas is the native main menu, pixel for pixel', async () => {
  assert.ok(await canvasBecomes(reader.page, nativePicture(''), 20000));
});

test('the music waits for the first key with a note on the page, where the browser asks for a gesture', async () => {
  const strict = await openBrowser({ autoplay: false });
  try {
    const { page } = await openReader(strict, url);
    await page.waitForFunction(() => Module.vesk.firstFrameAt !== null, { timeout: 20000 });
    const music = () => page.evaluate(() => [Module.SDL2.audioContext.state, document.getElementById('note').hidden]);
    assert.deepStrictEqual(await music(), ['suspended', false]);
    await page.keyboard.press('Shift');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
    assert.deepStrictEqual(await music(), ['running', true]);
  } finally {
    await strict.close();
  }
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
  await programAsksForInput(reader.page);  // the prompt empties the keyboard buffer as it opens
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

test('a held Down scrolls a picture one row a retrace; the machine keeps the VGA\'s 70.086 Hz', async () => {
  const picture = 'Down Down Down Enter Down Enter';  // the second picture: 20 rows and more to scroll
  await pressWhenShown(nativePicture('Down Enter Enter PgDn Down Esc Esc'), 'ArrowDown');
  await pressWhenShown(nativePicture('Down Down'), 'ArrowDown');
  await pressWhenShown(nativePicture('Down Down Down'), 'Enter');
  await pressWhenShown(nativePicture('Down Down Down Enter'), 'ArrowDown');
  await pressWhenShown(nativePicture('Down Down Down Enter Down'), 'Enter');
  assert.ok(await canvasBecomes(reader.page, nativePicture(picture)), 'the picture');
  await programAsksForInput(reader.page);  // the fade-in is over

  // The picture view reads port 60h once a retrace: the rows scrolled are the
  // retraces the key was down for, give or take the ones it was pressed and let go in.
  const pressed = await frameNumber(reader.page);
  await reader.page.keyboard.down('ArrowDown');
  await sleep(200);
  await reader.page.keyboard.up('ArrowDown');
  const held = (await frameNumber(reader.page)) - pressed;
  assert.ok(held >= 8, `held for ${held} retraces`);
  let matched = null;
  // The picture blinks: a wait of a whole blink cycle meets the native phase.
  for (let rows = Math.max(1, held - 3); rows <= held + 3 && matched === null; rows++) {
    if (await canvasBecomes(reader.page, nativePicture(`${picture} hold:Down:${rows}`), 700)) matched = rows;
  }
  assert.ok(matched !== null, `the picture scrolled as the native one does for ${held} retraces, give or take 3`);

  // The machine's retraces against the page's wall clock, over 5 seconds.
  const start = await reader.page.evaluate(() => [Module._vesk_frame_number(), performance.now()]);
  await sleep(5000);
  const end = await reader.page.evaluate(() => [Module._vesk_frame_number(), performance.now()]);
  const hz = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  assert.ok(Math.abs(hz - kRetraceHz) / kRetraceHz < 0.02, `${hz.toFixed(3)} Hz`);
  await reader.page.keyboard.press('Escape');
});

test('the closing banner stays, and the reader starts again from it', async () => {
  await pressWhenShown(nativePicture('Down Down Down Enter Down Enter hold:Esc:2'), 'Escape');
  await pressWhenShown(nativePicture('Down Down Down Enter Down Enter hold:Esc:2 Esc'), 'End');
  await pressWhenShown(nativePicture('End'), 'Enter');
  assert.ok(await canvasBecomes(reader.page, nativeEndPicture('End Enter')), 'the closing banner');
  await reader.page.waitForSelector('#restart:not([hidden])', { timeout: 10000 });
  await reader.page.click('#restart');
  assert.ok(await canvasBecomes(reader.page, nativePicture(''), 20000), 'the main menu again after the intro');
});

test('a vesk.dat picked on the page starts the reader again on it', async () => {
  await pressWhenShown(nativePicture(''), 'ArrowDown');
  assert.ok(await canvasBecomes(reader.page, nativePicture('Down')));
  const before = await frameNumber(reader.page);
  const picker = await reader.page.$('#issue-file');
  await picker.uploadFile(path.join(__dirname, '../../build/issue/vesk.dat'));
  await reader.page.waitForFunction((frames) => Module._vesk_frame_number() < frames, { timeout: 10000 }, before);
  assert.ok(await canvasBecomes(reader.page, nativePicture(''), 20000), 'the main menu after a new intro');
});

test('the page had no console error and no exception', () => {
  assert.deepStrictEqual(reader.problems, []);
});
