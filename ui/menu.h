// The lightbar menu: labels placed anywhere on a screen the caller has drawn, one
// of them under an animated highlight bar. State: one menu at a time, its room for
// MenuCapacity items (taken by NewMenu, given back by FreeMenu), its heading and
// the items added so far, never more than MenuCapacity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_bindings.h"
#include "platform/pc_keys.h"
#include "screen/display.h"
#include "screen/text_layer.h"

namespace vesk {

struct MenuItem {
  std::string label;  // at most kMaxLabel characters
  std::uint8_t highlight_attr = 0;
  std::uint8_t normal_attr = 0;
  std::uint8_t column = 1;  // screen position of the label's first character
  std::uint8_t row = 1;
};

class Menu {
 public:
  Menu(TextLayer& text, Display& display) : text_(text), display_(display) {}

  // The extended keys that move the bar (by their second code, the scan code):
  // to the first or last item, back or on by one, round from either end.
  enum class BarMove { First, Last, Back, On };
  struct MoveKey {
    std::uint8_t code;
    KeyWords words;
    BarMove move;
  };
  static constexpr std::string_view kBackWords = "The bar moves to the item above; from the first item to the last.";
  static constexpr std::string_view kOnWords = "The bar moves to the item below; from the last item to the first.";
  static constexpr MoveKey kMoveKeys[] = {
      {dos_key::kUp, {"Up", kBackWords}, BarMove::Back},
      {dos_key::kLeft, {"Left", kBackWords}, BarMove::Back},
      {dos_key::kDown, {"Down", kOnWords}, BarMove::On},
      {dos_key::kRight, {"Right", kOnWords}, BarMove::On},
      {dos_key::kHome, {"Home", "The first item."}, BarMove::First},
      {dos_key::kEnd, {"End", "The last item."}, BarMove::Last},
  };
  // The keys that move the bar, as the manual lists them.
  static std::vector<BoundKey> MoveKeys() { return KeysOf(kMoveKeys); }

  // `heading` names the menu in the screen's words ("main menu", "articles").
  void NewMenu(std::uint8_t capacity, std::string_view heading = {});
  // Stores the next item, its label cut to kMaxLabel characters; does nothing
  // when the menu already holds MenuCapacity items.
  void AddMenuItem(std::string_view label, std::uint8_t highlight_attr, std::uint8_t normal_attr,
                   std::uint8_t column, std::uint8_t row);
  // Draws the items, lets the reader move the bar from `start_item` (numbered from
  // 1) and returns the item chosen with Enter, or the last item (the menu's exit
  // item) for Esc. Only the items added are drawn and can be chosen, even when
  // fewer were added than there is room for; a menu without items returns 0.
  std::uint8_t RunMenu(std::uint8_t start_item);
  void FreeMenu();

  std::uint8_t MenuCapacity() const { return capacity_; }
  std::uint8_t MenuCount() const { return static_cast<std::uint8_t>(items_.size()); }
  const std::vector<MenuItem>& Items() const { return items_; }

  static constexpr std::size_t kMaxLabel = 70;
  // A label as it is said: letters spaced out for the look ("f r o m  t h e
  // p a s t") joined again into words, padding dropped.
  static std::string SpokenLabel(std::string_view label);
  // The bar builds up at 8 ms a character and is taken down at 5 ms a character.
  static constexpr std::uint16_t kBuildUpMs = 8;
  static constexpr std::uint16_t kTakeDownMs = 5;

 private:
  void SayItems(int current);
  void Highlight(const MenuItem& item);
  void Unhighlight(const MenuItem& item);

  TextLayer& text_;
  Display& display_;
  std::vector<MenuItem> items_;
  std::string heading_;
  std::uint8_t capacity_ = 0;
};

}  // namespace vesk
