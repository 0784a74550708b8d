// A constant table of the keys a screen binds: each row a key's code, its words
// for the manual page's key lists and its action, written beside the row. No state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vesk {

// A key as the manual names it ("Up", "Ctrl-Left", "e") and what it does, in a
// sentence. Keys that stand next to each other with the same words share an item.
struct KeyWords {
  std::string_view key;
  std::string_view does;
};

// A row's key and words, without its action: what the manual's list is made of.
struct BoundKey {
  std::uint8_t code;
  KeyWords words;
};

template <class Owner, class State>
struct KeyBinding {
  std::uint8_t code;
  KeyWords words;
  void (*action)(Owner&, State&);
};

// Calls the action bound to `code`; false when the table binds none.
template <class Owner, class State, std::size_t N>
bool RunKeyBinding(const KeyBinding<Owner, State> (&table)[N], std::uint8_t code, Owner& owner, State& state) {
  for (const KeyBinding<Owner, State>& binding : table) {
    if (binding.code == code) {
      binding.action(owner, state);
      return true;
    }
  }
  return false;
}

// The keys of the tables' rows (of any table whose rows hold `code` and
// `words`), in order: one screen's key list.
template <class... Tables>
std::vector<BoundKey> KeysOf(const Tables&... tables) {
  std::vector<BoundKey> words;
  const auto append = [&words](const auto& table) {
    for (const auto& row : table) words.push_back({row.code, row.words});
  };
  (append(tables), ...);
  return words;
}

}  // namespace vesk
