// Text from outside (names, keys, paths, titles) as it may be shown on a
// terminal: control bytes in it are shown escaped, never sent raw, so a file or
// a folder's name cannot move the cursor, retitle the window or answer for the user.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// UTF-8 text as it may be shown: C0 controls, DEL, C1 controls (as code points
// U+0080-U+009F or as stray bytes) and malformed bytes become \xNN (\u00NN for a
// C1 code point); everything else, "café" included, stays as it is.
std::string Printable(std::string_view text);

}  // namespace vesk
