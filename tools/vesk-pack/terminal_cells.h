// Rows of cells as a terminal shows them: the colours by SGR, the characters of
// code page 437 as UTF-8, each row a line that ends with the attributes reset.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vesk::pack {

std::string TerminalText(std::span<const std::uint8_t> cells);

}  // namespace vesk::pack
