/*
 * Judges a source's encoding from its bytes alone, reporting what it finds and leaving the caller
 * to refuse, warn or convert.
 */
#include "tools/vesk-pack/source_encoding.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"

namespace vesk::pack {

Encoding ExamineEncoding(std::string_view text) {
  Encoding e;
  Place at;
  while (!text.empty() && !(e.bad_byte_at && e.multibyte_at)) {
    const std::string_view before = text;
    const char32_t c = *DecodeUtf8(text);
    const std::size_t taken = before.size() - text.size();
    // The decoder gives U+FFFD for a byte it cannot read, but the bytes EF BF BD are that
    // character properly written and count as multibyte.
    if (c == U'\uFFFD' && before.substr(0, 3) != "\xEF\xBF\xBD") {
      if (!e.bad_byte_at) e.bad_byte_at = at, e.bad_byte = static_cast<std::uint8_t>(before[0]);
    } else if (taken > 1 && !e.multibyte_at) {
      e.multibyte_at = at, e.multibyte = c;
    }
    if (c == U'\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return e;
}

std::optional<std::string_view> Utf16Form(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return "UTF-16LE";
  if (bytes.starts_with("\xFE\xFF")) return "UTF-16BE";
  // Without a mark: its first characters, Latin ones, each a 0 byte beside a nonzero one.
  const std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 256);
  std::size_t low_zero = 0, high_zero = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    low_zero += bytes[2 * i] == '\0' && bytes[2 * i + 1] != '\0';
    high_zero += bytes[2 * i + 1] == '\0' && bytes[2 * i] != '\0';
  }
  if (pairs < 2) return std::nullopt;
  // Three quarters of the pairs must agree, which leaves room for some characters beyond Latin.
  // "Hi" as 48 00 69 00 has 2 pairs, both with a zero second byte: 8 >= 6, so little-endian.
  if (high_zero * 4 >= pairs * 3) return "UTF-16LE";
  if (low_zero * 4 >= pairs * 3) return "UTF-16BE";
  return std::nullopt;
}

std::string CodePointName(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

std::string ByteName(std::uint8_t b) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", b);
  return hex;
}

}  // namespace vesk::pack
