#!/usr/bin/env bash
# Builds the fuzz targets with clang (every library they link instrumented for
# coverage, ASan and UBSan on) and runs them side by side, each on its seed corpus.
#   scripts/fuzz.sh [RUNS]               RUNS executions per target (default 1000000)
#   FUZZ_SECONDS=60 scripts/fuzz.sh      or a time limit per target instead
# Prints each target's closing line (executions, edges covered, corpus) and exits
# non-zero when a target finds a crash, a leak, a hang or undefined behaviour;
# the reproducer is left in build-fuzz/fuzz/ and the target's log beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000000}
seconds=${FUZZ_SECONDS:-0}
jobs=$(nproc 2>/dev/null || echo 2)
names=()
for source in fuzz/*_fuzz.cpp; do names+=("$(basename "$source" _fuzz.cpp)"); done

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_FUZZ=ON -DVESK_WERROR=ON \
  -DVESK_SANITIZE=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${names[@]/%/_fuzz}" >/dev/null

args=(-runs="$runs")
[ "$seconds" -gt 0 ] && args=(-max_total_time="$seconds")
cd build-fuzz/fuzz
pids=()
for name in "${names[@]}"; do
  mkdir -p "work-$name"
  # The corpus grows in work-NAME; the seeds in fuzz/corpus stay as committed.
  "./${name}_fuzz" "${args[@]}" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$name-" \
    "work-$name" "../../fuzz/corpus/$name" >"$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$name.log" | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then
    echo "$name: ${done_line:-finished}"
  else
    failed=1
    echo "$name: FINDING (exit $status), see build-fuzz/fuzz/$name.log:"
    grep -E 'ERROR|SUMMARY|Test unit written' "$name.log" | head -n 5 || true
  fi
done
exit "$failed"
