// What the tool echoes of its inputs (names, keys, paths, titles) reaches a
// terminal: control bytes in them are shown escaped, never sent raw, so a file
// cannot move the cursor, retitle the window or answer for the user.
#pragma once

#include <ostream>
#include <string_view>

#include "platform/printable.h"

namespace vesk::pack {

using vesk::Printable;  // platform/printable.h

// One line of output, made printable.
inline void WriteLine(std::ostream& to, std::string_view line) { to << Printable(line) << "\n"; }

}  // namespace vesk::pack
