#!/usr/bin/env bash
# An editorial as a word processor writes it, curly quotes, dashes and an
# ellipsis on every line, in a new issue: it builds with one warning for each
# kind of character, and the reader shows the look-alikes; with
# --strict-typography the build is refused and the last data file stays.
#   bash tests/tools/typography_test.sh VESK_PACK VESK
set -euo pipefail
pack=$(realpath "$1")
vesk=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "typography: $*" >&2; exit 1; }
issue=$scratch/issue
"$pack" new "$issue" >/dev/null
cat >"$issue/articles/editorial.txt" <<'TEXT'
|14  “Welcome” — the editors’ note
|07  It’s been a long year… and here’s the issue.
|07  Pages 1–9 are news; the rest – reviews.
|07  “Don’t miss the art,” says the editor — “it’s good.”
TEXT
"$pack" build "$issue/issue.toml" -o "$issue/vesk.dat" >/dev/null 2>"$scratch/err.txt" ||
  fail "the build failed: $(cat "$scratch/err.txt")"
# “ ” — ’ … – : six kinds, a warning each, and nothing else told.
[ "$(grep -c '^vesk-pack: warning: .*look-alike' "$scratch/err.txt")" -eq 6 ] &&
  [ "$(wc -l <"$scratch/err.txt")" -eq 6 ] || fail "the build told: $(cat "$scratch/err.txt")"
(cd "$issue" && "$vesk" --read=1) >"$scratch/read.txt"
for line in '"Welcome" - the editors'"'"' note' "It's been a long year... and here's the issue." \
  "Pages 1-9 are news; the rest - reviews."; do
  grep -qF "$line" "$scratch/read.txt" || fail "the reader's editorial lacks: $line"$'\n'"$(cat "$scratch/read.txt")"
done
cp "$issue/vesk.dat" "$scratch/before.dat"
if "$pack" build "$issue/issue.toml" -o "$issue/vesk.dat" --strict-typography >/dev/null 2>"$scratch/err.txt"; then
  fail "--strict-typography built the editorial"
fi
# Every place is an error of its own: 16 characters on 4 lines.
[ "$(grep -c 'has no code page 437 form (without --strict-typography' "$scratch/err.txt")" -eq 16 ] ||
  fail "--strict-typography told: $(cat "$scratch/err.txt")"
cmp -s "$issue/vesk.dat" "$scratch/before.dat" || fail "the refused build replaced vesk.dat"
echo "typography: the editorial built with a warning a kind, read with look-alikes, and was refused when strict"
