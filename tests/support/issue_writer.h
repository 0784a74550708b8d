// Small issues for the tests: a data file built from a few articles and 17 fonts,
// written into a test's directory, as the reader loads it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/vesk-pack/issue_layout.h"

namespace vesk::testing {

struct FixtureArticle {
  std::string title, author, category, kind;  // code page 437
  std::vector<std::uint8_t> body;             // rows of cells, 160 bytes a row

  // A body of one row per line, each line's characters in `attribute`, padded
  // with blanks to 80 columns (longer lines are cut).
  static FixtureArticle FromText(std::string title, std::string author, std::string category, std::string kind,
                                 const std::vector<std::string>& lines, std::uint8_t attribute = 7);
};

// 17 fonts that tell each other apart: the adapter's own glyphs with the top
// pixel row of every glyph set to the font's number; named "Font 01" to "Font 17".
pack::PackedFonts FixtureFonts();

// The data file's bytes.
std::vector<std::uint8_t> IssueBytes(const std::vector<FixtureArticle>& articles,
                                     const pack::PackedFonts& fonts = FixtureFonts());

// Writes dir/vesk.dat and returns its path.
std::filesystem::path WriteIssue(const std::filesystem::path& dir, const std::vector<FixtureArticle>& articles,
                                 const pack::PackedFonts& fonts = FixtureFonts());
// Writes any bytes as dir/vesk.dat (for files the writer would not make).
std::filesystem::path WriteDataFile(const std::filesystem::path& dir, const std::vector<std::uint8_t>& bytes);

}  // namespace vesk::testing
