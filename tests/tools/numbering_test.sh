#!/usr/bin/env bash
# The same N names the same record in both tools: for every record of a new
# issue, `vesk --read=N` prints what `vesk-pack extract vesk.dat N` writes, and
# `vesk-pack list` shows N beside that record's title as `vesk --list` does;
# 0 and one past the last are refused by both.
#   bash tests/tools/numbering_test.sh VESK_PACK VESK
set -euo pipefail
pack=$(realpath "$1")
vesk=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "numbering: $*" >&2; exit 1; }
issue=$scratch/issue
"$pack" new "$issue" >/dev/null
"$pack" build "$issue/issue.toml" -o "$issue/vesk.dat" 2>/dev/null
cd "$issue"
count=$("$vesk" --list | wc -l)
[ "$count" -ge 2 ] || fail "the new issue lists $count records"
for n in $(seq 1 "$count"); do
  "$vesk" --read="$n" >"$scratch/read.txt" || fail "vesk --read=$n failed"
  "$pack" extract vesk.dat "$n" -o "$scratch/extract.txt" || fail "vesk-pack extract $n failed"
  cmp -s "$scratch/read.txt" "$scratch/extract.txt" || fail "record $n: --read and extract give different articles"
  # The title column of vesk-pack list's row N, in vesk --list's line N.
  title=$("$pack" list vesk.dat | awk -v n="$n" '$1 == n { print substr($0, 13, 30) }' | sed 's/ *$//')
  [ -n "$title" ] && "$vesk" --list | sed -n "${n}p" | grep -qF "  $title  " ||
    fail "vesk-pack list's $n is \"$title\", vesk --list's is \"$("$vesk" --list | sed -n "${n}p")\""
done
for n in 0 $((count + 1)); do
  if "$vesk" --read="$n" >/dev/null 2>&1; then fail "vesk --read=$n read something"; fi
  if "$pack" extract vesk.dat "$n" -o "$scratch/none.txt" 2>/dev/null; then fail "extract $n wrote something"; fi
done
echo "numbering: records 1 to $count are the same in vesk --read, --list and vesk-pack list and extract"
