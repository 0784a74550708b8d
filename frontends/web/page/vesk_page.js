// The page around the reader: sizes the canvas, wakes the program's waits at
// input, offers the files it writes as downloads, hands it another issue, and
// starts it again after its end. The program calls Module.vesk (web_page.cpp).
(() => {
  'use strict';

  const kIssueDir = '/issue';
  const kIssueFile = kIssueDir + '/vesk.dat';
  const kWidth = 720;
  const kHeight = 400;

  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const note = document.getElementById('note');
  const restartButton = document.getElementById('restart');
  const scaleChoice = document.getElementById('scale');

  // The picture at the largest whole multiple of 720x400 (in device pixels, so it
  // stays crisp) that fits, or as large as fits at 4:3; centred by the stage.
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const room = { w: stage.clientWidth * ratio, h: stage.clientHeight * ratio };
    let w, h;
    if (scaleChoice.value === '4:3') {
      h = Math.min(room.h, room.w * 3 / 4);
      w = h * 4 / 3;
    } else {
      const times = Math.floor(Math.min(room.w / kWidth, room.h / kHeight));
      const fit = times >= 1 ? times : Math.min(room.w / kWidth, room.h / kHeight);
      w = kWidth * fit;
      h = kHeight * fit;
    }
    canvas.style.width = (w / ratio) + 'px';
    canvas.style.height = (h / ratio) + 'px';
  }
  window.addEventListener('resize', layOut);
  scaleChoice.addEventListener('change', () => { layOut(); scaleChoice.blur(); });

  // What the program asks of the page, and what the page keeps for it.
  const vesk = {
    context: null,
    wakeUp: null,         // ends the current sleep
    restartWanted: false,
    issueHandedIn: null,  // bytes of a vesk.dat to run on at the next start
    ownWrites: 0,         // the page is writing into the file system itself
    framesShown: 0,
    firstFrameAt: null,   // performance.now() of the first picture

    showLines(bytes, width, firstLine, lines) {
      if (!this.context) this.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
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
    const init = { code: button.dataset.code, key: button.dataset.key || button.dataset.code, bubbles: true };
    const send = (type) => window.dispatchEvent(new KeyboardEvent(type, init));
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

  layOut();
  makeMusicContext();
})();
