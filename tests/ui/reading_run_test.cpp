// Reading and saving as whole headless runs: from the main menu into a list,
// the viewer, its export keys and back out, and the failures along the way.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "coloured_text/coloured_text.h"
#include "magazine/contact_settings.h"
#include "tests/support/file_contents.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/screen_cells.h"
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

// A title, an author or a cell holding ESC (a clipboard write, a screen clear, a
// DCS) never reaches an exported file as a live sequence: `cat` of the file
// runs nothing. The ANSI file's own colour sequences are its only ESC; the
// bytes below 20h that are glyphs (suits, arrows, triangles) stay as they are.
TEST_F(ReadingRunTest, HostileBytesReachNoExportAsLiveEscapes) {
  const std::string osc52 = "\x1b]52;c;cm0gLXJm\x07", csi = "\x1b[2J", dcs = "\x1bP1$r\x1b\\";
  const std::string glyphs = "\x03\x04\x05\x06\x10\x18\x19\x1e\x1f";
  testing::WriteIssue(dir, {
                               FixtureArticle::FromText(osc52 + "T", csi + "A", "News", "ART", {dcs + glyphs}),
                               FixtureArticle::FromText(osc52 + "P", csi + "B", "Ansi", "ANS", {dcs + glyphs}, 0x1E),
                           });
  struct Case {
    std::string keys;
    std::string file;
  };
  for (const Case& c : {Case{std::string(kIntoArticle) + "\"e\" Enter" + kAllTheWayOut, "article.txt"},
                        Case{std::string(kIntoPicture) + "\"E\" Enter" + kAllTheWayOut, "article.ans"}}) {
    ASSERT_EQ(testing::RunMagazine(dir, c.keys).exit_code, 0) << c.file;
    std::string bytes = FileContents(dir / c.file);
    for (const auto& table : {kAnsiForeground, kAnsiBackground}) {
      for (const std::string_view sequence : table) {
        for (auto at = sequence.empty() ? std::string::npos : bytes.find(sequence); at != std::string::npos;
             at = bytes.find(sequence)) {
          bytes.erase(at, sequence.size());
        }
      }
    }
    EXPECT_EQ(bytes.find('\x1b'), std::string::npos) << c.file << " holds an ESC of no colour sequence";
    for (const std::string& shown : {std::string("\x11]52;c;cm0gLXJm\x07"), std::string("\x11[2J"), "\x11P1$r\x11\\" + glyphs}) {
      EXPECT_NE(bytes.find(shown), std::string::npos) << c.file << ": ESC as its stand-in, the rest as it was";
    }
  }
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

// Every way of naming the data file or a module in the prompt: the box says why
// it refused, the file stays as it was, and the viewer goes on to an export that
// works.
TEST(ReadingRun, AnExportNeverReplacesTheMagazinesOwnFiles) {
  // A short folder, so that its full path fits the field.
  std::string short_name = "/tmp/vesk-XXXXXX";
  ASSERT_NE(::mkdtemp(short_name.data()), nullptr);
  const std::filesystem::path dir = short_name;
  testing::WriteIssue(dir, ReadingIssue());
  std::ofstream(dir / "adsr.mod") << "a module";
  std::filesystem::create_hard_link(dir / "vesk.dat", dir / "hard.dat");
  std::filesystem::create_symlink("vesk.dat", dir / "soft.dat");
  const std::string data = FileContents(dir / "vesk.dat");
  for (const std::string& name : std::vector<std::string>{"vesk.dat", "./vesk.dat", "VESK.DAT", (dir / "vesk.dat").string(), "hard.dat",
                                 "soft.dat", "ADSR.MOD", "free.mod"}) {
    const auto refused = testing::RunMagazine(dir, std::string(kIntoArticle) + "\"e\" C-y \"" + name + "\" Enter");
    EXPECT_EQ(testing::CellText(refused.screen, 14, 9, 45), "cannot create the file: the magazine reads it") << name;
    EXPECT_EQ(testing::CellText(refused.screen, 27, 11, 26), "...press a key to go on...") << name;
    const auto goes_on = testing::RunMagazine(
        dir, std::string(kIntoArticle) + "\"e\" C-y \"" + name + "\" Enter Space \"e\" Enter" + kAllTheWayOut);
    EXPECT_EQ(goes_on.exit_code, 0) << name;
    EXPECT_EQ(FileContents(dir / "vesk.dat"), data) << name;
    EXPECT_EQ(FileContents(dir / "adsr.mod"), "a module") << name;
    EXPECT_FALSE(std::filesystem::exists(dir / "free.mod")) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "soft.dat")) << name;
    ASSERT_TRUE(std::filesystem::exists(dir / "article.txt")) << name;
    std::filesystem::remove(dir / "article.txt");
  }
  std::filesystem::remove_all(dir);
}

// A downloaded issue folder with a link planted where a fixed temporary name
// would be, and a 0600 file to replace; a name typed with an accent.
TEST_F(ReadingRunTest, AnExportFollowsNoPlantedLinkKeepsPermissionsAndNamesFilesInUtf8) {
  testing::WriteIssue(dir, ReadingIssue());
  const auto victim = testing::FreshDirectory("home") / ".bashrc";
  std::ofstream(victim) << "the user's start-up file";
  std::filesystem::create_symlink(victim, dir / "article.txt.vesk-partial");
  std::ofstream(dir / "article.txt") << "private";
  ::chmod((dir / "article.txt").c_str(), 0600);
  const auto r = testing::RunMagazine(
      dir, std::string(kIntoArticle) + "\"e\" Enter \"e\" C-y \"caf\u00e9.txt\" Enter" + kAllTheWayOut);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(FileContents(victim), "the user's start-up file");
  EXPECT_EQ(std::filesystem::read_symlink(dir / "article.txt.vesk-partial"), victim);
  EXPECT_TRUE(FileContents(dir / "article.txt").starts_with("VESK Magazine"));
  EXPECT_EQ(std::filesystem::status(dir / "article.txt").permissions(), std::filesystem::perms(0600));
  EXPECT_TRUE(FileContents(dir / "caf\u00e9.txt").starts_with("VESK Magazine")) << "the name in UTF-8 on disk";
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"article.txt", "article.txt.vesk-partial", "caf\u00e9.txt", "vesk.dat"}));
}

}  // namespace
}  // namespace vesk
