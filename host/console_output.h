// What the program wrote to its console, as it stands on the screen at the end:
// the rows from the top down to the cursor's row, trailing blanks cut, in UTF-8,
// with colours when the output is a terminal.
#pragma once

#include <string>

#include "platform/machine.h"

namespace vesk {

std::string ConsoleOutput(const Machine& machine, bool with_colour);

}  // namespace vesk
