// Browsing the magazine as whole headless runs on small issues: the main menu,
// the single-article sections, the lists, the way back to the main menu with the
// bar on the item that was chosen, and the screens as PNG pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "assets/screens.h"
#include "format/sections.h"
#include "screen/text_helpers.h"
#include "ui/sections/main_menu.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/main_menu_items.h"
#include "tests/support/screen_cells.h"

namespace vesk {
namespace {

using testing::FixtureArticle;
using testing::CellAttr;
using testing::CellText;

// Whether cells [first, first + n) of a row all carry `attr`.
bool AttrRun(const ScreenBytes& s, int column, int row, int n, std::uint8_t attr) {
  // Columns and rows count from 1 here. A run of zero cells skips the loop and counts as a match,
  // so an empty text's width checks nothing.
  for (int i = 0; i < n; ++i) {
    if (CellAttr(s, column + i, row) != attr) return false;
  }
  return true;
}
// Row `row` of a built-in screen, as 160 bytes.
std::vector<std::uint8_t> ImageRow(BuiltinScreen screen, int row) {
  // Rows count from 1 but bytes from 0, so row 1 is bytes 0 to 159 and row 24 is bytes 3680 to
  // 3839. Row 0 would start before the image.
  const auto image = ScreenImage(screen);
  return {image.begin() + (row - 1) * 160, image.begin() + row * 160};
}
// The same cut as ImageRow and the same vector type, so one comparison covers the characters and
// the attributes of all 80 columns.
std::vector<std::uint8_t> ScreenRow(const ScreenBytes& s, int row) {
  return {s.begin() + (row - 1) * 160, s.begin() + row * 160};
}
// The article header's lines from column 29: the title in white, the author in
// light grey, the category in `category_attr` (`why` says which colour is meant).
void ExpectArticleHeader(const ScreenBytes& s, const std::string& title, const std::string& author,
                         const std::string& category, std::uint8_t category_attr, const char* why) {
  // The widths come from the expected texts, so only the cells those texts cover are compared. The
  // cast is there because the cell helpers count in int.
  const auto width = [](const std::string& text) { return static_cast<int>(text.size()); };
  EXPECT_EQ(CellText(s, 29, 2, width(title)), title);
  EXPECT_EQ(CellText(s, 29, 3, width(author)), author);
  EXPECT_EQ(CellText(s, 29, 4, width(category)), category);
  EXPECT_TRUE(AttrRun(s, 29, 2, width(title), 15));
  EXPECT_TRUE(AttrRun(s, 29, 3, width(author), 7));
  EXPECT_TRUE(AttrRun(s, 29, 4, width(category), category_attr)) << why;
}

// Author and category are derived from the arguments, and the header checks rely on that pattern:
// "Alpha art" of kind "Art" gets "Author of Alpha art" and "Cat Art".
FixtureArticle Article(const std::string& title, const std::string& kind, const std::string& first_line) {
  return FixtureArticle::FromText(title, "Author of " + title, "Cat " + kind, kind, {first_line, "second row"});
}

// Kinds in a mixed order; the first match in index order is each section's.
std::vector<FixtureArticle> BrowsingIssue() {
  // One numbered line for each of the 25 screen rows, so a picture drawn a row too high or too low
  // shows up as a wrong number.
  std::vector<std::string> picture_rows;
  for (int r = 1; r <= 25; ++r) picture_rows.push_back("picture row " + std::to_string(r));
  return {
      Article("Editorial one", "EDIT", "the first editorial"),
      Article("Zeta art", "art", "zeta body"),
      Article("Editorial two", "EDIT", "the second editorial"),
      Article("Alpha art", "Art", "alpha body"),
      Article("Party report", "party", "party body"),
      Article("Interview", "INTER", "the feature"),
      FixtureArticle::FromText("Old times", "Someone Old", "History", "PAST", {"from the past"}),
      Article("About us", "ABOUT", "about the magazine"),
      Article("Tutor one", "TUT", "tutor body"),
      FixtureArticle::FromText("A picture whose title is long", "Drawer", "Art", "ANS", picture_rows, 0x1E),
      Article("Pic", "ANS", "short picture"),
      Article("Last art", "ART", "last body"),
  };
}

struct BrowseTest : ::testing::Test {
  void Write(const std::vector<FixtureArticle>& articles) { testing::WriteIssue(dir, articles); }
  testing::RunResult Run(const std::string& keys) { return testing::RunMagazine(dir, keys); }
  // A key-script token that dumps the screen as NAME.bin when it is taken.
  std::string Dump(const std::string& name) const { return " dump:" + (dir / (name + ".bin")).string() + " "; }
  // Only meaningful after a Run whose script reached the matching Dump token. The check is EXPECT
  // because gtest's ASSERT macros cannot be used in a function that returns a value; after a
  // failed read the caller still gets a buffer it can compare.
  ScreenBytes Seen(const std::string& name) const {
    ScreenBytes s{};
    std::ifstream in(dir / (name + ".bin"), std::ios::binary);
    EXPECT_TRUE(in.read(reinterpret_cast<char*>(s.data()), s.size())) << name << ".bin";
    return s;
  }
  // The keys that move the main menu's bar from item 1 to `section`'s item.
  // (Appended: GCC 12 at -O3 warns falsely of overlapping copies for a literal
  // put before a temporary string.)
  static std::string To(SectionId section) { return std::string(" ").append(testing::MainMenuMoves(1, ItemOf(section))); }
  // Item numbers count from 1, so a caller that indexes MainMenu::kItems with one must subtract 1.
  static int ItemOf(SectionId section) { return testing::MainMenuItemOf(section); }

  // gtest builds a new fixture object for each test, so this initialiser runs again for each of
  // them.
  std::filesystem::path dir = testing::FreshDirectory("issue");
};

TEST_F(BrowseTest, TheMainMenuStandsOverItsScreenWithTheBarOnTheFirstItem) {
  Write(BrowsingIssue());
  const auto r = Run("");
  // With no keys the menu is still waiting when the script runs out, and such a run exits with
  // 124. A program that ends by itself gives 0, as the Esc test expects.
  EXPECT_EQ(r.exit_code, 124);
  std::set<int> item_rows;
  for (const MainMenuItem& item : MainMenu::kItems) {
    const int n = static_cast<int>(item.label.size());
    EXPECT_EQ(CellText(r.screen, MainMenu::kColumn, item.row, n), item.label);
    // Comparing addresses works only because `item` is a reference into kItems; a copy made by the
    // loop would never equal the first element's address.
    const bool first = &item == &MainMenu::kItems[0];
    EXPECT_TRUE(AttrRun(r.screen, MainMenu::kColumn, item.row, n, first ? item.highlight_attr : MainMenu::kNormalAttr))
        << item.label;
    // The label is drawn over the image on this row, so the comparison with the bare image below
    // has to leave the row out.
    item_rows.insert(item.row);
  }
  for (int row = 1; row <= 24; ++row) {
    if (item_rows.contains(row)) continue;
    EXPECT_EQ(ScreenRow(r.screen, row), ImageRow(BuiltinScreen::MainMenu, row)) << "row " << row;
  }
  for (int column = 1; column <= 80; ++column) {
    // The string is built from a count and a character because the literal "\0" would convert to
    // an empty string and never match a one-cell text.
    EXPECT_EQ(CellText(r.screen, column, 25, 1), std::string(1, '\0')) << "row 25 as ClearScreen left it";
    EXPECT_EQ(CellAttr(r.screen, column, 25), 7);
  }
}

TEST_F(BrowseTest, EscInTheMainMenuEndsTheProgramLikeTheExitItem) {
  Write(BrowsingIssue());
  const auto esc = Run("Esc");
  EXPECT_EQ(esc.exit_code, 0);
  EXPECT_NE(esc.console.find(":: vesk magazine"), std::string::npos);
  // Each script reaches the last item another way: Up wraps from the first item to the last, End
  // jumps there, and "Down Up Up" goes 1, 2, 1 and then wraps.
  for (const char* keys : {"Up Enter", "End Enter", "Down Up Up Enter"}) {
    const auto r = Run(keys);
    EXPECT_EQ(r.exit_code, 0) << keys;
    EXPECT_EQ(r.console, esc.console) << keys;
    EXPECT_EQ(r.screen, esc.screen) << keys;
  }
}

// 100 KB pasted at the main menu (typed at the pace the menu takes keys, that
// would hold the reader for hours): Esc pressed at once, or a few seconds into
// the paste, ends the run within a second of when it would have without it.
TEST_F(BrowseTest, EscEndsARunWithinASecondOfAHundredKilobytePaste) {
  Write(BrowsingIssue());
  // Each line is 27 characters, so the loop stops after 3704 of them, at 100,008 characters.
  std::string text;
  while (text.size() < 100'000) text += "lorem ipsum dolor sit amet\n";
  // Text mode redraws about 70 times a second, and the runs' `frames` are compared in that unit.
  constexpr std::int64_t kSecond = 70;  // retraces
  for (const char* wait : {"0", "3000"}) {
    // The twin run has the same wait and the same Esc, so any difference in frames comes from the
    // paste alone. A wait of 3000 ms is about 210 retraces.
    const auto unpasted = Run(std::string("wait:") + wait + " Esc");
    const auto pasted = Run("paste:\"" + text + "\" wait:" + wait + " Esc");
    EXPECT_EQ(pasted.exit_code, 0) << wait;
    EXPECT_EQ(pasted.console, unpasted.console) << wait;
    EXPECT_LE(pasted.frames, unpasted.frames + kSecond) << "Esc after " << wait << " ms";
  }
}

TEST_F(BrowseTest, SingleArticleSectionsShowTheFirstArticleOfTheirKindAndComeBackToTheirItem) {
  struct Case {
    SectionId section;
    BuiltinScreen header;
    const char* first_row;  // the first row of the article in the window's first row
    bool header_lines;
  } const cases[] = {
      {SectionId::Editorial, BuiltinScreen::EditorialHeader, "the first editorial", false},
      {SectionId::Feature, BuiltinScreen::FeatureHeader, "the feature", false},
      {SectionId::FromThePast, BuiltinScreen::ArticleHeader, "from the past", true},
      {SectionId::About, BuiltinScreen::AboutHeader, "about the magazine", false},
  };
  Write(BrowsingIssue());
  for (const Case& c : cases) {
    SCOPED_TRACE(SectionOf(c.section).name);
    // "menu" is dumped with the bar already on the section's item but before Enter, which makes it
    // the picture to expect after Esc. The script then runs out in the main menu, hence 124.
    const auto r = Run(To(c.section) + Dump("menu") + "Enter" + Dump("article") + "Esc");
    EXPECT_EQ(r.exit_code, 124);
    const ScreenBytes article = Seen("article");
    // Padding to 30 also proves that the cells after the text are blank.
    EXPECT_EQ(CellText(article, 1, 6, 30), PadRight(c.first_row, 30));
    for (int row : {1, 5, 24}) EXPECT_EQ(ScreenRow(article, row), ImageRow(c.header, row)) << "row " << row;
    if (c.header_lines) {
      ExpectArticleHeader(article, "Old times", "Someone Old", "History", 8, "the past's category in dark grey");
      for (int row = 2; row <= 4; ++row) {
        // 56 bytes are 28 columns of two bytes each, which is the part left of column 29, where
        // the article's own lines begin.
        const auto shown = ScreenRow(article, row), image = ImageRow(c.header, row);
        EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + 56, image.begin()))
            << "the header's labels left of column 29, row " << row;
      }
    } else {
      // Sections without header lines must leave these rows exactly as the built-in image has
      // them.
      for (int row = 2; row <= 4; ++row) EXPECT_EQ(ScreenRow(article, row), ImageRow(c.header, row)) << row;
    }
    EXPECT_EQ(r.screen, Seen("menu")) << "back on the main menu with the bar on the section's item";
  }
}

TEST_F(BrowseTest, ASectionWithoutItsArticlePlaysItsTransitionAtOnce) {
  // The only article is of a listed kind, so each section that shows a single article finds none.
  Write({Article("Only art", "ART", "art body")});
  for (const Section& section : kSections) {
    if (section.Lists()) continue;
    // This run only moves the bar, so subtracting its frames leaves the cost of Enter. In the
    // limit below, 24 steps of 8 ms are 192 ms, or 13.44 retraces at 70 a second, rounded up to
    // 14.
    const auto menu = Run(To(section.id));
    const auto r = Run(To(section.id) + "Enter");
    EXPECT_EQ(r.exit_code, 124);
    EXPECT_EQ(r.screen, menu.screen) << section.name << ": no article was shown";
    // At most the longest transition and the bar building up again (24 x 8 ms).
    EXPECT_LE(r.frames - menu.frames, 80 + 14) << section.name;
  }
}

TEST_F(BrowseTest, TheArticlesListHoldsEveryArtKindInIndexOrder) {
  Write(BrowsingIssue());
  // The script visits the list, its second article, the list again, the main menu and the list
  // once more, with a dump at each stop, so one run covers both the kept and the reset bar.
  const auto r = Run(To(SectionId::Articles) + "Enter" + Dump("list") + "Down Enter" + Dump("article") + "Esc" +
                     Dump("back") + "Esc" + Dump("menu") + "Enter" + Dump("again"));
  const ScreenBytes list = Seen("list");
  // Zeta stands before Alpha because the order is the issue's, not the alphabet's; the kinds match
  // whatever their case.
  const char* titles[] = {"Zeta art", "Alpha art", "Party report", "Last art"};  // art, Art, party, ART
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(CellText(list, 8, 12 + k, 30), PadRight(titles[k], 30)) << k;
    EXPECT_TRUE(AttrRun(list, 8, 12 + k, 30, k == 0 ? 14 : 8)) << "the bar has the list's width, item " << k;
  }
  // Row 16 is where a fifth item would stand, so it must still show the built-in image.
  EXPECT_EQ(CellText(list, 8, 16, 30), CellText(ScreenImage(BuiltinScreen::ArticlesList), 8, 16, 30)) << "four items only";
  EXPECT_EQ(CellText(list, 36, 21, 9), " e x i t ");
  EXPECT_TRUE(AttrRun(list, 36, 21, 9, 8));
  EXPECT_EQ(ScreenRow(list, 24), ImageRow(BuiltinScreen::ArticlesList, 24));

  const ScreenBytes article = Seen("article");
  ExpectArticleHeader(article, "Alpha art", "Author of Alpha art", "Cat Art", 7,
                      "a listed article's category in light grey");
  EXPECT_EQ(CellText(article, 1, 6, 10), "alpha body");

  const ScreenBytes back = Seen("back");
  // Row 13 is the second item, since the items start at row 12.
  EXPECT_TRUE(AttrRun(back, 8, 13, 30, 14)) << "the bar on the article just read";
  EXPECT_TRUE(AttrRun(back, 8, 12, 30, 8));
  const MainMenuItem& item = MainMenu::kItems[ItemOf(SectionId::Articles) - 1];
  EXPECT_TRUE(AttrRun(Seen("menu"), MainMenu::kColumn, item.row, static_cast<int>(item.label.size()), 12))
      << "the main menu's bar on a r t i c l e s";
  EXPECT_TRUE(AttrRun(Seen("again"), 8, 12, 30, 14)) << "entered again, the list starts on its first item";
  EXPECT_EQ(r.exit_code, 124);
}

TEST_F(BrowseTest, EscInAListLeavesItLikeItsExitItem) {
  Write(BrowsingIssue());
  for (const Section& section : kSections) {
    if (!section.Lists()) continue;
    // Down moves the bar off the first item before Esc, while the run below leaves through the
    // exit item; both must end on the same screen.
    const auto esc = Run(To(section.id) + Dump("menu") + "Enter Down Esc");
    EXPECT_EQ(esc.screen, Seen("menu")) << section.name;
    const auto exit = Run(To(section.id) + "Enter End Enter");
    EXPECT_EQ(exit.screen, esc.screen) << section.name;
  }
}

TEST_F(BrowseTest, ATutorsListOfElevenFillsTenRowsThenStartsItsSecondColumn) {
  std::vector<FixtureArticle> issue;
  // Each title is one character longer than the one before, from 9 characters for k = 0 to 19 for
  // k = 10, so a bar of fixed width would be noticed.
  for (int k = 0; k < 11; ++k) issue.push_back(Article("Tutorial " + std::string(k, '+'), "tut", "tut body"));
  Write(issue);
  // The first Up wraps to the exit item and the second steps back to the last article, the one
  // with ten plus signs.
  Run(To(SectionId::Tutors) + "Enter" + Dump("list") + "Up Up Enter" + Dump("article"));
  const ScreenBytes list = Seen("list");
  for (int k = 0; k < 11; ++k) {
    const std::string title = "Tutorial " + std::string(k, '+');
    // k = 9 is the last of the first column, at row 22; k = 10 starts again at row 13 in column
    // 41.
    const int column = k < 10 ? 18 : 41, row = k < 10 ? 13 + k : 13;
    EXPECT_EQ(CellText(list, column, row, static_cast<int>(title.size())), title) << k;
    EXPECT_TRUE(AttrRun(list, column, row, static_cast<int>(title.size()), k == 0 ? 11 : 3)) << k;
  }
  // The first title is nine characters from column 18, so column 27 is the first cell beyond its
  // bar.
  EXPECT_NE(CellAttr(list, 18 + 9, 13), 11) << "a tutor's bar is as long as its title";
  EXPECT_EQ(CellText(list, 53, 23, 9), " e x i t ");
  EXPECT_TRUE(AttrRun(list, 53, 23, 9, 9));
  EXPECT_EQ(CellText(Seen("article"), 29, 2, 19), "Tutorial ++++++++++") << "Up from the first item wraps to the exit";
}

TEST_F(BrowseTest, TheAnsiListCutsTitlesToTwentyAndShowsThePictureOnTheWholeScreen) {
  Write(BrowsingIssue());
  Run(To(SectionId::AnsiArt) + "Enter" + Dump("list") + "Enter" + Dump("picture") + "Esc" + Dump("back"));
  const ScreenBytes list = Seen("list");
  // The full title has 29 characters; the list keeps the first 20.
  EXPECT_EQ(CellText(list, 50, 9, 20), "A picture whose titl");
  EXPECT_EQ(CellText(list, 50, 10, 20), PadRight("Pic", 20));
  EXPECT_TRUE(AttrRun(list, 50, 9, 20, 122));
  EXPECT_TRUE(AttrRun(list, 50, 10, 20, 120));
  EXPECT_EQ(CellText(list, 57, 20, 9), " e x i t ");
  EXPECT_TRUE(AttrRun(list, 57, 20, 9, 120));
  for (int row : {18, 19, 24}) EXPECT_EQ(ScreenRow(list, row).at(0), ImageRow(BuiltinScreen::AnsiList, row).at(0));

  const ScreenBytes picture = Seen("picture");
  for (int row = 1; row <= 24; ++row) {
    // A picture starts at row 1 with no article header above it. The padding keeps "picture row 1"
    // from matching "picture row 10".
    EXPECT_EQ(CellText(picture, 1, row, 20), PadRight("picture row " + std::to_string(row), 20));
    EXPECT_EQ(CellAttr(picture, 1, row), 0x1E);
  }
  EXPECT_TRUE(AttrRun(Seen("back"), 50, 9, 20, 122)) << "back on the list, the bar on the picture";
}

TEST_F(BrowseTest, ListsLongerThanTheirScreenEndAtRow25AndStillEndWithTheirExitItem) {
  struct Case {
    SectionId section;
    const char* kind;
    int count;
    // `shown` is 25 - first_row + 1, which gives 14 and 17, and `count` is larger in both cases so
    // that some articles do not fit.
    int column, first_row, shown;
  } const cases[] = {
      {SectionId::Articles, "ART", 16, 8, 12, 14},  // rows 12 to 25
      {SectionId::AnsiArt, "ANS", 20, 50, 9, 17},   // rows 9 to 25
  };
  for (const Case& c : cases) {
    std::vector<FixtureArticle> issue;
    // The number comes first so that seven cells are enough to tell items apart: "0 title", "10
    // titl".
    auto title = [](int k) { return std::to_string(k) + " title"; };
    for (int k = 0; k < c.count; ++k) issue.push_back(Article(title(k), c.kind, "body"));
    Write(issue);
    const auto menu = Run(To(c.section) + Dump("menu") + "Enter" + Dump("list") + "End Enter");
    const ScreenBytes list = Seen("list");
    for (int k = 0; k < c.shown; ++k) {
      // Seven characters: the exit item covers the eighth of the ansi item on its row.
      EXPECT_EQ(CellText(list, c.column, c.first_row + k, 7), PadRight(title(k), 7)) << c.kind << k;
    }
    EXPECT_EQ(menu.screen, Seen("menu")) << c.kind << ": End stands on the exit item";
    const auto wrapped = Run(To(c.section) + "Enter Up Enter");
    EXPECT_EQ(wrapped.screen, menu.screen) << c.kind << ": Up from the first item goes to the exit item";
    // From item 1, shown - 1 presses reach the last visible item and one more must land on the
    // exit item: for the articles, 13 presses reach item 14 and the 14th leaves it.
    std::string past_the_last = " Enter";
    for (int k = 0; k < c.shown; ++k) past_the_last += " Down";
    const auto down = Run(To(c.section) + past_the_last + " Enter");
    EXPECT_EQ(down.screen, menu.screen) << c.kind << ": Down from the last shown item goes to the exit item";
  }
}

TEST_F(BrowseTest, AListOfAFullIndexStillHasRoomForItsExitItem) {
  // 256 tutors: a menu holds 255 items, so the list shows 254 and its exit item.
  std::vector<FixtureArticle> issue;
  // Titles count from 0 while items count from 1, so item 254, the last one listed, is "Tut 253".
  for (int k = 0; k < 256; ++k) issue.push_back(Article("Tut " + std::to_string(k), "TUT", "body"));
  Write(issue);
  const auto menu = Run(To(SectionId::Tutors) + Dump("menu") + "Enter" + Dump("list") + "Up Enter");
  const ScreenBytes list = Seen("list");
  EXPECT_EQ(CellText(list, 18, 13, 5), "Tut 0");
  EXPECT_TRUE(AttrRun(list, 18, 13, 5, 11));
  EXPECT_EQ(CellText(list, 53, 23, 9), " e x i t ");
  EXPECT_EQ(menu.screen, Seen("menu")) << "Up from the first item is the exit item";
  // One Up wraps to the exit item, the second reaches the article just before it.
  Run(To(SectionId::Tutors) + "Enter Up Up Enter" + Dump("article"));
  EXPECT_EQ(CellText(Seen("article"), 29, 2, 7), "Tut 253") << "the last article item";
}

TEST_F(BrowseTest, EveryScreenOfABrowsingRunCanBeSeenAsAPicture) {
  Write(BrowsingIssue());
  // Like Dump, but with the .png ending; the checks below expect a picture in the file instead of
  // raw screen bytes.
  auto png = [&](const std::string& name) { return " dump:" + (dir / (name + ".png")).string() + " "; };
  Run(png("main") + To(SectionId::Articles) + "Enter" + png("list") + "Enter" + png("article") + "Esc Esc" + png("back"));
  for (const char* name : {"main", "list", "article", "back"}) {
    std::ifstream in(dir / (std::string(name) + ".png"), std::ios::binary);
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte name,
    // so width and height are bytes 16 to 23.
    std::string head(24, '\0');
    ASSERT_TRUE(in.read(head.data(), 24)) << name;
    EXPECT_EQ(head.substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
    // Both numbers are big-endian: 0x02D0 is 720 and 0x0190 is 400, or 80 columns of 9 pixels by
    // 25 rows of 16. The length 8 is given because the zero bytes would otherwise end the string
    // at once.
    EXPECT_EQ(head.substr(16, 8), std::string("\0\0\x02\xd0\0\0\x01\x90", 8)) << name << ": 720 x 400";
  }
}

}  // namespace
}  // namespace vesk
