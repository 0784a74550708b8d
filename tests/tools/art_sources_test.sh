#!/usr/bin/env bash
# The committed screens and pictures are what the art scripts write: a change to
# a script that was not run, or a hand edit of a generated file, fails here.
set -euo pipefail
root=$1
python=${2:-python3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/screens" "$out/ansi"
"$python" "$root/tools/art/screens.py" "$out/screens"
"$python" "$root/tools/art/pictures.py" "$out/ansi"
status=0
for f in "$out"/screens/*.screen; do
  cmp -s "$f" "$root/assets/$(basename "$f")" || { echo "assets/$(basename "$f") differs from what screens.py writes"; status=1; }
done
for f in "$out"/ansi/*.ans; do
  cmp -s "$f" "$root/issue/x005/ansi/$(basename "$f")" || { echo "issue/x005/ansi/$(basename "$f") differs from what pictures.py writes"; status=1; }
done
[ "$(ls "$out/ansi" | wc -l)" -eq "$(ls "$root/issue/x005/ansi" | grep -c '\.ans$')" ] || { echo "pictures.py writes another set of pictures"; status=1; }
exit $status
