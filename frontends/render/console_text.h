// The console's rows (what the program wrote, from the top down to the cursor's
// row) as terminal text, for the closing output wherever it goes: the terminal's
// normal screen while the banner fades in, standard output after the run. UTF-8,
// each row cut at a width so that none wraps, its colours as SGR in the colour
// form the terminal was found to speak, or none at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontends/render/terminal_picture.h"

namespace vesk {

struct ConsoleTextForm {
  std::optional<ColourMode> colours;  // none: plain text
  int columns = kColumns;             // where a row is cut
  std::string_view line_end = "\n";
};

struct ConsoleText {
  std::string text;
  int rows = 0;
};

// The frame's console rows, blinking characters as its blink phase shows them.
ConsoleText ConsoleTextOf(const FrameView& frame, const ConsoleTextForm& form);

}  // namespace vesk
