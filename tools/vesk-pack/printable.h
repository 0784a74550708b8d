// What the tool echoes of its inputs (names, keys, paths, titles) reaches a
// terminal: control bytes in them are shown escaped, never sent raw, so a file
// cannot move the cursor, retitle the window or answer for the user.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace vesk::pack {

// UTF-8 text as it may be shown: C0 controls, DEL, C1 controls (as code points
// U+0080-U+009F or as stray bytes) and malformed bytes become \xNN (\u00NN for a
// C1 code point); everything else, "café" included, stays as it is.
std::string Printable(std::string_view text);

// One line of output, made printable.
void WriteLine(std::ostream& to, std::string_view line);

}  // namespace vesk::pack
