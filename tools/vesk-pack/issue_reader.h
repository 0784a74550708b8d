// A data file seen whole, as the tool reads it: every signed record from byte 0
// (the reader stops at 256; the tool sees them all, to report them), the bodies
// where the records point, the fonts and names counted back from the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "format/article_record.h"
#include "platform/types.h"

namespace vesk::pack {

class IssueView {
 public:
  explicit IssueView(std::span<const std::uint8_t> bytes);

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  std::int64_t FileSize() const { return static_cast<std::int64_t>(bytes_.size()); }
  const std::vector<ArticleRecord>& Records() const { return records_; }
  // Where the font area starts; below 0 when the file is shorter than it.
  std::int64_t FontAreaStart() const;
  bool HasFontArea() const { return FontAreaStart() >= IndexEnd(); }
  std::int64_t IndexEnd() const { return static_cast<std::int64_t>(records_.size()) * record_layout::kBytes; }
  // Font k and its name entry, 1 to 17 (only with a font area).
  FontBytes Font(int k) const;
  std::span<const std::uint8_t> NameEntry(int k) const;
  std::string FontName(int k) const;
  // The body of record n, or an empty span when it lies outside the file.
  std::span<const std::uint8_t> Body(std::size_t n) const;

 private:
  std::span<const std::uint8_t> bytes_;
  std::vector<ArticleRecord> records_;
};

// The sections of the main menu that show record n (of the first 256), found by
// kind as the reader finds them.
std::vector<std::string> SectionsShowing(const IssueView& issue, std::size_t n);

// One line for each problem, each naming the file and the record (numbered
// from 1, as the commands count), font or area.
std::vector<std::string> CheckIssue(const IssueView& issue, const std::filesystem::path& file);

}  // namespace vesk::pack
