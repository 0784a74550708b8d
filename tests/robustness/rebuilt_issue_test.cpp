// A run whose data file is rebuilt under it, as vesk-pack build and watch write
// it (a new file beside it renamed over the name): the run goes on reading the
// issue it opened, so every screen, every font and both exports are the ones
// a run of the old issue left alone shows and writes. The rebuild moves every
// article (other lengths) and reverses the fonts, so reading any of it from the
// new file would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/headless/dumps.h"
#include "platform/os/replacing_file.h"
#include "platform/program_halt.h"
#include "tests/support/file_contents.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/tour.h"

namespace vesk {
namespace {

using testing::FixtureArticle;

// One article of each section the tour opens, two where it opens a second;
// each row names its article, its row and its edition, and the editions give
// each article another length.
std::vector<std::uint8_t> Edition(const std::string& edition, int extra_rows, const pack::PackedFonts& fonts) {
  struct Entry {
    const char *title, *kind;
    int rows;
  };
  constexpr Entry kEntries[] = {{"Welcome", "EDIT", 30}, {"First", "ART", 3},  {"Second", "ART", 40},
                                {"Talk", "INTER", 25},   {"Pic", "ANS", 60},   {"One", "TUT", 2},
                                {"Two", "TUT", 19},      {"Old", "PAST", 21},  {"Us", "ABOUT", 4}};
  std::vector<FixtureArticle> articles;
  int n = 0;
  for (const Entry& e : kEntries) {
    std::vector<std::string> lines;
    const int rows = std::max(1, e.rows + (++n % 2 == 0 ? -extra_rows : extra_rows));  // some longer, some shorter
    for (int row = 1; row <= rows; ++row) lines.push_back(std::string(e.title) + " row " + std::to_string(row) + " " + edition);
    const std::uint8_t attribute = std::string_view(e.kind) == "ANS" ? 0x1E : 7;
    articles.push_back(FixtureArticle::FromText(e.title, "Ann", e.kind, e.kind, lines, attribute));
  }
  return testing::IssueBytes(articles, fonts);
}

// What a run showed: each screen and each font as it changed, at the program's waits.
struct Shown {
  std::vector<std::string> screens, fonts;
  void Note(const Machine& machine) {
    const std::string screen(machine.Screen().begin(), machine.Screen().end());
    const std::string font(machine.Font().begin(), machine.Font().end());
    if (screens.empty() || screens.back() != screen) screens.push_back(screen);
    if (fonts.empty() || fonts.back() != font) fonts.push_back(font);
  }
};

// Tours `dir`'s issue; once the main menu's mark is taken, `rebuild` runs (if
// given). The run is expected to end with `exit_code`.
Shown Tour(const std::filesystem::path& dir, const std::function<void()>& rebuild = {}, int exit_code = 0,
           const std::string& closing_line = {}, const StartOptions& start = {}) {
  const auto marks = dir / "marks";
  std::filesystem::create_directory(marks);
  Shown shown;
  bool rebuilt = false;
  const auto run = testing::RunMagazine(dir, testing::TourKeys(marks), "", {}, [&](const Machine& machine) {
    if (rebuild && !rebuilt && std::filesystem::exists(marks / "0.bin")) {
      rebuild();
      rebuilt = true;
    }
    shown.Note(machine);
  }, start);
  EXPECT_EQ(run.exit_code, exit_code) << run.console;
  EXPECT_NE(run.console.find(closing_line), std::string::npos) << run.console;
  EXPECT_TRUE(!rebuild || rebuilt) << "the main menu never showed";
  return shown;
}

std::string TextOf(const std::string& screen) {
  ScreenBytes bytes{};
  std::copy_n(screen.begin(), std::min(screen.size(), bytes.size()), bytes.begin());
  return ScreenText(bytes);
}

// The issue as first issued, and rebuilt: other lengths, the fonts reversed.
std::vector<std::uint8_t> OldIssue() { return Edition("as first issued", 0, testing::FixtureFonts()); }
std::vector<std::uint8_t> NewIssue() {
  pack::PackedFonts reversed = testing::FixtureFonts();
  std::ranges::reverse(reversed);
  return Edition("rebuilt", 7, reversed);
}

TEST(RebuiltIssue, ARunReadsTheIssueItOpenedToTheEnd) {
  const std::vector<std::uint8_t> old_issue = OldIssue();
  const std::vector<std::uint8_t> new_issue = NewIssue();

  const auto alone = testing::FreshDirectory("alone");
  testing::WriteDataFile(alone, old_issue);
  const Shown expected = Tour(alone);

  const auto rebuilt = testing::FreshDirectory("rebuilt");
  const auto data_file = testing::WriteDataFile(rebuilt, old_issue);
  const Shown seen = Tour(rebuilt, [&] { ASSERT_EQ(WriteFileReplacing(data_file, new_issue), 0); });

  ASSERT_EQ(testing::FileContents(data_file), std::string(new_issue.begin(), new_issue.end())) << "rebuilt";
  const auto first_difference = std::ranges::mismatch(seen.screens, expected.screens);
  ASSERT_TRUE(first_difference.in1 == seen.screens.end() && first_difference.in2 == expected.screens.end())
      << "screen " << (first_difference.in1 - seen.screens.begin()) << " of " << expected.screens.size()
      << " differs; shown:\n"
      << (first_difference.in1 == seen.screens.end() ? "(none)" : TextOf(*first_difference.in1)) << "expected:\n"
      << (first_difference.in2 == expected.screens.end() ? "(none)" : TextOf(*first_difference.in2));
  EXPECT_TRUE(seen.fonts == expected.fonts) << "the fonts chosen are the old issue's";
  for (const char* exported : {"tour.txt", "tour.ans"}) {
    EXPECT_EQ(testing::FileContents(rebuilt / exported), testing::FileContents(alone / exported)) << exported;
  }
}

// With --reload the run takes the rebuilt issue at its next main menu (the
// rebuild comes while the first one shows, so the editorial is still the old
// issue's): every screen before is the old issue's as a run of it alone shows
// it, every screen after is the new issue's as a run of it alone shows it, and
// so are the fonts and the picture saved after the reload.
TEST(RebuiltIssue, WithReloadEveryScreenAfterTheNextMainMenuIsTheNewIssuesAlone) {
  const std::vector<std::uint8_t> new_issue = NewIssue();
  const auto old_alone = testing::FreshDirectory("old-alone");
  testing::WriteDataFile(old_alone, OldIssue());
  const Shown old_screens = Tour(old_alone);
  const auto new_alone = testing::FreshDirectory("new-alone");
  testing::WriteDataFile(new_alone, new_issue);
  const Shown new_screens = Tour(new_alone);

  const auto dir = testing::FreshDirectory("reloaded");
  const auto data_file = testing::WriteDataFile(dir, OldIssue());
  int taken = 0;
  const Shown seen = Tour(dir, [&] { ASSERT_EQ(WriteFileReplacing(data_file, new_issue), 0); }, 0, "",
                          {.intro = true, .open_article = std::nullopt, .follow_rebuilds = true, .issue_taken = [&] { ++taken; }});

  EXPECT_EQ(taken, 1);
  const auto split = static_cast<std::size_t>(std::ranges::mismatch(seen.screens, old_screens.screens).in1 -
                                              seen.screens.begin());
  ASSERT_LT(split, seen.screens.size()) << "the new issue never showed";
  const std::size_t after = seen.screens.size() - split;
  ASSERT_LE(after, new_screens.screens.size());
  for (std::size_t i = 0; i < after; ++i) {
    const std::string& expected = new_screens.screens[new_screens.screens.size() - after + i];
    ASSERT_TRUE(seen.screens[split + i] == expected) << "screen " << split + i << " shown:\n"
                                                 << TextOf(seen.screens[split + i]) << "expected:\n"
                                                 << TextOf(expected);
  }
  EXPECT_TRUE(seen.fonts.back() == new_screens.fonts.back()) << "the font on screen is the new issue's";
  EXPECT_EQ(testing::FileContents(dir / "tour.ans"), testing::FileContents(new_alone / "tour.ans"));
}

// Written over in place, the file no longer holds the issue the run opened: the
// next read of it (here the editorial's, open across the write) is run-time
// error 100, and nothing of the new file shows.
TEST(RebuiltIssue, AFileWrittenOverInPlaceEndsTheRunBeforeAnyMix) {
  const auto dir = testing::FreshDirectory("in-place");
  const auto data_file = testing::WriteDataFile(dir, OldIssue());
  const Shown seen = Tour(dir, [&] { testing::WriteDataFile(dir, NewIssue()); }, dos_error::kDiskRead,
                          "Runtime error 100 at ViewArticle vesk.dat:");
  for (const std::string& screen : seen.screens) {
    ASSERT_EQ(TextOf(screen).find("rebuilt"), std::string::npos) << TextOf(screen);
  }
}

}  // namespace
}  // namespace vesk
