#include "tools/vesk-pack/issue_reader.h"

#include <algorithm>
#include <functional>
#include <queue>

#include "format/article_record.h"
#include "format/font_layout.h"
#include "format/sections.h"

namespace vesk::pack {
namespace {

constexpr std::size_t kLoaded = record_layout::kMaxRecords;  // records the reader loads

std::size_t LoadedCount(const IssueView& issue) { return std::min(issue.Records().size(), kLoaded); }

// Record n of the index (from 0) as the tool's commands name it: from 1, as
// list, extract and the reader's --read=N count.
std::string RecordName(std::size_t n) { return "record " + std::to_string(n + 1); }

struct Problems {
  const std::filesystem::path& file;
  std::vector<std::string> lines;
  void Add(const std::string& where, const std::string& what) { lines.push_back(file.string() + ": " + where + ": " + what); }
};

void CheckField(Problems& p, const std::string& where, std::span<const std::uint8_t> area, RecordField field,
                const char* name) {
  if (area[field.offset] > field.max_length) {
    p.Add(where, std::string(name) + " length byte " + std::to_string(area[field.offset]) + " is over the field's " +
                     std::to_string(field.max_length));
  }
}

void CheckBody(Problems& p, const IssueView& issue, std::size_t n) {
  const ArticleRecord& r = issue.Records()[n];
  const std::string where = RecordName(n);
  const std::int64_t offset = r.Offset(), size = r.Size(), end = offset + size;
  if (size < kRowBytes || size % kRowBytes != 0) {
    p.Add(where, "Size " + std::to_string(size) + " is not a whole number of 160-byte rows (at least one)");
  }
  if (offset < 0 || end > issue.FileSize()) {
    p.Add(where, "the body (" + std::to_string(offset) + " to " + std::to_string(end) + ") runs past the end of the file");
  } else if (offset < issue.IndexEnd()) {
    p.Add(where, "the body starts at " + std::to_string(offset) + ", inside the index (which ends at " +
                     std::to_string(issue.IndexEnd()) + ")");
  } else if (issue.HasFontArea() && end > issue.FontAreaStart()) {
    p.Add(where, "the body runs into the font area at " + std::to_string(issue.FontAreaStart()));
  }
}

void CheckRecords(Problems& p, const IssueView& issue) {
  const auto& records = issue.Records();
  if (records.size() > kLoaded) {
    p.Add("index", std::to_string(records.size()) + " records; the reader loads the first 256 only");
  }
  for (std::size_t n = 0; n < records.size(); ++n) {
    const std::string where = RecordName(n);
    CheckField(p, where, records[n].bytes, record_layout::kTitle, "title");
    CheckField(p, where, records[n].bytes, record_layout::kAuthor, "author");
    CheckField(p, where, records[n].bytes, record_layout::kCategory, "category");
    CheckField(p, where, records[n].bytes, record_layout::kKind, "kind");
    CheckBody(p, issue, n);
  }
}

// A body that starts right after the index with the signature, or a signed
// record cut off by the end of the file: bytes the reader takes for more index.
// Each phantom record is named once, with the first record whose body holds it;
// the records' places rise with n, so one sweep over the bodies by their start
// finds them all, in time and lines linear in the index however the bodies overlap.
void CheckPhantoms(Problems& p, const IssueView& issue) {
  const auto& records = issue.Records();
  std::vector<std::size_t> by_start(records.size());
  for (std::size_t m = 0; m < by_start.size(); ++m) by_start[m] = m;
  std::ranges::stable_sort(by_start, {}, [&](std::size_t m) { return records[m].Offset(); });
  // The bodies begun so far, the lowest record number on top; those that ended are dropped as they surface.
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> open;
  std::size_t next = 0;
  for (std::size_t n = 0; n < records.size(); ++n) {
    const std::int64_t record_start = static_cast<std::int64_t>(n) * record_layout::kBytes;
    for (; next < by_start.size() && records[by_start[next]].Offset() <= record_start; ++next) open.push(by_start[next]);
    auto body_end = [&](std::size_t m) { return std::int64_t{records[m].Offset()} + records[m].Size(); };
    const auto surface = [&] {
      while (!open.empty() && body_end(open.top()) <= record_start) open.pop();
    };
    surface();
    // A record's own body pointed back over it is a body inside the index (told
    // as that), not a phantom of itself: another body holding it still tells.
    const bool own = !open.empty() && open.top() == n;
    if (own) open.pop(), surface();
    if (!open.empty()) {
      p.Add(RecordName(n), "a phantom record: the signature's 9 bytes at " + std::to_string(record_start) +
                               " lie in the body of " + RecordName(open.top()));
    }
    if (own) open.push(n);
  }
  const auto tail = issue.Bytes().subspan(std::min<std::size_t>(issue.Bytes().size(), static_cast<std::size_t>(issue.IndexEnd())));
  if (tail.size() < record_layout::kBytes && StartsWithSignature(tail)) {
    p.Add("index", "a record cut off by the end of the file at " + std::to_string(issue.IndexEnd()));
  }
}

void CheckFonts(Problems& p, const IssueView& issue) {
  if (!issue.HasFontArea()) {
    p.Add("fonts", "the file (" + std::to_string(issue.FileSize()) + " bytes) is shorter than its index and font area (" +
                       std::to_string(issue.IndexEnd() + font_layout::kAreaBytes) + " bytes)");
    // Name entries are found by counting back from the file's end, so a file this short has none
    // to check.
    return;
  }
  for (int k = 1; k <= font_layout::kFonts; ++k) {
    const auto entry = issue.NameEntry(k);
    const std::string where = "font " + std::to_string(k);
    CheckField(p, where, entry, font_layout::kNameField, "name");
    if (entry[0] == 0) p.Add(where, "the name is empty");
  }
}

void CheckSections(Problems& p, const IssueView& issue) {
  for (const Section& s : kSections) {
    std::size_t count = 0;
    for (std::size_t n = 0; n < LoadedCount(issue); ++n) count += issue.Records()[n].KindContains(s.kind_word) ? 1 : 0;
    const std::string where = "section " + std::string(s.name);
    if (count == 0) p.Add(where, "no article has a kind containing " + std::string(s.kind_word));
    // Extra matches matter only to a section that lists; with 12 places, a 13th article is
    // reported.
    if (s.Lists() && count > static_cast<std::size_t>(s.list_places)) {
      p.Add(where, std::to_string(count) + " articles overflow the list's " + std::to_string(s.list_places) + " places");
    }
  }
}

}  // namespace

IssueView::IssueView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  ArticleRecord record;
  // Stops at the first place without a signature, or when less than a whole record is left.
  for (std::size_t at = 0; at + record_layout::kBytes <= bytes.size(); at += record_layout::kBytes) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), record_layout::kBytes, record.bytes.begin());
    if (!record.HasSignature()) break;
    records_.push_back(record);
  }
}

std::int64_t IssueView::FontAreaStart() const { return font_layout::FontPosition(FileSize(), font_layout::kFonts); }

// k runs from 1, and the caller must first know that the file has a font area.
FontBytes IssueView::Font(int k) const {
  FontBytes font;
  std::copy_n(bytes_.begin() + font_layout::FontPosition(FileSize(), k), kFontBytes, font.begin());
  return font;
}

// Font 1 has the first entry of the table that ends the file, hence k - 1.
std::span<const std::uint8_t> IssueView::NameEntry(int k) const {
  return bytes_.subspan(bytes_.size() - font_layout::kNameTableBytes + static_cast<std::size_t>(k - 1) * font_layout::kNameEntryBytes,
                        font_layout::kNameEntryBytes);
}

std::string IssueView::FontName(int k) const { return ReadField(NameEntry(k), font_layout::kNameField); }

// Gives an empty span when the body would leave the file; an n past the index throws instead,
// through at().
std::span<const std::uint8_t> IssueView::Body(std::size_t n) const {
  const ArticleRecord& r = records_.at(n);
  if (r.Offset() < 0 || r.Size() < 0 || static_cast<std::int64_t>(r.Offset()) + r.Size() > FileSize()) return {};
  return bytes_.subspan(static_cast<std::size_t>(r.Offset()), static_cast<std::size_t>(r.Size()));
}

std::vector<std::string> SectionsShowing(const IssueView& issue, std::size_t n) {
  std::vector<std::string> names;
  if (n >= LoadedCount(issue)) return names;
  for (const Section& s : kSections) {
    if (!issue.Records()[n].KindContains(s.kind_word)) continue;
    bool shown = s.Lists();
    if (!shown) {  // a single-article section shows the first match alone
      shown = true;
      // With matches at records 3 and 7, record 7 finds the earlier 3 and is not shown.
      for (std::size_t m = 0; m < n; ++m) shown = shown && !issue.Records()[m].KindContains(s.kind_word);
    }
    if (shown) names.emplace_back(s.name);
  }
  return names;
}

// The order here is the order of the reported lines; a missing font area does not stop the section
// check.
std::vector<std::string> CheckIssue(const IssueView& issue, const std::filesystem::path& file) {
  Problems p{file, {}};
  CheckPhantoms(p, issue);
  CheckRecords(p, issue);
  CheckFonts(p, issue);
  CheckSections(p, issue);
  return p.lines;
}

}  // namespace vesk::pack
