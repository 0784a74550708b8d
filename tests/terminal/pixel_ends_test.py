#!/usr/bin/env python3
"""The pixel modes on a pseudo-terminal whose other end is this script, playing
a terminal that claims absurd sizes or takes its output slowly.

- Claims of 65535 x 65535 pixels (at 80 x 25 cells, and in a 1 x 1 pane that
  then grows): the first seconds' output stays under a megabyte, and Esc ends
  the run.
- A 7x picture (cells of 63 x 112) taken at 100 KB/s, so a frame is always
  under way, or not taken at all after the start: SIGTERM or SIGHUP ends the
  run within two seconds (the closing banner's own fade takes 0.9 of them).
Each end leaves the terminal's settings as they were found (stty), and the
last bytes leave the alternate screen (where the terminal takes them).
  pixel_ends_test.py VESK WRITE_FIXTURE_ISSUE
"""
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import fcntl

vesk, write_issue = sys.argv[1:3]
work = tempfile.mkdtemp()
issue = os.path.join(work, "issue")
os.mkdir(issue)
subprocess.run([write_issue, issue], check=True)
failures = 0


def check(ok, what):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    failures += 0 if ok else 1


def set_size(fd, rows, columns, width, height):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, width, height))


class Run:
    """vesk on a pty of the given size, the terminal taking `rate` bytes a second."""

    def __init__(self, pixels, size, rate=None):
        self.master, self.slave = os.openpty()
        set_size(self.slave, *size)
        self.before = termios.tcgetattr(self.slave)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX")}
        env.update(TERM="xterm-256color", COLORTERM="truecolor")
        self.process = subprocess.Popen(
            [vesk, "--video=terminal", "--audio=none", "--pixels=" + pixels, "--dir=" + issue],
            stdin=self.slave, stdout=self.slave, stderr=subprocess.DEVNULL, env=env, start_new_session=True)
        self.rate = rate
        self.received = b""

    def read_for(self, seconds):
        """What the terminal takes in `seconds`, at its rate; True once the run has ended."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                self.read_what_is_there()
                return True
            if select.select([self.master], [], [], 0.02)[0]:
                try:
                    data = os.read(self.master, 4096)
                except OSError:
                    return True
                self.received += data
                if self.rate:
                    time.sleep(len(data) / self.rate)
        return self.process.poll() is not None

    def read_what_is_there(self):
        while select.select([self.master], [], [], 0)[0]:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            self.received += data

    def type(self, keys):
        os.write(self.master, keys)

    def until_ended(self, ceiling, keys=None):
        """Seconds until the run ends (keys typed every half second), None past the ceiling."""
        start = time.monotonic()
        while time.monotonic() - start < ceiling:
            if keys:
                self.type(keys)
            if self.read_for(0.5):
                return time.monotonic() - start
        return None

    def given_back(self, bytes_taken=True):
        return termios.tcgetattr(self.slave) == self.before and (
            not bytes_taken or self.received.rfind(b"\x1b[?1049l") > self.received.rfind(b"\x1b[?1049h"))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass


# Absurd claims: bounded output, and the keys still reach the program.
for pixels in ("kitty", "sixel"):
    for name, size in (("80 x 25 cells of 65535 x 65535 pixels", (25, 80, 65535, 65535)),
                       ("a 1 x 1 pane of 65535 x 65535 pixels", (1, 1, 65535, 65535))):
        run = Run(pixels, size)
        run.read_for(3)
        check(len(run.received) < 1_000_000, f"{pixels}, {name}: {len(run.received)} bytes in 3 s")
        if size[0] == 1:  # the pane grows to 80 x 25, its pixels as absurd
            set_size(run.slave, 25, 80, 65535, 65535)
            run.process.send_signal(signal.SIGWINCH)
        took = run.until_ended(20, b"\x1b")
        check(took is not None and run.process.returncode == 0, f"{pixels}, {name}: Esc ends the run (exit {run.process.returncode})")
        check(run.given_back(), f"{pixels}, {name}: the terminal given back")
        run.close()

# A 7x frame always under way at 100 KB/s, or a terminal that stops taking
# anything after the first 200 KB: the ends do not wait for it.
for pixels in ("kitty", "sixel"):
    for rate, taking in ((100_000, "taken at 100 KB/s"), (0, "not taken")):
        for end in (signal.SIGTERM, signal.SIGHUP):
            run = Run(pixels, (25, 80, 5040, 2800), rate=rate or None)
            if rate:
                run.read_for(3)
            else:
                while len(run.received) < 200_000 and not run.read_for(0.1):
                    pass
                time.sleep(2)  # the terminal's input queue fills
            what = f"{pixels} at 7x, {taking}"
            check(run.process.poll() is None, f"{what}: running after the start")
            start = time.monotonic()
            run.process.send_signal(end)
            if rate:
                took = run.until_ended(10)
            else:
                try:
                    run.process.wait(10)
                    took = time.monotonic() - start
                except subprocess.TimeoutExpired:
                    took = None
            check(took is not None and took < 2, f"{what}: {end.name} ends the run in "
                  + (f"{took:.2f} s" if took is not None else "more than 10 s"))
            check(run.process.returncode == 128 + end, f"{what}: {end.name}'s exit code {run.process.returncode}")
            check(run.given_back(bytes_taken=bool(rate)), f"{what}: the terminal given back after {end.name}")
            run.close()

subprocess.run(["rm", "-rf", work])
print(f"{failures} failed")
sys.exit(1 if failures else 0)
