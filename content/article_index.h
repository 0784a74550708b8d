// The article index: the records at the start of the data file, loaded once at
// start-up and read-only afterwards. The file it is loaded from is held for the
// run (DosFileServices::HoldForTheRun), so every later read (articles, fonts) is of the
// same issue even when the file is rebuilt meanwhile. State: the records in
// file order, numbered from 0; empty until loaded, and empty when the file has
// no valid first record. At most 256 records are loaded, so every record number
// fits the 8-bit lists.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "format/article_record.h"
#include "platform/machine.h"
#include "screen/display.h"

namespace vesk {

class ArticleIndex {
 public:
  static constexpr int kMaxRecords = record_layout::kMaxRecords;
  static constexpr std::string_view kMissingMessage = "error, vesk.dat not found.";

  ArticleIndex(Machine& machine, Display& display) : machine_(machine), display_(display) {}

  // Counts the signed records from byte 0, then reads them. A missing data file
  // ends the program with exit code 0 after saying so.
  void LoadArticleIndex();
  void FreeArticleIndex();

  // The first record whose upper-cased kind contains `upper_word`, or -1.
  std::int16_t FindArticleByKind(std::string_view upper_word) const;
  // How many records' kinds contain `upper_word`; 255 stands for 255 or more.
  std::uint8_t CountArticlesOfKind(std::string_view upper_word) const;

  // Whether record n's upper-cased kind contains `upper_word`: the lists' test.
  bool KindMatches(std::int16_t n, std::string_view upper_word) const;
  std::int16_t ArticleCount() const { return article_count_; }
  // Whether the run ended because the data file was not there.
  bool DataFileMissing() const { return data_file_missing_; }
  const ArticleRecord& Record(std::int16_t n) const { return articles_.at(static_cast<std::size_t>(n)); }

 private:
  [[noreturn]] void ReportMissingFile();

  Machine& machine_;
  Display& display_;
  std::int16_t article_count_ = 0;
  std::vector<ArticleRecord> articles_;
  bool data_file_missing_ = false;
};

}  // namespace vesk
