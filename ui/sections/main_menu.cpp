/*
 * Repeats one round until the exit item is chosen: draw the screen, run the bar, save the screen
 * as it then stands, and run the chosen item's action.
 */
#include "ui/sections/main_menu.h"

#include <algorithm>
#include <iterator>

namespace vesk {

void MainMenu::Run(const std::function<void()>& at_each_entry) {
  last_item_ = 1;
  for (;;) {
    if (at_each_entry) at_each_entry();
    DrawScreen(machine_, text_, BuiltinScreen::MainMenu);
    menu_.NewMenu(static_cast<std::uint8_t>(std::size(kItems)), "main menu");
    for (const MainMenuItem& item : kItems) {
      menu_.AddMenuItem(item.label, item.highlight_attr, kNormalAttr, kColumn, item.row);
    }
    last_item_ = menu_.RunMenu(last_item_);
    menu_.FreeMenu();
    // Copied before the action draws anything, because the sections' closing transition leads back
    // to this picture.
    std::ranges::copy(machine_.Screen(), saved_screen_.begin());
    const MainMenuAction& action = kItems[last_item_ - 1].action;
    if (std::holds_alternative<EndsMainMenu>(action)) return;
    if (const SectionId* section = std::get_if<SectionId>(&action)) {
      sections_.Open(*section);
    } else {
      (this->*std::get<void (MainMenu::*)()>(action))();
    }
  }
}

}  // namespace vesk
