#!/usr/bin/env python3
"""The terminal's title on a pseudo-terminal whose other end is this script: an
article, a picture and the module playing named in OSC 2, each title sent once
(not once a frame), and the terminal's own title given back at the end: popped
where the terminal keeps a stack of titles (xterm's name), set empty where it
does not (vt220), none set at all in the line mode. A run whose sound device
does not open says so in one line on standard error (here the same pty), after
the terminal is given back; a run that chose its sound says nothing.
  titles_test.py VESK WRITE_FIXTURE_ISSUE MODULE_DIR
"""
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

vesk, write_issue, modules = sys.argv[1:4]
work = tempfile.mkdtemp()
issue = os.path.join(work, "issue")
os.mkdir(issue)
subprocess.run([write_issue, issue], check=True)
shutil.copy(os.path.join(modules, "shades.mod"), os.path.join(issue, "adsr.mod"))
failures = 0
PUSH, POP = b"\x1b[22;0t", b"\x1b[23;0t"
PLAYING = " - now playing: shades of noise by tick"
ESC, DOWN = b"\x1b", b"\x1b[B"
# Each title the run comes to, and the keys that go on from it once the screen
# has settled (a picture's fade-in drops the keys typed during it).
TOUR = [
    ("VESK Magazine - main menu" + PLAYING, b"\r", 0.3),
    ("VESK Magazine - Welcome, by Ed, Editorial" + PLAYING, ESC, 0.3),
    ("VESK Magazine - main menu" + PLAYING, DOWN * 3 + b"\r", 0.3),
    ("VESK Magazine - ansi art" + PLAYING, b"\r", 0.3),
    ("VESK Magazine - Colours, by Cy, Ansi" + PLAYING, ESC, 2.0),
    ("VESK Magazine - ansi art" + PLAYING, ESC, 0.3),
    ("VESK Magazine - main menu" + PLAYING, ESC, 0.3),
]


def check(ok, what, detail=b""):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        print(detail[-2000:])
    failures += 0 if ok else 1


class Run:
    def __init__(self, term, video, audio="--audio=wav:" + os.path.join(work, "music.wav")):
        self.master, slave = os.openpty()
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX")}
        # A sound driver SDL does not have: no device opens.
        env.update(TERM=term, SDL_AUDIODRIVER="nosuchdriver")
        self.process = subprocess.Popen(
            [vesk, "--video=" + video, audio, "--dir=" + issue],
            stdin=slave, stdout=slave, stderr=slave, env=env, start_new_session=True)
        os.close(slave)
        self.received = b""

    def read(self, seconds):
        """What the terminal is sent in `seconds`; False once the run has gone."""
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            if not select.select([self.master], [], [], left)[0]:
                return True
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return False
            if not data:
                return False
            self.received += data
        return True

    def titles(self):
        return [t.decode() for t in re.findall(rb"\x1b\]2;([^\x1b\x07]*)\x1b\\", self.received)]

    def tour(self):
        """Follows TOUR; the titles reached, in order."""
        reached = []
        for title, keys, settle in TOUR:
            deadline = time.monotonic() + 20
            while self.titles()[len(reached):].count(title) == 0 and time.monotonic() < deadline:
                if not self.read(0.2) or self.process.poll() is not None:
                    break
            seen = self.titles()[len(reached):]
            if title not in seen:
                return reached
            reached += seen[:seen.index(title) + 1]
            time.sleep(settle)
            os.write(self.master, keys)
        return reached

    def until(self, wanted, ceiling=20):
        """Reads until `wanted` has come; whether it did."""
        deadline = time.monotonic() + ceiling
        while wanted not in self.received and time.monotonic() < deadline and self.read(0.2):
            pass
        return wanted in self.received

    def end(self):
        deadline = time.monotonic() + 30
        while self.process.poll() is None and time.monotonic() < deadline:
            self.read(0.2)
        self.read(0.5)
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        os.close(self.master)


for term, given_back in (("xterm-256color", POP), ("vt220", b"\x1b]2;\x1b\\")):
    run = Run(term, "terminal")
    reached = run.tour()
    run.end()
    got = run.received
    wanted = [title for title, _, _ in TOUR]
    check([t for t in reached if t in wanted] == wanted, f"{term}: the tour's titles in OSC 2", got)
    check(all(a != b for a, b in zip(reached, reached[1:])), f"{term}: each title sent once", str(reached).encode())
    stacked = term.startswith("xterm")
    check((got.find(PUSH) != -1) == stacked and got.find(PUSH) < got.find(b"\x1b]2;"),
          f"{term}: the terminal's title pushed first: {stacked}", got[:300])
    check(got.rfind(given_back) > got.rfind(b"\x1b]2;VESK"), f"{term}: the title given back at the end", got)

run = Run("xterm-256color", "lines")
run.read(3)
run.process.terminate()  # ends the run in order, as an end from outside does
run.end()
told = b"VESK" in run.received.upper()
check(told and b"\x1b]2;" not in run.received and PUSH not in run.received, "lines: no title set", run.received)
NO_DEVICE = b"vesk: no sound device could be opened, so the music is silent; --audio=wav:FILE"
for audio, said in (("--audio=auto", 1), ("--audio=none", 0), ("--audio=wav:" + os.path.join(work, "m.wav"), 0)):
    run = Run("xterm-256color", "terminal", audio)
    reached = run.until(b"\x1b]2;VESK Magazine - main menu")
    run.process.terminate()
    run.end()
    got = run.received
    after_restore = got.rfind(NO_DEVICE) > got.rfind(b"\x1b[?1049l") > 0
    check(reached and got.count(NO_DEVICE) == said and (after_restore or not said),
          f"{audio}: the no-device line said {said} times, after the terminal is back", got[-600:])
shutil.rmtree(work)
sys.exit(1 if failures else 0)
