#!/usr/bin/env bash
# The reader's pictures in real terminals (run under with_xvfb.sh). kitty answers
# the graphics protocol's query, xterm -ti vt340 and foot list sixel in their
# device attributes, so each shows the picture as images, and the X server's
# screen must hold the headless machine's PNG dump at the main menu, in the fonts
# menu, with a font chosen there, and in a long article scrolled by three rows
# (the rows a terminal holds placed again): pixel for pixel in kitty, each colour
# within one level in xterm and foot (sixel colours are per cent). foot is a
# Wayland terminal: it runs in weston, whose X11 backend shows its output in a
# window of the X server and takes the keys sent there. foot also shows the
# main menu as text (--pixels=off): the dump's cells of one colour are foot's
# cells in exactly that colour (the 24-bit colours). kitty's default window
# (640 x 400, too small for 720x400) shows the picture shrunk to fit, pixel
# for pixel as the pixel modes shrink the dumps: the main menu, an article's
# list, the article at its start and scrolled to its end, and its export prompt. Esc to the end,
# exit code 0.
# Without weston or foot the others run and the test counts as skipped.
#   pictures_test.sh VESK WRITE_FIXTURE_ISSUE PICTURE_ON_SCREEN
set -u
vesk=$1 write_issue=$2 on_screen=$3
if ! command -v kitty >/dev/null || ! command -v xterm >/dev/null || ! command -v xdotool >/dev/null; then
  echo "kitty, xterm or xdotool is not installed (scripts/setup.sh installs them)"; exit 77
fi
work=$(mktemp -d)
terminal_pid= weston_pid= cells=
trap '[ -n "$terminal_pid" ] && kill "$terminal_pid" 2>/dev/null; [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  rm -rf "$work"' EXIT
issue="$work/issue"
mkdir -p "$issue"
"$write_issue" "$issue" || exit 1
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# Waits follow the run; the ceiling only bounds a run that has failed (a loaded
# two-core machine may take many times as long as an idle one).
ceiling=120
expect_screen() {  # expect_screen NAME KEYS: the headless machine's picture after KEYS
  "$vesk" --video=none --audio=none --dir="$issue" --keys="$2 dump:$work/$1.png" >/dev/null 2>&1
  [ -s "$work/$1.png" ] || fail "$1: no headless dump"
}
expect_picture() {  # expect_picture NAME: the screen comes to show the picture NAME
  local deadline=$((SECONDS + ceiling))
  until "$on_screen" --within="$within" ${cells:+--cells=$cells} ${shrink:+--shrink=$shrink} "$work/$1.png" \
    "$work/$1-screen.png" >/dev/null; do
    [ $? -eq 2 ] && { fail "$1 cannot be looked for"; return 1; }
    if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$terminal_pid" 2>/dev/null; then
      fail "the screen never showed $1 (as it stood: $work/$1-screen.png)"; return 1
    fi
    sleep 0.2
  done
  echo "ok   $terminal shows $1 (within $within${cells:+, in cells of $cells}${shrink:+, shrunk to $shrink})"
}
# Keys through XTEST to the focused window: xterm ignores sent events.
press() { xdotool windowfocus "$window" key --delay 100 "$@"; }

downs="Down Down Down Down Down Down Down"
expect_screen menu ""
expect_screen fonts "$downs Enter"
expect_screen font2 "$downs Enter Down Enter"
expect_screen back "$downs Enter Down Enter Esc"
expect_screen list "Down Enter"
expect_screen viewer "Down Enter Enter"
expect_screen article_end "Down Enter Enter End"
expect_screen export_prompt "Down Enter Enter End e"
ups="Up Up Up Up Up Up"
to_list="$downs Enter Down Enter Esc $ups Enter"
expect_screen list_again "$to_list"
expect_screen long_read "$to_list Down Down Enter"
expect_screen scrolled "$to_list Down Down Enter Down Down Down"
expect_screen list_left "$to_list Down Down Enter Down Down Down Esc"
expect_screen menu_left "$to_list Down Down Enter Down Down Down Esc Esc"
expect_screen menu_again "Down Enter Enter End e Esc Esc Esc"

the_run="env -u DISPLAY $vesk --video=terminal --audio=none --dir=$issue 2>$work/stderr; echo \$? >$work/exit"
pictures_tour() {
  expect_picture menu
  press $downs Return
  expect_picture fonts
  press Down Return
  expect_picture font2
  press Escape
  expect_picture back
  press $ups Return
  expect_picture list_again
  press Down Down Return
  expect_picture long_read
  press Down Down Down
  expect_picture scrolled
  press Escape
  expect_picture list_left
  press Escape
  expect_picture menu_left
  press Escape
}
text_tour() {  # the cells' size is foot's, from its log
  local deadline=$((SECONDS + ceiling))
  until cells=$(sed -n 's/.*cell width=\([0-9]*\), height=\([0-9]*\).*/\1x\2/p;T;q' "$work/$terminal.log") && [ -n "$cells" ]; do
    [ "$SECONDS" -ge "$deadline" ] && { fail "$terminal: no cell size in its log"; return; }
    sleep 0.1
  done
  expect_picture menu
  press Escape
  cells=
}
# The size the pixel modes shrink the picture to in the window's pixels (the
# run writes its TIOCGWINSZ first), none where they hold 720x400.
small_window_tour() {
  local deadline=$((SECONDS + ceiling)) rows columns width height
  until read -r rows columns width height 2>/dev/null <"$work/winsize"; do
    [ "$SECONDS" -ge "$deadline" ] && { fail "$terminal: no window size"; return; }
    sleep 0.1
  done
  shrink=
  if [ "$width" -lt 720 ] || [ "$height" -lt 400 ]; then
    local w=$width h=$((width * 400 / 720))
    [ "$h" -gt "$height" ] && { h=$height; w=$((height * 720 / 400)); }
    shrink=${w}x$h
  fi
  echo "     $terminal's window: $columns x $rows cells, $width x $height pixels"
  expect_picture menu
  press Down Return
  expect_picture list
  press Return
  expect_picture viewer
  press End
  expect_picture article_end
  press e
  expect_picture export_prompt
  press Escape
  expect_picture article_end
  press Escape
  expect_picture list
  press Escape
  expect_picture menu_again
  press Escape
  shrink=
}
run_in() {  # run_in NAME WITHIN WINDOW_CLASS TOUR COMMAND...: TOUR in a terminal
  terminal=$1 within=$2
  local class=$3 tour=$4
  shift 4
  rm -f "$work/exit" "$work/stderr"
  "$@" >"$work/$terminal.log" 2>&1 &
  terminal_pid=$!
  window=
  for ((deadline = SECONDS + ceiling; SECONDS < deadline; )); do
    window=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { fail "$terminal did not open a window"; cat "$work/$terminal.log"; return; }
  "$tour"
  for ((deadline = SECONDS + ceiling; SECONDS < deadline; )); do [ -s "$work/exit" ] && break; sleep 0.1; done
  if [ "$(cat "$work/exit" 2>/dev/null)" = 0 ]; then echo "ok   exit code 0"; else fail "$terminal: no exit code 0"; fi
  [ -s "$work/stderr" ] && fail "$terminal: standard error: $(cat "$work/stderr")"
  kill "$terminal_pid" 2>/dev/null
  wait "$terminal_pid" 2>/dev/null
  terminal_pid=
}

# No configuration of the user's; 800 x 450 pixels hold 720 x 400 once.
run_in kitty 0 kitty pictures_tour env LIBGL_ALWAYS_SOFTWARE=1 XDG_RUNTIME_DIR="$work" kitty --config=NONE \
  -o linux_display_server=x11 -o initial_window_width=800 -o initial_window_height=450 \
  -o remember_window_size=no -o window_padding_width=0 -e sh -c "$the_run"
# kitty's default window, as a new user opens it; its cache (the remembered
# size) is the test's own.
winsize='import fcntl, struct, termios; print(*struct.unpack("HHHH", fcntl.ioctl(0, termios.TIOCGWINSZ, bytes(8))))'
run_in kitty-default 0 kitty small_window_tour env LIBGL_ALWAYS_SOFTWARE=1 XDG_RUNTIME_DIR="$work" \
  KITTY_CACHE_DIRECTORY="$work" kitty --config=NONE -o linux_display_server=x11 -o remember_window_size=no \
  -e sh -c "python3 -c '$winsize' >$work/winsize; $the_run"
# xterm's font of 6 x 13 pixels: 124 x 32 cells hold 720 x 400.
run_in xterm 1 XTerm pictures_tour xterm -ti vt340 -geometry 124x32+0+0 -xrm "XTerm*numColorRegisters: 256" -e sh -c "$the_run"

# weston's output of 1000 x 600 holds 720 x 400 once; kiosk-shell gives it all to
# foot. pixman draws it, so the X server's screen holds what foot drew. The
# pointer stays off weston's window, whose cursor would be drawn in the output.
foot_skipped=
if command -v weston >/dev/null && command -v foot >/dev/null; then
  xdotool mousemove 1919 1079
  XDG_RUNTIME_DIR="$work" weston --backend=x11-backend.so --shell=kiosk-shell.so --use-pixman --no-config \
    --width=1000 --height=600 --socket=weston --idle-time=0 >"$work/weston.log" 2>&1 &
  weston_pid=$!
  # Clients may connect once its socket is there.
  for ((deadline = SECONDS + ceiling; SECONDS < deadline; )); do
    [ -S "$work/weston" ] || ! kill -0 "$weston_pid" 2>/dev/null && break
    sleep 0.1
  done
  if [ -S "$work/weston" ]; then
    in_foot=(env XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=weston foot --config=/dev/null)
    run_in foot 1 weston pictures_tour "${in_foot[@]}" sh -c "$the_run"
    run_in foot-text 0 weston text_tour "${in_foot[@]}" sh -c "${the_run/--audio=none/--audio=none --pixels=off}"
  else
    fail "weston did not start: $(cat "$work/weston.log")"
  fi
  kill "$weston_pid"
  wait "$weston_pid" 2>/dev/null
  weston_pid=
else
  echo "weston or foot is not installed (scripts/setup.sh installs them): foot is not run"
  foot_skipped=1
fi

echo "$failures failed"
[ "$failures" -eq 0 ] || exit 1
[ -z "$foot_skipped" ] || exit 77
