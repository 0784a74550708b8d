#!/usr/bin/env python3
"""--baud=2400 on a pseudo-terminal whose other end is this script: Down held
in the sample issue's longest article (the terminal's own repeat, 30 a second)
for five seconds, in each of the terminal's forms. While output is pending the
bytes come at 2400 bits a second, ten a byte, within 2%, with no pause that
would say the line stood idle; then SIGTERM ends the run within two seconds
and the terminal's settings are as they were found.
  baud_test.py VESK ISSUE_DIR
"""
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import termios
import time

vesk, issue = sys.argv[1:3]
BAUD = 2400
LONGEST_ARTICLE = "11"
failures = 0


def check(ok, what):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    failures += 0 if ok else 1


def held_scroll(form):
    """(bits a second while held, the longest pause, seconds SIGTERM took, the terminal given back)"""
    master, slave = os.openpty()
    # 80 x 25 cells of 9 x 16 pixels: the sixel picture fits at 1x.
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 720, 400))
    before = termios.tcgetattr(slave)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX")}
    env.update(TERM="xterm-256color", COLORTERM="truecolor")
    process = subprocess.Popen(
        [vesk, "--audio=none", "--dir=" + issue, "--open=" + LONGEST_ARTICLE, "--no-intro",
         f"--baud={BAUD}"] + form,
        stdin=slave, stdout=slave, stderr=subprocess.DEVNULL, env=env, start_new_session=True)
    start = time.monotonic()
    reads = []  # (when, bytes)
    next_key = start + 1
    while time.monotonic() < start + 6:
        if time.monotonic() >= next_key:
            os.write(master, b"\x1b[B")
            next_key += 1 / 30
        if select.select([master], [], [], 0.005)[0]:
            reads.append((time.monotonic(), len(os.read(master, 65536))))
    # From the first read half a second into the hold: the line is busy by then.
    held = [(start + 1.5, 0)] + [r for r in reads if r[0] >= start + 1.5]
    seconds = held[-1][0] - held[1][0] if len(held) > 2 else 1
    rate = sum(n for _, n in held[2:]) * 10 / seconds
    pause = max(b[0] - a[0] for a, b in zip(held, held[1:] + [(start + 6, 0)]))
    signalled = time.monotonic()
    process.send_signal(signal.SIGTERM)
    while process.poll() is None and time.monotonic() < signalled + 10:
        if select.select([master], [], [], 0.02)[0]:
            try:
                os.read(master, 65536)
            except OSError:
                break
    took = time.monotonic() - signalled
    if process.poll() is None:
        process.kill()
    process.wait()
    given_back = termios.tcgetattr(slave) == before and process.returncode == 128 + signal.SIGTERM
    os.close(master)
    os.close(slave)
    return rate, pause, took, given_back


for name, form in (("text", ["--video=terminal", "--pixels=off"]),
                   ("sixel", ["--video=terminal", "--pixels=sixel"]),
                   ("line mode", ["--video=lines"])):
    rate, pause, took, given_back = held_scroll(form)
    check(abs(rate - BAUD) <= BAUD * 0.02, f"{name}: {rate:.0f} bits a second while Down is held")
    check(pause < 0.1, f"{name}: the longest pause in the output {pause * 1000:.0f} ms")
    check(took < 2 and given_back, f"{name}: SIGTERM ended the run in {took:.2f} s, the terminal given back")

print(f"{failures} failed")
sys.exit(1 if failures else 0)
