#!/usr/bin/env bash
# vesk.exe's start-up under wine against the native reader's: from launch until
# the reader's window is on the screen (mapped, with the first frame going up),
# on an Xvfb of its own, the runs taking turns; medians and the ratio.
#   bash bench/windows_start.sh [NATIVE_BUILD] [WINDOWS_BUILD] [RUNS]
# (default: build build/windows-build 11; after scripts/windows.sh)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
native=$(cd "${1:-build}" && pwd) windows=$(cd "${2:-build/windows-build}" && pwd) runs=${3:-11}
measure() {  # measure COMMAND...: milliseconds until the window shows
  local start end pid
  start=$(date +%s%N)
  "$@" --video=sdl --audio=none >/dev/null 2>&1 &
  pid=$!
  timeout 60 xdotool search --sync --onlyvisible --name '^VESK Magazine$' >/dev/null
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pkill -P "$pid" 2>/dev/null
  sleep 0.5
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
export -f measure median
export native windows runs here
bash "$here/tests/sdl/with_xvfb.sh" bash -c '
  scratch=$(mktemp -d)
  for _ in $(seq "$runs"); do
    measure "$native/vesk" >>"$scratch/native"
    measure "$here/scripts/wine_run.sh" "$windows/vesk.exe" >>"$scratch/wine"
  done
  n=$(median <"$scratch/native") w=$(median <"$scratch/wine")
  echo "launch to the window on the screen, medians of $runs runs: native $n ms, wine $w ms, wine/native $(echo "scale=1; $w / $n" | bc)"
  rm -rf "$scratch"'
