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
  accessibleWords, accessibleWordsReach,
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

// No box-drawing, block or shade character: U+2500 to U+259F.
const kDrawing = /[\u2500-\u259f]/;

test('a screen reader hears the line mode\'s words: the chosen item, the bar\'s moves, a picture\'s credits', async () => {
  const { page } = reader;
  const about = await page.evaluate(() => ({
    title: document.title,
    description: document.querySelector('meta[name="description"]')?.content ?? '',
  }));
  assert.match(about.title, /VESK Magazine/);
  assert.match(about.description, /text-mode disk magazine/);
  const last = (words) => words.log.at(-1);
  // Each state the tree reaches, with what it must hold then.
  const reach = async (what, state) => {
    const words = await accessibleWordsReach(page, state);
    assert.ok(state(words), `${what}: ${JSON.stringify(words)}`);
    assert.deepStrictEqual(words.names.filter((name) => kDrawing.test(name)), [], `${what}: no drawing characters`);
    return words;
  };
  const menu = await reach('the main menu', (w) => last(w) === 'editorial, 1 of 10' && w.canvas === 'VESK Magazine: main menu');
  assert.match(menu.log.at(-2), /^editorial, articles, feature, .*, exit$/, 'the menu\'s items, its spaced letters as words');

  await walk('', ['Down']);
  const moved = await reach('after a Down', (w) => last(w) === 'articles, 2 of 10');
  assert.deepStrictEqual(moved.log.slice(menu.log.length), ['articles, 2 of 10'], 'the move alone is told');

  // The picture is drawn at every retrace: its words are told once.
  const script = await walk('Down', ['Down', 'Down', 'Enter', 'Enter']);
  const picture = await reach('in a picture', (w) => w.log.includes('VESK Logo, by Kestrel') && last(w) === 'line 25 of 26, 96 percent');
  assert.match(picture.canvas, /^VESK Magazine: VESK Logo, by Kestrel, /);
  assert.ok(picture.log.includes('issue x005'), 'the picture\'s own text');
  const told = await page.evaluate(() => Module.vesk.wordsTold);
  await retracesPass(page, 64);
  assert.strictEqual(await page.evaluate(() => Module.vesk.wordsTold), told, 'nothing told again while the words stay');
  assert.deepStrictEqual((await accessibleWords(page)).log, picture.log);
  await walk(script, ['Esc', 'Esc', 'Up', 'Up', 'Up']);
});

// The caption beside the picture says what the window's title does: the
// article and the picture with their authors and groups, and the module playing.
test('the caption names the article, the picture and the module playing', async () => {
  const caption = (want) => pageReaches(reader.page, (w) => document.getElementById('caption').textContent === w, want);
  const playing = ' - now playing: adsr by tick';
  await caption('VESK Magazine - main menu' + playing);
  await walk('', ['Enter'], pressKey);
  await caption('VESK Magazine - Eighty Columns Wide, by The Editors, Editorial' + playing);
  await walk('Enter', ['Esc', 'Down', 'Down', 'Down', 'Enter', 'Enter'], pressKey);
  await caption('VESK Magazine - VESK Logo, by Kestrel, Pictures' + playing);
  // Back to the main menu with the bar on its first item, as the tests after this one begin.
  await walk('Enter Esc Down Down Down Enter Enter', ['Esc', 'Esc', 'Up', 'Up', 'Up'], pressKey);
  assert.strictEqual(await reader.page.evaluate(() => document.getElementById('sound-note').hidden), true);
});

// Whether the screen shows the canvas without smoothing: each screen pixel the
// canvas pixel under it (give or take one where blocks meet), so each canvas
// pixel is a block of screen pixels; as the canvas was at some moment of the
// screenshot (it may blink, and on a loaded machine a screenshot spans several
// pictures put up).
async function shownCrisp(page) {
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
    const crisp = await canvas.evaluate(async (c, png) => {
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
      const under = (i, size, shown) => Math.floor((i + 0.5) * size / shown);
      return drawn.some(({ data }) => {
        const pixels = new Uint32Array(data.buffer);
        let exact = 0;
        for (let y = 0; y < image.height; y++) {
          const cy = under(y, c.height, image.height);
          for (let x = 0; x < image.width; x++) {
            const cx = under(x, c.width, image.width);
            const seen = screen[y * image.width + x];
            if (seen === pixels[cy * c.width + cx]) { exact++; continue; }
            let near = false;
            for (let dy = -1; dy <= 1 && !near; dy++) {
              for (let dx = -1; dx <= 1 && !near; dx++) {
                const ny = Math.min(Math.max(cy + dy, 0), c.height - 1);
                const nx = Math.min(Math.max(cx + dx, 0), c.width - 1);
                near = seen === pixels[ny * c.width + nx];
              }
            }
            if (!near) return false;
          }
        }
        return exact >= 0.9 * image.width * image.height;
      });
    }, png);
    if (crisp) return true;
  }
  return false;
}

// The picture on screen for a few windows: by default as large as fits (a
// phone's width, a laptop's width, a desktop's height), or the largest whole
// multiple of 720x400 that fits (scaled down when none does), or as large as
// fits at 4:3. Where `crisp`, the screen shows it without smoothing.
test('the picture is sized to the window, centred, from the canvas\'s 720x400 pixels without smoothing', async () => {
  const layouts = [
    { viewport: [390, 844, 3], choice: 'fit', picture: 'as wide as the stage', crisp: true },
    { viewport: [1280, 800, 1], choice: 'fit', picture: 'as wide as the stage', crisp: true },
    { viewport: [1920, 1080, 1], choice: 'fit', picture: 'as tall as the stage', crisp: true },
    { viewport: [1600, 1000, 1], choice: 'whole', picture: [1440, 800], crisp: true },
    { viewport: [2200, 1300, 1], choice: 'whole', picture: [2160, 1200] },
    { viewport: [800, 600, 1], choice: 'whole', picture: [720, 400] },
    { viewport: [480, 900, 1], choice: 'whole', picture: [480, 266.67] },
    { viewport: [800, 1000, 1], choice: '4:3', picture: [800, 600] },
    { viewport: [1600, 1000, 1], choice: '4:3', picture: 'as tall as the stage, at 4:3' },
  ];
  const { page } = reader;
  assert.strictEqual(await page.$eval('#scale', (s) => s.value), 'fit', 'the default fits the page');
  try {
    for (const { viewport: [width, height, deviceScaleFactor], choice, picture, crisp } of layouts) {
      await page.setViewport({ width, height, deviceScaleFactor });
      await page.select('#scale', choice);
      const shown = await page.evaluate(async () => {
        for (let i = 0; i < 2; i++) await new Promise(requestAnimationFrame);  // the resize is handled
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        const stage = document.getElementById('stage').getBoundingClientRect();
        return {
          size: [box.width, box.height],
          offCentre: [box.x + box.width / 2 - (stage.x + stage.width / 2), box.y + box.height / 2 - (stage.y + stage.height / 2)],
          stage: [stage.width, stage.height],
          pixels: [canvas.width, canvas.height],
          rendering: getComputedStyle(canvas).imageRendering,
        };
      });
      const [stageWidth, stageHeight] = shown.stage;
      const want = Array.isArray(picture) ? picture : {
        'as wide as the stage': [stageWidth, stageWidth * 400 / 720],
        'as tall as the stage': [stageHeight * 720 / 400, stageHeight],
        'as tall as the stage, at 4:3': [stageHeight * 4 / 3, stageHeight],
      }[picture];
      const where = `${choice} in ${width}x${height}@${deviceScaleFactor}: ${shown.size.join('x')}`;
      assert.ok(shown.size.every((v, i) => Math.abs(v - want[i]) < 1), `${where}, not ${want.join('x')}`);
      assert.ok(shown.size[0] <= stageWidth && shown.size[1] <= stageHeight, `${where} fits the stage`);
      assert.ok(shown.offCentre.every((v) => Math.abs(v) < 0.5), `${where} is off centre by ${shown.offCentre}`);
      assert.deepStrictEqual(shown.pixels, [720, 400]);
      assert.ok(['pixelated', 'crisp-edges'].includes(shown.rendering), `${where} is drawn ${shown.rendering}`);
      if (crisp) assert.ok(await shownCrisp(page), `${where}: each canvas pixel a block on screen, not smoothed`);
    }
  } finally {
    await page.setViewport({ width: 1600, height: 1000, deviceScaleFactor: 1 });
    await page.select('#scale', 'fit');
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

test('a browser without sound has the caption say the music is silent, and name no module', async () => {
  const mute = await openBrowser();
  try {
    const { page } = await openReader(mute, url, undefined, (p) => p.evaluateOnNewDocument(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    }));
    await pageReaches(page, () => document.getElementById('caption').textContent === 'VESK Magazine - main menu');
    const note = await page.evaluate(() => [document.getElementById('sound-note').hidden,
      document.getElementById('sound-note').textContent]);
    assert.deepStrictEqual(note, [false, 'no sound device could be opened, so the music is silent']);
  } finally {
    await mute.close();
  }
});

// A finger on the picture from its middle, moved `steps` times by `dy` pixels,
// `ms` apart.
async function swipe(page, steps, dy, ms) {
  const from = await middleOf('#canvas');
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x, from.y + i * dy);
    if (ms) await sleep(ms);
  }
  await page.touchscreen.touchEnd();
}

test('full screen comes with the control, F11 or a double click and goes again; Esc and a flick on the picture stay the program\'s', async () => {
  const { page } = reader;
  const script = 'Down Enter Enter PgDn Down Esc Esc';  // the main menu, the bar on the articles
  const isFull = (full) => pageReaches(page, (full) => (document.fullscreenElement !== null) === full, full);
  const fills = () => page.evaluate(async () => {
    for (let i = 0; i < 2; i++) await new Promise(requestAnimationFrame);  // laid out again
    const box = document.getElementById('canvas').getBoundingClientRect();
    return Math.abs(box.width - innerWidth) < 1 || Math.abs(box.height - innerHeight) < 1;
  });
  try {
    await page.click('#fullscreen');
    await isFull(true);
    assert.ok(await fills(), 'the picture fills the page, the controls out of its way');
    await page.keyboard.press('F11');
    await isFull(false);
    await page.click('#canvas', { count: 2 });
    await isFull(true);

    // In full screen the program reads its keys, Esc too; a flick up on an
    // article is one PgDn, a tap on the picture nothing.
    await pressWhenShown(nativePicture(script), 'Enter');
    await pressWhenShown(nativePicture(`${script} Enter`), 'Enter');
    assert.ok(await canvasBecomes(page, nativePicture(`${script} Enter Enter`)));
    await programAsksForInput(page);
    await swipe(page, 5, -20, 0);
    assert.ok(await canvasBecomes(page, nativePicture(`${script} Enter Enter PgDn`)), 'the flick was one PgDn');
    const from = await middleOf('#canvas');
    await page.touchscreen.tap(from.x, from.y);
    assert.ok(await canvasBecomes(page, nativePicture(`${script} Enter Enter PgDn`), { retraces: 64 }), 'a tap did nothing');
    await pressWhenShown(null, 'Escape');
    await pressWhenShown(nativePicture(`${script} Enter Enter PgDn Esc`), 'Escape');
    assert.ok(await canvasBecomes(page, nativePicture(script)), 'Esc left the article and the list in full screen');
    assert.strictEqual(await page.evaluate(() => document.fullscreenElement !== null), true);
  } finally {
    await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  }
  await isFull(false);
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
  // Nineteen keys would overfill the BIOS ring's fifteen on a loaded machine,
  // where the program takes them more slowly than they come, as a PC's would:
  // the field is emptied first, and the name typed once the program waits again.
  for (let i = 0; i < 11; i++) await reader.page.keyboard.press('Backspace');
  await retracesPass(reader.page, 3);
  await pageReaches(reader.page, () => Module._vesk_input_asks() < 0);
  await reader.page.keyboard.type('web.txt');
  await reader.page.keyboard.press('Enter');
  const file = path.join(scratch, 'web.txt');
  assert.ok(await fileArrives(file), 'web.txt was downloaded');
  assert.ok(fs.readFileSync(file).equals(want), 'the download has the native export\'s bytes');
  const answer = (w) => /^saved as text: .*web\.txt$/.test(w.assertive ?? '');
  assert.ok(answer(await accessibleWordsReach(reader.page, answer)), 'the answer is told at once, not in the polite log');
  // Back to the main menu, each key once the program is ready for it.
  const exported = `Down Enter Esc Enter Enter "e" ${typed}`;
  await pressWhenShown(nativePicture(exported), 'Escape');
  await pressWhenShown(nativePicture(`${exported} Esc`), 'Escape');
});

// The retraces the page's machine counted while a key was held: from the first
// key or pointer going down since the last call to the last one let go of. They
// are counted in the page, as the test's own messages reach it late (the more
// so on a loaded machine).
// With `keysOnly`, from the first key going down to the last let go of (a
// swipe holds a key only once it is no flick).
async function retracesHeld(page, keysOnly = false) {
  return page.evaluate((keysOnly) => {
    if (!window.keyFrames) {
      const note = (e) => {
        const frame = Module._vesk_frame_number();
        const down = e.type.endsWith('down');
        for (const kind of e.type.startsWith('key') ? ['any', 'keys'] : ['any']) {
          if (down) window.keyFrames[kind].down ??= frame;
          else window.keyFrames[kind].up = frame;
        }
      };
      for (const type of ['keydown', 'keyup', 'pointerdown', 'pointerup']) window.addEventListener(type, note, true);
    }
    const { down, up } = window.keyFrames?.[keysOnly ? 'keys' : 'any'] ?? {};
    window.keyFrames = { any: { down: null, up: null }, keys: { down: null, up: null } };
    return up - down;
  }, keysOnly);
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
    // A slow swipe up on the picture (the finger moving on for 0.4 s) holds Down.
    ['Down', 'a slow swipe up on the picture', 0, () => swipe(page, 25, -4, 16), () => {}, true],
  ];
  // The picture view reads port 60h once a retrace: the rows scrolled are the
  // retraces the key was down for, give or take the ones it was pressed and let go in.
  for (const [key, how, ms, press, letGo, keysOnly = false] of holds) {
    await press();
    await sleep(ms);
    await letGo();
    const held = await retracesHeld(page, keysOnly);
    if (keysOnly) assert.ok(held >= 3, `${how}: held for ${held} retraces`);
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
  // Web Audio may deliver an event of the music's node after its device has
  // closed; once another device is open it must not call into the closed one.
  await reader.page.evaluate(() => { window.closedNode = Module.SDL2.audio.scriptProcessorNode; });
  await pressWhenShown(nativePicture(`${kTallPicture} hold:Esc:2 Esc`), 'End');
  await pressWhenShown(nativePicture('End'), 'Enter');
  assert.ok(await canvasBecomes(reader.page, nativeEndPicture('End Enter')), 'the closing banner');
  await pageReaches(reader.page, () => !document.getElementById('restart').hidden);
  // The banner stays as DOS's screen does after a program, its cursor blinking.
  const shown = await reader.page.evaluate(() => Module.vesk.framesShown);
  await pageReaches(reader.page, (before) => Module.vesk.framesShown >= before + 2, shown);
  assert.ok(await canvasBecomes(reader.page, nativeEndPicture('End Enter')), 'the closing banner, the cursor blinking');
  await reader.page.click('#restart');
  assert.ok(await canvasBecomes(reader.page, nativePicture('')), 'the main menu again after the intro');
  const lateEventCalledIn = await reader.page.evaluate(() => {
    const late = { get outputBuffer() { throw new Error('read'); } };
    try {
      window.closedNode.onaudioprocess(late);
      return false;
    } catch (e) {
      return e.message === 'read';
    }
  });
  assert.strictEqual(lateEventCalledIn, false, 'a late event of the closed device\'s node went on into it');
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
