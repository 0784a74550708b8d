#include "ui/sections/fonts_menu.h"

#include <algorithm>

#include "assets/screens.h"
#include "screen/text_helpers.h"

namespace vesk {
namespace {

constexpr std::uint8_t kLeftColumn = 49;
constexpr std::uint8_t kRightColumn = 63;
constexpr std::uint8_t kFirstRow = 8;
constexpr std::uint8_t kLeftColumnItems = 9;  // items 1 to 9 on the left, from item 10 on the right
constexpr std::uint8_t kNameWidth = 12;
constexpr std::uint8_t kNormalRow = 17;
constexpr std::uint8_t kExitRow = 18;

}  // namespace

// The names in their two columns, each at the place of its item number; an empty
// name takes no item, so the names after it move up one place.
std::vector<FontsSection::Item> FontsSection::Items() const {
  std::vector<Item> items;
  for (std::int32_t font = 1; font <= font_layout::kFonts; ++font) {
    const std::string name = fonts_.FontName(font);
    if (name.empty()) continue;
    const auto item = static_cast<std::uint8_t>(items.size() + 1);
    const bool left = item <= kLeftColumnItems;
    items.push_back({Action::Font, font, PadRight(name, kNameWidth), left ? kLeftColumn : kRightColumn,
                     static_cast<std::uint8_t>(left ? kFirstRow - 1 + item : kFirstRow - 1 + item - kLeftColumnItems)});
  }
  items.push_back({Action::Normal, 0, " Normal ", kRightColumn, kNormalRow});
  items.push_back({Action::Exit, 0, " e x i t ", kRightColumn, kExitRow});
  return items;
}

void FontsSection::DrawScreen() {
  text_.ClearScreen();
  std::ranges::copy(ScreenImage(BuiltinScreen::FontsMenu), machine_.TextBuffer().begin());
}

std::size_t FontsSection::ChooseItem(const std::vector<Item>& items) {
  menu_.NewMenu(static_cast<std::uint8_t>(items.size()), "fonts");
  for (const Item& item : items) menu_.AddMenuItem(item.label, kHighlightAttr, kNormalAttr, item.column, item.row);
  const std::uint8_t chosen = menu_.RunMenu(last_choice_);
  menu_.FreeMenu();
  last_choice_ = chosen;
  return std::clamp<std::size_t>(chosen, 1, items.size()) - 1;
}

void FontsSection::FontsMenu(const ScreenBytes& saved_screen) {
  last_choice_ = 1;
  const std::vector<Item> items = Items();
  for (;;) {
    DrawScreen();
    const Item& chosen = items[ChooseItem(items)];
    if (chosen.action == Action::Exit) break;
    // " Normal ": the mode set brings back the adapter's own set and a visible
    // cursor, which then stays visible for the rest of the run.
    if (chosen.action == Action::Normal) display_.SetTextMode();
    if (chosen.action == Action::Font) fonts_.LoadFont(chosen.font);
  }
  transitions_.PlayTransition(saved_screen, kReturnEffect);
}

}  // namespace vesk
