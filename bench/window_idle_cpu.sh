#!/usr/bin/env bash
# While the program waits for a key, the window costs next to nothing: starts the
# reader on the sample issue in a window on an X server of its own (no music),
# lets the main menu come up, then takes the process's CPU time over 10 seconds
# and its peak resident memory. Fails when that is 1% of one core or more, or
# when the peak is over 40 MiB (no OpenGL is loaded for SDL's software renderer).
#   bench/window_idle_cpu.sh [BUILD_DIR]        (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
exec tests/sdl/with_xvfb.sh bash -c '
  set -eu
  build=$1
  "$build/vesk" --video=sdl --audio=none --dir="$build/issue" >/dev/null 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  timeout 20 xdotool search --sync --name "^VESK Magazine\$" >/dev/null
  sleep 6  # the intro fades in and out, the main menu builds its bar
  bench/idle_share.sh "$pid" 10
  awk "/^VmHWM:/ { mib = \$2 / 1024; printf \"peak resident memory: %.1f MiB\\n\", mib; exit !(mib <= 40) }" \
    "/proc/$pid/status" || { echo "FAIL: over 40 MiB"; exit 1; }
' idle_cpu "$build"
