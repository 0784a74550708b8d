// What the program wrote to its console, as it stands on the screen: the rows
// from the top down to the cursor's row (that one only when something stands on
// it, as the prompt comes there), each without its trailing blanks.
#pragma once

#include <span>
#include <vector>

#include "platform/types.h"

namespace vesk {

// The length of each console row, top first.
std::vector<int> ConsoleRowLengths(std::span<const std::uint8_t, kScreenBytes> screen, int cursor_row);

}  // namespace vesk
