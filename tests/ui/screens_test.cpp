// The table of built-in screens: each one's size, and the texts the reader relies
// on where the program writes nothing (the key hints, the article header's labels,
// the ansi list's note on extracting a picture).
#include <gtest/gtest.h>

#include <string>

#include "assets/screens.h"

namespace vesk {
namespace {

// Screen images hold a character byte and an attribute byte per cell, 160 bytes a row, and c * 2
// steps over the attributes. Rows count from 1: row 24 begins at byte 23 * 160 = 3680 and is the
// last one a 3840-byte image has, so row 25 may be asked of the 4000-byte intro alone.
std::string RowText(BuiltinScreen screen, int row) {
  const auto image = ScreenImage(screen);
  std::string out;
  for (int c = 0; c < 80; ++c) out += static_cast<char>(image[(row - 1) * 160 + c * 2]);
  return out;
}

// The space after \xFE ends the hex escape; without it the e of "enter" would be read as another
// hex digit.
constexpr char kViewerHint[] = "-up/down \xFE enter/exit";
constexpr char kMenuHint[] = "-up/down \xFE enter/select";

TEST(BuiltinScreens, EachHasItsSizeAndItsKeyHintOnRow24) {
  struct Case {
    BuiltinScreen screen;
    std::size_t bytes;
    const char* hint;
  } const cases[] = {
      {BuiltinScreen::Intro, 4000, nullptr},
      {BuiltinScreen::MainMenu, 3840, kMenuHint},
      {BuiltinScreen::EditorialHeader, 3840, kViewerHint},
      {BuiltinScreen::FeatureHeader, 3840, kViewerHint},
      {BuiltinScreen::AboutHeader, 3840, kViewerHint},
      {BuiltinScreen::ArticleHeader, 3840, kViewerHint},
      {BuiltinScreen::ArticlesList, 3840, kMenuHint},
      {BuiltinScreen::TutorsList, 3840, kMenuHint},
      {BuiltinScreen::AnsiList, 3840, kMenuHint},
      {BuiltinScreen::FontsMenu, 3840, kMenuHint},
      {BuiltinScreen::MusicMenu, 3840, kMenuHint},
  };
  // Stops the build when a screen is added to the count without a row in this table.
  static_assert(std::size(cases) == kBuiltinScreenCount);
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenImage(c.screen).size(), c.bytes) << static_cast<int>(c.screen);
    // The intro has no hint, and a null pointer must not reach find, which would take its length.
    if (c.hint) {
      EXPECT_NE(RowText(c.screen, 24).find(c.hint), std::string::npos) << static_cast<int>(c.screen);
    }
  }
}

TEST(BuiltinScreens, TheArticleHeaderLabelsItsRowsLeftOfColumn29) {
  const char* labels[] = {"Article", "Author", "Category"};
  for (int row = 2; row <= 4; ++row) {
    // The label has to end by column 28, because the viewer writes the article's own title, author
    // and category from column 29 on rows 2 to 4.
    const std::string text = RowText(BuiltinScreen::ArticleHeader, row);
    EXPECT_NE(text.substr(0, 28).find(labels[row - 2]), std::string::npos) << "row " << row;
  }
}

TEST(BuiltinScreens, TheAnsiListTellsHowToExtractAPicture) {
  EXPECT_NE(RowText(BuiltinScreen::AnsiList, 18).find("while viewing the ansi press E to"), std::string::npos);
  EXPECT_NE(RowText(BuiltinScreen::AnsiList, 19).find("extract it"), std::string::npos);
}

}  // namespace
}  // namespace vesk
