#!/usr/bin/env bash
# vesk-pack watch on a new issue: a save rebuilds once (written in place,
# renamed over the source as editors save, or two sources saved together); a
# broken save tells why and keeps the last good vesk.dat, and the next good save
# builds again; a source that is a link is followed by its name and its target;
# files beside the sources (and the output itself) rebuild nothing.
#   bash tests/tools/watch_test.sh VESK_PACK
set -euo pipefail
pack=$(realpath "$1")
scratch=$(mktemp -d)
watcher=
trap '[ -n "$watcher" ] && kill "$watcher" 2>/dev/null; rm -rf "$scratch"' EXIT
fail() { echo "watch: $*" >&2; echo "--- out" >&2; cat "$scratch/out.txt" >&2; echo "--- err" >&2; cat "$scratch/err.txt" >&2; exit 1; }
issue=$scratch/issue
"$pack" new "$issue" >/dev/null

builds() { grep -c "^vesk-pack: built " "$scratch/out.txt" || true; }
# Waits (up to 10 s) for the count of builds, or of failures, to reach $2.
wait_for() {
  local what=$1 count=$2
  for _ in $(seq 200); do
    if [ "$what" = built ]; then [ "$(builds)" -ge "$count" ] && return 0
    else [ "$(grep -c "the build failed" "$scratch/err.txt" || true)" -ge "$count" ] && return 0; fi
    sleep 0.05
  done
  fail "no $what number $count"
}
# Nothing more comes in half a second.
still() { sleep 0.5; [ "$(builds)" -eq "$1" ] || fail "$(builds) builds where $1 were due"; }
body_of_first_article() { "$pack" extract "$issue/vesk.dat" 2 -o "$scratch/first.txt" && cat "$scratch/first.txt"; }

# -o onto a source (here through a link) is refused at once, the source kept.
ln -s articles/first.txt "$issue/first-link.txt"
cp "$issue/articles/first.txt" "$scratch/first-before.txt"
status=0
(cd "$issue" && timeout 5 "$pack" watch issue.toml -o first-link.txt) >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
[ "$status" -eq 1 ] || fail "watch -o onto a source ended with $status"
grep -q "one of the command's own inputs" "$scratch/err.txt" || fail "watch -o onto a source is not told"
cmp -s "$issue/articles/first.txt" "$scratch/first-before.txt" && [ -L "$issue/first-link.txt" ] ||
  fail "watch -o onto a source changed it"

# Run from the issue's folder with the bare names the skeleton's comment gives.
(cd "$issue" && exec "$pack" watch issue.toml -o vesk.dat) >"$scratch/out.txt" 2>"$scratch/err.txt" &
watcher=$!
wait_for built 1
still 1

printf '|07 written in place\n' >"$issue/articles/first.txt"
wait_for built 2
still 2
body_of_first_article | grep -q "written in place" || fail "the rebuilt file lacks the save"

printf '|07 renamed into place\n' >"$issue/articles/.first.txt.swp"
mv "$issue/articles/.first.txt.swp" "$issue/articles/first.txt"
wait_for built 3
still 3

cp "$issue/vesk.dat" "$scratch/good.dat"
printf '|07 costs 5 \xe2\x82\xac\n' >"$issue/articles/first.txt"
wait_for failed 1
grep -q "first.txt: line 1, column 13: character U+20AC" "$scratch/err.txt" || fail "the error is not told"
cmp -s "$issue/vesk.dat" "$scratch/good.dat" || fail "a broken save changed vesk.dat"
still 3

printf '|07 mended\n' >"$issue/articles/first.txt"
wait_for built 4
body_of_first_article | grep -q "mended" || fail "the mended save was not built"

# A typo'd folder in the manifest fails that build in a line, and the watch goes on.
cp "$issue/issue.toml" "$scratch/issue.toml"
sed -i 's#"articles/first.txt"#"atricles/first.txt"#' "$issue/issue.toml"
wait_for failed 2
grep -q "^vesk-pack: issue.toml: line 17: the source atricles/first.txt does not exist$" "$scratch/err.txt" ||
  fail "the typo is not told at its line"
cp "$scratch/issue.toml" "$issue/issue.toml"
wait_for built 5
kill -0 "$watcher" || fail "watch ended at the typo"

# "Save all": two sources at once are one save.
printf '|07 one\n' >"$issue/articles/first.txt"; printf '|07 two\n' >"$issue/articles/second.txt"
wait_for built 6
still 6

# A source that is a link is followed by its name: the link turned to another
# file by a rename over it builds again, and so does a save through the link.
relink() { ln -s "$1" "$issue/articles/.relink" && mv -T "$issue/articles/.relink" "$issue/articles/second.txt"; }
printf '|07 the wrong one\n' >"$issue/articles/second-wrong.txt"
printf '|07 the right one\n' >"$issue/articles/second-right.txt"
relink second-wrong.txt
wait_for built 7
relink second-right.txt
wait_for built 8
printf '|07 through the link\n' >"$issue/articles/second-right.txt"
wait_for built 9
still 9

printf 'notes\n' >"$issue/articles/notes.txt"
touch "$issue/vesk.dat"
still 9
kill -0 "$watcher" || fail "watch ended by itself"
echo "watch: one build a save, a broken save kept the last good file, the next save built again"
