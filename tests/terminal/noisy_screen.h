// A screen of every cell a different character and attribute (no blinking), so
// that an image of it takes many colours, runs and chunks.
#pragma once

#include <cstdlib>

#include "platform/machine.h"

namespace vesk::testing {

inline void FillNoisily(Machine& machine) {
  std::srand(25);
  for (int i = 0; i < kColumns * kRows; ++i) {
    machine.TextBuffer()[i * 2] = static_cast<std::uint8_t>(std::rand());
    machine.TextBuffer()[i * 2 + 1] = static_cast<std::uint8_t>(std::rand() & 0x7F);
  }
}

}  // namespace vesk::testing
