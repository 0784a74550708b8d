#!/usr/bin/env bash
# A headless tour of the magazine: every screen of the sample issue dumped as a
# PNG into docs/, for the README. Run after a build (scripts/run.sh builds).
#   bash scripts/tour.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mkdir -p docs
# The intro fades in and out without waiting for a key, so it comes straight
# from the built-in screens.
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$build/tools/screenc/screen_png" "$shots"
cp "$shots/intro.png" docs/intro.png
# Each section is opened from the main menu and left again; the bar comes back
# on the item that opened it, so Down moves on to the next. In the fonts menu
# two fonts are chosen in turn (Fixed, VGA Bold), then font 5 again.
keys=(
  dump:docs/main_menu.png
  Enter dump:docs/editorial.png Esc
  Down Enter dump:docs/articles.png Enter dump:docs/article.png Esc Esc
  Down Enter dump:docs/feature.png Esc
  Down Enter dump:docs/ansi_list.png Enter dump:docs/picture.png hold:Esc:2
  Down Enter dump:docs/lighthouse.png hold:Esc:2 Down Down Down Enter dump:docs/sleeping_editor.png hold:Esc:2
  Down Enter dump:docs/chrome.png hold:Esc:2 Down Enter dump:docs/sysop.png hold:Esc:2 Esc
  Down Enter dump:docs/tutors.png Esc
  Down Enter dump:docs/from_the_past.png Esc
  Down Enter dump:docs/about.png Esc
  Down Enter dump:docs/fonts.png
  Enter dump:docs/fonts_fixed.png Down Down Down Down Down Down Down Down Down Enter dump:docs/fonts_vga_bold.png
  Up Up Up Up Up Enter Esc
  Down Enter dump:docs/music.png Esc
  End Enter
)
"$build/vesk" --video=none --audio=none --dir="$build/issue" --keys="${keys[*]}" >/dev/null
ls docs/*.png
