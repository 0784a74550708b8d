#!/usr/bin/env bash
# Release builds with GCC and with clang, warnings as errors, each into its own
# folder (build-release-gcc/, build-release-clang/: the presets "release" and
# "release-clang"), and every test on each.
#   bash scripts/release_builds.sh [gcc|clang ...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
compilers=("$@")
[ ${#compilers[@]} -eq 0 ] && compilers=(gcc clang)
for compiler in "${compilers[@]}"; do
  case $compiler in
    gcc) preset=release ;;
    clang) preset=release-clang ;;
    *) echo "release_builds: unknown compiler $compiler (gcc or clang)" >&2; exit 2 ;;
  esac
  echo "== $compiler Release"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
