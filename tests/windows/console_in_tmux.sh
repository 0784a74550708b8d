#!/usr/bin/env bash
# vesk.exe --video=terminal under wine in a tmux pane, started by console_modes.exe
# (which sets the console's code pages and modes to its own first and reports
# them before, during and after the run). Wine's console keeps no VT screen of
# its own: it passes the sequences on as it counts their bytes as characters
# (and breaks lines where it thinks they end), so the pane shows the magazine's
# texts out of place and is searched for them, not compared cell by cell. Keys
# reach the program from wine's console as key events: the main menu, a list, an
# article, its export prompt, a typed name written to disk as the native reader
# writes it, Esc to the end (exit code 0); a second run ended by Ctrl-C (130); a
# third under which vesk-pack.exe rebuilds the issue; a crash of a program that
# took the console as the frontend does. Each gives the console its modes and
# code pages back.
#   console_in_tmux.sh NATIVE_BUILD WINDOWS_BUILD
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "$1" && pwd) windows=$(cd "$2" && pwd)
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/setup.sh installs it)"; exit 1; }
source "$here/tests/terminal/tmux_pane.sh"
# Wine's console sends no close event when its pane goes: a run cut short would
# stay, and its wine server with it (whose desktop, made without a display,
# would keep later runs from opening windows).
at_end() { WINEPREFIX=${WINEPREFIX:-$here/build/wine} wineserver -k 2>/dev/null; }
# A run that does not come this far goes no further: the script ends failed.
expect() {  # expect WHAT TEXT
  eventually shows "$2" && { pass "the pane shows $1"; return; }
  fail "the pane never showed $1"
  pane
  exit 1
}

mkdir -p "$work/issue" "$work/native"
cp "$windows"/issue/* "$work/issue/"
cp "$windows"/issue/* "$work/native/"
keys='Down Enter Enter "e" C-y "typed.txt" Enter Esc Esc Esc'
(cd "$work/native" && "$native/vesk" --video=none --audio=none --dir=. --keys="$keys" >/dev/null 2>&1)

start_run() {  # start_run REPORT [PROGRAM...]: the report written in the run's folder
  local report=$1
  shift
  rm -f "$work/issue/$report"
  t send-keys -t run -l "cd $work/issue && $here/scripts/wine_run.sh $windows/console_modes.exe \
$report ${*:-$windows/vesk.exe --video=terminal --audio=none --dir=.}"
  t send-keys -t run Enter
}
# From an article, three Esc end the run; each is given time to land.
escape_to_the_end() {
  for _ in 1 2; do
    t send-keys -t run Escape
    sleep 0.5
  done
  t send-keys -t run Escape
}
# The console as found before the run, set as the magazine takes it during the
# run (virtual-terminal input alone, output with VT processing and no automatic
# return, UTF-8), and as found again after it.
expect_modes() {  # expect_modes REPORT EXIT_CODE
  local report=$work/issue/$1 before during after
  eventually grep -qs '^exit' "$report" || { fail "$1: the run never ended"; return; }
  before=$(sed -n 's/^before //p' "$report") during=$(sed -n 's/^during //p' "$report")
  after=$(sed -n 's/^after //p' "$report")
  if grep -qx "exit $2" "$report"; then pass "$1: exit code $2"; else fail "$1: $(grep '^exit' "$report")"; fi
  if [ "$during" = "input=0x208 output=0xf input_cp=65001 output_cp=65001" ]; then
    pass "$1: the console taken in its VT modes and UTF-8"; else fail "$1: during the run $during"; fi
  if [ -n "$before" ] && [ "$before" = "$after" ]; then pass "$1: modes and code pages given back"; else
    fail "$1: before $before, after $after"; fi
}

t new-session -d -s run -x 100 -y 30 "env -u TMUX PS1='$ ' bash --norc --noprofile"
# 1. Browsing to an export, Esc to the end.
start_run normal.txt
expect "the main menu" "m u s i c"
t send-keys -t run Down Enter
expect "the list" "Five Questions for Cinder"
t send-keys -t run Enter
expect "the article" "Compiled by Zinc"
t send-keys -t run e
expect "the export prompt" "Enter filename:"
t send-keys -t run C-y
t send-keys -t run -l typed.txt
t send-keys -t run Enter
if eventually test -s "$work/issue/typed.txt" && cmp -s "$work/native/typed.txt" "$work/issue/typed.txt"; then
  pass "the typed name's export is on disk, the native reader's bytes"; else fail "typed.txt: $(ls "$work/issue")"; fi
escape_to_the_end
expect_modes normal.txt 0

# 2. Ctrl-C: wine's console sends it as the console's event (a real console in
# these modes gives it as a key); the exit procedure runs.
t send-keys -t run clear Enter
start_run interrupted.txt
expect "the main menu again" "m u s i c"
t send-keys -t run C-c
expect_modes interrupted.txt 130

# 3. The issue rebuilt under the running reader by vesk-pack.exe (a new file
# renamed over vesk.dat): the build succeeds though the reader holds the file,
# and the reader reads on in the issue it opened, whose next article stands at
# an offset the new file has not.
t send-keys -t run clear Enter
"$native/vesk-pack" new "$work/other" >/dev/null
"$native/vesk-pack" build "$work/other/issue.toml" -o "$work/other.dat" >/dev/null
start_run rebuilt.txt
expect "the main menu, for the rebuild" "m u s i c"
t send-keys -t run Down Enter
expect "the list, for the rebuild" "Five Questions for Cinder"
if "$here/scripts/wine_run.sh" "$windows/vesk-pack.exe" build "$work/other/issue.toml" -o "$work/issue/vesk.dat" \
  >/dev/null 2>"$work/rebuild.err" && cmp -s "$work/issue/vesk.dat" "$work/other.dat"; then
  pass "vesk-pack.exe builds over the vesk.dat a running reader holds"
else fail "the rebuild under the reader: $(cat "$work/rebuild.err")"; fi
t send-keys -t run Down Enter
expect "the next article of the issue the run opened" "Cinder founded the ANSI group"
escape_to_the_end
expect_modes rebuilt.txt 0
if [ "$(ls "$work/issue" | grep -c vesk-partial)" = 0 ]; then pass "nothing left beside vesk.dat after the run"; else
  fail "left beside vesk.dat: $(ls "$work/issue")"; fi

# 4. A crash (crash_in_console.exe takes the console as the frontend does, then
# writes through a null pointer): the crash handler gives the console back, and
# the process ends with the access violation's code.
t send-keys -t run clear Enter
start_run crashed.txt "$windows/crash_in_console.exe"
expect_modes crashed.txt $((0xC0000005))
[ "$failures" -eq 0 ]
