#!/usr/bin/env bash
# The reader in real kitty (run under with_xvfb.sh): kitty answers the graphics
# protocol's query, so the picture is shown as an image, and the X server's
# screen must hold the headless machine's PNG dump pixel for pixel at the main
# menu, in the fonts menu, and with a font chosen there. Esc to the end.
#   kitty_test.sh VESK WRITE_FIXTURE_ISSUE PICTURE_ON_SCREEN
set -u
vesk=$1 write_issue=$2 on_screen=$3
if ! command -v kitty >/dev/null || ! command -v xdotool >/dev/null; then
  echo "kitty or xdotool is not installed (scripts/setup.sh installs them)"; exit 77
fi
work=$(mktemp -d)
kitty_pid=
trap '[ -n "$kitty_pid" ] && kill "$kitty_pid" 2>/dev/null; rm -rf "$work"' EXIT
issue="$work/issue"
mkdir -p "$issue"
"$write_issue" "$issue" || exit 1
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

expect_screen() {  # expect_screen NAME KEYS: the headless machine's picture after KEYS
  "$vesk" --video=none --audio=none --dir="$issue" --keys="$2 dump:$work/$1.png" >/dev/null 2>&1
  [ -s "$work/$1.png" ] || fail "$1: no headless dump"
}
expect_picture() {  # expect_picture NAME: the screen comes to show the picture NAME
  local deadline=$((SECONDS + 15))
  until "$on_screen" "$work/$1.png" "$work/$1-screen.png" >/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "the screen never showed $1 (as it stood: $work/$1-screen.png)"; return 1
    fi
    sleep 0.3
  done
  echo "ok   kitty shows $1 pixel for pixel"
}
press() { xdotool key --window "$window" --delay 100 "$@"; }

downs="Down Down Down Down Down Down Down"
expect_screen menu ""
expect_screen fonts "$downs Enter"
expect_screen font2 "$downs Enter Down Enter"

# No configuration of the user's; a window of 800 x 450 pixels holds 720 x 400 once.
LIBGL_ALWAYS_SOFTWARE=1 XDG_RUNTIME_DIR="$work" kitty --config=NONE -o linux_display_server=x11 \
  -o initial_window_width=800 -o initial_window_height=450 -o remember_window_size=no -o window_padding_width=0 \
  -e sh -c "env -u DISPLAY $vesk --video=terminal --audio=none --dir=$issue 2>$work/stderr; echo \$? >$work/exit" \
  >"$work/kitty.log" 2>&1 &
kitty_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --class kitty 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "kitty did not open a window:"; cat "$work/kitty.log"; exit 1; }

expect_picture menu
press $downs Return
expect_picture fonts
press Down Return
expect_picture font2
for _ in 1 2 3 4 5 6; do [ -s "$work/exit" ] && break; press Escape; sleep 1; done
if [ "$(cat "$work/exit" 2>/dev/null)" = 0 ]; then echo "ok   exit code 0"; else fail "no exit code 0"; fi
[ -s "$work/stderr" ] && fail "standard error: $(cat "$work/stderr")"

echo "$failures failed"
[ "$failures" -eq 0 ]
