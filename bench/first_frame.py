#!/usr/bin/python3
"""Start-up speed: from launching the reader to its first presented frame, for
each frontend, as medians over runs (the runs take turns, so the machine's load
falls on all alike). Every run reads the sample issue with the music off.

  version   vesk --version: starting the process and loading its libraries,
            the floor under every row below
  headless  --video=none: until the main menu asks for its first key and the
            empty key script ends the run (the intro runs in virtual time)
  terminal  --video=terminal on a pseudo-terminal: until the first frame's bytes
            arrive (its first cursor placement, after the terminal's set-up)
  window    --video=sdl on an Xvfb of its own: until the X server reports the
            first drawing into the reader's window (its DAMAGE extension)

usage: bench/first_frame.py [BUILD_DIR] [RUNS]      (default: build 21)
Needs python3-xlib and Xvfb (scripts/setup.sh installs them)."""

import os
import pty
import re
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display
from Xlib.ext import damage

TIMEOUT_S = 10
FIRST_FRAME = re.compile(rb"\x1b\[\d+;\d+H")


def now_ms():
    return time.monotonic() * 1000


def run_version(vesk, issue):
    start = now_ms()
    subprocess.run([vesk, "--version"], cwd=issue, stdout=subprocess.DEVNULL, check=True)
    return now_ms() - start


def run_headless(vesk, issue):
    start = now_ms()
    done = subprocess.run([vesk, "--video=none", "--audio=none", "--keys="], cwd=issue,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode != 124:
        raise RuntimeError(f"headless run ended with {done.returncode}, not 124")
    return now_ms() - start


def end(pid):
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)


def run_terminal(vesk, issue):
    env = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor")
    start = now_ms()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(issue)
        os.execve(vesk, [vesk, "--video=terminal", "--audio=none"], env)
    seen = b""
    try:
        while not FIRST_FRAME.search(seen):
            ready, _, _ = select.select([fd], [], [], TIMEOUT_S)
            if not ready:
                raise RuntimeError("no frame in the terminal")
            seen += os.read(fd, 65536)
        return now_ms() - start
    finally:
        end(pid)
        os.close(fd)


class Xvfb:
    """An X server of our own on a free display, with the DAMAGE extension."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.name = ":" + numbers.readline().strip()
        self.display = display.Display(self.name)
        # A window that is gone again before its damage is watched (SDL's own
        # short-lived ones) is no error of the run.
        self.display.set_error_handler(lambda *error: None)
        if not self.display.has_extension("DAMAGE"):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.display.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        return self

    def __exit__(self, *exc):
        self.display.close()
        self.server.terminate()
        self.server.wait()

    def next_event(self, deadline_ms):
        while not self.display.pending_events():
            left = deadline_ms - now_ms()
            if left <= 0 or not select.select([self.display.fileno()], [], [], left / 1000)[0]:
                raise RuntimeError("no frame in the window")
        return self.display.next_event()


def run_window(vesk, issue, x):
    env = dict(os.environ, DISPLAY=x.name)
    start = now_ms()
    reader = subprocess.Popen([vesk, "--video=sdl", "--audio=none"], cwd=issue, env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + TIMEOUT_S * 1000
        while True:
            event = x.next_event(deadline)
            if event.type == X.CreateNotify:
                # Reported at once, so the damage is watched before the first
                # drawing: SDL waits for the window to be mapped before it draws.
                event.window.damage_create(damage.DamageReportNonEmpty)
                x.display.flush()
            elif event.type == x.display.extension_event.DamageNotify:
                return now_ms() - start
    finally:
        reader.terminate()
        reader.wait()
        while x.display.pending_events():
            x.display.next_event()


def main():
    build = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    vesk = os.path.join(build, "vesk")
    # The issue is copied into a scratch folder so the runs see it as a user would.
    with tempfile.TemporaryDirectory() as issue, Xvfb() as x:
        for name in os.listdir(os.path.join(build, "issue")):
            with open(os.path.join(build, "issue", name), "rb") as src, open(os.path.join(issue, name), "wb") as dst:
                dst.write(src.read())
        frontends = {
            "version": lambda: run_version(vesk, issue),
            "headless": lambda: run_headless(vesk, issue),
            "terminal": lambda: run_terminal(vesk, issue),
            "window": lambda: run_window(vesk, issue, x),
        }
        times = {name: [] for name in frontends}
        for _ in range(runs):
            for name, run in frontends.items():
                times[name].append(run())
    floor = statistics.median(times["version"])
    print(f"launch to first presented frame, medians of {runs} runs")
    print(f"{'frontend':10} {'median ms':>10} {'min ms':>8} {'max ms':>8} {'x version':>10}")
    for name, values in times.items():
        median = statistics.median(values)
        print(f"{name:10} {median:10.1f} {min(values):8.1f} {max(values):8.1f} {median / floor:10.1f}")


if __name__ == "__main__":
    main()
