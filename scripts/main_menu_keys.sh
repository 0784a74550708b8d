# The main menu's items for key scripts, from the reader's own table
# (MainMenu::kItems in ui/sections/main_menu.h, as tools/art/screens.py reads it).
# Source it, then `open_item LABEL` adds to the array `keys` the bar's moves from
# the item it stands on to LABEL's, and Enter; `open_the_rest DIR EXT LABEL...`
# opens each LABEL not opened yet, dumps its screen into DIR and leaves it. The
# file of an item's screen is named by `item_file LABEL` (a r t i c l e s:
# articles, f r o m  t h e  p a s t: from_the_past).
main_menu_table=$(dirname "${BASH_SOURCE[0]}")/../ui/sections/main_menu.h
mapfile -t main_menu_items < <(sed -n 's/^ *{"\([^"]*\)", [0-9]*, [0-9]*, .*/\1/p' "$main_menu_table")
mapfile -t main_menu_sections < <(sed -n 's/^ *{"\([^"]*\)", [0-9]*, [0-9]*, SectionId::.*/\1/p' "$main_menu_table")
[ "${#main_menu_sections[@]}" -gt 0 ] || { echo "no main-menu items read from $main_menu_table" >&2; exit 1; }
menu_bar=0      # the item the bar stands on, from 0
items_opened=() # the labels open_item chose

open_item() {
  local to
  for to in "${!main_menu_items[@]}"; do [ "${main_menu_items[$to]}" = "$1" ] && break; done
  [ "${main_menu_items[$to]}" = "$1" ] || { echo "no main-menu item \"$1\" in $main_menu_table" >&2; exit 1; }
  for ((; menu_bar < to; menu_bar++)); do keys+=(Down); done
  for ((; menu_bar > to; menu_bar--)); do keys+=(Up); done
  keys+=(Enter)
  items_opened+=("$1")
}

# Whether open_item has chosen LABEL.
item_opened() {
  local label
  for label in "${items_opened[@]}"; do [ "$label" = "$1" ] && return 0; done
  return 1
}

item_file() { sed 's/   */_/g; s/ //g' <<<"$1"; }

open_the_rest() {
  local dir=$1 ext=$2 label
  shift 2
  for label in "$@"; do
    item_opened "$label" && continue
    open_item "$label"
    keys+=("dump:$dir/$(item_file "$label").$ext" Esc)
  done
}
