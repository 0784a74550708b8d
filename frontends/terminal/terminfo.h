// The terminal's entry in ncurses' terminfo database, on the hosts that have one
// (the Windows console has none: it is a 24-bit VT terminal).
#pragma once

#include <optional>
#include <string>

#include "frontends/terminal/terminal_kind.h"

namespace vesk {

// The entry for `term` in the terminfo database; none when there is no such entry.
std::optional<TerminfoFacts> ReadTerminfo(const std::string& term);

}  // namespace vesk
