# Sourced by the tests that drive a program in a tmux pane named "run" on a
# tmux server of their own: `t` speaks to that server, `pane` prints the pane
# (with capture-pane's options), `shows` and `not_shown` say whether it shows a text, `fail`
# and `pass` report a check, `eventually` polls until one holds. `work` is the
# test's scratch folder; at the end the server goes, then what the test's own
# `at_end` does, then the folder.
work=$(mktemp -d)
socket="vesk-test-$$"
t() { tmux -L "$socket" -f /dev/null "$@"; }
at_end() { :; }
trap 't kill-server 2>/dev/null; at_end; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
pass() { echo "ok   $*"; }
pane() { t capture-pane -t run -p "$@"; }
shows() { pane | grep -qF -- "$1"; }
not_shown() { ! shows "$1"; }
# Polls (the run goes at the wall clock's pace) until COMMAND holds. The
# ceiling only bounds a run that has failed: a loaded two-core machine may take
# many times as long as an idle one.
ceiling=120
eventually() {  # eventually COMMAND...
  local deadline=$((SECONDS + ceiling))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}
