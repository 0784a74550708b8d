#!/usr/bin/env bash
# The line mode in a real terminal: tmux runs `vesk --video=lines` on the sample
# issue, and what it writes to the pane is logged (pipe-pane). The keys a blind
# reader would press reach article 12 and export it; each step must be told in
# the pane as plain lines. The log may hold no escape sequence but bracketed
# paste's (no cursor addressing, no alternate screen, no colours) and no box
# drawing, block or shade character; a place told once is not told again.
# Afterwards stty reads as before and the closing output stands as lines.
#   lines_tmux_test.sh VESK ISSUE_DIR
set -u
vesk=$1 sample=$2
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/setup.sh installs it)"; exit 77; }
source "$(dirname "$0")/tmux_pane.sh"
issue="$work/issue"
mkdir -p "$issue"
cp "$sample"/vesk.dat "$sample"/*.mod "$issue"/ || exit 1

told() { [ "$(pane -J -S - | grep -cxF -- "$1")" -ge "${2:-1}" ]; }
expect_told() {  # expect_told LINE [TIMES]: the pane comes to show LINE as a line of its own (TIMES times)
  if eventually told "$@"; then echo "ok   told: $1"; else fail "never told: $1"; pane -J | tail -20; fi
}

cat >"$work/run.sh" <<'SCRIPT'
work=$1
shift
found=$(stty -g)
stty -a >"$work/before"
"$@" 2>"$work/stderr"
echo "EXIT=$?"
stty -a >"$work/after"
stty "$found"
SCRIPT

t new-session -d -s run -x 220 -y 50 "env -u TMUX PS1='$ ' bash --norc --noprofile"
t pipe-pane -t run -o "cat >>$work/log"
t send-keys -t run -l "dash $work/run.sh $work $vesk --video=lines --audio=none --dir=$issue"
t send-keys -t run Enter

expect_told "main menu"
expect_told "editorial, 1 of 10"
t send-keys -t run Down Down Down Down
expect_told "tutors, 5 of 10"
t send-keys -t run Enter
expect_told "Writing a Palette Fade, 1 of 20"
t send-keys -t run Enter
expect_told "Writing a Palette Fade, by Dac"
expect_told "line 17 of 128, 13 percent"
# Up at the top redraws the same page: nothing new is told for it.
t send-keys -t run Up Down
expect_told "line 18 of 128, 14 percent"
t send-keys -t run e
expect_told "Enter filename:"
expect_told "$issue/article.txt"
t send-keys -t run Enter
expect_told "saved as text: $issue/article.txt"
if grep -q "Writing a Palette Fade" "$issue/article.txt" 2>/dev/null; then pass "article 12 exported";
else fail "no article.txt"; fi
t send-keys -t run Escape
expect_told "tutors" 2
t send-keys -t run Escape
expect_told "main menu" 2
t send-keys -t run Escape
expect_told "EXIT=0"
expect_told ":: vesk magazine"
eventually test -s "$work/after"
if cmp -s "$work/before" "$work/after"; then pass "stty as before"; else
  fail "stty differs"; diff "$work/before" "$work/after"; fi
t pipe-pane -t run

# The log as bytes: every ESC starts bracketed paste's on or off (the shell's
# own prompt sets them too), and no character of the drawing blocks is there.
python3 - "$work/log" <<'PY' || fail "the log holds more than plain lines"
import re, sys
data = open(sys.argv[1], "rb").read()
others = re.sub(rb"\x1b\[\?2004[hl]", b"", data)
if b"\x1b" in others:
    at = others.index(b"\x1b")
    sys.exit("an escape sequence: %r" % others[at:at + 12])
drawing = [c for c in data.decode("utf-8") if 0x2500 <= ord(c) <= 0x25FF]
if drawing:
    sys.exit("drawing characters: %r" % drawing[:8])
if data.count(b"line 17 of 128, 13 percent") != 1:
    sys.exit("the same page told again")
PY
[ "$failures" -eq 0 ] && pass "plain lines only"
exit $((failures > 0))
