// The picture's place in the stage: its size (the whole 80x25 screen as the
// scale control chooses, or, on a phone held upright, a legible whole scale
// wider than the phone), the pan and pinch of a finger, and the view following
// what a key changed. It owns the scale, the stage's scroll, a copy of the last
// picture put up (to see what changed) and the cells the last key changed.
// vesk_page.js calls it.
const VeskView = (() => {
  'use strict';

  const kWidth = 720;
  const kHeight = 400;
  const kColumns = 80;
  const kColumnPixels = 9;       // a character cell's pixels on the canvas
  const kRowPixels = 16;
  const kFollowMs = 500;         // a change this soon after a key is its doing
  const kLegibleRowPx = 14;      // the smallest row a phone reader reads comfortably, in CSS px
  const kMostCssPerPixel = 6;    // the deepest a pinch zooms in

  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const scaleChoice = document.getElementById('scale');
  const wholeButton = document.getElementById('whole');
  const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');

  // Device pixels a canvas pixel in the upright view; null shows the whole screen.
  let zoom = null;
  let reading = false;           // the upright view is in use
  let keyPressedAt = -Infinity;  // performance.now() of the last key pressed
  const shown = new Uint32Array(kWidth * kHeight);
  const changedByKey = new Set();  // the cells the last key changed
  let followFrame = 0;           // the animation frame that follows them

  const ratio = () => window.devicePixelRatio || 1;
  const stageRoom = () => {
    const box = stage.getBoundingClientRect();
    return { w: box.width * ratio(), h: box.height * ratio() };
  };
  // The whole screen's largest fit, as a scale of device pixels a canvas pixel.
  const wholeFit = (room) => Math.min(room.w / kWidth, room.h / kHeight);
  const legibleZoom = () => Math.ceil(kLegibleRowPx * ratio() / kRowPixels);

  // The whole screen as large as fits, in whole device pixels and drawn without
  // smoothing (each of its pixels a block of device pixels, a whole multiple
  // where one fills the room); or at the largest whole multiple of 720x400 that
  // fits (in device pixels, so it stays crisp); or as large as fits at 4:3.
  function wholeSize(room) {
    if (scaleChoice.value === '4:3') {
      const h = Math.min(room.h, room.w * 3 / 4);
      return { w: h * 4 / 3, h };
    }
    const fit = wholeFit(room);
    if (scaleChoice.value === 'fit') return { w: Math.floor(kWidth * fit), h: Math.floor(kHeight * fit) };
    const times = Math.floor(fit);
    const scale = times >= 1 ? times : fit;
    return { w: kWidth * scale, h: kHeight * scale };
  }

  // An upright phone whose whole screen would show rows too small to read takes
  // the reading view; turned on its side it shows the whole screen as before.
  function layOut() {
    const room = stageRoom();
    const wanted = upright.matches && wholeFit(room) * kRowPixels / ratio() < kLegibleRowPx;
    if (wanted !== reading) zoom = wanted ? legibleZoom() : null;
    reading = wanted;
    wholeButton.hidden = !reading;
    wholeButton.setAttribute('aria-pressed', String(zoom === null));
    stage.classList.toggle('panned', reading && zoom !== null);
    const size = reading && zoom !== null ? { w: kWidth * zoom, h: kHeight * zoom } : wholeSize(room);
    canvas.style.width = (size.w / ratio()) + 'px';
    canvas.style.height = (size.h / ratio()) + 'px';
  }

  // The canvas's left and top edges in the stage's scrolled content, in CSS px,
  // and its CSS px a canvas pixel.
  function canvasPlace() {
    const box = canvas.getBoundingClientRect();
    const frame = stage.getBoundingClientRect();
    return { x: box.left - frame.left + stage.scrollLeft, y: box.top - frame.top + stage.scrollTop, scale: box.width / kWidth };
  }

  // The scroll along one axis that brings [start, end) into a view of `size`:
  // the least move where it fits, else none while part of it is in view.
  function follow(start, end, scroll, size) {
    if (end - start <= size) return Math.min(Math.max(scroll, end - size), start);
    return end <= scroll || start >= scroll + size ? start : scroll;
  }

  // Lines of the picture about to be put up: for a moment after a key, the view
  // follows the part that changed (the bar moved, the cursor, a page turned),
  // as a whole and once a frame: a page turned comes in several runs of lines,
  // a narrow one first, and a blink meanwhile only widens it.
  function linesPut(bytes, firstLine, lines) {
    const incoming = new Uint32Array(bytes.buffer, bytes.byteOffset, kWidth * lines);
    const offset = firstLine * kWidth;
    if (stage.classList.contains('panned') && performance.now() - keyPressedAt <= kFollowMs) {
      noteChangedCells(incoming, offset);
      if (changedByKey.size > 0 && !followFrame) followFrame = requestAnimationFrame(followCells);
    }
    shown.set(incoming, offset);
  }

  // The cells (row * 80 + column) where `incoming` differs from the picture
  // shown join those the key changed.
  function noteChangedCells(incoming, offset) {
    for (let i = 0; i < incoming.length; i++) {
      if (incoming[i] === shown[offset + i]) continue;
      const pixel = offset + i;
      changedByKey.add(Math.floor(pixel / kWidth / kRowPixels) * kColumns + Math.floor(pixel % kWidth / kColumnPixels));
    }
  }

  function followCells() {
    followFrame = 0;
    const cells = [...changedByKey];
    const columns = cells.map((cell) => cell % kColumns);
    const rows = cells.map((cell) => Math.floor(cell / kColumns));
    const place = canvasPlace();
    const across = (first, last, size, origin) => [origin + first * size * place.scale, origin + (last + 1) * size * place.scale];
    const [left, right] = across(Math.min(...columns), Math.max(...columns), kColumnPixels, place.x);
    const [top, bottom] = across(Math.min(...rows), Math.max(...rows), kRowPixels, place.y);
    stage.scrollLeft = follow(left, right, stage.scrollLeft, stage.clientWidth);
    stage.scrollTop = follow(top, bottom, stage.scrollTop, stage.clientHeight);
  }

  // A finger's moves pan the picture where it is larger than the stage.
  function canPan(dx, dy) {
    if (!stage.classList.contains('panned')) return false;
    const wide = stage.scrollWidth > stage.clientWidth;
    const tall = stage.scrollHeight > stage.clientHeight;
    return Math.abs(dx) > Math.abs(dy) ? wide : tall;
  }
  function panBy(dx, dy) {
    stage.scrollLeft -= dx;
    stage.scrollTop -= dy;
  }

  // Two fingers zoom the upright view about the point between them, in whole
  // device pixels, from the whole screen (pinched smaller than it) to deep in.
  // Elsewhere a second finger is no pinch (null).
  function pinchStart(a, b) {
    if (!reading) return null;
    return { span: Math.hypot(a.x - b.x, a.y - b.y), from: zoom ?? wholeFit(stageRoom()) };
  }
  function pinchMove(pinch, a, b) {
    if (pinch.span === 0) return;
    const wanted = Math.round(pinch.from * Math.hypot(a.x - b.x, a.y - b.y) / pinch.span);
    const next = wanted * kWidth <= wholeSize(stageRoom()).w ? null : Math.min(wanted, kMostCssPerPixel * ratio());
    if (next === zoom) return;
    const middle = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
    const before = canvas.getBoundingClientRect();
    const at = { x: (middle.x - before.left) / before.width, y: (middle.y - before.top) / before.height };
    zoom = next;
    layOut();
    const after = canvas.getBoundingClientRect();
    stage.scrollLeft += after.left + at.x * after.width - middle.x;
    stage.scrollTop += after.top + at.y * after.height - middle.y;
  }

  // The control between the whole screen and the reading scale.
  function toggleWhole() {
    zoom = zoom === null ? legibleZoom() : null;
    layOut();
  }

  window.addEventListener('resize', layOut);
  upright.addEventListener('change', layOut);
  scaleChoice.addEventListener('change', () => { layOut(); scaleChoice.blur(); });
  wholeButton.addEventListener('click', () => { wholeButton.blur(); toggleWhole(); });
  // A key held is followed from its press, not through the browser's repeats.
  window.addEventListener('keydown', (e) => {
    if (e.repeat) return;
    keyPressedAt = performance.now();
    changedByKey.clear();
  }, true);

  return { layOut, linesPut, canPan, panBy, pinchStart, pinchMove };
})();
