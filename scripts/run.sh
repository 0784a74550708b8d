#!/usr/bin/env bash
# Builds the reader and opens the sample issue with it; extra arguments go to vesk.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DVESK_WERROR=ON
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
exec build/vesk --dir=build/issue "$@"
