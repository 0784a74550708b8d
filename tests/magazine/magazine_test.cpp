// The magazine program: the command switch, the help text, the intro and the exit
// procedure, as whole runs on the headless machine.
#include <gtest/gtest.h>

#include "magazine/magazine.h"
#include "music/silent_kit.h"
#include "platform/os/folder_machine.h"
#include "platform/pc_keys.h"
#include "platform/vga_dac.h"
#include "tests/support/issue_writer.h"
#include "tests/support/magazine_run.h"
#include "tests/support/screen_cells.h"
#include "ui/sections/main_menu.h"

namespace vesk {
namespace {

using testing::RunMagazine;

// A directory holding a small issue, so the start-up runs to its end.
std::filesystem::path IssueDirectory(const std::string& name) {
  const auto dir = testing::FreshDirectory(name);
  testing::WriteIssue(dir, {testing::FixtureArticle::FromText("Hello", "Editor", "News", "EDIT", {"Hello."})});
  return dir;
}

std::string Row(const testing::RunResult& r, int row) {
  std::string line = testing::CellText(r.screen, 1, row, kColumns);
  while (!line.empty() && (line.back() == ' ' || line.back() == 0)) line.pop_back();
  return line;
}

TEST(CommandSwitch, UpperCasesAndCutsToTen) {
  EXPECT_EQ(ReadCommandSwitch("/help-me-please"), "/HELP-ME-P");
  EXPECT_EQ(ReadCommandSwitch(""), "");
  EXPECT_EQ(ReadCommandSwitch("-\x82x"), "-\x82X");
}

TEST(Magazine, HelpSwitchesShowTheHelpAndEndWithOne) {
  for (const char* arg : {"/h", "-H", "/HELP", "-HELP", "XH", "xh"}) {
    const auto r = RunMagazine(testing::FreshDirectory("help"), "", arg);
    EXPECT_EQ(r.exit_code, 1) << arg;
    EXPECT_EQ(Row(r, 1), "") << arg;
    EXPECT_EQ(Row(r, 2), ":: VESK Magazine") << arg;
    EXPECT_EQ(Row(r, 3), ":: Example Board BBS / bbs.example.org:2323") << arg;
    EXPECT_EQ(Row(r, 4), ":: https://vesk.example.org/") << arg;
    EXPECT_EQ(Row(r, 5), "") << arg;
    EXPECT_EQ(Row(r, 6), ":: Options") << arg;
    EXPECT_EQ(Row(r, 7), "::    /H,-H   : This screen...") << arg;
    EXPECT_EQ(Row(r, 8), "::    /C,-C   : Config Soundcard") << arg;
    EXPECT_EQ(r.frames, 0) << "no intro, no banner fade: " << arg;
    EXPECT_EQ(r.dac, Mode3Palette());
  }
}

TEST(Magazine, HelpLinesAreColouredByTheirPipeCodes) {
  const auto r = RunMagazine(testing::FreshDirectory("help"), "", "/h");
  auto attr = [&](int column, int row) { return testing::CellAttr(r.screen, column, row); };
  EXPECT_EQ(attr(1, 2), 0x08);
  EXPECT_EQ(attr(4, 2), 0x0F) << "VESK in white";
  EXPECT_EQ(attr(9, 2), 0x08) << "Magazine in dark grey";
  EXPECT_EQ(attr(4, 4), 0x03) << "the web address in cyan";
  EXPECT_EQ(attr(8, 7), 0x07);
}

TEST(Magazine, OtherSwitchesStartNormallyAndEndWithTheBanner) {
  for (const char* arg : {"", "H", "/X", "/"}) {
    const auto r = RunMagazine(IssueDirectory("plain"), "Esc", arg);
    EXPECT_EQ(r.exit_code, 0) << arg;
    EXPECT_EQ(Row(r, 1), ":: vesk magazine") << arg;
    EXPECT_EQ(Row(r, 2), ":: no bits harmed during the making of this mag...") << arg;
    EXPECT_EQ(Row(r, 3), "") << arg;
    EXPECT_EQ(Row(r, 4), ":: Example Board BBS / bbs.example.org:2323") << arg;
    EXPECT_EQ(Row(r, 5), ":: https://vesk.example.org/") << arg;
    for (int row = 6; row <= 25; ++row) EXPECT_EQ(Row(r, row), "") << arg << " row " << row;
    EXPECT_EQ(r.dac, Mode3Palette()) << "the banner faded in to the palette found at start";
    EXPECT_EQ(r.console,
              ":: vesk magazine\n:: no bits harmed during the making of this mag...\n\n"
              ":: Example Board BBS / bbs.example.org:2323\n:: https://vesk.example.org/\n");
  }
}

// Memory running out anywhere in the run (here in the music kit, at the first
// module, and in the middle of a section) ends it with run-time error 203: the
// exit procedure runs and the banner and the error line stand on the console.
TEST(Magazine, AnAllocationFailureIsRunTimeError203) {
  struct OutOfMemoryKit : SilentKit {
    explicit OutOfMemoryKit(int loads_before) : loads_left(loads_before) {}
    std::uint16_t LoadModule(std::string_view) override {
      if (loads_left-- == 0) throw std::bad_alloc();
      return 0;
    }
    int loads_left;
  };
  struct Case {
    int loads_before;
    std::string keys;
  };
  for (const Case& c : {Case{0, ""}, Case{1, "End Up Enter End Up Up Enter Esc"}}) {
    const auto r = RunMagazine(IssueDirectory("heap"), c.keys, "",
                               [&](Machine&) { return std::make_unique<OutOfMemoryKit>(c.loads_before); });
    EXPECT_EQ(r.exit_code, 203) << c.keys;
    EXPECT_NE(r.console.find(":: vesk magazine"), std::string::npos) << c.keys << ": the exit procedure ran";
    EXPECT_NE(r.console.find("Runtime error 203 at "), std::string::npos) << c.keys << ":\n" << r.console;
  }
}

// Watches every wait of a run: the DAC, the screen, the cursor and the keyboard.
struct Watch : Frontend {
  struct Seen {
    Nanos at;
    Nanos until;
    Rgb666 grey;  // DAC entry 7
    std::uint8_t top_left;
    bool cursor_hidden;
    Typematic typematic;
  };
  void Sync(Machine&) override {}
  // The one key wait is the main menu's: Esc leaves it.
  void Wait(Machine& m, Nanos until, bool for_key) override {
    if (for_key) {
      EXPECT_EQ(key_waits++, 0);
      m.KeyDown(*KeyForName("Esc"), false);
      m.KeyUp(make::kEsc);
      return;
    }
    seen.push_back({m.Now(), until, m.Dac().Entries()[7], m.Screen()[0], m.Cursor().Hidden(), m.GetTypematic()});
    m.AdvanceTo(until);
  }
  std::vector<Seen> seen;
  int key_waits = 0;
};

// The editors' start: --open=N --no-intro shows article N with its header as
// the program first asks for a key, before a second of virtual time has passed
// (the intro alone takes more); Esc from it is the main menu. Without them
// the magazine's own start is unchanged: the intro, then the main menu.
TEST(Magazine, AnEditorsStartOpensTheArticleAtOnceThenTheMainMenu) {
  const auto dir = testing::FreshDirectory("open");
  testing::WriteIssue(dir, {testing::FixtureArticle::FromText("Hello", "Editor", "News", "EDIT", {"Hello row."}),
                            testing::FixtureArticle::FromText("Second", "Ann", "Scene", "ART", {"Second row."})});
  const StartOptions editors{.intro = false, .open_article = 1, .follow_rebuilds = false, .issue_taken = {}};
  const auto opened = RunMagazine(dir, "", "", {}, {}, editors);
  EXPECT_NE(opened.screen_text.find("Second row."), std::string::npos) << opened.screen_text;
  EXPECT_NE(opened.screen_text.find("Ann"), std::string::npos) << "the header: " << opened.screen_text;
  EXPECT_LT(opened.frames, 70) << "at once";
  const auto then = RunMagazine(dir, "Esc", "", {}, {}, editors);
  EXPECT_NE(then.screen_text.find("e x i t"), std::string::npos) << then.screen_text;
  const auto own = RunMagazine(dir, "");
  EXPECT_EQ(own.screen_text.find("Second row."), std::string::npos) << own.screen_text;
  EXPECT_NE(own.screen_text.find("e x i t"), std::string::npos) << own.screen_text;
  EXPECT_GT(own.frames, 140) << "the intro plays";
}

TEST(Magazine, IntroFadesInWaitsASecondAndFadesOutThenTheBannerFadesIn) {
  FolderMachine machine(IssueDirectory("intro"));
  machine.SetTypematic({2, 20});
  Watch watch;
  machine.Attach(watch);
  SilentKit kit;
  Magazine magazine(machine, kit);
  EXPECT_EQ(magazine.Run(""), 0);
  // Intro: 1 retrace of black palette, 64 of fade-in, 1 s, 64 of fade-out.
  // The main menu: the bar builds up on its first item, a wait of 8 ms a character.
  // Exit: 1 retrace of black palette, 64 of fade-in.
  const std::size_t bar = MainMenu::kItems[0].label.size();
  ASSERT_EQ(watch.seen.size(), 1u + 64 + 1 + 64 + bar + 1 + 64);
  EXPECT_EQ(watch.key_waits, 1);
  const auto& s = watch.seen;
  EXPECT_EQ(s[1].grey, Rgb666()) << "the intro starts black";
  EXPECT_TRUE(s[1].cursor_hidden);
  EXPECT_EQ(s[1].typematic, (Typematic{5, 2})) << "fast repeat for the run";
  EXPECT_EQ(s[65].grey, Rgb666(0x2A, 0x2A, 0x2A)) << "fully faded in before the pause";
  EXPECT_EQ(s[65].until - s[65].at, 1'000'000'000) << "the pause is 1000 ms";
  EXPECT_EQ(s[66 + 41].grey, Rgb666(1, 1, 1)) << "grey 2Ah steps down once a retrace";
  EXPECT_EQ(s[66 + 42].grey, Rgb666());
  EXPECT_EQ(machine.GetTypematic(), (Typematic{2, 20})) << "repeat put back";
  EXPECT_FALSE(machine.Cursor().Hidden());
  EXPECT_EQ(machine.Dac().Entries(), Mode3Palette());
}

}  // namespace
}  // namespace vesk
