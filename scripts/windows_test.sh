#!/usr/bin/env bash
# The Windows build's tests under wine, after scripts/windows.sh: the test suites
# that need no Linux terminal or X, then the reader and vesk-pack against the
# native build (tests/windows/against_native.sh) and the console frontend in a
# tmux pane (tests/windows/console_in_tmux.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${WINDOWS_JOBS:-6}
# One wine server for the whole run. Left to itself, the prefix's server ends
# whenever no test happens to be running and the next test starts another; a
# test started during that hand-over has been seen to end at once, writing
# nothing. wine's own services start here too, away from any test's output
# (they would hold its pipe open for as long as the server lives).
export WINEPREFIX=${WINEPREFIX:-$PWD/build/wine}
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
WINEDEBUG=-all wine wineboot </dev/null >/dev/null 2>&1
# Each of the sixteen shards of truncated data files is some three minutes of
# whole runs under wine (half a minute natively, where all of them run): the
# first shard shows the Windows build reading cut files; the rest are left out.
ctest --test-dir build/windows-build -j "$jobs" --timeout 900 --output-on-failure \
  -E 'Shards/Truncated\..*/([1-9]|1[0-5])$'
# The window's runs want wine's desktop made with a display: the server and the
# services started without one end here.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
bash tests/windows/against_native.sh build build/windows-build
# The package's manual holds the lists the README points to: the export
# prompt's keys, written from its tables.
manual=$(ls build/windows/vesk-*-windows-x86_64/MANUAL.txt)
for words in "Export prompt" "Ctrl-Y" "Write the file under the name" "article.ans"; do
  grep -q "$words" "$manual" || { echo "FAIL $manual lacks: $words"; exit 1; }
done
echo "ok   MANUAL.txt names the export prompt's keys and the exports"
bash tests/windows/console_in_tmux.sh build build/windows-build
