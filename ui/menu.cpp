/*
 * Shows a lightbar menu and gives back the number of the item chosen. NewMenu sets the room,
 * AddMenuItem fills it, RunMenu draws the items and follows the keys, and FreeMenu has to come
 * before the next NewMenu. Items are numbered from 1 but stored from 0, hence the `current - 1` on
 * each access.
 */
#include "ui/menu.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "platform/pc_keys.h"

namespace vesk {
namespace {

using namespace dos_key;

// Where the bar goes from `current` (1 to count) for an extended key; nothing for
// a key that does not move it.
std::optional<int> MoveBar(std::uint8_t scan, int current, int count) {
  const auto key = std::ranges::find(Menu::kMoveKeys, scan, &Menu::MoveKey::code);
  if (key == std::end(Menu::kMoveKeys)) return std::nullopt;
  switch (key->move) {
    case Menu::BarMove::First: return 1;
    case Menu::BarMove::Last: return count;
    // In a menu of 7, back from 1 gives 7 and on from 7 gives 1; with a single item both stay at
    // 1.
    case Menu::BarMove::Back: return current == 1 ? count : current - 1;
    case Menu::BarMove::On: return current == count ? 1 : current + 1;
  }
  return std::nullopt;
}

}  // namespace

void Menu::NewMenu(std::uint8_t capacity, std::string_view heading) {
  assert(capacity_ == 0 && "one menu at a time: FreeMenu before the next NewMenu");
  items_.reserve(capacity);
  capacity_ = capacity;
  heading_ = heading;
}

void Menu::AddMenuItem(std::string_view label, std::uint8_t highlight_attr, std::uint8_t normal_attr,
                       std::uint8_t column, std::uint8_t row) {
  // After FreeMenu the capacity is 0, so nothing is added until the next NewMenu.
  if (items_.size() >= capacity_) return;
  items_.push_back({std::string(label.substr(0, kMaxLabel)), highlight_attr, normal_attr, column, row});
}

void Menu::FreeMenu() {
  items_ = {};
  heading_.clear();
  capacity_ = 0;
}

// Spaced out when no two characters stand side by side: then one blank parts
// letters and two or more part words.
std::string Menu::SpokenLabel(std::string_view label) {
  const auto first = label.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  label = label.substr(first, label.find_last_not_of(' ') - first + 1);
  bool spaced = label.size() > 1;
  // Each neighbouring pair must hold a blank: "e x i t" passes, while "Stop" fails at "St" and is
  // returned as it is.
  for (std::size_t k = 1; k < label.size(); ++k) spaced = spaced && (label[k] == ' ' || label[k - 1] == ' ');
  if (!spaced) return std::string(label);
  std::string out;
  // "a n s i   a r t" gives "ansi art": the first of the three blanks is kept, the second follows
  // a blank already in `out`, and the third stands before a letter. The trimmed label starts with
  // a letter, so `out` is never empty at out.back().
  for (std::size_t k = 0; k < label.size(); ++k) {
    if (label[k] != ' ') out += label[k];
    else if (k + 1 < label.size() && label[k + 1] == ' ' && out.back() != ' ') out += ' ';
  }
  return out;
}

void Menu::SayItems(int current) {
  ScreenWords words{.shown = heading_, .heading = heading_};
  for (const MenuItem& item : items_) words.lines.push_back(SpokenLabel(item.label));
  words.chosen = static_cast<std::size_t>(current - 1);
  words.place = std::to_string(current) + " of " + std::to_string(items_.size());
  text_.Say(std::move(words));
}

void Menu::Highlight(const MenuItem& item) {
  for (std::size_t k = 0; k < item.label.size(); ++k) {
    text_.WriteAt(item.column + static_cast<int>(k), item.row, item.label.substr(k, 1), item.highlight_attr);
    text_.WaitMs(kBuildUpMs);
  }
}

void Menu::Unhighlight(const MenuItem& item) {
  // The test comes before the decrement, so the unsigned `k` runs from the last character to 0.
  for (std::size_t k = item.label.size(); k-- > 0;) {
    text_.WriteAt(item.column + static_cast<int>(k), item.row, item.label.substr(k, 1), item.normal_attr);
    text_.WaitMs(kTakeDownMs);
  }
}

std::uint8_t Menu::RunMenu(std::uint8_t start_item) {
  display_.FlushKeyboard();
  const int count = MenuCount();
  if (count == 0) return 0;
  for (const MenuItem& item : items_) text_.WriteAt(item.column, item.row, item.label, item.normal_attr);
  // A start of 0 becomes 1, and one past the end becomes the last item.
  int current = std::clamp<int>(start_item, 1, count);
  std::uint8_t key = 0;
  for (;;) {
    SayItems(current);
    Highlight(items_[current - 1]);
    key = text_.ReadKey();
    if (key == kEnter || key == kEsc) break;
    if (key != kExtended) continue;
    // The second read takes the scan code even when that key does not move the bar, so the code is
    // not mistaken for a key of its own.
    if (const auto next = MoveBar(text_.ReadKey(), current, count)) {
      Unhighlight(items_[current - 1]);
      current = *next;
    }
  }
  display_.FlushKeyboard();
  return static_cast<std::uint8_t>(key == kEsc ? count : current);
}

}  // namespace vesk
