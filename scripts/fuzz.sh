#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each on its seed corpus.
#   scripts/fuzz.sh [RUNS]     RUNS executions per target (default 1000000)
#   FUZZ_SECONDS=600 scripts/fuzz.sh    or a time limit instead
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000000}
seconds=${FUZZ_SECONDS:-0}
jobs=$(nproc 2>/dev/null || echo 2)
# Fuzzers instrument every library; the sanitizers then cover them too.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_FUZZ=ON \
  -DVESK_SANITIZE=ON >/dev/null
cmake --build build-fuzz -j "$jobs" >/dev/null
for target in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  work=build-fuzz/fuzz/work-$name
  mkdir -p "$work"
  args=(-runs="$runs")
  [ "$seconds" -gt 0 ] && args=(-max_total_time="$seconds")
  echo "== $name"
  "$target" "${args[@]}" -timeout=10 -rss_limit_mb=2048 "$work" "fuzz/corpus/$name" 2>&1 | tail -n 2
done
