// Reading and saving as whole headless runs: from the main menu into a list,
// the viewer, its export keys and back out, and the failures along the way.
#include <gtest/gtest.h>

#include "frame/contact_settings.h"
#include "tests/support/file_contents.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "ui/export_format.h"

namespace vesk {
namespace {

using testing::FileContents;
using testing::FixtureArticle;

// An article (the first of the articles list) and a picture (the first of the
// ansi art list).
std::vector<FixtureArticle> ReadingIssue() {
  return {
      FixtureArticle::FromText("Intro", "Ann", "News", "ART", {"one", "two", "three"}),
      FixtureArticle::FromText("Art", "Bo", "Ansi", "ANS", {"ab"}, 0x1E),
  };
}

// Main menu item 2 is the articles list, item 4 the ansi art list; Enter on a
// list takes its first item. Esc then leaves the viewer, the list and the menu.
constexpr const char* kIntoArticle = "Down Enter Enter ";
constexpr const char* kIntoPicture = "Down Down Down Enter Enter ";
constexpr const char* kAllTheWayOut = " Esc Esc Esc";

struct ReadingRunTest : ::testing::Test {
  std::filesystem::path dir = testing::FreshDirectory("issue");
};

TEST_F(ReadingRunTest, AnArticleIsSavedAsTextFromItsViewer) {
  testing::WriteIssue(dir, ReadingIssue());
  const auto r = testing::RunMagazine(dir, std::string(kIntoArticle) + "\"e\" Enter" + kAllTheWayOut);
  EXPECT_EQ(r.exit_code, 0);
  const std::string row_end = std::string(77, ' ') + "\r\n";
  EXPECT_EQ(FileContents(dir / "article.txt"), ExportHeader("Intro", "Ann", contact::kWebAddress) + "one" + row_end +
                                                   "two" + row_end + "three" + std::string(75, ' ') + "\r\n");
}

TEST_F(ReadingRunTest, TheVisibleCursorStaysWhereTheModeSetPutItThroughTheExportPrompt) {
  testing::WriteIssue(dir, ReadingIssue());
  const auto r = testing::RunMagazine(dir, std::string(kIntoArticle) + "\"e\" C-y \"out.txt\" Left Enter" + kAllTheWayOut);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "out.txt"));
  EXPECT_EQ(r.visible_cursor_cells, (std::set<CellPosition>{{0, 0}})) << "the prompt moves only the BIOS bytes";
  EXPECT_GT(r.bios_cursor_cells.size(), 2u) << "the prompt's cursor moved in the BIOS data area";
}

TEST_F(ReadingRunTest, APictureIsSavedAsAnsiFromItsViewer) {
  testing::WriteIssue(dir, ReadingIssue());
  const auto r = testing::RunMagazine(dir, std::string(kIntoPicture) + "\"E\" Enter" + kAllTheWayOut);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(FileContents(dir / "article.ans"),
            ExportHeader("Art", "Bo", contact::kWebAddress) + "\x1b[1;33m\x1b[44m" "ab" + std::string(78, ' '));
}

TEST_F(ReadingRunTest, AFailedExportLeavesTheRunGoingOn) {
  testing::WriteIssue(dir, ReadingIssue());
  const auto r = testing::RunMagazine(
      dir, std::string(kIntoArticle) + "\"e\" C-y \"missing/a.txt\" Enter Space \"e\" Enter" + kAllTheWayOut);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "article.txt")) << "the second export, after the failed one";
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(ReadingRunTest, ABodyThatCannotBeReadEndsTheRunWithARuntimeError) {
  auto bytes = testing::IssueBytes(ReadingIssue());
  bytes[98 + 2] = 0x7F;  // record 0's Offset far past the end of the file
  testing::WriteDataFile(dir, bytes);
  const auto r = testing::RunMagazine(dir, kIntoArticle);
  EXPECT_EQ(r.exit_code, 100);
  EXPECT_NE(r.console.find("Runtime error 100 at ViewArticle vesk.dat:"), std::string::npos) << r.console;
  EXPECT_NE(r.console.find(":: vesk magazine"), std::string::npos) << "the exit procedure ran first";
}

}  // namespace
}  // namespace vesk
