// The page on a phone, as a reader holds it, in headless Chromium with touch:
// upright (390x844 at 3x) the screen is shown at a legible whole scale, wider
// than the phone, following the part a key changed, the whole screen a tap
// away, a picture pinched and panned by fingers; on its side (844x390) the whole
// screen fits as on any other page.
'use strict';

const assert = require('node:assert');
const { after, before, test } = require('node:test');
const {
  nativePicture, openBrowser, openReader, pageReaches, canvasBecomes, programAsksForInput, retracesPass, onPageKey,
} = require('./page_driver');

const url = process.env.VESK_WEB_URL;
const kUpright = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const kOnItsSide = { ...kUpright, width: 844, height: 390 };

let browser;
let page;
let problems;     // the page's console errors and exceptions
let script = '';  // the keys given so far, as a native key script

before(async () => {
  assert.ok(url, 'VESK_WEB_URL names the served build/web/');
  browser = await openBrowser();
  ({ page, problems } = await openReader(browser, url));
  await page.setViewport(kUpright);
  assert.ok(await canvasBecomes(page, nativePicture('')), 'the main menu after the intro');
});

after(async () => {
  await browser?.close();
});

// Taps the on-page key for `name` (a key script's name) once the program reads
// the keyboard, and waits for the native picture after it.
const kCodes = { Up: 'ArrowUp', Down: 'ArrowDown', Enter: 'Enter', Esc: 'Escape' };
async function tapKeys(...names) {
  for (const name of names) {
    await programAsksForInput(page);
    await page.tap(onPageKey(kCodes[name]));
    script = `${script} ${name}`.trim();
    assert.ok(await canvasBecomes(page, nativePicture(script)), `the native picture after ${script}`);
  }
}

// The canvas and the stage as laid out, in CSS px, with the stage's scroll.
function layout() {
  return page.evaluate(async () => {
    for (let i = 0; i < 2; i++) await new Promise(requestAnimationFrame);
    const stage = document.getElementById('stage');
    const { x, y, width, height } = document.getElementById('canvas').getBoundingClientRect();
    const frame = stage.getBoundingClientRect();
    return {
      canvas: { x, y, width, height }, stage: { width: frame.width, height: frame.height, top: frame.top },
      scroll: { left: stage.scrollLeft, top: stage.scrollTop, width: stage.clientWidth, height: stage.clientHeight },
      whole: document.getElementById('whole').getAttribute('aria-pressed'),
    };
  });
}

// The box of canvas pixels in which two pictures (data addresses) differ.
function changedBetween(a, b) {
  return page.evaluate(async (urls) => {
    const [x, y] = await Promise.all(urls.map(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const drawing = new OffscreenCanvas(720, 400).getContext('2d');
      drawing.drawImage(image, 0, 0);
      return new Uint32Array(drawing.getImageData(0, 0, 720, 400).data.buffer);
    }));
    const box = { left: 720, right: 0, top: 400, bottom: 0 };
    for (let i = 0; i < x.length; i++) {
      if (x[i] === y[i]) continue;
      box.left = Math.min(box.left, i % 720);
      box.right = Math.max(box.right, i % 720 + 1);
      box.top = Math.min(box.top, Math.floor(i / 720));
      box.bottom = Math.floor(i / 720) + 1;
    }
    return box;
  }, [a, b]);
}

test('upright, the view follows the bar a tapped key moves, wherever the reader had panned', async () => {
  // The editorial opened and left first: the whole screen those keys changed is
  // not followed with the bar's move.
  await tapKeys('Enter', 'Esc', 'Down');
  const bar = await changedBetween(nativePicture(script), nativePicture(`${script} Up`));
  // Panned as far from the bar as the stage goes.
  const far = await page.evaluate((barMiddle) => {
    const stage = document.getElementById('stage');
    stage.scrollLeft = barMiddle < 360 ? stage.scrollWidth : 0;
    return stage.scrollLeft;
  }, (bar.left + bar.right) / 2);
  await tapKeys('Up');
  const { canvas, scroll } = await layout();
  const scale = canvas.width / 720;
  const [left, right] = [bar.left * scale, bar.right * scale];
  assert.ok(left >= scroll.left && right <= scroll.left + scroll.width,
    `the bar's columns ${left}-${right} CSS px are in the view ${scroll.left}+${scroll.width} (panned to ${far} before)`);
});

test('upright, an article\'s rows are 16 CSS px, each canvas pixel a block of 3x3 device pixels on screen', async () => {
  await tapKeys('Down', 'Enter', 'Enter');
  const { canvas, stage, whole } = await layout();
  assert.strictEqual(whole, 'false');
  assert.ok(canvas.height / 25 >= 14, `rows of ${canvas.height / 25} CSS px`);
  assert.deepStrictEqual([canvas.width, canvas.height], [720, 400], 'a whole scale: 3 device pixels a canvas pixel');
  // The stage's view on screen against the canvas's pixels under it: the same
  // font and colours, unsmoothed, bar the few a blink changes meanwhile.
  const clip = { x: 0, y: canvas.y, width: stage.width, height: canvas.height };
  const png = await page.screenshot({ clip, encoding: 'base64' });
  const same = await page.evaluate(async (png, clip, canvasX) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const shot = new OffscreenCanvas(image.width, image.height).getContext('2d');
    shot.drawImage(image, 0, 0);
    const seen = new Uint32Array(shot.getImageData(0, 0, image.width, image.height).data.buffer);
    const c = document.getElementById('canvas');
    const pixels = new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
    const ratio = devicePixelRatio;
    let matching = 0;
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        const cx = Math.floor((x + (clip.x - canvasX) * ratio) / ratio);
        const cy = Math.floor(y / ratio);
        if (seen[y * image.width + x] === pixels[cy * c.width + cx]) matching++;
      }
    }
    return matching / (image.width * image.height);
  }, png, clip, canvas.x);
  assert.ok(same > 0.99, `${(same * 100).toFixed(2)}% of the screen's pixels are the canvas's`);
});

test('upright, scrolling an article leaves the reader\'s pan alone, and the blinking cursor is not followed', async () => {
  const panned = await page.evaluate(() => {
    const stage = document.getElementById('stage');
    stage.scrollLeft = stage.scrollWidth;
    return stage.scrollLeft;
  });
  await tapKeys('Down');
  await retracesPass(page, 64);  // the cursor blinks every 8
  assert.strictEqual((await layout()).scroll.left, panned);
});

test('upright, the whole screen is a tap away, fitting the width, and the reading scale a tap back', async () => {
  await page.tap('#whole');
  let shown = await layout();
  assert.strictEqual(shown.whole, 'true');
  assert.ok(Math.abs(shown.canvas.width - shown.stage.width) < 1, `the whole screen ${shown.canvas.width} CSS px wide in ${shown.stage.width}`);
  await page.tap('#whole');
  shown = await layout();
  assert.strictEqual(shown.whole, 'false');
  assert.strictEqual(shown.canvas.height / 25, 16, 'rows of 16 CSS px again');
});

// The first tap of all lets the music start and hides its note; the controls
// above the note would move between the finger going down and up.
test('upright, the whole-screen control answers the very first tap, while the music\'s note shows', async () => {
  const strict = await openBrowser({ autoplay: false });
  try {
    const { page: fresh } = await openReader(strict, url);
    await fresh.setViewport(kUpright);
    await pageReaches(fresh, () => Module.vesk.firstFrameAt !== null && !document.getElementById('note').hidden);
    // A finger's tap lasts long enough for the note to go before it is lifted.
    const box = await (await fresh.$('#whole')).boundingBox();
    await fresh.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
    await pageReaches(fresh, () => document.getElementById('note').hidden);
    await fresh.touchscreen.touchEnd();
    assert.strictEqual(await fresh.$eval('#whole', (b) => b.getAttribute('aria-pressed')), 'true');
  } finally {
    await strict.close();
  }
});

test('upright, two fingers zoom a picture in and one pans it; neither sends a key, nor a pinch left by a finger', async () => {
  await tapKeys('Esc', 'Esc', 'Down', 'Down', 'Enter', 'Down', 'Down', 'Down', 'Enter');
  await programAsksForInput(page);  // the fade-in is over
  const session = await page.createCDPSession();
  const before = await layout();
  await session.send('Input.synthesizePinchGesture', {
    x: before.stage.width / 2, y: before.stage.top + before.stage.height / 2, scaleFactor: 2, gestureSourceType: 'touch',
  });
  const zoomed = await layout();
  const times = zoomed.canvas.width / before.canvas.width;
  assert.ok(times >= 1.5, `zoomed ${times} times`);
  assert.ok(Number.isInteger(zoomed.canvas.width * 3 / 720), `${zoomed.canvas.width} CSS px wide: whole device pixels`);

  await page.evaluate(() => document.getElementById('stage').scrollTo(0, 0));
  const from = { x: before.stage.width / 2, y: before.stage.top + before.stage.height / 2 };
  const moves = [[-20, -10], [-40, -20], [-60, -30]];
  await page.touchscreen.touchStart(from.x, from.y);
  for (const [dx, dy] of moves) await page.touchscreen.touchMove(from.x + dx, from.y + dy);
  await page.touchscreen.touchEnd();
  const panned = await layout();
  assert.deepStrictEqual([panned.scroll.left, panned.scroll.top], [60, 30], 'the picture followed the finger');

  // A pinch whose first finger is lifted while the other moves on: the view stays.
  const finger = (id, dy) => ({ id, x: from.x, y: from.y + dy });
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [finger(0, -50), finger(1, 50)] });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [finger(0, -50)] });  // that one only
  for (const dy of [60, 80]) await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [finger(1, dy)] });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const after = await layout();
  assert.deepStrictEqual([after.canvas.width, after.scroll.left, after.scroll.top], [zoomed.canvas.width, 60, 30], 'nothing moved');
  assert.deepStrictEqual(problems, []);
  assert.ok(await canvasBecomes(page, nativePicture(script), { retraces: 64 }), 'the picture did not scroll: no key');
});

test('on its side the phone shows the whole screen as before: as large as fits, in whole device pixels', async () => {
  await page.setViewport(kOnItsSide);
  const { canvas, stage, whole } = await layout();
  const fit = Math.min(stage.width * 3 / 720, stage.height * 3 / 400);
  const want = [Math.floor(720 * fit) / 3, Math.floor(400 * fit) / 3];
  assert.ok([canvas.width, canvas.height].every((v, i) => Math.abs(v - want[i]) < 0.05), `the whole screen fitted: ${canvas.width}x${canvas.height}, not ${want.join('x')}`);
  assert.ok(canvas.width <= stage.width && canvas.height <= stage.height, 'inside the stage');
  assert.strictEqual(await page.$eval('#whole', (b) => b.hidden), true, `no whole-screen control (${whole})`);
  await page.setViewport(kUpright);
});
