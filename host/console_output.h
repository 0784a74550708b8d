// What the program wrote to its console, as it stands on the screen at the end:
// the rows from the top down to the cursor's row, trailing blanks cut, in UTF-8,
// with colours in the terminal's colour form when the output is a terminal.
#pragma once

#include <optional>
#include <string>

#include "frontends/render/terminal_picture.h"
#include "platform/machine.h"

namespace vesk {

// `colours`: none for plain text (the output is no terminal).
std::string ConsoleOutput(const Machine& machine, std::optional<ColourMode> colours);

}  // namespace vesk
