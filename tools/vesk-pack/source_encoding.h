// What a source's bytes say of their encoding: UTF-8, code page 437, or a mix
// that neither reading shows right. Places are lines and columns from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::pack {

struct Place {
  std::int64_t line = 1, column = 1;  // the column in characters
};

struct Encoding {
  std::optional<Place> bad_byte_at;  // the first byte that is not UTF-8
  std::uint8_t bad_byte = 0;
  std::optional<Place> multibyte_at;  // the first character of more than one byte
  char32_t multibyte = 0;
};

Encoding ExamineEncoding(std::string_view text);

// "UTF-16LE" or "UTF-16BE" when the bytes are UTF-16, as Windows editors save
// "Unicode": a byte order mark, or text whose every other byte is 0. Neither
// UTF-8 nor code page 437 text has those, so no reading of them would be right.
std::optional<std::string_view> Utf16Form(std::string_view bytes);

// "U+20AC" and "0xE9", as messages name characters and bytes.
std::string CodePointName(char32_t c);
std::string ByteName(std::uint8_t b);

}  // namespace vesk::pack
