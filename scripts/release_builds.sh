#!/usr/bin/env bash
# Release builds with GCC and with clang, warnings as errors, each into its own
# folder (build-release-gcc/, build-release-clang/), and every test on each.
#   bash scripts/release_builds.sh [gcc|clang ...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
compilers=("$@")
[ ${#compilers[@]} -eq 0 ] && compilers=(gcc clang)
for compiler in "${compilers[@]}"; do
  case $compiler in
    gcc) cxx=g++ ;;
    clang) cxx=clang++ ;;
    *) echo "release_builds: unknown compiler $compiler (gcc or clang)" >&2; exit 2 ;;
  esac
  build=build-release-$compiler
  echo "== $compiler Release"
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release -DVESK_WERROR=ON >/dev/null
  cmake --build "$build" -j "$jobs"
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
done
