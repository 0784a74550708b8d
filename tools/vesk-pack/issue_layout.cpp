/*
 * Builds the data file in memory in the order it is stored. AssembleIssue first fixes where the
 * bodies start, then checks the total size, and only then writes records, because each record
 * holds the absolute offset of its body. Bodies, fonts and names are appended in turn, so the
 * running offset and the append order must agree. Bad input throws, and the partial file is
 * dropped.
 */
#include "tools/vesk-pack/issue_layout.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "format/article_record.h"

namespace vesk::pack {
namespace {

// Writes a length byte, then the text: "DOS" becomes 3, D, O, S. Bytes after the text are left as
// they were.
void PutField(std::span<std::uint8_t> area, RecordField field, const std::string& text, const std::string& what) {
  if (text.size() > static_cast<std::size_t>(field.max_length)) {
    throw std::invalid_argument(what + " is longer than " + std::to_string(field.max_length) + " characters");
  }
  area[field.offset] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), area.begin() + field.offset + 1);
}

// Keeps the low 32 bits, lowest byte first. The size limit in FileSize, checked before records are
// made, is what makes the offsets fit.
void PutInt32(std::span<std::uint8_t> area, int offset, std::int64_t value) {
  for (int i = 0; i < 4; ++i) area[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

ArticleRecord MakeRecord(const PackedArticle& a, std::size_t number, std::int64_t offset) {
  const std::string what = "article " + std::to_string(number) + " ";
  ArticleRecord record;
  std::ranges::copy(record_layout::kSignature, record.bytes.begin());
  PutField(record.bytes, record_layout::kTitle, a.title, what + "title");
  PutField(record.bytes, record_layout::kAuthor, a.author, what + "author");
  PutField(record.bytes, record_layout::kCategory, a.category, what + "category");
  PutField(record.bytes, record_layout::kKind, a.kind, what + "kind");
  PutInt32(record.bytes, record_layout::kOffset, offset);
  PutInt32(record.bytes, record_layout::kSize, static_cast<std::int64_t>(a.body.size()));
  return record;
}

std::int64_t FileSize(std::span<const PackedArticle> articles, std::int64_t bodies_start) {
  std::int64_t size = bodies_start + font_layout::kAreaBytes;
  for (const auto& a : articles) size += static_cast<std::int64_t>(a.body.size());
  if (size > std::numeric_limits<std::int32_t>::max()) throw std::invalid_argument("the issue is larger than 2 GB");
  return size;
}

// The bytes right after the index must not read as one more record: when the
// first body (or the font area) would begin with the signature, one zero byte
// goes between.
std::int64_t BodiesStart(std::span<const PackedArticle> articles, const PackedFonts& fonts) {
  const std::int64_t index_end = static_cast<std::int64_t>(articles.size()) * record_layout::kBytes;
  // Empty bodies add no bytes, so the first non-empty one follows the index; with none, the last
  // font does, since fonts are written in reverse.
  const auto first = std::ranges::find_if(articles, [](const auto& a) { return !a.body.empty(); });
  const bool clash = first != articles.end() ? StartsWithSignature(first->body)
                                             : StartsWithSignature(fonts.back().glyphs);
  return index_end + (clash ? 1 : 0);
}

}  // namespace

std::vector<std::uint8_t> AssembleIssue(std::span<const PackedArticle> articles, const PackedFonts& fonts) {
  const std::int64_t bodies_start = BodiesStart(articles, fonts);
  std::vector<std::uint8_t> file;
  file.reserve(static_cast<std::size_t>(FileSize(articles, bodies_start)));
  std::int64_t offset = bodies_start;
  for (std::size_t n = 0; n < articles.size(); ++n) {
    const auto record = MakeRecord(articles[n], n, offset);
    file.insert(file.end(), record.bytes.begin(), record.bytes.end());
    offset += static_cast<std::int64_t>(articles[n].body.size());
  }
  // Adds the separating zero byte if BodiesStart asked for one; the offsets above already count
  // it.
  file.resize(static_cast<std::size_t>(bodies_start), 0);
  for (const auto& a : articles) file.insert(file.end(), a.body.begin(), a.body.end());
  for (auto font = fonts.rbegin(); font != fonts.rend(); ++font) {
    file.insert(file.end(), font->glyphs.begin(), font->glyphs.end());
  }
  // Names go in ascending order, font 1 first, although the glyphs went in from the last font
  // down.
  for (std::size_t k = 0; k < fonts.size(); ++k) {
    std::array<std::uint8_t, font_layout::kNameEntryBytes> entry{};
    if (fonts[k].name.empty()) throw std::invalid_argument("font " + std::to_string(k + 1) + " has no name");
    PutField(entry, font_layout::kNameField, fonts[k].name, "font " + std::to_string(k + 1) + " name");
    file.insert(file.end(), entry.begin(), entry.end());
  }
  return file;
}

}  // namespace vesk::pack
