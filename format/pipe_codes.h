// Pipe codes: "|" and two characters set the attribute of the text after them, in
// the articles of the data file and in the program's own screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vesk {

// The attribute a pipe code's two characters give: Val's integer rule (blanks,
// a sign, decimal digits or "$" and hex), anything else 0; the low 8 bits.
std::uint8_t PipeCodeValue(std::string_view two);

// The same, or nothing when the two characters are not a number by that rule (a
// bar in prose, "| more"): the codes that give 0 by accident, not by intent.
std::optional<std::uint8_t> ParsePipeCode(std::string_view two);

}  // namespace vesk
