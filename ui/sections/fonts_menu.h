// The fonts section: the 17 font names in two columns, " Normal " (the adapter's
// own character set back) and " e x i t ". State: the last chosen item, 1 at every
// entry and replaced by every choice. Each item does what its label says: a font
// with an empty name gets no item, and the others still load the font they name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/fonts.h"
#include "screen/display.h"
#include "screen/text_layer.h"
#include "screen/transitions.h"
#include "ui/menu.h"

namespace vesk {

class FontsSection {
 public:
  FontsSection(Machine& machine, TextLayer& text, Display& display, Menu& menu, Transitions& transitions,
               ScreenFonts& fonts)
      : machine_(machine), text_(text), display_(display), menu_(menu), transitions_(transitions), fonts_(fonts) {}

  // Runs the section until " e x i t " or Esc, then goes back to `saved_screen` by
  // a random transition.
  void FontsMenu(const ScreenBytes& saved_screen);

  static constexpr std::uint8_t kHighlightAttr = 0x7F;  // white on light grey
  static constexpr std::uint8_t kNormalAttr = 0x40;     // black on red
  static constexpr std::uint8_t kReturnEffect = 36;     // a random one

 private:
  enum class Action { Font, Normal, Exit };
  struct Item {
    Action action;
    std::int32_t font = 0;  // with Action::Font
    std::string label;
    std::uint8_t column, row;
  };

  std::vector<Item> Items() const;
  void DrawScreen();
  // Builds, runs and frees the menu; returns the chosen item's index.
  std::size_t ChooseItem(const std::vector<Item>& items);

  Machine& machine_;
  TextLayer& text_;
  Display& display_;
  Menu& menu_;
  Transitions& transitions_;
  ScreenFonts& fonts_;
  std::uint8_t last_choice_ = 1;
};

}  // namespace vesk
