#!/usr/bin/env bash
# The presets of CMakePresets.json stay usable: the file reads as CMake's own
# schema, and each preset named configures, each into a scratch folder (-B)
# so no build folder of the tree is touched. The web and Windows presets need
# the libraries their scripts build first, so scripts/web.sh and
# scripts/windows.sh are their check.
#   configure_presets.sh SOURCE_DIR PRESET...
set -u
src=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$src" --list-presets=all >"$work/list" 2>&1 || { cat "$work/list"; exit 1; }
failed=0
for preset in "$@"; do
  if cmake -S "$src" --preset "$preset" -B "$work/$preset" >"$work/$preset.log" 2>&1; then
    echo "ok   $preset configures"
  else
    echo "FAIL $preset does not configure"; tail -20 "$work/$preset.log"; failed=1
  fi
done
exit $failed
