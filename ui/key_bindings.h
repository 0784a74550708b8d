// A constant table from a key's code to the member function it calls, as the
// viewer and the line input field dispatch their keys. No state.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vesk {

template <class Owner, class State>
struct KeyBinding {
  std::uint8_t code;
  void (Owner::*action)(State&);
};

// Calls the action bound to `code`; false when the table binds none.
template <class Owner, class State, std::size_t N>
bool RunKeyBinding(const KeyBinding<Owner, State> (&table)[N], std::uint8_t code, Owner& owner, State& state) {
  for (const KeyBinding<Owner, State>& binding : table) {
    if (binding.code == code) {
      (owner.*binding.action)(state);
      return true;
    }
  }
  return false;
}

}  // namespace vesk
