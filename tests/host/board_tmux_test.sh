#!/usr/bin/env bash
# The board's reader in a real terminal (tmux, the pty SSH would give it), run
# in a copy of the sample issue with its own HOME and TMPDIR. The first run's
# limits are read from /proc/PID/limits; its export prompt says exports are
# off, F12 does nothing, and its idle timeout ends it through the banner with
# the line saying why, stty as before. The second opens the sound setup, which
# offers no WAV file, and its session cap ends it. The third is hung up on and
# ends at once. Neither the issue folder, HOME nor TMPDIR changes.
#   board_tmux_test.sh VESK ISSUE_DIR
set -u
vesk=$1 sample=$2
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/setup.sh installs it)"; exit 77; }
source "$(dirname "$0")/../terminal/tmux_pane.sh"
mkdir -p "$work/issue" "$work/home" "$work/tmp"
cp "$sample"/vesk.dat "$sample"/*.mod "$work/issue"/ || exit 1
chmod a-w "$work/issue"
at_end() { chmod u+w "$work/issue"; }
listing() { find "$work/issue" "$work/home" "$work/tmp" -printf '%p %s %T@\n' | sort; }
before=$(listing)

# dash reads stty before and after, as the terminal was left (see tmux_test.sh).
cat >"$work/run.sh" <<'SCRIPT'
work=$1
shift
found=$(stty -g)
stty -a >"$work/before"
cd "$work/issue" && sh -c 'echo $$ >"$0/pid"; exec "$@"' "$work" "$@" 2>"$work/stderr"
echo "EXIT=$?"
stty -a >"$work/after"
stty "$found"
SCRIPT
start_board() {  # start_board CONFIG_TEXT [SWITCH]
  rm -f "$work/before" "$work/after" "$work/pid"
  printf '%s\n' "$1" >"$work/board.toml"
  t send-keys -t run "clear" Enter
  t send-keys -t run -l "dash $work/run.sh $work env HOME=$work/home TMPDIR=$work/tmp COLORTERM=truecolor \
$vesk --board=$work/board.toml ${2:-}"
  t send-keys -t run Enter
  eventually test -s "$work/pid" || fail "no reader started"
}
check() {  # check WHAT COMMAND...: passes or fails WHAT by COMMAND, polled
  local what=$1
  shift
  if eventually "$@"; then pass "$what"; else fail "$what"; pane | tail -8; fi
}
limit_is() { grep -Eq "^$1 +$2 +$2 " "$work/limits"; }
ended_by() {  # ended_by LINE: the banner, then LINE, the exit code 0 and stty as before
  check "ends: $1" shows "$1"
  check "exit code 0" shows "EXIT=0"
  eventually test -s "$work/after"
  if cmp -s "$work/before" "$work/after"; then pass "stty as before"; else fail "stty differs"; fi
  if shows "no bits harmed during the making of this mag..."; then pass "banner in the pane"; else fail "no banner"; fi
}

t new-session -d -s run -x 100 -y 30 "env -u TMUX PS1='$ ' bash --norc --noprofile"

start_board $'idle_seconds = 10\naddress_space_mib = 400\ncpu_seconds = 50'
cat "/proc/$(cat "$work/pid")/limits" >"$work/limits"
space=419430400
[ -n "${VESK_NO_ADDRESS_LIMIT:-}" ] && space=unlimited  # a sanitizer's build sets none
for row in "Max address space:$space" "Max cpu time:50" "Max core file size:0" "Max file size:0"; do
  if limit_is "${row%%:*}" "${row##*:}"; then pass "limit: $row"; else fail "limit: $row"; grep "${row%%:*}" "$work/limits"; fi
done
check "main menu" shows "m a i n  m e n u"
t send-keys -t run Down Enter
check "a list" shows "News From the Scene"
t send-keys -t run Enter
check "an article" shows "e/export"
t send-keys -t run e
check "export prompt: exports are off" shows "Exports are off on this board."
if not_shown "Enter filename:"; then pass "no file name asked"; else fail "a file name asked"; fi
t send-keys -t run Space F12
check "a key goes on" not_shown "Exports are off on this board."
ended_by "This board session has ended after 10 seconds without a key."

start_board "session_seconds = 8" /C
check "sound setup" shows "automatic choice"
if not_shown "WAV file"; then pass "sound setup: no WAV file line"; else fail "sound setup offers a WAV file"; fi
ended_by "This board session has reached its limit of 8 seconds."

start_board ""
check "main menu again" shows "m a i n  m e n u"
pid=$(cat "$work/pid")
t kill-server
gone() { ! kill -0 "$pid" 2>/dev/null; }
ceiling=5 check "hangup: the reader ends at once" gone

if [ "$before" = "$(listing)" ]; then pass "nothing written"; else fail "written:"; diff <(echo "$before") <(listing); fi
[ "$failures" -eq 0 ]
