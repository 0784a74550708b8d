#!/usr/bin/env bash
# The reader in a real terminal: tmux runs it in a 100 x 30 pane on a fixture
# issue. At each step the pane must show (centred, characters and colours) what
# the headless machine's screen holds after the same keys: the main menu, a
# section and back, an export whose typed file name lands on disk, Esc to the
# end. Afterwards stty reads as before (read by dash, which puts nothing back)
# and the closing banner stands in the pane. Then runs ended by each end signal
# (SIGTERM, SIGHUP, SIGINT, SIGQUIT) in the middle of a menu. A third is made
# too small for a while (keys typed then are lost), then a file name is pasted. A
# fourth, as TERM=screen without COLORTERM, speaks the 16 colours with the VGA's
# set in tmux's palette and given back at the end. TERM=dumb is refused. Last,
# signals it does not handle end it by their default action, the terminal put back;
# a headless run's closing rows on standard output take the pane's colour form.
# Then pastes: 100 KB at the main menu stopped by Esc, and a paste never ended.
# At 80 x 24 the screen shows without one row, following the focus, and whole
# again at 80 x 25; at 60 x 20 Esc and Ctrl-C leave.
#   tmux_test.sh VESK WRITE_FIXTURE_ISSUE PANE_CHECK
set -u
vesk=$1 write_issue=$2 pane_check=$3
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/setup.sh installs it)"; exit 77; }
source "$(dirname "$0")/tmux_pane.sh"
issue="$work/issue"
mkdir -p "$issue"
"$write_issue" "$issue" || exit 1

# Whether the program has read everything typed into the pane: nothing waits
# in its terminal's input queue.
typing_read() {
  python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK | os.O_NOCTTY)
sys.exit(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, bytes(4)))[0] != 0)' "$(t display -p -t run '#{pane_tty}')"
}
# The headless machine's screen and palette after KEYS, as the pane must show them.
expect_screen() {  # expect_screen NAME KEYS [SWITCH]
  "$vesk" --video=none --audio=none --dir="$issue" --keys="$2 dump:$work/$1.bin dump:$work/$1.pal dump:$work/$1.txt" \
    ${3:-} >/dev/null 2>&1
  [ -s "$work/$1.bin" ] || { fail "$1: no headless dump"; return 1; }
}
colours=""  # empty for 24 bits, 16 for the 16 colours
geometry="30 100 2 10"  # the pane's rows and columns, where our screen stands in it
pane_matches() { pane -e -N >"$work/pane" && "$pane_check" "$work/pane" "$work/$1.bin" "$work/$1.pal" $geometry $colours 2>/dev/null; }
expect_pane() {  # expect_pane NAME: the pane comes to show the screen NAME
  if eventually pane_matches "$1"; then echo "ok   pane shows $1"; else
    fail "pane never showed $1"; "$pane_check" "$work/pane" "$work/$1.bin" "$work/$1.pal" $geometry $colours; pane; fi
}
# An 80 x 24 pane shows the text of the screen NAME's rows from FIRST (0 or 1),
# an arrow at a corner of the edge row toward the row left out.
rows_match() {  # rows_match NAME FIRST
  pane >"$work/pane.txt" && python3 - "$work/pane.txt" "$work/$1.txt" "$2" <<'EOF'
import sys
pane = [l.ljust(80) for l in open(sys.argv[1], encoding="utf-8").read().split("\n")[:24]]
want = [l.ljust(80) for l in open(sys.argv[2], encoding="utf-8").read().split("\n")[:25]]
first = int(sys.argv[3])
want = want[first:first + 24]
edge, arrow = (0, "\u25b2") if first == 1 else (23, "\u25bc")
for column in (0, 79):
    marked = want[:]
    marked[edge] = want[edge][:column] + arrow + want[edge][column + 1:]
    if pane == marked:
        sys.exit(0)
sys.exit(1)
EOF
}
expect_rows() {  # expect_rows NAME FIRST
  if eventually rows_match "$1" "$2"; then echo "ok   80 x 24 shows $1 from row $(($2 + 1))"; else
    fail "80 x 24 never showed $1 from row $(($2 + 1))"; pane; fi
}
# A pane in the modes stty sane sets, whatever an earlier run left: stty's
# "before" is then the terminal as a shell hands it over, and a run that does
# not give it back cannot pass.
sane_pane() { t send-keys -t run "stty sane; clear" Enter; }
# The run and both stty readings go through dash, which leaves the terminal as a
# program leaves it: the pane's bash puts back the settings of a job a signal
# ended, so a reader that left the terminal raw would read as restored there.
# Each run puts the settings back after reading them, so the next starts as found.
cat >"$work/run.sh" <<'EOF'
work=$1
shift
found=$(stty -g)
stty -a >"$work/before"
sh -c 'echo $$ >"$0/pid"; exec "$@"' "$work" "$@" 2>"$work/stderr"
echo "EXIT=$?"
stty -a >"$work/after"
stty "$found"
EOF
start_run() {  # start_run [ENVIRONMENT [SWITCH]]: the terminal's variables, 24 bits unless told
  rm -f "$work/before" "$work/after" "$work/pid" "$work/code"
  t send-keys -t run -l "dash $work/run.sh $work env ${1:-COLORTERM=truecolor} \
$vesk --video=terminal --audio=none --dir=$issue ${2:-}"
  t send-keys -t run Enter
}
# The banner's dark grey "::" and white words as the run's colours write them.
banner_24=$'\e\[38;2;85;85;85m.*:: .*\e\[38;2;255;255;255mvesk'
banner_colours=$banner_24
expect_end() {  # expect_end EXIT_CODE
  if eventually shows "EXIT=$1"; then echo "ok   exit code $1"; else fail "no EXIT=$1"; pane; fi
  eventually test -s "$work/after"
  if cmp -s "$work/before" "$work/after"; then echo "ok   stty as before"; else
    fail "stty differs"; diff "$work/before" "$work/after"; fi
  if shows ":: vesk magazine" && shows "no bits harmed during the making of this mag..."; then
    echo "ok   banner in the pane"; else fail "no banner"; pane; fi
  if pane -e | grep -q "$banner_colours"; then
    echo "ok   banner in colour"; else fail "banner without its colours"; pane -e | cat -v | head; fi
}

# From the main menu the second item's list, its first article and that
# article's export prompt, the field cleared for a name.
open_export_prompt() {
  t send-keys -t run Down Enter
  expect_pane list
  t send-keys -t run Enter
  expect_pane viewer
  t send-keys -t run e
  eventually shows "Enter filename:" || fail "no export prompt"
  t send-keys -t run C-y
}
# With a name in the prompt: Enter writes it on disk as NAME, Esc Esc goes back
# to the menu and Esc ends the run.
export_then_end() {  # export_then_end NAME WHAT
  t send-keys -t run Enter
  if eventually grep -q "magazine still reads" "$issue/$1" 2>/dev/null; then
    echo "ok   $2 on disk"; else fail "$1 not written"; ls "$issue"; fi
  expect_pane exported
  t send-keys -t run Escape Escape
  expect_pane back
  t send-keys -t run Escape
  expect_end 0
}

t new-session -d -s run -x 100 -y 30 "env -u TMUX PS1='$ ' bash --norc --noprofile"

# 1. Browsing, exporting, Esc to the end.
expect_screen menu ""
expect_screen list "Down Enter"
expect_screen viewer "Down Enter Enter"
expect_screen exported "Down Enter Enter \"e\" C-y \"typed.txt\" Enter"
expect_screen back "Down Enter Enter \"e\" C-y \"typed.txt\" Enter Esc Esc"
rm -f "$issue/typed.txt"
start_run
expect_pane menu
open_export_prompt
t send-keys -t run -l typed.txt
export_then_end typed.txt "export with a typed name"

# 2. Each end signal from outside in the middle of a menu: the exit procedure
# still runs, and the exit code tells which signal it was.
for sig in TERM HUP INT QUIT; do
  t send-keys -t run clear Enter
  start_run
  expect_pane menu
  t send-keys -t run Down
  eventually test -s "$work/pid"
  kill -"$sig" "$(cat "$work/pid")"
  expect_end $((128 + $(kill -l "$sig")))
done

# 3. While the pane is too small for the screen, keys do not reach the program
# (End and Enter would have ended it at "e x i t"); a pasted name longer than
# the BIOS ring's 15 keys lands on disk whole.
t send-keys -t run clear Enter
start_run
expect_pane menu
t resize-window -t run -x 60 -y 20
if eventually shows "80 x 24"; then echo "ok   too small: asks to be enlarged"; else fail "no request to enlarge"; fi
t send-keys -t run End Enter
eventually typing_read || fail "the keys typed while too small were never read"
t resize-window -t run -x 100 -y 30
expect_pane menu
long=a-pasted-file-name-longer-than-the-ring.txt
open_export_prompt
t set-buffer -b name "$long"
t paste-buffer -p -d -b name -t run
export_then_end "$long" "pasted name whole"

# 4. TERM=screen, no COLORTERM: tmux's entry says 8 colours. The VGA's 16 are set
# in the pane's palette (tmux answers for a colour once it is set) and given back
# at the end: asked afterwards, tmux has no colour 3 of the pane's own to tell.
t send-keys -t run clear Enter
t pipe-pane -t run -o "cat >$work/stream"
colours=16
banner_colours=$'\e\[90m.*:: .*\e\[97mvesk'
start_run "-u COLORTERM TERM=screen"
expect_pane menu
t send-keys -t run Escape
expect_end 0
t pipe-pane -t run
if grep -qF $'\e]4;3;rgb:aa/55/00\e\\' "$work/stream" && grep -qF $'\e]104\e\\' "$work/stream"; then
  echo "ok   the VGA's colours set in the palette, the palette given back"
else fail "no palette set and given back"; cat -v "$work/stream" | head -c 2000; fi
t send-keys -t run clear Enter
# Terminals answer in order: once the answer to the device attributes query
# (ESC [ c, its last byte "c") is in, any answer about colour 3 came before it.
t send-keys -t run -l "stty raw -echo; printf '\\e]4;3;?\\e\\\\\\e[c'; IFS= read -r -d c -t $ceiling reply; printf %s \"\$reply\" >$work/answer.part; mv $work/answer.part $work/answer; stty sane"
t send-keys -t run Enter
eventually test -e "$work/answer"
if grep -qaF '[?' "$work/answer" && ! grep -qa 'rgb:' "$work/answer"; then echo "ok   the pane's palette is tmux's again"; else
  fail "colour 3 still set after the run (or tmux never answered)"; cat -v "$work/answer"; echo; fi
[ -s "$work/stderr" ] && fail "a note on standard error though the palette was set: $(cat "$work/stderr")"

# 5. TERM=dumb cannot place the cursor: refused with one line, exit code 2.
t send-keys -t run clear Enter
t send-keys -t run -l "env -u DISPLAY -u WAYLAND_DISPLAY TERM=dumb $vesk --audio=none --dir=$issue 2>$work/dumb; echo \"EXIT=\$?\""
t send-keys -t run Enter
if eventually shows "EXIT=2" && [ "$(wc -l <"$work/dumb")" -eq 1 ] && grep -q "cannot place the cursor" "$work/dumb"; then
  echo "ok   TERM=dumb refused"; else fail "TERM=dumb not refused in one line"; cat "$work/dumb"; pane; fi

# 6. Signals the reader does not handle, sent from outside: the terminal is put
# back (stty as before, the alternate screen left) and the signal's own default
# action ends the process, so the shell sees 128 + its number.
colours=""
t send-keys -t run clear Enter "ulimit -c 0" Enter
for sig in USR1 ALRM PIPE SEGV ABRT; do
  start_run
  expect_pane menu
  eventually test -s "$work/pid"
  kill -"$sig" "$(cat "$work/pid")"
  code=$((128 + $(kill -l "$sig")))
  if eventually shows "EXIT=$code"; then echo "ok   $sig: exit code $code"; else fail "$sig: no EXIT=$code"; pane; fi
  eventually test -s "$work/after"
  if cmp -s "$work/before" "$work/after"; then echo "ok   $sig: stty as before"; else fail "$sig: stty differs"; fi
  if [ "$(t display-message -p -t run '#{alternate_on}')" = 0 ]; then echo "ok   $sig: the alternate screen left"; else
    fail "$sig: still in the alternate screen"; fi
  t send-keys -t run clear Enter
done

# 7. A headless run's closing rows on standard output take the pane's colour form
# as the terminal frontend would: 24 bits, or the 16 colours for TERM=screen.
for form in "COLORTERM=truecolor|"$'\e\\[38;2;85;85;85m.*:: .*\e\\[38;2;255;255;255mvesk' \
  "-u COLORTERM TERM=screen|"$'\e\\[90m.*:: .*\e\\[97mvesk'; do
  t send-keys -t run clear Enter
  t send-keys -t run -l "env ${form%%|*} $vesk --video=none --audio=none --dir=$issue --keys='End Enter'; echo \"EXIT=\$?\""
  t send-keys -t run Enter
  if eventually shows "EXIT=0" && pane -e | grep -q "${form#*|}"; then echo "ok   standard output's banner as ${form%%|*}"
  else fail "standard output's banner not in the colours of ${form%%|*}"; pane -e | cat -v | head; fi
done

# 8. 100 KB pasted at the main menu and Esc at once: the run ends within a second
# of when Esc alone ends it (typed key by key at the menu's pace, the paste would
# hold it for hours), and once the terminal is back one line says the paste was
# cut. Then a paste's start whose end never comes: the Esc after it still acts.
banner_colours=$'\e\[38;2;85;85;85m.*:: .*\e\[38;2;255;255;255mvesk'
ms() { echo $(($(date +%s%N) / 1000000)); }
esc_to_end() {  # esc_to_end: Escape, then the milliseconds until the run has ended
  local from
  from=$(ms)
  t send-keys -t run Escape
  eventually shows "EXIT=0"
  echo $(($(ms) - from))
}
t send-keys -t run clear Enter
start_run
expect_pane menu
alone=$(esc_to_end)
expect_end 0
yes "lorem ipsum dolor sit amet" | head -c 100000 >"$work/paste"
t load-buffer -b big "$work/paste"
t send-keys -t run clear Enter
start_run
expect_pane menu
t paste-buffer -p -d -b big -t run
pasted=$(esc_to_end)
expect_end 0
if [ "$pasted" -le $((alone + 1000)) ]; then pass "Esc ends a 100 KB paste: ${pasted} ms, ${alone} ms without"; else
  fail "Esc after a 100 KB paste ended the run in ${pasted} ms, ${alone} ms without"; fi
if [ "$(grep -c "a paste types at most 80 keys" "$work/stderr")" -eq 1 ]; then pass "the cut paste said once"; else
  fail "the cut paste not said in one line"; cat "$work/stderr"; fi
t send-keys -t run clear Enter
start_run
expect_pane menu
t send-keys -t run -H 1b 5b 32 30 30 7e
t send-keys -t run Escape
expect_end 0

# 9. 80 x 24, most terminals' default: 24 of the 25 rows, the ones in focus, the
# edge toward the row left out marked. The main menu, an article read to its
# end and its export prompt leave out their blank last row; at 80 x 25 the
# whole screen again. The sound setup, blank at the top and its keys at the
# foot, leaves out its first row instead.
sane_pane
t resize-window -t run -x 80 -y 24
banner_colours=$banner_24
long_read="Down Enter Down Down Enter PgDn PgDn PgDn"
expect_screen long_end "$long_read"
expect_screen long_prompt "$long_read \"e\""
expect_screen setup "" /C
start_run
expect_rows menu 0
t send-keys -t run Down Enter
eventually shows "Long read" || fail "no articles list at 80 x 24"
t send-keys -t run Down Down Enter
eventually shows "Line 1 of the long read." || fail "no long read at 80 x 24"
t send-keys -t run PgDn PgDn PgDn
expect_rows long_end 0
t send-keys -t run e
expect_rows long_prompt 0
t resize-window -t run -x 80 -y 25
geometry="25 80 0 0"
expect_pane long_prompt
t send-keys -t run Escape
eventually not_shown "Enter filename:" || fail "the export prompt stayed"
t send-keys -t run Escape Escape
expect_pane back
t resize-window -t run -x 80 -y 24  # as stty saw it at the start
t send-keys -t run Escape
expect_end 0
sane_pane
t resize-window -t run -x 80 -y 24
start_run "" /C
expect_rows setup 1
t send-keys -t run Escape
expect_end 0

# 10. 60 x 20, too small: the request says how to leave, and Esc (an orderly
# end, as the main menu's Esc) or Ctrl-C (as SIGINT) ends the run, the
# terminal given back.
t resize-window -t run -x 60 -y 20
for leave in "Escape 0" "C-c 130"; do
  sane_pane
  start_run
  if eventually shows "Esc or Ctrl-C to leave."; then pass "60 x 20 says how to leave"; else fail "no way out said"; pane; fi
  t send-keys -t run "${leave% *}"
  expect_end "${leave#* }"
done

echo "$failures failed"
[ "$failures" -eq 0 ]
