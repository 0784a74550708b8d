// Code page 437 and Unicode: the one table of the project, used by the text dumps,
// the terminal frontend, its key decoder and the importers of the data tool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// What the byte shows on a PC screen (00h is U+0000; the control range shows glyphs).
char32_t Cp437ToUnicode(std::uint8_t c);
// The byte that shows `c`; ASCII maps to itself, control characters included.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// Takes one code point off the front of `in`; a malformed sequence gives U+FFFD.
std::optional<char32_t> DecodeUtf8(std::string_view& in);
void AppendUtf8(std::string& out, char32_t c);

std::string Cp437ToUtf8(std::string_view cp437, bool nul_as_blank = true);
// Characters that code page 437 cannot show are dropped.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace vesk
