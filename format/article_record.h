// One entry of the article index: 106 bytes held exactly as the data file stores
// them, string fields with their length bytes. The accessors read the fields; a
// length byte above its field's maximum is taken as the maximum, so no accessor
// reads past its field.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

// Where a string field lies in the record, and how many characters it holds.
struct RecordField {
  int offset;
  int max_length;
  constexpr int Width() const { return max_length + 1; }
};

namespace record_layout {
inline constexpr int kBytes = 106;
// The reader loads at most this many records, so every record number fits the 8-bit lists.
inline constexpr int kMaxRecords = 256;
inline constexpr std::array<std::uint8_t, 9> kSignature = {0x54, 0x31, 0x91, 0xEB, 0x94, 0x88, 0xA3, 0x35, 0x56};
inline constexpr RecordField kTitle{9, 30};
inline constexpr RecordField kAuthor{40, 30};
inline constexpr RecordField kCategory{71, 20};
inline constexpr RecordField kKind{92, 5};
inline constexpr int kOffset = 98;
inline constexpr int kSize = 102;
static_assert(kTitle.offset + kTitle.Width() == kAuthor.offset);
static_assert(kAuthor.offset + kAuthor.Width() == kCategory.offset);
static_assert(kCategory.offset + kCategory.Width() == kKind.offset);
static_assert(kKind.offset + kKind.Width() == kOffset);
static_assert(kSize + 4 == kBytes);
}  // namespace record_layout

// Whether `bytes` begin with the signature that marks an index record.
bool StartsWithSignature(std::span<const std::uint8_t> bytes);

// A string field of a fixed-width area: the length byte, clamped to the maximum.
std::string ReadField(std::span<const std::uint8_t> area, RecordField field);
std::int32_t ReadInt32(std::span<const std::uint8_t> area, int offset);

struct ArticleRecord {
  std::array<std::uint8_t, record_layout::kBytes> bytes{};

  bool HasSignature() const { return StartsWithSignature(bytes); }
  std::string Title() const { return ReadField(bytes, record_layout::kTitle); }
  std::string Author() const { return ReadField(bytes, record_layout::kAuthor); }
  std::string Category() const { return ReadField(bytes, record_layout::kCategory); }
  std::string Kind() const { return ReadField(bytes, record_layout::kKind); }
  std::int32_t Offset() const { return ReadInt32(bytes, record_layout::kOffset); }
  std::int32_t Size() const { return ReadInt32(bytes, record_layout::kSize); }
  // The sections' test: the upper-cased kind contains `upper_word`.
  bool KindContains(std::string_view upper_word) const;
};

// Whether a kind tag, its letters a to z upper-cased, contains the word.
bool KindContains(std::string_view kind, std::string_view upper_word);

}  // namespace vesk
