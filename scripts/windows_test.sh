#!/usr/bin/env bash
# The Windows build's tests under wine, after scripts/windows.sh: the test suites
# that need no Linux terminal or X, then the reader and vesk-pack against the
# native build (tests/windows/against_native.sh) and the console frontend in a
# tmux pane (tests/windows/console_in_tmux.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${WINDOWS_JOBS:-6}
# Each of the sixteen shards of truncated data files is some three minutes of
# whole runs under wine (half a minute natively, where all of them run): the
# first shard shows the Windows build reading cut files; the rest are left out.
ctest --test-dir build/windows-build -j "$jobs" --timeout 900 --output-on-failure \
  -E 'Shards/Truncated\..*/([1-9]|1[0-5])$'
bash tests/windows/against_native.sh build build/windows-build
bash tests/windows/console_in_tmux.sh build build/windows-build
