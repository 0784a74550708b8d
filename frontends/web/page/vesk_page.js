// The page around the reader: goes full screen, turns swipes on the picture into
// keys (and pans and pinches it through vesk_view.js where it is larger than the
// stage), tells screen readers what the screen says, wakes the program's waits
// at input, offers the files it writes as downloads, hands it another issue, and
// starts it again after its end. The program calls Module.vesk (web_page.cpp).
(() => {
  'use strict';

  const kIssueDir = '/issue';
  const kIssueFile = kIssueDir + '/vesk.dat';

  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const note = document.getElementById('note');
  const caption = document.getElementById('caption');
  const soundNote = document.getElementById('sound-note');
  const restartButton = document.getElementById('restart');
  const fullScreenButton = document.getElementById('fullscreen');
  const screenText = document.getElementById('screen-text');
  const screenNote = document.getElementById('screen-note');
  // The told lines the log keeps for reading back; older ones go (unannounced).
  const kLinesKept = 200;

  // Full screen: the control, F11 or a double click on the picture, and again to
  // leave. The keyboard is locked to the page there where the browser can, so
  // the program's own Esc keeps working; the browser's Esc (held) still leaves.
  function toggleFullScreen() {
    if (document.fullscreenElement) return document.exitFullscreen();
    return document.documentElement.requestFullscreen({ navigationUI: 'hide' })
      .then(() => navigator.keyboard?.lock?.(['Escape'])?.catch(() => {}),
        (error) => console.warn('vesk: no full screen (' + error.message + ')'));
  }
  document.addEventListener('fullscreenchange', () => {
    const full = document.fullscreenElement !== null;
    fullScreenButton.setAttribute('aria-pressed', String(full));
    fullScreenButton.textContent = full ? 'Leave full screen' : 'Full screen';
    if (!full) navigator.keyboard?.unlock?.();
    VeskView.layOut();
  });
  fullScreenButton.addEventListener('click', () => { fullScreenButton.blur(); toggleFullScreen(); });
  canvas.addEventListener('dblclick', toggleFullScreen);
  // Before SDL hears of it: F11 is the page's, not a key of the magazine.
  window.addEventListener('keydown', (e) => {
    if (e.code !== 'F11') return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!e.repeat) toggleFullScreen();
  }, true);

  // A key pressed or let go of as the keyboard would, for SDL's listeners.
  function sendKey(type, code, key = code) {
    window.dispatchEvent(new KeyboardEvent(type, { code, key, bubbles: true }));
  }

  // What the program asks of the page, and what the page keeps for it.
  const vesk = {
    context: null,
    wakeUp: null,         // ends the current sleep
    restartWanted: false,
    issueHandedIn: null,  // bytes of a vesk.dat to run on at the next start
    ownWrites: 0,         // the page is writing into the file system itself
    framesShown: 0,
    firstFrameAt: null,   // performance.now() of the first picture

    wordsTold: 0,

    // The screen's words as the line mode tells them: the canvas is named after
    // what it shows, each new line is added to the log (read out politely) and
    // an export's answer goes to the assertive region, read out at once.
    showWords(shown, lines, note) {
      canvas.setAttribute('aria-label', shown ? 'VESK Magazine: ' + shown : 'VESK Magazine');
      for (const line of lines.split('\n')) {
        if (!line) continue;
        const told = document.createElement('div');
        told.textContent = line;
        screenText.append(told);
      }
      while (screenText.childElementCount > kLinesKept) screenText.firstElementChild.remove();
      if (note) screenNote.textContent = note;
      this.wordsTold++;
    },

    // What is shown and what plays, as the window's title says it; and, once,
    // why no music is heard.
    showCaption(title, soundTrouble) {
      caption.textContent = title;
      soundNote.textContent = soundTrouble;
      soundNote.hidden = soundTrouble === '';
    },

    showLines(bytes, width, firstLine, lines) {
      if (!this.context) this.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
      VeskView.linesPut(bytes, firstLine, lines);
      this.context.putImageData(new ImageData(new Uint8ClampedArray(bytes), width, lines), 0, firstLine);
      if (this.firstFrameAt === null) this.firstFrameAt = performance.now();
      this.framesShown++;
    },

    sleep(ms) {
      return new Promise((resolve) => {
        const timer = ms >= 0 ? setTimeout(done, ms) : null;
        const self = this;
        function done() {
          clearTimeout(timer);
          if (self.wakeUp === done) self.wakeUp = null;
          resolve();
        }
        this.wakeUp = done;
      });
    },

    // After the event has gone to every listener (SDL's queues the keys).
    wake() {
      const wakeUp = this.wakeUp;
      if (wakeUp) setTimeout(wakeUp, 0);
    },

    takeRestart() {
      const wanted = this.restartWanted;
      this.restartWanted = false;
      return wanted;
    },

    restart() {
      this.restartWanted = true;
      this.wake();
    },

    programStarting() {
      restartButton.hidden = true;
      makeMusicContext();
      if (!this.issueHandedIn) return;
      this.ownWrites++;
      try {
        FS.writeFile(kIssueFile, this.issueHandedIn);
      } finally {
        this.ownWrites--;
      }
      this.issueHandedIn = null;
    },

    programEnded() {
      restartButton.hidden = false;
      restartButton.focus();
    },

    openIssue(bytes) {
      this.issueHandedIn = bytes;
      this.restart();
    },
  };

  // Keys and focus reach the program through SDL; they also end its sleep.
  for (const type of ['keydown', 'keyup', 'blur', 'focus']) window.addEventListener(type, () => vesk.wake());

  // The music's audio context, made for SDL before its sound device opens (SDL
  // closes it with the device at the end of a run). Its hint is playback: the
  // sound keeps time with nothing on screen, so the browser may take long
  // buffers and wake its audio thread less often. Making one takes the browser
  // tens of milliseconds: the first is made while the program downloads. The
  // note about the music shows while the browser holds the sound back.
  function makeMusicContext() {
    const sdl = (Module.SDL2 ??= {});
    if (sdl.audioContext || typeof AudioContext === 'undefined') return;  // SDL makes its own, if it can
    const context = new AudioContext({ latencyHint: 'playback' });
    const showState = () => { note.hidden = context.state !== 'suspended'; };
    context.addEventListener('statechange', showState);
    showState();
    sdl.audioContext = context;
  }

  // Browsers let sound start at a gesture, a click or a key: every one resumes
  // the music while it is held back.
  function gesture() {
    const context = Module.SDL2?.audioContext;
    if (context?.state === 'suspended') context.resume();
  }
  for (const type of ['keydown', 'pointerdown']) window.addEventListener(type, gesture, true);

  // The on-page keys press and let go of the keys they name, as a keyboard would.
  // A key keeps its pointer while down, so it is let go of (once) wherever the
  // press ends: a mouse button released off the key, a finger slid away.
  for (const button of document.querySelectorAll('#touch-keys button')) {
    const send = (type) => sendKey(type, button.dataset.code, button.dataset.key || button.dataset.code);
    let down = false;
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      button.setPointerCapture(e.pointerId);
      if (down) return;
      down = true;
      send('keydown');
    });
    const letGo = () => {
      if (!down) return;
      down = false;
      send('keyup');
    };
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(type, letGo);
  }

  // A finger on the picture: a slow swipe holds Down (the finger going up, the
  // page following it) or Up for as long as the finger moves, a quick flick is
  // one PgDn or PgUp. A swipe is held only once it has lasted longer than a
  // flick may. A tap does nothing: the magazine has no mouse. Where the picture
  // is larger than the stage, a finger moving the way it has room pans it
  // instead, and a second finger makes the two a pinch; neither sends a key.
  const kFlickMs = 250;   // a flick is over within this
  const kFlickPx = 30;    // and travels at least this far
  const kStillMs = 150;   // a finger that has not moved for this long holds nothing
  let swipe = null;
  function holdKey(code) {
    if (swipe.held === code) return;
    letGoOfKey();
    swipe.held = code;
    swipe.everHeld = true;
    sendKey('keydown', code);
  }
  function letGoOfKey() {
    clearTimeout(swipe.stillTimer);
    if (swipe.held) sendKey('keyup', swipe.held);
    swipe.held = null;
  }
  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'touch') return;
    e.preventDefault();
    canvas.setPointerCapture(e.pointerId);
    const at = { x: e.clientX, y: e.clientY };
    if (!swipe) {
      swipe = { startY: e.clientY, startAt: e.timeStamp, lastY: e.clientY, held: null, everHeld: false,
        fingers: new Map([[e.pointerId, at]]), way: null };
    } else if (!swipe.pinch && swipe.fingers.size === 1) {
      const pinch = VeskView.pinchStart(swipe.fingers.values().next().value, at);
      if (!pinch) return;
      letGoOfKey();
      swipe.fingers.set(e.pointerId, at);
      swipe.pinch = pinch;
    }
  });
  // The first move says what the finger does: pan where the picture has room
  // that way, else swipe.
  canvas.addEventListener('pointermove', (e) => {
    const last = swipe?.fingers.get(e.pointerId);
    if (!last) return;
    const at = { x: e.clientX, y: e.clientY };
    swipe.fingers.set(e.pointerId, at);
    if (swipe.pinch) {
      if (swipe.fingers.size === 2) VeskView.pinchMove(swipe.pinch, ...swipe.fingers.values());  // not once one is lifted
      return;
    }
    swipe.way ??= VeskView.canPan(at.x - last.x, at.y - last.y) ? 'pan' : 'swipe';
    if (swipe.way === 'pan') return VeskView.panBy(at.x - last.x, at.y - last.y);
    swipeMoves(e);
  });
  function swipeMoves(e) {
    if (e.clientY === swipe.lastY) return;
    const code = e.clientY < swipe.lastY ? 'ArrowDown' : 'ArrowUp';
    swipe.lastY = e.clientY;
    if (e.timeStamp - swipe.startAt < kFlickMs) return;
    holdKey(code);
    clearTimeout(swipe.stillTimer);
    swipe.stillTimer = setTimeout(letGoOfKey, kStillMs);
  }
  // The gesture ends with its last finger; only a swipe ever flicks.
  const swipeEnds = (e) => {
    if (!swipe?.fingers.delete(e.pointerId) || swipe.fingers.size > 0) return;
    const travel = e.clientY - swipe.startY;
    const flick = !swipe.pinch && swipe.way !== 'pan' && !swipe.everHeld &&
      e.timeStamp - swipe.startAt < kFlickMs && Math.abs(travel) >= kFlickPx;
    letGoOfKey();
    swipe = null;
    if (!flick) return;
    const code = travel < 0 ? 'PageDown' : 'PageUp';
    sendKey('keydown', code);
    sendKey('keyup', code);
  };
  for (const type of ['pointerup', 'pointercancel']) canvas.addEventListener(type, swipeEnds);
  // SDL's own touch handling (fingers, mice made of them) is not the magazine's:
  // the touch events stop here, before SDL's listeners hear of them.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (e) => e.stopImmediatePropagation(), { passive: true });
  }

  restartButton.addEventListener('click', () => { restartButton.blur(); vesk.restart(); });

  // Another issue: a vesk.dat picked or dropped here.
  async function openLocalFile(file) {
    if (file) vesk.openIssue(new Uint8Array(await file.arrayBuffer()));
  }
  document.getElementById('issue-file').addEventListener('change', (e) => {
    openLocalFile(e.target.files[0]);
    e.target.value = '';
    e.target.blur();
  });
  stage.addEventListener('dragover', (e) => { e.preventDefault(); stage.classList.add('dropping'); });
  stage.addEventListener('dragleave', () => stage.classList.remove('dropping'));
  stage.addEventListener('drop', (e) => {
    e.preventDefault();
    stage.classList.remove('dropping');
    openLocalFile(e.dataTransfer.files[0]);
  });

  // A file the program wrote (an export) is offered as a download under the name
  // it has; a file written under a temporary name and then renamed is offered once
  // it has its final name.
  function offerDownload(path) {
    if (!FS.analyzePath(path).exists) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'application/octet-stream' }));
    link.download = path.slice(path.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The file system's write, close and rename, watched.
  function watchWrites() {
    const written = new Set();
    const inIssue = (path) => path.startsWith(kIssueDir + '/') && !vesk.ownWrites;
    const { write, close, rename } = FS;
    FS.write = function (stream, ...rest) {
      if (stream.path && inIssue(stream.path)) written.add(stream.path);
      return write.call(this, stream, ...rest);
    };
    FS.close = function (stream) {
      const path = stream.path;
      const result = close.call(this, stream);
      if (written.delete(path)) setTimeout(() => offerDownload(path), 0);
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.call(this, from, to);
      if (inIssue(to)) setTimeout(() => offerDownload(to), 0);
      return result;
    };
  }

  // ?issue=URL: an issue from this site instead of the sample.
  function issueFromAddress() {
    const wanted = new URLSearchParams(location.search).get('issue');
    if (!wanted) return;
    const url = new URL(wanted, location.href);
    if (url.origin !== location.origin) {
      console.warn('vesk: ?issue= names another site; showing the sample issue');
      return;
    }
    addRunDependency('issue');
    fetch(url)
      .then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then((bytes) => { vesk.issueHandedIn = new Uint8Array(bytes); })
      .catch((error) => console.warn('vesk: cannot load ' + url + ' (' + error.message + '); showing the sample issue'))
      .finally(() => removeRunDependency('issue'));
  }

  window.Module = {
    canvas,
    vesk,
    preRun: [watchWrites, issueFromAddress],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  VeskView.layOut();
  makeMusicContext();
})();
