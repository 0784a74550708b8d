#!/usr/bin/env bash
# The files of the reader as installed under PREFIX (by cmake --install, or the
# Debian package unpacked): every file of the layout is there, both manual
# pages render without a warning, and the installed vesk-pack makes a new issue
# from the installed example that builds without a warning.
#   bash tests/package/installed_files.sh PREFIX
set -euo pipefail
prefix=$(realpath "$1")
fail() { echo "installed_files: $*" >&2; exit 1; }

layout=(
  bin/vesk bin/vesk-pack
  share/vesk/x005/vesk.dat share/vesk/x005/adsr.mod share/vesk/x005/adsr2.mod share/vesk/x005/free.mod
  share/vesk/x005/shades.mod share/vesk/x005/armani.mod share/vesk/x005/1.mod
  share/applications/vesk.desktop
  share/doc/vesk/README.md share/doc/vesk/NOTICE share/doc/vesk/LICENSE share/doc/vesk/copyright
  share/doc/vesk/licenses/OFL-1.1.txt share/doc/vesk/docs/frontends.md share/doc/vesk/docs/editing.md
  share/doc/vesk/example/issue.toml share/doc/vesk/example/articles/editorial.txt
  share/doc/vesk/example/ansi/lighthouse.ans share/doc/vesk/example/fonts/fixed.psf
)
for size in 16 22 24 32 48 64 128 256; do layout+=("share/icons/hicolor/${size}x$size/apps/vesk.png"); done
for file in "${layout[@]}"; do [ -f "$prefix/$file" ] || fail "not installed: $file"; done

for page in vesk vesk-pack; do
  file=$(ls "$prefix/share/man/man1/$page.1"* 2>/dev/null | head -n 1)
  [ -n "$file" ] || fail "no manual page $page.1"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$prefix/bin/vesk-pack" check "$prefix/share/doc/vesk/example/issue.toml" || fail "the example issue has warnings"
"$prefix/bin/vesk-pack" new "$scratch/issue" >/dev/null
"$prefix/bin/vesk-pack" check "$scratch/issue/issue.toml" || fail "the new issue has warnings"

echo "installed_files: the layout is complete, both manual pages render cleanly, and new makes an issue"
