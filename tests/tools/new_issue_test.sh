#!/usr/bin/env bash
# vesk-pack new, then build and check, then the reader's headless tour of the
# skeleton: every section opens and shows its placeholder, and the run ends in order.
#   bash tests/tools/new_issue_test.sh VESK_PACK VESK
set -euo pipefail
pack=$(realpath "$1")
vesk=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "new_issue: $*" >&2; exit 1; }
issue=$scratch/myissue

"$pack" new "$issue" >/dev/null
"$pack" check "$issue/issue.toml" || fail "the skeleton's manifest has warnings"
"$pack" build "$issue/issue.toml" -o "$issue/vesk.dat" 2>"$scratch/build.txt"
[ ! -s "$scratch/build.txt" ] || fail "build said: $(cat "$scratch/build.txt")"
"$pack" check "$issue/vesk.dat" || fail "check found problems in the built file"
if "$pack" new "$issue" 2>/dev/null; then fail "new wrote into a folder that holds an issue"; fi

shots=$scratch/shots
mkdir -p "$shots"
keys=(
  Enter "dump:$shots/editorial.txt" Esc
  Down Enter "dump:$shots/articles.txt" Enter "dump:$shots/article.txt" Esc Esc
  Down Enter "dump:$shots/feature.txt" Esc
  Down Enter Enter "dump:$shots/picture.txt" hold:Esc:2 Esc
  Down Enter "dump:$shots/tutors.txt" Esc
  Down Enter "dump:$shots/past.txt" Esc
  Down Enter "dump:$shots/about.txt" Esc
  Down Enter "dump:$shots/fonts.txt" Esc
  End Enter
)
status=0
(cd "$issue" && "$vesk" --video=none --audio=none --keys="${keys[*]}") >"$scratch/out.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the reader ended with $status: $(cat "$scratch/out.txt")"
expect=(
  "editorial:Editorial" "articles:A Second Article" "article:Every record whose kind is ART"
  "feature:The Feature" "picture:your picture here" "tutors:Writing a Tutor" "past:An Old Hand"
  "about:About This Issue" "fonts:Fixed"
)
for pair in "${expect[@]}"; do
  grep -qF "${pair#*:}" "$shots/${pair%%:*}.txt" 2>/dev/null || fail "the ${pair%%:*} screen lacks \"${pair#*:}\""
done
echo "new_issue: the new issue built clean and the reader showed every section of it"
