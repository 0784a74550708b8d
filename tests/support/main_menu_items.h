// The main menu's items as key scripts reach them, from the menu's own table:
// which item runs an action, and the keys that move the bar between two items.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "ui/sections/main_menu.h"

namespace vesk::testing {

// The item (from 1) that runs `action`.
inline int MainMenuItemOf(const MainMenuAction& action) {
  const auto& items = MainMenu::kItems;
  const auto* item = std::ranges::find_if(items, [&](const MainMenuItem& i) { return i.action == action; });
  return static_cast<int>(item - std::begin(items)) + 1;
}

// The keys that move the bar from item `from` to item `to`, each followed by a
// blank.
inline std::string MainMenuMoves(int from, int to) {
  std::string keys;
  for (int k = from; k < to; ++k) keys += "Down ";
  for (int k = to; k < from; ++k) keys += "Up ";
  return keys;
}

}  // namespace vesk::testing
