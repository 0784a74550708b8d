#!/usr/bin/env bash
# The vesk executable as a shell user meets it: exit codes, standard output and
# standard error for the help path, an ordinary run and bad host input.
set -u
vesk=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
check ordinary-run 0 ":: vesk magazine" "" -- --video=none --dir="$work" /X /H
check unknown-option 2 "" "unknown option --frobnicate" -- --frobnicate
check bad-key-script 2 "" "bad key script token 'Entr'" -- --video=none --keys=Entr
check missing-dir 2 "" "no such directory" -- --video=none --dir="$work/nope"
check dump-written 0 "" "" -- --video=none --dir="$work" --dump="$work/end.txt"
if grep -q ":: vesk magazine" "$work/end.txt"; then pass dump-content; else fail dump-content; fi
check dump-unwritable 2 "" "cannot write" -- --video=none --dir="$work" --dump="$work/nope/end.txt"
check host-help 0 "usage: vesk" "" -- --help
# A signal from outside ends the run in order: the exit procedure still writes
# the banner, and the exit code tells which signal it was. The run waits ten
# minutes in the main menu of the built issue, so the signal comes while it runs
# however slow the machine is.
"$vesk" --video=none --audio=none --realtime --dir="$(dirname "$vesk")/issue" --keys=wait:600000 \
  >"$work/out" 2>"$work/err" </dev/null &
pid=$!
sleep 4
kill -TERM "$pid"
wait "$pid"
got=$?
if [ "$got" -eq 143 ] && grep -q ":: vesk magazine" "$work/out"; then
  pass sigterm
else
  fail "sigterm: exit $got" "$work/out"
fi
check window-with-keys 2 "" "a key script drives the headless machine" -- --video=sdl --keys=Esc --dir="$work"
check audio-unwritable 2 "" "cannot write" -- --video=none --dir="$work" --audio=wav:"$work/nope/out.wav"
# With a start-up module the kit looks for a sound device; finding none (or one
# that does not open) says nothing.
issue_modules=$(dirname "$vesk")/issue
mkdir -p "$work/music"
cp "$issue_modules/adsr.mod" "$work/music/" 2>/dev/null || echo "(no generated adsr.mod; the device is not tried)"
"$vesk" --video=none --audio=auto --dir="$work/music" >"$work/out" 2>"$work/err" </dev/null
if [ -s "$work/err" ]; then
  fail "audio-quiet: stderr not empty" "$work/err"
else
  pass audio-quiet
fi
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
