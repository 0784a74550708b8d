#!/usr/bin/env bash
# A reader in a tmux pane while vesk-pack watch rebuilds its issue: an editor
# saves articles of other lengths, watch renames the new vesk.dat over the one
# the reader opened, and the reader goes on showing the issue it opened, each
# article's rows under its own title, as the headless machine shows that issue
# left alone. Then a file copied over vesk.dat in place (which no holding can
# outlast) ends the next run with run-time error 100 and a line on standard
# error saying why, never a mix. Last, a reader with --reload under watch again:
# the rebuild comes while an article is open, that article stays the issue it
# was read from, and from the next main menu on every screen is the new
# issue's as the headless machine shows it alone.
#   rebuild_under_reader_test.sh VESK VESK_PACK PANE_CHECK
set -u
vesk=$1 pack=$2 pane_check=$3
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/setup.sh installs it)"; exit 77; }
source "$(dirname "$0")/tmux_pane.sh"
issue=$work/issue
"$pack" new "$issue" >/dev/null || exit 1
watcher=
at_end() { [ -n "$watcher" ] && kill "$watcher" 2>/dev/null; }
"$pack" watch "$issue/issue.toml" -o "$issue/vesk.dat" >"$work/watch.out" 2>"$work/watch.err" &
watcher=$!
built() { [ "$(grep -c "^vesk-pack: built " "$work/watch.out")" -ge "$1" ]; }
eventually built 1 || { fail "watch never built the issue"; cat "$work/watch.err"; exit 1; }

# The headless machine's screen on the issue as it stands now, once the last
# of KEYS has had a second to end its transition.
dump() {  # dump NAME KEYS
  "$vesk" --video=none --audio=none --dir="$issue" --keys="$2 ${2:+wait:1000} dump:$work/$1.bin dump:$work/$1.pal" \
    >/dev/null 2>&1
  [ -s "$work/$1.bin" ] || fail "$1: no headless dump"
}
same_as() { pane -e -N >"$work/pane" && "$pane_check" "$work/pane" "$work/$1.bin" "$work/$1.pal" 30 100 2 10 2>/dev/null; }
# A screen reached by a transition shows whole before the menu under it reads
# keys, and the menu empties the keyboard first: keys sent the moment it shows
# could be dropped on a loaded machine. The dumps were taken a second after
# their keys; the next keys wait as long.
expect() {  # expect NAME: the pane comes to show the dumped screen NAME
  if eventually same_as "$1"; then pass "pane shows $1"; else fail "pane never showed $1"; pane; fi
  sleep 1
}
keys() { t send-keys -t run "$@"; }
start_reader() {  # start_reader [HOST OPTIONS]
  keys -l "COLORTERM=truecolor $vesk --video=terminal --audio=none --dir=$issue $* 2>$work/stderr; echo \"EXIT=\$?\""
  keys Enter
}
t new-session -d -s run -x 100 -y 30 "env -u TMUX PS1='$ ' bash --norc --noprofile"

dump start ""
dump list "Down Enter"
dump first "Down Enter Enter"
dump second "Down Enter Down Enter"
dump second-left "Down Enter Down Enter Esc"
dump back "Down Enter Esc"
dump editorial "Enter"
dump menu "Enter Esc"
cp "$issue/vesk.dat" "$work/as-first-built.dat"
start_reader
expect start
keys Down Enter
expect list
keys Enter
expect first

# Saved as an editor saves: every article moves in the new file.
for n in $(seq 14); do echo "|07  A line the rebuild put before the editorial, number $n"; done >"$work/lines"
cat "$issue/articles/editorial.txt" >>"$work/lines"
cp "$work/lines" "$issue/articles/editorial.txt"
printf '|07  The first article, shortened\n' >"$issue/articles/first.txt"
eventually built 2 || fail "watch never rebuilt"
cmp -s "$issue/vesk.dat" "$work/as-first-built.dat" && fail "the rebuild left vesk.dat as it was"

keys Escape
expect list
keys Down Enter
expect second
keys Escape
expect second-left
keys Escape
expect back
keys Up Enter
expect editorial
keys Escape
expect menu
keys Escape
if eventually shows "EXIT=0"; then pass "the run read the issue it opened to its end"; else fail "no EXIT=0"; pane; fi
kill "$watcher"
watcher=

# The rebuilt issue, read anew; then the first build copied over it in place.
keys clear Enter
dump rebuilt-editorial "Enter"
dump rebuilt-list "Down Enter"
start_reader
expect start
keys Enter
expect rebuilt-editorial
cat "$work/as-first-built.dat" >"$issue/vesk.dat"
keys Escape
expect menu
keys Down Enter
expect rebuilt-list
keys Enter
if eventually shows "EXIT=100" && shows "Runtime error 100 at ViewArticle vesk.dat:0."; then
  pass "written over in place: run-time error 100"; else fail "no run-time error 100"; pane; fi
if grep -q "vesk.dat was written over in place while the run read it" "$work/stderr"; then
  pass "standard error says why"; else fail "standard error: $(cat "$work/stderr")"; fi

# --reload: watch builds the edited articles again, a reader opens the
# editorial, and an editor saves once more, every length changed back.
keys clear Enter
"$pack" watch "$issue/issue.toml" -o "$issue/vesk.dat" >"$work/watch.out" 2>"$work/watch.err" &
watcher=$!
eventually built 1 || fail "watch never built the issue again"
dump rebuilt-editorial-down "Enter Down"
start_reader --reload
expect start
keys Enter
expect rebuilt-editorial
tail -n +15 "$work/lines" >"$issue/articles/editorial.txt"
for n in $(seq 30); do echo "|07  The first article, line $n of the third edition"; done >"$issue/articles/first.txt"
eventually built 2 || fail "watch never rebuilt the third edition"
dump third-editorial "Enter"
dump third-list "Down Enter"
dump third-first "Down Enter Enter"
keys Down
expect rebuilt-editorial-down  # the open article scrolls on in the issue it was opened from
keys Escape
expect menu
keys Down Enter
expect third-list
keys Enter
expect third-first
keys Escape
expect third-list
keys Escape
expect back
keys Up
expect menu
keys Enter
expect third-editorial
keys Escape
expect menu
keys Escape
if eventually shows "EXIT=0"; then pass "the --reload run ended as usual"; else fail "no EXIT=0"; pane; fi
if grep -qx "vesk: took the rebuilt vesk.dat at the main menu (--reload), 1 time(s)" "$work/stderr"; then
  pass "standard error says the new issue was taken, once"; else fail "standard error: $(cat "$work/stderr")"; fi

echo "$failures failed"
[ "$failures" -eq 0 ]
