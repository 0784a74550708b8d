#!/usr/bin/env bash
# modgen writes its module as every writer of the project does: a link planted at
# the temporary name it once used is not followed, a replaced file keeps its
# permission bits.
set -eu
modgen=$1 score=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "the user's start-up file" >"$work/profile"
ln -s "$work/profile" "$work/out.mod.tmp"
echo old >"$work/out.mod"
chmod 0600 "$work/out.mod"
"$modgen" "$work/out.mod" "$score"
[ "$(cat "$work/profile")" = "the user's start-up file" ] || { echo "FAIL the planted link was followed"; exit 1; }
[ -L "$work/out.mod.tmp" ] || { echo "FAIL the planted link is gone"; exit 1; }
[ "$(stat -c %a "$work/out.mod")" = 600 ] || { echo "FAIL the mode is $(stat -c %a "$work/out.mod")"; exit 1; }
[ "$(head -c 4 "$work/out.mod")" != old ] || { echo "FAIL not replaced"; exit 1; }
echo "ok   modgen output"
