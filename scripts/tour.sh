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
# Each item is opened from the main menu and left again; the bar comes back on
# the item that opened it. In the fonts menu two fonts are chosen in turn (Fixed,
# VGA Bold), then font 5 again. A section without steps of its own here is
# dumped under its name.
source scripts/main_menu_keys.sh
keys=(dump:docs/main_menu.png)
open_item "e d i t o r i a l"
keys+=(dump:docs/editorial.png Esc)
open_item "a r t i c l e s"
keys+=(dump:docs/articles.png Enter dump:docs/article.png Esc Esc)
open_item "f e a t u r e"
keys+=(dump:docs/feature.png Esc)
open_item "a n s i   a r t"
keys+=(dump:docs/ansi_list.png Enter dump:docs/picture.png hold:Esc:2
  Down Enter dump:docs/lighthouse.png hold:Esc:2 Down Down Down Enter dump:docs/sleeping_editor.png hold:Esc:2
  Down Enter dump:docs/chrome.png hold:Esc:2 Down Enter dump:docs/sysop.png hold:Esc:2 Esc)
open_the_rest docs png "${main_menu_sections[@]}"
open_item "f o n t s"
keys+=(dump:docs/fonts.png
  Enter dump:docs/fonts_fixed.png Down Down Down Down Down Down Down Down Down Enter dump:docs/fonts_vga_bold.png
  Up Up Up Up Up Enter Esc)
open_item "m u s i c"
keys+=(dump:docs/music.png Esc)
open_item "e x i t"
"$build/vesk" --video=none --audio=none --dir="$build/issue" --keys="${keys[*]}" >/dev/null
ls docs/*.png
