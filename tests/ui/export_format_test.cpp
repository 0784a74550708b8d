// The bytes of the exported files: the header, the text rows and the ANSI
// colour sequences.
#include <gtest/gtest.h>

#include <vector>

#include "coloured_text/coloured_text.h"
#include "platform/os/dos_files.h"
#include "ui/export.h"
#include "ui/export_format.h"

namespace vesk {
namespace {

// Cells of one character each, in the given attributes.
std::vector<std::uint8_t> Cells(std::string_view chars, std::vector<std::uint8_t> attrs) {
  // Each cell is two bytes, character then attribute. attrs[i] is read with no length check, so
  // attrs needs at least as many entries as chars.
  std::vector<std::uint8_t> cells;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    cells.push_back(static_cast<std::uint8_t>(chars[i]));
    cells.push_back(attrs[i]);
  }
  return cells;
}

TEST(ExportFormat, HeaderHasSixLinesEndedByCrLf) {
  EXPECT_EQ(ExportHeader("Intro", "Ann", "https://vesk.example.org/"),
            "VESK Magazine - issue x005\r\n"
            "Article: Intro\r\n"
            "Author : Ann\r\n"
            "https://vesk.example.org/\r\n"
            "-------------------------------------------------------------\r\n"
            "\r\n");
}

TEST(ExportFormat, TextRowKeepsCharactersAndDropsAttributes) {
  std::vector<std::uint8_t> row;
  for (int c = 0; c < 80; ++c) {
    // Column 0 is 0xDB, columns 1 and 2 are 'a', column 3 is a zero byte and the rest are blanks.
    // With an attribute after each, 160 bytes go in and 80 characters plus CR LF, 82 bytes, come
    // out.
    row.push_back(c == 0 ? 0xDB : c < 3 ? 'a' : c == 3 ? 0x00 : ' ');
    row.push_back(0x1F);
  }
  const std::string line = TextRow(row);
  ASSERT_EQ(line.size(), 82u);
  // The length 4 keeps the zero byte in the expected string, and the literal is split because
  // "\xDBaa" would read the a's as further hex digits.
  EXPECT_EQ(line.substr(0, 4), std::string("\xDB" "aa\0", 4)) << "code page 437 and control bytes as they are";
  EXPECT_EQ(line.substr(4, 76), std::string(76, ' ')) << "trailing blanks kept";
  EXPECT_EQ(line.substr(80), "\r\n");
}

TEST(ExportFormat, AnsiSequencesOnlyWhereTheColoursChange) {
  struct Case {
    const char* what;
    std::string chars;
    std::vector<std::uint8_t> attrs;
    std::string bytes;
  };
  // The low four bits of an attribute pick the foreground, the high four the background: 0x1E is
  // 14 on 1, so 1;33 then 44. A change of either writes the foreground first, since its "0;" form
  // resets the background too.
  const std::vector<Case> cases = {
      {"all attribute 7", "abc", {0x07, 0x07, 0x07}, "abc"},
      {"0x1E twice", "ab", {0x1E, 0x1E}, "\x1b[1;33m\x1b[44m" "ab"},
      {"0x9F sets no background", "a", {0x9F}, "\x1b[1;37m" "a"},
      {"only the background changes", "ab", {0x07, 0x17}, "a\x1b[0;37m\x1b[44m" "b"},
      {"back to the start colours", "ab", {0x4E, 0x07}, "\x1b[1;33m\x1b[41m" "a\x1b[0;37m\x1b[40m" "b"},
      {"every foreground 0 to 7", "01234567", {0, 1, 2, 3, 4, 5, 6, 7},
       "\x1b[0;30m\x1b[40m" "0\x1b[0;34m\x1b[40m" "1\x1b[0;32m\x1b[40m" "2\x1b[0;36m\x1b[40m" "3\x1b[0;31m\x1b[40m"
       "4\x1b[0;35m\x1b[40m" "5\x1b[0;33m\x1b[40m" "6\x1b[0;37m\x1b[40m" "7"},
  };
  for (const Case& c : cases) {
    // ColouredCells updates the pen, so each case starts from a new one; colours left by the case
    // before would suppress or add sequences.
    std::optional<Attribute> pen = kExportColours.first_pen;
    EXPECT_EQ(ColouredCells(Cells(c.chars, c.attrs), kExportColours, pen), c.bytes) << c.what;
  }
}

TEST(ExportFormat, ColoursCarryOverFromOneRowToTheNext) {
  // Both calls share this pen: the first leaves it at 0x1E, so the second writes only its
  // character.
  std::optional<Attribute> pen = kExportColours.first_pen;
  EXPECT_EQ(ColouredCells(Cells("a", {0x1E}), kExportColours, pen), "\x1b[1;33m\x1b[44m" "a");
  EXPECT_EQ(ColouredCells(Cells("b", {0x1E}), kExportColours, pen), "b");
}

TEST(ExportFormat, ColourTables) {
  EXPECT_EQ(kAnsiForeground[14], "\x1b[1;33m");
  EXPECT_EQ(kAnsiForeground[6], "\x1b[0;33m");
  EXPECT_EQ(kAnsiBackground[6], "\x1b[43m");
  // int{b} makes a failure print the index as a number, not as a control character.
  for (std::uint8_t b = 8; b < 16; ++b) EXPECT_EQ(kAnsiBackground[b], "") << int{b};
}

TEST(ExportFormat, DefaultNameIsTheCurrentDirectoryOrTheBareName) {
  const std::string sep(1, DosFiles::Separator());
  struct Case {
    std::optional<std::string> directory;
    std::string name;
  };
  // One separator and 67 letters make 68; another separator and the 11 of "article.txt" bring the
  // path to exactly 80.
  const std::string dir68 = sep + std::string(67, 'd');
  const std::vector<Case> cases = {
      {sep, sep + "article.txt"},  // the root: no doubled separator
      {sep + "home" + sep + "reader", sep + "home" + sep + "reader" + sep + "article.txt"},
      {dir68, dir68 + sep + "article.txt"},  // 80 characters: fits the field
      {dir68 + "d", "article.txt"},         // 81 would be cut: the bare name instead
      {std::nullopt, "article.txt"},        // code page 437 cannot show it: the bare name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultExportName(c.directory, "article.txt"), c.name) << c.directory.value_or("(not shown)");
  }
}

}  // namespace
}  // namespace vesk
