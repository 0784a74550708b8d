#include "content/article_index.h"

#include <algorithm>
#include <string>

#include "content/data_file.h"
#include "platform/program_halt.h"

namespace vesk {
namespace {

constexpr std::string_view kOperation = "LoadArticleIndex";

// Whole records from byte 0 that carry the signature, stopping at the first that
// does not, at the end of the file, or at the most the lists can number.
std::int16_t CountSignedRecords(DataFile& file) {
  const std::int64_t whole_records = file.Size() / record_layout::kBytes;
  const auto limit = static_cast<std::int16_t>(std::min<std::int64_t>(whole_records, ArticleIndex::kMaxRecords));
  std::int16_t n = 0;
  ArticleRecord record;
  while (n < limit) {
    file.Read(record.bytes);
    if (!record.HasSignature()) break;
    ++n;
  }
  return n;
}

}  // namespace

void ArticleIndex::ReportMissingFile() {
  data_file_missing_ = true;
  display_.SetTextMode();
  display_.ShowCursor();
  machine_.DosWriteConsole(std::string(kMissingMessage) + "\r\n");
  // The exit procedure's mode set clears the screen, so the program writes the
  // line once more below the closing banner.
  Halt(0, std::string(kMissingMessage));
}

void ArticleIndex::LoadArticleIndex() {
  // The index is read here once and the articles at each view: every later open
  // must read the file this one finds, whatever is renamed over its name.
  machine_.Files().HoldForTheRun(kDataFileName);
  {
    auto counting = DataFile::TryOpen(machine_, kOperation);
    if (!counting) ReportMissingFile();
    article_count_ = CountSignedRecords(*counting);
  }
  if (article_count_ == 0) return;
  articles_.resize(static_cast<std::size_t>(article_count_));
  DataFile reading(machine_, kOperation);
  for (auto& record : articles_) reading.Read(record.bytes);
}

void ArticleIndex::FreeArticleIndex() {
  if (article_count_ > 0) {
    articles_.clear();
    articles_.shrink_to_fit();
  }
}

bool ArticleIndex::KindMatches(std::int16_t n, std::string_view upper_word) const {
  return Record(n).KindContains(upper_word);
}

std::int16_t ArticleIndex::FindArticleByKind(std::string_view upper_word) const {
  for (std::int16_t n = 0; n < article_count_; ++n) {
    if (KindMatches(n, upper_word)) return n;
  }
  return -1;
}

std::uint8_t ArticleIndex::CountArticlesOfKind(std::string_view upper_word) const {
  int count = 0;
  for (std::int16_t n = 0; n < article_count_; ++n) count += KindMatches(n, upper_word) ? 1 : 0;
  return static_cast<std::uint8_t>(std::min(count, 255));
}

}  // namespace vesk
