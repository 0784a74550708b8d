#!/usr/bin/env bash
# Builds everything with AddressSanitizer (leak checks included) and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test under them
# (the preset "sanitize", which sets the sanitizers' options for the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
