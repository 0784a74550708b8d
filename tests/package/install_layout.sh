#!/usr/bin/env bash
# cmake --install of a built tree with DESTDIR: every file lands under
# DESTDIR/PREFIX and nowhere else; then CHECK (installed_files.sh or
# installed_tour.sh) runs on the installed tree.
#   bash tests/package/install_layout.sh BUILD_DIR CHECK
set -euo pipefail
build=$(realpath "$1")
check=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=/opt/vesk-test
DESTDIR=$scratch/dest cmake --install "$build" --prefix "$prefix" >/dev/null
outside=$(cd "$scratch/dest" && find . -mindepth 1 \( -type f -o -type l \) | grep -v "^\.$prefix/" || true)
if [ -n "$outside" ]; then
  echo "install_layout: written outside the prefix: $outside" >&2
  exit 1
fi
bash "$check" "$scratch/dest$prefix"
