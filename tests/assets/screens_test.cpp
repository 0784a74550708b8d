// The built-in screens keep free every cell the program writes over, and carry
// the texts the reader is told to look for.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "assets/screens.h"
#include "platform/cp437.h"
#include "tests/support/screen_cells.h"
#include "ui/sections/main_menu.h"

namespace vesk {
namespace {

using enum BuiltinScreen;

constexpr BuiltinScreen kHeaders[] = {EditorialHeader, FeatureHeader, AboutHeader, ArticleHeader};
constexpr BuiltinScreen kMenus[] = {MainMenu, ArticlesList, TutorsList, AnsiList, FontsMenu, MusicMenu};

std::uint8_t CharAt(BuiltinScreen screen, int col, int row) { return testing::CellChar(ScreenImage(screen), col, row); }

// Columns `first` to `last` of a row, as text.
std::string Text(BuiltinScreen screen, int row, int first = 1, int last = 80) {
  return Cp437ToUtf8(testing::CellText(ScreenImage(screen), first, row, last - first + 1));
}

struct Area {
  BuiltinScreen screen;
  int col, row, width, height;
  const char* what;
};

// The main menu's items stand a row each from the first item's; the exit item
// stands apart below them.
constexpr auto& kMainItems = vesk::MainMenu::kItems;
constexpr int kMainItemRows = kMainItems[std::size(kMainItems) - 2].row - kMainItems[0].row + 1;
constexpr int kMainExitRow = kMainItems[std::size(kMainItems) - 1].row;

// Where each screen's items, viewer and header lines are written; widths are
// those of the longest label each place takes (tutor titles, shown as stored,
// get the 23 columns between the list's two columns).
constexpr Area kWrittenOver[] = {
    {MainMenu, vesk::MainMenu::kColumn, kMainItems[0].row, 24, kMainItemRows, "the main menu's items"},
    {MainMenu, vesk::MainMenu::kColumn, kMainExitRow, 7, 1, "the main menu's exit"},
    {EditorialHeader, 1, 6, 80, 17, "the viewer"},
    {EditorialHeader, 38, 23, 34, 1, "the viewer's bar"},
    {FeatureHeader, 1, 6, 80, 17, "the viewer"},
    {FeatureHeader, 38, 23, 34, 1, "the viewer's bar"},
    {AboutHeader, 1, 6, 80, 17, "the viewer"},
    {AboutHeader, 38, 23, 34, 1, "the viewer's bar"},
    {ArticleHeader, 29, 2, 52, 3, "title, author and category"},
    {ArticleHeader, 1, 6, 80, 17, "the viewer"},
    {ArticleHeader, 38, 23, 34, 1, "the viewer's bar"},
    {ArticlesList, 8, 12, 30, 9, "the articles"},
    {ArticlesList, 36, 21, 9, 1, "the articles' exit"},
    {TutorsList, 18, 13, 23, 10, "the tutors' first column"},
    {TutorsList, 41, 13, 23, 10, "the tutors' second column"},
    {TutorsList, 53, 23, 9, 1, "the tutors' exit"},
    {AnsiList, 50, 9, 20, 11, "the pictures"},
    {AnsiList, 57, 20, 9, 1, "the pictures' exit"},
    {FontsMenu, 49, 8, 12, 9, "fonts 1 to 9"},
    {FontsMenu, 63, 8, 12, 8, "fonts 10 to 17"},
    {FontsMenu, 63, 17, 8, 1, "Normal"},
    {FontsMenu, 63, 18, 9, 1, "the fonts' exit"},
    {MusicMenu, 17, 12, 17, 5, "the tracks"},
    {MusicMenu, 17, 20, 6, 1, "Stop"},
    {MusicMenu, 37, 22, 9, 1, "the music's exit"},
};

TEST(BuiltinScreens, IntroFillsTheScreenAndTheOthersTwentyFourRows) {
  EXPECT_EQ(ScreenImage(Intro).size(), 4000u);
  for (int i = 1; i < kBuiltinScreenCount; ++i) EXPECT_EQ(ScreenImage(static_cast<BuiltinScreen>(i)).size(), 3840u);
}

TEST(BuiltinScreens, LeaveBlankWhatTheProgramWritesOver) {
  for (const Area& a : kWrittenOver)
    for (int row = a.row; row < a.row + a.height; ++row)
      for (int col = a.col; col < a.col + a.width; ++col) {
        const std::uint8_t c = CharAt(a.screen, col, row);
        EXPECT_TRUE(c == ' ' || c == 0) << a.what << ": column " << col << ", row " << row << " holds " << int(c);
      }
}

TEST(BuiltinScreens, CarryTheirKeyHintOnRow24) {
  for (BuiltinScreen s : kHeaders)
    EXPECT_NE(Text(s, 24).find("-up/down ■ enter/exit ■ e/export"), std::string::npos) << int(s) << ": " << Text(s, 24);
  for (BuiltinScreen s : kMenus)
    EXPECT_NE(Text(s, 24).find("-up/down ■ enter/select"), std::string::npos) << int(s) << ": " << Text(s, 24);
}

TEST(BuiltinScreens, ArticleHeaderLabelsItsLinesLeftOfColumn29) {
  EXPECT_NE(Text(ArticleHeader, 2, 1, 28).find("Article"), std::string::npos);
  EXPECT_NE(Text(ArticleHeader, 3, 1, 28).find("Author"), std::string::npos);
  EXPECT_NE(Text(ArticleHeader, 4, 1, 28).find("Category"), std::string::npos);
}

TEST(BuiltinScreens, AnsiListTellsHowToExtractAPicture) {
  EXPECT_NE(Text(AnsiList, 18).find("while viewing the ansi press E to"), std::string::npos);
  EXPECT_NE(Text(AnsiList, 19).find("extract it"), std::string::npos);
}

}  // namespace
}  // namespace vesk
