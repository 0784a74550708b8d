// The screen fonts: where each font and each name lies, counted back from the end
// of the data file, and the character generator taking the loaded font.
#include <gtest/gtest.h>

#include <numeric>

#include "content/fonts.h"
#include "platform/builtin_font.h"
#include "platform/os/folder_machine.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"

namespace vesk {
namespace {

// A file of 90000 bytes, each byte a function of its position, so any misplaced
// read shows.
std::vector<std::uint8_t> NumberedFile() {
  std::vector<std::uint8_t> file(90000);
  // i * 7 alone repeats every 256 bytes, and a read off by a whole font of 4096 would look right.
  // The slow i / 251 term breaks that pattern.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return file;
}

TEST(ScreenFonts, FontOneEndsJustBeforeTheNamesAndFont17StartsFurthestBack) {
  const auto file = NumberedFile();
  const auto dir = testing::FreshDirectory("positions");
  testing::WriteDataFile(dir, file);
  const std::int64_t size = static_cast<std::int64_t>(file.size());
  // Font n starts n * 4096 + 221 bytes before the end. In this file of 90000 bytes font 1 starts
  // at 85683 and font 17 at 20147.
  struct Case {
    std::int32_t font;
    std::int64_t start;
  } cases[] = {{1, size - 221 - 4096}, {5, size - 221 - 5 * 4096}, {17, size - (17 * 4096 + 221)}};
  for (const auto& c : cases) {
    FolderMachine machine(dir);
    ScreenFonts fonts(machine);
    fonts.LoadFont(c.font);
    const FontBytes& loaded = machine.Font();
    EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), file.begin() + c.start)) << "font " << c.font;
  }
}

TEST(ScreenFonts, NameEntryOneIsTheFirstOfTheLast221BytesAndEntry17TheLast13) {
  auto file = NumberedFile();
  // Writes a length byte and then the characters. An entry has 13 bytes, so a name has at most 12
  // characters, which "Seventeenth!" fills exactly.
  const auto put_name = [&](std::size_t at, const std::string& name) {
    file[at] = static_cast<std::uint8_t>(name.size());
    std::ranges::copy(name, file.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  };
  // Entry n starts 13 * (n - 1) bytes into the names; entry 17 starts at 208, which is 13 before
  // the end.
  put_name(file.size() - 221, "First");
  put_name(file.size() - 13, "Seventeenth!");
  put_name(file.size() - 221 + 13, "Second");
  const auto dir = testing::FreshDirectory("names");
  testing::WriteDataFile(dir, file);
  FolderMachine machine(dir);
  ScreenFonts fonts(machine);
  fonts.LoadFontNames();
  EXPECT_EQ(fonts.FontName(1), "First");
  EXPECT_EQ(fonts.FontName(2), "Second");
  EXPECT_EQ(fonts.FontName(17), "Seventeenth!");
}

TEST(ScreenFonts, TheWriterPutsEveryFontWhereTheReaderFindsIt) {
  const auto dir = testing::FreshDirectory("writer");
  const auto expected = testing::FixtureFonts();
  testing::WriteIssue(dir, {testing::FixtureArticle::FromText("t", "a", "c", "EDIT", {"hello"})});
  FolderMachine machine(dir);
  ScreenFonts fonts(machine);
  fonts.LoadFontNames();
  for (int k = 1; k <= 17; ++k) {
    fonts.LoadFont(k);
    // Fonts are numbered from 1, the fixture list from 0.
    EXPECT_EQ(machine.Font(), expected[k - 1].glyphs) << "font " << k;
    EXPECT_EQ(fonts.FontName(k), expected[k - 1].name);
  }
}

TEST(ScreenFonts, LoadingAFontLeavesTheScreenCellsAlone) {
  const auto dir = testing::FreshDirectory("cells");
  testing::WriteIssue(dir, {});
  FolderMachine machine(dir);
  // Gives the comparison below a cell that is known to be set.
  machine.TextBuffer()[0] = 'Q';
  const ScreenBytes before = machine.Screen();
  ScreenFonts(machine).LoadFont(3);
  EXPECT_EQ(machine.Screen(), before);
  // Proves that a font really was loaded; otherwise unchanged cells would show nothing.
  EXPECT_NE(machine.Font(), BuiltinFont());
}

}  // namespace
}  // namespace vesk
