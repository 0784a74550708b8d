#!/usr/bin/env bash
# Runs a command on an X server of its own: starts Xvfb (1920x1080, 24 bits) on a
# display it finds free, runs the command with DISPLAY set to it, stops the server.
# Exits with the command's status, or 77 (skipped) when Xvfb or xdotool is missing.
set -u
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "Xvfb or xdotool is not installed (scripts/setup.sh installs them)"
  exit 77
fi
work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR="$work"
mkfifo "$work/display"
# -noreset: by default the server starts over whenever its last client leaves,
# and a window opened in that moment finds no display (one open in a hundred).
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
# Xvfb writes its display number once it accepts clients (the ceiling only
# bounds a server that never starts).
if ! read -r -t 120 display <"$work/display"; then
  echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1
fi
# Under the sanitizers: SDL unloads the GL and D-Bus libraries it opened before
# the leak check runs, so their one-time allocations are reported from modules
# that no longer have a name and cannot be told apart or suppressed; leak checks
# stay on for every other test.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
DISPLAY=":$display" "$@"
