#!/usr/bin/env bash
# The vesk executable as a shell user meets it: exit codes, standard output and
# standard error for the help path, an ordinary run and bad host input; where it
# finds its issue, and what it says when it finds none.
set -u
built=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Most checks run a copy with no issue folder beside it, in an empty folder.
mkdir "$work/bin"
cp "$built" "$work/bin/vesk"
vesk=$work/bin/vesk
passes=0
failures=0
pass() { echo "ok   $1"; passes=$((passes + 1)); }
fail() {  # fail WHY [FILE to show]
  echo "FAIL $1"; [ -z "${2:-}" ] || cat "$2"; failures=$((failures + 1))
}
check() {  # check NAME EXPECTED_EXIT GREP_STDOUT GREP_STDERR -- ARGS...
  local name=$1 want=$2 out_pattern=$3 err_pattern=$4
  shift 5
  "$vesk" "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  if [ "$got" -ne "$want" ]; then
    fail "$name: exit $got, expected $want" "$work/err"
  elif [ -n "$out_pattern" ] && ! grep -q -- "$out_pattern" "$work/out"; then
    fail "$name: stdout lacks '$out_pattern'" "$work/out"
  elif [ -n "$err_pattern" ] && ! grep -q -- "$err_pattern" "$work/err"; then
    fail "$name: stderr lacks '$err_pattern'" "$work/err"
  else
    pass "$name"
  fi
}
check help-switch 1 ":: VESK Magazine" "" -- --video=none --dir="$work" /h
check help-switch-is-all 1 "Config Soundcard" "" -- --video=none --dir="$work" XH
check help-switch-typed-as-utf8 1 ":: VESK Magazine" "" -- --video=none --dir="$work" "éh"  # é is one character
check help-switch-is-second-character-only 0 ":: vesk magazine" "" -- --video=none --dir="$work" "éxh"
# The help is only text: with neither a display nor a terminal it still comes out.
env -u DISPLAY -u WAYLAND_DISPLAY "$vesk" /H </dev/null 2>"$work/err" | cat >"$work/out"
got=${PIPESTATUS[0]}
if [ "$got" -eq 1 ] && grep -q ":: VESK Magazine" "$work/out"; then pass help-without-a-screen; else
  fail "help-without-a-screen: exit $got" "$work/err"; fi
check ordinary-run 0 ":: vesk magazine" "" -- --video=none --dir="$work" /X /H
check unknown-option 2 "" "unknown option --frobnicate" -- --frobnicate
check bad-key-script 2 "" "bad key script token 'Entr'" -- --video=none --keys=Entr
check missing-dir 2 "" "no such directory" -- --video=none --dir="$work/nope"
check dump-written 0 "" "" -- --video=none --dir="$work" --dump="$work/end.txt"
if grep -q ":: vesk magazine" "$work/end.txt"; then pass dump-content; else fail dump-content; fi
check dump-unwritable 2 "" "cannot write" -- --video=none --dir="$work" --dump="$work/nope/end.txt"
# A line's speed is the terminal's: refused where no terminal shows the magazine.
for video in --video=none --video=sdl --video=auto; do
  check "baud$video" 2 "" "paces a terminal's output" -- "$video" --baud=2400 --dir="$work"
done
check host-help 0 "usage: vesk" "" -- --help
# Each end signal from outside ends the run in order: the exit procedure still
# writes the banner, and the exit code tells which signal it was. The run dumps
# its screen as the main menu first asks for a key, then waits ten minutes there:
# the signal comes once the dump is in, however slow the machine is.
for sig in TERM HUP INT QUIT; do
  rm -f "$work/menu.txt"
  "$vesk" --video=none --audio=none --realtime --dir="$(dirname "$built")/issue" \
    --keys="dump:$work/menu.txt wait:600000" >"$work/out" 2>"$work/err" </dev/null &
  pid=$!
  for ((tenths = 0; tenths < 1200; tenths++)); do [ -s "$work/menu.txt" ] && break; sleep 0.1; done
  kill -"$sig" "$pid"
  wait "$pid"
  got=$?
  if [ "$got" -eq $((128 + $(kill -l "$sig"))) ] && grep -q ":: vesk magazine" "$work/out"; then
    pass "sig$sig"
  else
    fail "sig$sig: exit $got" "$work/out"
  fi
done
check window-with-keys 2 "" "a key script drives the headless machine" -- --video=sdl --keys=Esc --dir="$work"
check audio-unwritable 2 "" "cannot write" -- --video=none --dir="$work" --audio=wav:"$work/nope/out.wav"
# With a start-up module the kit looks for a sound device; finding none (or one
# that does not open) says nothing.
issue_modules=$(dirname "$built")/issue
mkdir -p "$work/music"
cp "$issue_modules/adsr.mod" "$work/music/" 2>/dev/null || echo "(no generated adsr.mod; the device is not tried)"
"$vesk" --video=none --audio=auto --dir="$work/music" >"$work/out" 2>"$work/err" </dev/null
if grep -v "vesk.dat was looked for" "$work/err" | grep -q .; then
  fail "audio-quiet: stderr has more than the data file's line" "$work/err"
else
  pass audio-quiet
fi
# No vesk.dat: the program's own line, then one line of the host's naming where
# it looked and how to point elsewhere.
check not-found 0 "error, vesk.dat not found." "vesk.dat was looked for in $work; --dir=DIR" -- --video=none --dir="$work"
# A folder named to retitle the terminal: its name is quoted escaped, never raw.
hostile="$work/"$'\e]0;owned\a'
mkdir "$hostile"
"$vesk" --video=none --dir="$hostile" >"$work/out" 2>"$work/err" </dev/null
if ! grep -q $'\e' "$work/err" && grep -qF '\x1b]0;owned\x07' "$work/err"; then pass folder-name-escaped; else
  fail folder-name-escaped "$work/err"; fi
# So are a hostile option and a hostile --dump path, and the usage after them
# keeps its line breaks.
"$vesk" $'--frob\e]0;owned\a' >"$work/out" 2>"$work/err" </dev/null
if ! grep -q $'\e' "$work/err" && grep -qF 'unknown option --frob\x1b]0;owned\x07' "$work/err" &&
   grep -q '^usage: vesk' "$work/err"; then pass option-escaped; else fail option-escaped "$work/err"; fi
"$vesk" --video=none --dir="$work" --dump="$hostile/nope/end.txt" >"$work/out" 2>"$work/err" </dev/null
if ! grep -q $'\e' "$work/err" && grep -qF '\x1b]0;owned\x07' "$work/err"; then pass dump-path-escaped; else
  fail dump-path-escaped "$work/err"; fi
"$vesk" --dir="$hostile" --list >"$work/out" 2>"$work/err" </dev/null
if ! grep -q $'\e' "$work/err" && grep -qF '\x1b]0;owned\x07' "$work/err"; then pass list-folder-escaped; else
  fail list-folder-escaped "$work/err"; fi
# A FIFO named vesk.dat is no data file: the run ends at once (the timeout
# guards against a reader that would wait for a writer).
mkdir "$work/fifo" && mkfifo "$work/fifo/vesk.dat"
timeout 120 "$built" --video=none --dir="$work/fifo" >"$work/out" 2>"$work/err" </dev/null
got=$?
if [ "$got" -eq 0 ] && grep -q "error, vesk.dat not found." "$work/out"; then pass fifo-is-not-found; else
  fail "fifo-is-not-found: exit $got" "$work/err"; fi
# Started in an empty writable folder, the reader reads the issue from the
# folder its build made (the search path) and exports into the folder it was
# started in.
issue_dir=$(cd "$(dirname "$built")/issue" && pwd)
if "$built" --version | grep -qx "issue folder: $issue_dir"; then pass version-names-the-issue; else
  fail version-names-the-issue; fi
mkdir "$work/reader"
(cd "$work/reader" && "$built" --video=none --audio=none --keys='Down Enter Enter "e" Enter Esc Esc Esc' \
  >"$work/out" 2>"$work/err" </dev/null)
got=$?
if [ "$got" -eq 0 ] && head -1 "$work/reader/article.txt" 2>/dev/null | grep -q "VESK Magazine" &&
   [ ! -e "$issue_dir/article.txt" ]; then
  pass search-path-export-lands-here
else
  fail "search-path-export-lands-here: exit $got" "$work/err"
fi
# A vesk.dat or module typed in the prompt there would stand in front of the
# issue folder's: refused, and nothing is written in either place.
(cd "$work/reader" && "$built" --video=none --audio=none \
  --keys='Down Enter Enter "e" C-y "vesk.dat" Enter Space "e" C-y "ADSR.MOD" Enter Space Esc Esc Esc' \
  >"$work/out" 2>"$work/err" </dev/null)
got=$?
if [ "$got" -eq 0 ] && [ -z "$(find "$work/reader" -iname vesk.dat -o -iname adsr.mod)" ]; then
  pass search-path-files-not-shadowed
else
  fail "search-path-files-not-shadowed: exit $got" "$work/err"
fi
# A folder of its own with the issue in capitals, as copied from a FAT disk.
mkdir "$work/fat" && cp "$issue_dir/vesk.dat" "$work/fat/VESK.DAT"
check capitals-found 124 "" "" -- --video=none --dir="$work/fat" --keys=Enter  # a run, not "not found"
# The issue's text without a screen: read as the reader reads it (a FAT copy,
# the issue folder behind an empty folder), a bad number or no issue one line.
check list-fat-copy 0 " 1  editorial " "" -- --dir="$work/fat" --list
(cd "$work/reader" && "$built" --read=1 >"$work/out" 2>"$work/err" </dev/null)
if [ "$?" -eq 0 ] && cmp -s "$work/out" <("$built" --dir="$issue_dir" --read=1); then
  pass read-through-the-search-path; else fail read-through-the-search-path "$work/err"; fi
check read-ansi 0 $'\e\[0m$' "" -- --dir="$work/fat" --read=1 --ansi
check read-bad-number 1 "" "^vesk: --read=999: no such article" -- --dir="$work/fat" --read=999
# The editors' start: --open=N --no-intro's first screen is article N under its
# header; an N the issue lacks is one line and exit 2 before any run; the text
# options run no reader, so neither goes with them.
check open-article 124 "" "" -- --video=none --dir="$work/fat" --open=3 --no-intro --keys= --dump="$work/open.txt"
title=$("$built" --dir="$work/fat" --list | sed -n 3p | awk -F'  +' '{print $3}')
if [ -n "$title" ] && grep -q "Article  ▌: $title" "$work/open.txt" &&
   grep -qF "$("$built" --dir="$work/fat" --read=3 | sed -n 4p)" "$work/open.txt"; then
  pass open-article-shown; else fail "open-article-shown: not article 3 ($title)" "$work/open.txt"; fi
check open-out-of-range 2 "" "^vesk: --open=42: no such article (the issue's are 1 to 41" -- --video=none \
  --dir="$work/fat" --open=42 --keys=Esc
if [ "$(wc -l <"$work/err")" -eq 1 ]; then pass open-out-of-range-one-line; else
  fail open-out-of-range-one-line "$work/err"; fi
check open-not-a-number 2 "" "^vesk: --open=x: no such article" -- --video=none --dir="$work/fat" --open=x --keys=Esc
check open-with-list 2 "" "run no reader" -- --dir="$work/fat" --list --open=1
check list-no-issue 1 "" "vesk.dat was looked for in $work; --dir=DIR" -- --dir="$work" --list
check ansi-alone 2 "" "--ansi goes with --read=N" -- --dir="$work/fat" --ansi
check list-with-keys 2 "" "run no reader" -- --dir="$work/fat" --list --keys=Esc
# --audio=wav:PATH: a relative PATH is taken from the reader's folder (--dir), as
# an export's name is; a name of the issue's, however spelt or reached, is refused
# in one line with nothing written. Each row runs from FROM with the built
# reader (its issue folder beside it) to the main menu and Esc; WANT is the file
# the run must write ("-": none, the issue untouched and stderr one line).
wavs=$work/wavs
mkdir -p "$wavs/start/nope" "$wavs/empty" "$wavs/issue/sub"
cp "$issue_dir"/* "$wavs/issue/"
ln -s vesk.dat "$wavs/issue/link.wav"
wav_case() {  # wav_case NAME FROM EXIT WANT ERR_PATTERN PATH [ARGS...]
  local name=$1 from=$2 want=$3 wanted=$4 err_pattern=$5 path=$6
  shift 6
  find "$wavs" -name '*.wav' -type f -delete
  (cd "$from" && "$built" --video=none --keys=Esc --audio=wav:"$path" "$@" >/dev/null 2>"$work/err" </dev/null)
  local got=$? written
  written=$(find "$wavs" -name '*.wav' -type f)
  if [ "$got" -ne "$want" ]; then
    fail "wav $name: exit $got, expected $want" "$work/err"
  elif [ "$wanted" != - ] && [ "$written" != "$wanted" ]; then
    fail "wav $name: wrote '${written}', not $wanted" "$work/err"
  elif [ "$wanted" = - ] && { [ -n "$written" ] || ! cmp -s "$issue_dir/vesk.dat" "$wavs/issue/vesk.dat" ||
                              ! cmp -s "$issue_dir/adsr.mod" "$wavs/issue/adsr.mod"; }; then
    fail "wav $name: something written: ${written}" "$work/err"
  elif [ -z "$err_pattern" ] && [ -s "$work/err" ]; then
    fail "wav $name: stderr not empty" "$work/err"
  elif [ -n "$err_pattern" ] && { [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q -- "$err_pattern" "$work/err"; }; then
    fail "wav $name: stderr is not one line with '$err_pattern'" "$work/err"
  else
    pass "wav $name"
  fi
}
reads="names a file the reader reads"
wav_case issue-name-in-the-issue "$wavs/issue" 2 - "$reads" VESK.DAT
wav_case issue-name-via-dir "$wavs/start" 2 - "$reads" vesk.dat --dir="$wavs/issue"
wav_case issue-path-absolute "$wavs/start" 2 - "$reads" "$wavs/issue/vesk.dat" --dir="$wavs/issue"
wav_case link-to-the-issue "$wavs/start" 2 - "$reads" link.wav --dir="$wavs/issue"
wav_case module-in-front-of-the-issue-folder "$wavs/empty" 2 - "$reads" ADSR.MOD
wav_case missing-folder-in-dir "$wavs/start" 2 - "cannot write" nope/out.wav --dir="$wavs/issue"
wav_case a-folder "$wavs/issue" 2 - "cannot write" sub
wav_case relative-from-dir "$wavs/start" 0 "$wavs/issue/out.wav" "" out.wav --dir="$wavs/issue"
wav_case relative-subfolder-from-dir "$wavs/start" 0 "$wavs/issue/sub/out.wav" "" sub/out.wav --dir="$wavs/issue"
wav_case relative-without-dir "$wavs/issue" 0 "$wavs/issue/out.wav" "" out.wav
wav_case absolute-from-anywhere "$wavs/start" 0 "$wavs/empty/abs.wav" "" "$wavs/empty/abs.wav" --dir="$wavs/issue"
wav_case the-default-name "$wavs/empty" 0 "$wavs/empty/vesk.wav" "" vesk.wav
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
