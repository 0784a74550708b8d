#!/usr/bin/env bash
# Builds the reader and opens the sample issue with it; extra arguments go to vesk.
# The reader runs in the folder this was started from: it finds the build's issue
# (build/issue) beside its executable, and its exports land here.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$repo" -B "$repo/build" -DVESK_WERROR=ON
cmake --build "$repo/build" -j "$(nproc 2>/dev/null || echo 2)"
exec "$repo/build/vesk" "$@"
