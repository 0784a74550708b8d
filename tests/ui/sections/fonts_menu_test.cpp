// The fonts section on its own machine over a fixture issue whose font k has the
// number k in the top pixel row of every glyph: the items, what each one loads,
// the bar's place, and the mend for empty font names.
#include <gtest/gtest.h>

#include "platform/builtin_font.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/section_rig.h"
#include "ui/sections/fonts_menu.h"

namespace vesk {
namespace {

constexpr std::uint8_t kHighlight = 0x7F;
constexpr std::uint8_t kNormal = 0x40;

// The number of the fixture font in the character generator; 0 for the built-in set.
int FontInForce(const Machine& machine) {
  if (machine.Font() == BuiltinFont()) return 0;
  return machine.Font()[0];
}

class FontsSectionTest : public ::testing::Test {
 protected:
  // `empty_names`: fonts whose name entry is cut to length 0 in the data file.
  void Start(const std::string& keys, std::initializer_list<int> empty_names = {}) {
    const auto dir = testing::FreshDirectory("fonts");
    auto bytes = testing::IssueBytes({});
    for (const int k : empty_names) {
      bytes[bytes.size() - font_layout::kNameTableBytes + (k - 1) * font_layout::kNameEntryBytes] = 0;
    }
    testing::WriteDataFile(dir, bytes);
    rig_ = std::make_unique<testing::SectionRig>(dir, keys);
    fonts_ = std::make_unique<ScreenFonts>(rig_->machine);
    section_ = std::make_unique<FontsSection>(rig_->machine, rig_->text, rig_->display, rig_->menu,
                                              rig_->transitions, *fonts_);
    fonts_->LoadFontNames();
    fonts_->LoadFont(ScreenFonts::kStartFont);
    saved_.fill(0x22);
  }
  bool Run(int times = 1) {
    return rig_->Run([&] {
      for (int i = 0; i < times; ++i) section_->FontsMenu(saved_);
    });
  }
  std::unique_ptr<testing::SectionRig> rig_;
  std::unique_ptr<ScreenFonts> fonts_;
  std::unique_ptr<FontsSection> section_;
  ScreenBytes saved_{};
};

TEST_F(FontsSectionTest, NamesStandInTwoColumnsWithNormalAndExitUnderTheRight) {
  Start("");
  EXPECT_FALSE(Run());
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(rig_->Text(49, 7 + k, 12), "Font 0" + std::to_string(k) + "     ") << k;
  }
  for (int k = 10; k <= 17; ++k) EXPECT_EQ(rig_->Text(63, k - 2, 12), "Font " + std::to_string(k) + "     ") << k;
  EXPECT_EQ(rig_->Text(63, 17, 8), " Normal ");
  EXPECT_EQ(rig_->Text(63, 18, 9), " e x i t ");
  EXPECT_EQ(rig_->Attr(49, 8), kHighlight) << "the bar on item 1";
  EXPECT_EQ(rig_->Attr(49, 9), kNormal);
  EXPECT_EQ(rig_->Attr(63, 18), kNormal);
}

TEST_F(FontsSectionTest, ChosenFontIsLoadedAndTheMenuRedrawnWithTheBarOnIt) {
  for (const auto& [keys, font, column, row] : {std::tuple{"Down Down Enter", 3, 49, 10},
                                                std::tuple{"End Up Up Enter", 17, 63, 15},
                                                std::tuple{"Up Up Up Up Up Up Up Up Up Up Enter", 10, 63, 8}}) {
    Start(keys);
    EXPECT_FALSE(Run());
    EXPECT_EQ(FontInForce(rig_->machine), font) << keys;
    EXPECT_EQ(rig_->Attr(column, row), kHighlight) << keys;
    EXPECT_EQ(rig_->Attr(49, 8), kNormal) << keys;
  }
}

TEST_F(FontsSectionTest, NormalBringsBackTheBuiltInSetAndTwiceChangesNothingMore) {
  Start("End Up Enter");
  EXPECT_FALSE(Run());
  const ScreenBytes once_screen = rig_->machine.Screen();
  EXPECT_EQ(FontInForce(rig_->machine), 0);
  EXPECT_FALSE(rig_->machine.Cursor().Hidden()) << "the mode set shows the cursor";
  Start("End Up Enter Enter");
  EXPECT_FALSE(Run());
  EXPECT_EQ(FontInForce(rig_->machine), 0);
  EXPECT_FALSE(rig_->machine.Cursor().Hidden());
  EXPECT_EQ(rig_->machine.Screen(), once_screen);
  EXPECT_EQ(rig_->machine.Dac().Entries(), Mode3Palette());
}

TEST_F(FontsSectionTest, NormalThenAFontShowsThatFontAgain) {
  Start("End Up Enter Home Down Enter");
  EXPECT_FALSE(Run());
  EXPECT_EQ(FontInForce(rig_->machine), 2);
}

TEST_F(FontsSectionTest, ExitAndEscReturnByARandomTransitionKeepingTheFont) {
  for (const char* keys : {"Esc", "End Enter", "Down Enter Esc"}) {
    Start(keys);
    ASSERT_TRUE(Run()) << keys;
    EXPECT_EQ(rig_->machine.Screen(), saved_) << keys;
    EXPECT_NE(rig_->transitions.Random(), TransitionRandom{}) << "effect 36 draws at random: " << keys;
  }
  EXPECT_EQ(FontInForce(rig_->machine), 2);
}

TEST_F(FontsSectionTest, ReenteringStartsOnItemOneWhateverFontIsInForce) {
  Start("Down Down Down Enter Esc");
  EXPECT_FALSE(Run(2));
  EXPECT_EQ(FontInForce(rig_->machine), 4);
  EXPECT_EQ(rig_->Attr(49, 8), kHighlight);
  EXPECT_EQ(rig_->Attr(49, 11), kNormal);
}

// An empty name takes no item; every item still does what its label says.
TEST_F(FontsSectionTest, EmptyFontNamesTakeNoItemAndTheOthersLoadTheFontTheyName) {
  const auto fonts = {2, 13};
  const struct {
    const char* keys;
    int font;  // in force afterwards; 0 the built-in set
  } cases[] = {
      {"Down Enter", 3},             // item 2 names font 3
      {"End Up Up Enter", 17},       // the last name
      {"Down Down Down Down Down Down Down Down Down Down Down Enter", 14},  // item 12
      {"End Up Enter", 0},           // " Normal ", just above the exit item
  };
  for (const auto& c : cases) {
    Start(c.keys, fonts);
    EXPECT_FALSE(Run()) << c.keys;
    EXPECT_EQ(FontInForce(rig_->machine), c.font) << c.keys;
  }
  Start("", fonts);
  Run();
  EXPECT_EQ(rig_->Text(49, 9, 12), "Font 03     ") << "the names after an empty one move up";
  EXPECT_EQ(rig_->Text(63, 8, 12), "Font 11     ");
  EXPECT_EQ(rig_->Text(63, 13, 12), "Font 17     ");
  EXPECT_EQ(rig_->Text(63, 14, 12), "            ") << "nothing drawn for the places left over";
  EXPECT_EQ(rig_->Text(63, 17, 8), " Normal ");
  EXPECT_EQ(rig_->Text(63, 18, 9), " e x i t ");
  Start("End Enter", fonts);
  EXPECT_TRUE(Run()) << "End reaches the exit item, which leaves";
  Start("Up Enter", fonts);
  EXPECT_TRUE(Run()) << "Up from item 1 wraps to the exit item";
}


// Whole runs: the fonts section is item 8 of the main menu (Up three times from
// item 1); the bar is back on it when the section returns.
TEST(FontsRun, ChosenFontStaysInForceInEverySectionUntilTheEnd) {
  const auto dir = testing::FreshDirectory("fonts-run");
  testing::WriteIssue(dir, {testing::FixtureArticle::FromText("Editorial", "Ed", "Words", "EDIT", {"hello"})});
  const std::string choose_font_3 = "Up Up Up Enter Down Down Enter Esc";
  const struct {
    const char* then;
    const char* where;
  } cases[] = {{"", "main menu"}, {" Home Enter", "editorial viewer"}, {" Down Enter", "music menu"},
               {" Enter", "fonts menu again"}};
  for (const auto& c : cases) {
    const auto r = testing::RunMagazine(dir, choose_font_3 + c.then);
    EXPECT_EQ(r.exit_code, 124) << c.where;
    EXPECT_EQ(r.font[0], 3) << c.where;
  }
  const auto ended = testing::RunMagazine(dir, choose_font_3 + " Esc");
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.font, BuiltinFont()) << "the exit procedure's mode set brings back the built-in set";
}

}  // namespace
}  // namespace vesk
