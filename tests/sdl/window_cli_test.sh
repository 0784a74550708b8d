#!/usr/bin/env bash
# The vesk executable with a display (run under with_xvfb.sh): --video=auto opens
# the window, closing it ends the program in order with exit code 0 and the
# closing banner on standard output; without a display --video=sdl is refused.
#   window_cli_test.sh VESK CLOSE_WINDOW_TOOL ISSUE_DIR
set -u
vesk=$1 close_window=$2 issue=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# Waits end when the window is there; the ceiling only bounds a failed run.
ceiling=120
"$vesk" --video=auto --audio=none --dir="$issue" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
if timeout "$ceiling" xdotool search --sync --name '^VESK Magazine' >/dev/null; then
  echo "ok   auto-opens-the-window"
  timeout "$ceiling" "$close_window" 'VESK Magazine' || fail "close-request"
else
  fail "auto-opens-the-window"
  kill "$pid"
fi
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] && echo "ok   closed-exit-code" || { fail "closed-exit-code: $rc"; cat "$work/err"; }
grep -q ":: vesk magazine" "$work/out" && echo "ok   closed-banner" || { fail "closed-banner"; cat "$work/out"; }

# F12's screenshot lands in the folder the magazine runs in (--dir), as exports
# do, not in the folder the reader was started from.
mkdir "$work/started_here" "$work/runs_here"
(cd "$work/started_here" && exec "$vesk" --video=sdl --audio=none --dir="$work/runs_here") >"$work/out" 2>"$work/err" </dev/null &
pid=$!
if timeout "$ceiling" xdotool search --sync --name '^VESK Magazine' >/dev/null; then
  for _ in $(seq 1 200); do
    [ -e "$work/runs_here/vesk-001.png" ] && break
    w=$(xdotool search --name '^VESK Magazine' | head -1)
    [ -n "$w" ] && xdotool windowfocus --sync "$w" key F12 2>/dev/null
    sleep 0.1
  done
  timeout "$ceiling" "$close_window" 'VESK Magazine' || fail "close-request after F12"
else
  kill "$pid"
fi
wait "$pid"
if [ -s "$work/runs_here/vesk-001.png" ] && [ -z "$(ls -A "$work/started_here")" ]; then
  echo "ok   screenshot-in-the-magazines-folder"
else
  fail "screenshot-in-the-magazines-folder"; ls -la "$work/started_here" "$work/runs_here"; cat "$work/err"
fi

# A sound driver SDL does not have: no device opens, and the window's run says
# so on standard error at once, while the window is open, once.
no_device="vesk: no sound device could be opened, so the music is silent; --audio=wav:FILE"
SDL_AUDIODRIVER=nosuchdriver "$vesk" --video=sdl --dir="$issue" >"$work/out" 2>"$work/err" </dev/null &
pid=$!
said=no
if timeout "$ceiling" xdotool search --sync --name '^VESK Magazine' >/dev/null; then
  for _ in $(seq 1 600); do
    grep -qF "$no_device" "$work/err" && { said=yes; break; }
    sleep 0.1
  done
  timeout "$ceiling" "$close_window" 'VESK Magazine' || fail "close-request without sound"
else
  kill "$pid"
fi
wait "$pid"
if [ "$said" = yes ] && [ "$(grep -cF "$no_device" "$work/err")" -eq 1 ]; then echo "ok   no-device-line-at-once"; else
  fail "no-device-line-at-once"; cat "$work/err"; fi

env -u DISPLAY -u WAYLAND_DISPLAY "$vesk" --video=sdl --dir="$work" >"$work/out" 2>"$work/err" </dev/null
rc=$?
if [ "$rc" -eq 2 ] && grep -q "vesk: cannot" "$work/err"; then echo "ok   sdl-without-display"; else
  fail "sdl-without-display: exit $rc"; cat "$work/err"; fi

# Neither a display nor a terminal, and no key script: nothing could show the
# run, so it does not start.
env -u DISPLAY -u WAYLAND_DISPLAY "$vesk" --video=auto --dir="$work" >"$work/out" 2>"$work/err" </dev/null
rc=$?
if [ "$rc" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no window and no terminal" "$work/err"; then
  echo "ok   auto-without-display-or-terminal"; else fail "auto-without-display-or-terminal: exit $rc"; cat "$work/err"; fi
# A copy with no issue folder beside it, so the run in the empty folder ends on
# "vesk.dat not found" at once; a key script makes it the headless machine's.
mkdir "$work/bin" && cp "$vesk" "$work/bin/vesk"
env -u DISPLAY -u WAYLAND_DISPLAY "$work/bin/vesk" --video=auto --keys=Esc --dir="$work" >"$work/out" 2>"$work/err" </dev/null
rc=$?
[ "$rc" -eq 0 ] && echo "ok   auto-with-a-key-script" || { fail "auto-with-a-key-script: exit $rc"; cat "$work/err"; }
[ "$failures" -eq 0 ]
