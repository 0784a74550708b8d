/*
 * Parses the two characters after a bar into an attribute byte. One function does the parsing, and
 * the other turns its failure into 0.
 */
#include "format/pipe_codes.h"

#include <cctype>

namespace vesk {

std::uint8_t PipeCodeValue(std::string_view two) { return ParsePipeCode(two).value_or(0); }

std::optional<std::uint8_t> ParsePipeCode(std::string_view two) {
  std::size_t i = 0;
  while (i < two.size() && two[i] == ' ') ++i;
  bool negative = false;
  if (i < two.size() && (two[i] == '+' || two[i] == '-')) negative = two[i++] == '-';
  const bool hex = i < two.size() && two[i] == '$';
  if (hex) ++i;
  if (i == two.size()) return std::nullopt;  // nothing, or a sign or "$" alone
  int value = 0;
  for (; i < two.size(); ++i) {
    const auto c = static_cast<unsigned char>(two[i]);
    if (std::isdigit(c)) {
      value = value * (hex ? 16 : 10) + (c - '0');
    } else if (hex && std::isxdigit(c)) {
      value = value * 16 + (std::tolower(c) - 'a' + 10);
    } else {
      // Blanks are skipped only in front, so "7 " is refused while " 7" gives 7.
      return std::nullopt;
    }
  }
  // The cast keeps the low 8 bits, so "-1" gives 255.
  return static_cast<std::uint8_t>(negative ? -value : value);
}

}  // namespace vesk
