#!/usr/bin/env bash
# The reader as installed under PREFIX (by cmake --install, or the Debian
# package unpacked): vesk started with no options in an empty folder finds the
# installed issue, goes through every section, exports an article to
# ./article.txt and ends in order.
#   bash tests/package/installed_tour.sh PREFIX
set -euo pipefail
prefix=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "installed_tour: $*" >&2; exit 1; }

# Every item of the main menu opened and left; in the articles list the first
# article is exported under the default name; e x i t ends.
source "$(dirname "$0")/../../scripts/main_menu_keys.sh"
shots=$scratch/shots
mkdir -p "$shots" "$scratch/home"
keys=("dump:$shots/main_menu.txt")
open_item "a r t i c l e s"
keys+=(Enter '"e"' Enter "dump:$shots/article.txt" Esc Esc)
open_item "a n s i   a r t"
keys+=(Enter "dump:$shots/picture.txt" hold:Esc:2 Esc)
open_the_rest "$shots" txt "${main_menu_items[@]:0:${#main_menu_items[@]}-1}"  # all but the exit item, the last
open_item "e x i t"
status=0
(cd "$scratch/home" && "$prefix/bin/vesk" --video=none --audio=none --keys="${keys[*]}") \
  >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status: $(cat "$scratch/err.txt" "$scratch/out.txt")"
grep -q "no bits" "$scratch/out.txt" || fail "no closing banner: $(cat "$scratch/out.txt")"
grep -q "m a i n" "$shots/main_menu.txt" 2>/dev/null || fail "the main menu was not shown"
for shot in editorial article feature picture about; do
  [ -s "$shots/$shot.txt" ] || fail "no screen for $shot"
done
grep -q "About This Reader" "$shots/about.txt" || fail "the about section is not the sample issue's"
[ -s "$scratch/home/article.txt" ] || fail "the export did not write ./article.txt"
# The first record of kind ART, as the installed vesk-pack lists it: the
# articles list's first title. awk reads the whole listing: leaving early would
# end vesk-pack with SIGPIPE now and then, and pipefail would end this script.
first=$("$prefix/bin/vesk-pack" list "$prefix/share/vesk/x005/vesk.dat" |
  awk '$2 == "ART" && !found { print substr($0, 13, 30); found = 1 }' | sed 's/ *$//')
[ -n "$first" ] && grep -qF "$first" "$scratch/home/article.txt" ||
  fail "./article.txt is not the first article ($first)"
leftovers=$(cd "$scratch/home" && ls -A | grep -v '^article.txt$' || true)
[ -z "$leftovers" ] || fail "files left in the start folder: $leftovers"
version=$("$prefix/bin/vesk" --version)
grep -q "share/vesk/x005" <<<"$version" || fail "--version does not name the installed issue: $version"
echo "installed_tour: the installed vesk read the installed issue and exported ./article.txt"
