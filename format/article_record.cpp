/*
 * Decodes the fixed-width fields of an index record and tests its signature and kind.
 */
#include "format/article_record.h"

#include <algorithm>

namespace vesk {

std::string ReadField(std::span<const std::uint8_t> area, RecordField field) {
  // The text starts after the length byte; a stored length of 200 in the 5-character kind field is
  // cut to 5.
  const int length = std::min<int>(area[field.offset], field.max_length);
  const auto first = area.begin() + field.offset + 1;
  return std::string(first, first + length);
}

std::int32_t ReadInt32(std::span<const std::uint8_t> area, int offset) {
  std::uint32_t value = 0;
  // The file holds the low byte first: 34 12 00 00 yields 0x1234.
  for (int i = 3; i >= 0; --i) value = value << 8 | area[offset + i];
  return static_cast<std::int32_t>(value);
}

bool StartsWithSignature(std::span<const std::uint8_t> bytes) {
  // The size test comes first, so std::equal never reads past a shorter span.
  return bytes.size() >= record_layout::kSignature.size() &&
         std::equal(record_layout::kSignature.begin(), record_layout::kSignature.end(), bytes.begin());
}

bool ArticleRecord::KindContains(std::string_view upper_word) const { return vesk::KindContains(Kind(), upper_word); }

bool KindContains(std::string_view tag, std::string_view upper_word) {
  std::string kind(tag);
  for (char& c : kind) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');  // only a to z, as the program's UpperCase
  }
  return kind.find(upper_word) != std::string::npos;
}

}  // namespace vesk
