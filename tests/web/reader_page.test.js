// The reader's page as a person uses it, in headless Chromium: the pictures are
// those of the native reader pixel for pixel, keys and the on-page keys work as
// on the PC, the picture is sized to the window, the music sounds, an export
// arrives as a download, another issue opens, the machine keeps the VGA's pace.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const {
  servedDir, runNative, nativePicture, nativeEndPicture, packSmallIssue, openBrowser, openReader,
  pageReaches, canvasMatches, canvasBecomes, programAsksForInput, retracesPass, fileArrives, frameNumber, onPageKey,
} = require('./page_driver');

const url = process.env.VESK_WEB_URL;
const kRetraceHz = 70.086;
const kSampleIssue = path.join(__dirname, '../../build/issue/vesk.dat');
// From the main menu with the bar on the articles (back from them) to the fourth
// picture of the ANSI section: 48 rows, 23 to scroll.
const kToTallPicture = ['Down', 'Down', 'Enter', 'Down', 'Down', 'Down', 'Enter'];
const kTallPicture = ['Down Enter Esc', ...kToTallPicture].join(' ');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let browser;
let scratch;     // downloads and the small issue
let smallIssue;  // a vesk.dat that is not the sample
let reader;      // { page, problems, warnings }

before(async () => {
  assert.ok(url, 'VESK_WEB_URL names the served build/web/');
  browser = await openBrowser();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-web-test-'));
  smallIssue = packSmallIssue(scratch);
  reader = await openReader(browser, url, scratch);
});

after(async () => {
  await browser?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The key scripts' names of the keys, and the KeyboardEvent codes the keyboard
// and the on-page keys send for them.
const kCodes = {
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  PgUp: 'PageUp', PgDn: 'PageDown', Enter: 'Enter', Esc: 'Escape', '"e"': 'KeyE',
};
const pressKey = (code) => reader.page.keyboard.press(code);
const tapOnPageKey = (code) => reader.page.tap(onPageKey(code));

// Presses `key` (with `press`, by its code) once the canvas shows `picture`
// (unless null) and the program reads the keyboard.
async function pressWhenShown(picture, key, press = pressKey) {
  if (picture) assert.ok(await canvasBecomes(reader.page, picture), `the picture before ${key} is the native one`);
  await programAsksForInput(reader.page);
  await press(key);
}

// Presses the keys `names` one at a time after the native key script `script`,
// each once the picture is the native one, then checks the last picture. The
// export prompt shows the issue's folder, which differs from the native run's:
// the picture with it is not compared.
async function walk(script, names, press) {
  for (const name of names) {
    await pressWhenShown(script.endsWith('"e"') ? null : nativePicture(script), kCodes[name], press);
    script = `${script} ${name}`.trim();
  }
  assert.ok(await canvasBecomes(reader.page, nativePicture(script)), `the picture after ${script} is the native one`);
  return script;
}

// The middle of the element at `selector`, in the page's pixels.
async function middleOf(selector) {
  const box = await (await reader.page.$(selector)).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

test('after the intro the canvas is the native main menu, pixel for pixel', async () => {
  assert.ok(await canvasBecomes(reader.page, nativePicture('')));
});

// Whether the screen shows the canvas with each of its pixels a 2x2 block: the
// canvas as it was at some moment of the screenshot (it may blink, and on a
// loaded machine a screenshot spans several pictures put up).
async function shownDoubled(page) {
  const canvas = await page.$('#canvas');
  for (let attempt = 0; attempt < 5; attempt++) {
    await canvas.evaluate((c) => {
      const { vesk } = Module;
      const read = () => c.getContext('2d').getImageData(0, 0, c.width, c.height);
      c.drawn = [read()];
      c.showLines = vesk.showLines;
      vesk.showLines = (...args) => { c.showLines.apply(vesk, args); c.drawn.push(read()); };
    });
    const png = await canvas.screenshot({ encoding: 'base64' });
    const doubled = await canvas.evaluate(async (c, png) => {
      Module.vesk.showLines = c.showLines;
      const { drawn } = c;
      delete c.drawn;
      delete c.showLines;
      const image = new Image();
      image.src = 'data:image/png;base64,' + png;
      await image.decode();
      const drawing = new OffscreenCanvas(image.width, image.height).getContext('2d');
      drawing.drawImage(image, 0, 0);
      const screen = new Uint32Array(drawing.getImageData(0, 0, image.width, image.height).data.buffer);
      return image.width === 2 * c.width && image.height === 2 * c.height && drawn.some(({ data }) => {
        const pixels = new Uint32Array(data.buffer);
        return screen.every((v, i) => v === pixels[Math.floor(i / image.width / 2) * c.width + Math.floor((i % image.width) / 2)]);
      });
    }, png);
    if (doubled) return true;
  }
  return false;
}

// The picture on screen for a few windows: the largest whole multiple of 720x400
// that fits (scaled down when none does), or as large as fits at 4:3.
test('the picture is sized to the window, centred, from the canvas\'s 720x400 pixels without smoothing', async () => {
  const layouts = [
    { viewport: [1600, 1000], choice: 'whole', picture: [1440, 800] },
    { viewport: [2200, 1300], choice: 'whole', picture: [2160, 1200] },
    { viewport: [800, 600], choice: 'whole', picture: [720, 400] },
    { viewport: [480, 900], choice: 'whole', picture: [480, 266.67] },
    { viewport: [800, 1000], choice: '4:3', picture: [800, 600] },
    { viewport: [1600, 1000], choice: '4:3', picture: 'as tall as the stage' },
  ];
  const { page } = reader;
  // At twice the size (the reader's window) each pixel is a 2x2 block on screen.
  assert.ok(await shownDoubled(page), 'the picture on screen is the canvas\'s pixels doubled');
  try {
    for (const { viewport: [width, height], choice, picture } of layouts) {
      await page.setViewport({ width, height });
      await page.select('#scale', choice);
      const shown = await page.evaluate(async () => {
        for (let i = 0; i < 2; i++) await new Promise(requestAnimationFrame);  // the resize is handled
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        const stage = document.getElementById('stage').getBoundingClientRect();
        return {
          size: [box.width, box.height],
          offCentre: [box.x + box.width / 2 - (stage.x + stage.width / 2), box.y + box.height / 2 - (stage.y + stage.height / 2)],
          stageHeight: stage.height,
          pixels: [canvas.width, canvas.height],
          rendering: getComputedStyle(canvas).imageRendering,
        };
      });
      const want = Array.isArray(picture) ? picture : [shown.stageHeight * 4 / 3, shown.stageHeight];
      const where = `${choice} in ${width}x${height}: ${shown.size.join('x')}`;
      assert.ok(shown.size.every((v, i) => Math.abs(v - want[i]) < 1), `${where}, not ${want.join('x')}`);
      assert.ok(shown.offCentre.every((v) => Math.abs(v) < 0.5), `${where} is off centre by ${shown.offCentre}`);
      assert.deepStrictEqual(shown.pixels, [720, 400]);
      assert.ok(['pixelated', 'crisp-edges'].includes(shown.rendering), `${where} is drawn ${shown.rendering}`);
    }
  } finally {
    await page.setViewport({ width: 1600, height: 1000 });
    await page.select('#scale', 'whole');
  }
});

test('the music waits for the first key with a note on the page, where the browser asks for a gesture', async () => {
  const strict = await openBrowser({ autoplay: false });
  try {
    const { page } = await openReader(strict, url);
    await pageReaches(page, () => Module.vesk.firstFrameAt !== null);
    const music = () => page.evaluate(() => [Module.SDL2.audioContext.state, document.getElementById('note').hidden]);
    assert.deepStrictEqual(await music(), ['suspended', false]);
    await page.keyboard.press('Shift');
    await pageReaches(page, () => Module.SDL2.audioContext.state === 'running');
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
  await walk('', ['Down', 'Enter', 'Enter', 'PgDn', 'Down', 'Esc', 'Esc'], pressKey);
});

test('the on-page keys, tapped, do as the keys do', async () => {
  const keys = ['Right', 'Left', 'Up', 'Down', 'Enter', 'Enter', 'PgDn', 'PgUp', '"e"', 'Esc', 'Esc', 'Esc'];
  await walk('Down Enter Enter PgDn Down Esc Esc', keys, tapOnPageKey);
});

test('an export is offered as a download with the typed name and the native bytes', async () => {
  const typed = [...Array(11).fill('Bksp'), '"web.txt" Enter'].join(' ');
  const native = runNative(`Down Enter Enter "e" ${typed}`);
  const want = fs.readFileSync(path.join(native, 'web.txt'));
  fs.rmSync(native, { recursive: true });

  await pressWhenShown(nativePicture('Down Enter Esc'), 'Enter');
  await pressWhenShown(nativePicture('Down Enter Esc Enter'), 'Enter');
  await pressWhenShown(nativePicture('Down Enter Esc Enter Enter'), 'e');
  await programAsksForInput(reader.page);  // the prompt empties the keyboard buffer as it opens
  for (let i = 0; i < 11; i++) await reader.page.keyboard.press('Backspace');
  await reader.page.keyboard.type('web.txt');
  await reader.page.keyboard.press('Enter');
  const file = path.join(scratch, 'web.txt');
  assert.ok(await fileArrives(file), 'web.txt was downloaded');
  assert.ok(fs.readFileSync(file).equals(want), 'the download has the native export\'s bytes');
  // Back to the main menu, each key once the program is ready for it.
  const exported = `Down Enter Esc Enter Enter "e" ${typed}`;
  await pressWhenShown(nativePicture(exported), 'Escape');
  await pressWhenShown(nativePicture(`${exported} Esc`), 'Escape');
});

// The retraces the page's machine counted while a key was held: from the first
// key or pointer going down since the last call to the last one let go of. They
// are counted in the page, as the test's own messages reach it late (the more
// so on a loaded machine).
async function retracesHeld(page) {
  return page.evaluate(() => {
    if (!window.keyFrames) {
      const note = (e) => {
        const frame = Module._vesk_frame_number();
        if (e.type.endsWith('down')) window.keyFrames.down ??= frame;
        else window.keyFrames.up = frame;
      };
      for (const type of ['keydown', 'keyup', 'pointerdown', 'pointerup']) window.addEventListener(type, note, true);
    }
    const { down, up } = window.keyFrames ?? {};
    window.keyFrames = { down: null, up: null };
    return up - down;
  });
}

test('a held Down, a held on-page key and a tapped one scroll a picture one row a retrace; the machine keeps the VGA\'s 70.086 Hz', async () => {
  const { page } = reader;
  let script = await walk('Down Enter Esc', kToTallPicture, pressKey);
  await programAsksForInput(page);  // the fade-in is over

  const upKey = await middleOf(onPageKey('ArrowUp'));
  const offUpKey = { x: upKey.x, y: upKey.y - 200 };
  const downKey = await middleOf(onPageKey('ArrowDown'));
  await retracesHeld(page);  // from here on
  const holds = [
    // key, how, ms held, press, let go
    ['Down', 'the keyboard', 200, () => page.keyboard.down('ArrowDown'), () => page.keyboard.up('ArrowDown')],
    ['Up', 'the mouse on the on-page key, let go of off it', 80,
      async () => { await page.mouse.move(upKey.x, upKey.y); await page.mouse.down(); },
      async () => { await page.mouse.move(offUpKey.x, offUpKey.y); await page.mouse.up(); }],
    ['Down', 'a tap on the on-page key', 0, () => page.touchscreen.touchStart(downKey.x, downKey.y), () => page.touchscreen.touchEnd()],
  ];
  // The picture view reads port 60h once a retrace: the rows scrolled are the
  // retraces the key was down for, give or take the ones it was pressed and let go in.
  for (const [key, how, ms, press, letGo] of holds) {
    await press();
    await sleep(ms);
    await letGo();
    const held = await retracesHeld(page);
    if (ms >= 200) assert.ok(held >= 8, `held for ${held} retraces`);
    const rows = [];
    for (let r = Math.max(1, held - 3); r <= held + 3; r++) rows.push(r);
    // The picture blinks: a wait of a whole blink cycle meets the native phase.
    const matched = await canvasMatches(page, rows.map((r) => nativePicture(`${script} hold:${key}:${r}`)), { retraces: 64 });
    assert.ok(matched >= 0, `${how}: the picture scrolled as the native one does for ${held} retraces, give or take 3`);
    script += ` hold:${key}:${rows[matched]}`;
    // A key still down would scroll on by a row a retrace.
    await retracesPass(page, 21);
    assert.ok(await canvasBecomes(page, nativePicture(script), { retraces: 64 }), `${how}: the key was let go of`);
  }

  // The machine's retraces against the page's wall clock, over 5 seconds.
  const start = await reader.page.evaluate(() => [Module._vesk_frame_number(), performance.now()]);
  await sleep(5000);
  const end = await reader.page.evaluate(() => [Module._vesk_frame_number(), performance.now()]);
  const hz = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  assert.ok(Math.abs(hz - kRetraceHz) / kRetraceHz < 0.02, `${hz.toFixed(3)} Hz`);
  await reader.page.keyboard.press('Escape');
});

test('the closing banner stays, and the reader starts again from it', async () => {
  await pressWhenShown(nativePicture(`${kTallPicture} hold:Esc:2`), 'Escape');
  await pressWhenShown(nativePicture(`${kTallPicture} hold:Esc:2 Esc`), 'End');
  await pressWhenShown(nativePicture('End'), 'Enter');
  assert.ok(await canvasBecomes(reader.page, nativeEndPicture('End Enter')), 'the closing banner');
  await pageReaches(reader.page, () => !document.getElementById('restart').hidden);
  await reader.page.click('#restart');
  assert.ok(await canvasBecomes(reader.page, nativePicture('')), 'the main menu again after the intro');
});

test('a vesk.dat dropped on the picture or picked on the page starts the reader again on it', async () => {
  const { page } = reader;
  const drop = async (file) => {
    const data = { items: [], files: [file], dragOperationsMask: 1 };  // a copy
    const middle = await middleOf('#stage');
    await page.mouse.dragEnter(middle, data);
    await page.mouse.dragOver(middle, data);
    await page.mouse.drop(middle, data);
  };
  const pick = async (file) => (await page.$('#issue-file')).uploadFile(file);
  // Each issue in turn differs from the one shown before it.
  const openings = [['dropped', smallIssue, drop], ['picked', kSampleIssue, pick]];
  assert.notStrictEqual(nativePicture('Enter', smallIssue), nativePicture('Enter'), 'the small issue\'s editorial is not the sample\'s');
  for (const [how, file, open] of openings) {
    const before = await frameNumber(page);
    await open(file);
    await pageReaches(page, (frames) => Module._vesk_frame_number() < frames, before);
    assert.ok(await canvasBecomes(page, nativePicture('', file)), `${how}: the main menu after a new intro`);
    await pressWhenShown(null, 'Enter');
    assert.ok(await canvasBecomes(page, nativePicture('Enter', file)), `${how}: the issue's own editorial`);
  }
});

// Fresh pages beside the reader's, at once: the issue comes with the address.
describe('?issue=URL names the issue to show', { concurrency: true }, () => {
  const served = `test-issue-${process.pid}.dat`;
  const elsewhere = new URL(served, url);
  elsewhere.hostname = elsewhere.hostname === 'localhost' ? '127.0.0.1' : 'localhost';  // the same server, another site
  const cases = [
    { name: 'a vesk.dat on the same site is the one shown', issue: served, small: true },
    { name: 'an address on another site is refused: the sample, with a warning', issue: elsewhere.href, warning: /another site/ },
    // The browser notes the failed request in the console itself.
    { name: 'an address that is not found: the sample, with a warning', issue: 'missing.dat', warning: /404/,
      browserNote: /^Failed to load resource: the server responded with a status of 404/ },
  ];
  before(() => fs.copyFileSync(smallIssue, path.join(servedDir, served)));
  after(() => fs.rmSync(path.join(servedDir, served), { force: true }));

  for (const { name, issue, small, warning, browserNote } of cases) {
    test(name, async () => {
      const { page, problems, warnings } = await openReader(browser, `${url}?issue=${encodeURIComponent(issue)}`);
      try {
        const want = nativePicture('', small ? smallIssue : null);
        assert.ok(await canvasBecomes(page, want), `the ${small ? 'small' : 'sample'} issue's main menu`);
        if (warning) assert.ok(warnings.some((w) => warning.test(w)), `a warning ${warning} in ${warnings.join('\n')}`);
        assert.deepStrictEqual(problems.filter((p) => !browserNote?.test(p)), []);
      } finally {
        await page.close();
      }
    });
  }
});

test('the page had no console error and no exception', () => {
  assert.deepStrictEqual(reader.problems, []);
});
