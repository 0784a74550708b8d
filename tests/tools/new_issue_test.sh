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
said=$("$pack" check "$issue/issue.toml") || fail "the skeleton's manifest has warnings"
# One line says it is clean and what it holds; its modules are there, so no word of silence.
[[ "$said" == "vesk-pack: $issue/issue.toml: no problems (8 records, 17 fonts, "*" bytes)" ]] ||
  fail "check of the clean skeleton said: $said"
"$pack" build "$issue/issue.toml" -o "$issue/vesk.dat" 2>"$scratch/build.txt"
[ ! -s "$scratch/build.txt" ] || fail "build said: $(cat "$scratch/build.txt")"
"$pack" check "$issue/vesk.dat" || fail "check found problems in the built file"
if "$pack" new "$issue" 2>/dev/null; then fail "new wrote into a folder that holds an issue"; fi
# An empty name is the current folder, and that holds the issue too.
cp "$issue/issue.toml" "$scratch/issue.toml"
if (cd "$issue" && "$pack" new "" 2>/dev/null); then fail "new "" wrote into the current folder"; fi
cmp -s "$issue/issue.toml" "$scratch/issue.toml" || fail "new "" replaced the current folder's issue.toml"

shots=$scratch/shots
mkdir -p "$shots"
source "$(dirname "$0")/../../scripts/main_menu_keys.sh"
keys=("dump:$shots/main_menu.txt")
open_item "a r t i c l e s"
keys+=("dump:$shots/articles.txt" Enter "dump:$shots/article.txt" Esc Esc)
open_item "a n s i   a r t"
keys+=("dump:$shots/ansi_art.txt" Enter "dump:$shots/picture.txt" hold:Esc:2 Esc)
open_the_rest "$shots" txt "${main_menu_sections[@]}" "f o n t s"
open_item "e x i t"
status=0
(cd "$issue" && "$vesk" --video=none --audio=none --keys="${keys[*]}") >"$scratch/out.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the reader ended with $status: $(cat "$scratch/out.txt")"
expect=(
  "editorial:Editorial" "articles:A Second Article" "article:Every record whose kind is ART"
  "feature:The Feature" "picture:your picture here" "tutors:Writing a Tutor" "from_the_past:An Old Hand"
  "about:About This Issue" "fonts:Fixed"
)
for pair in "${expect[@]}"; do
  grep -qF "${pair#*:}" "$shots/${pair%%:*}.txt" 2>/dev/null || fail "the ${pair%%:*} screen lacks \"${pair#*:}\""
done
# Every section opens a screen of its own: its placeholder, not the main menu.
for label in "${main_menu_sections[@]}"; do
  shot=$shots/$(item_file "$label").txt
  [ -s "$shot" ] && ! cmp -s "$shot" "$shots/main_menu.txt" || fail "the $label section showed nothing of its own"
done
# Its placeholder modules play: the reader's WAV of the first seconds is not silence.
(cd "$issue" && "$vesk" --video=none --audio=wav:"$scratch/new.wav" --keys="wait:4000 Esc") >/dev/null 2>&1 ||
  fail "the reader with --audio=wav ended with $?"
python3 - "$scratch/new.wav" <<'PY' || fail "the new issue's music is silent in the WAV"
import array, sys, wave
with wave.open(sys.argv[1]) as w:
    samples = array.array("h", w.readframes(w.getnframes()))
rms = (sum(s * s for s in samples) / max(len(samples), 1)) ** 0.5
sys.exit(0 if rms > 100 else 1)
PY
echo "new_issue: the new issue built clean, the reader showed every section of it and played its music"
