// What the terminal can do: the colour form from COLORTERM, the terminfo entry
// and the name, the terminals that cannot show the screen, and the entries as
// this machine's terminfo database holds them.
#include <gtest/gtest.h>

#include "frontends/terminal/terminal_kind.h"
#include "frontends/terminal/terminfo.h"

namespace vesk {
namespace {

// The entries as ncurses ships them (kitty's and foot's from their own packages).
constexpr TerminfoFacts kEightColours{.colours = 8};
constexpr TerminfoFacts kXterm256{.colours = 256};
// Carries both the direct colour flag and a count of 256, so the rows that use it show which of
// the two wins: they expect TrueColour, where kXterm256 with the same count and no flag gives
// Palette256.
constexpr TerminfoFacts kDirect256{.direct_colour = true, .colours = 256};
constexpr TerminfoFacts kMonochrome{};
// Differs from kMonochrome in this one field, and the two give opposite answers: "vt100" with
// kMonochrome is shown the screen, "printer" with kNoCursor is not.
constexpr TerminfoFacts kNoCursor{.addresses_cursor = false};

// Each row goes through both functions, and together the rows fix an order of precedence:
// COLORTERM of "truecolor" or "24bit" outranks an entry of 8 colours, "yes" counts for nothing,
// the direct flag outranks the count, and the name speaks where the entry is absent or says too
// little. An entry of 88 or 255 colours falls back to Palette16, as it lacks the full 256.
TEST(TerminalKind, ColourFormAndWhetherTheScreenCanBeShown) {
  struct Case {
    const char* colorterm;
    const char* term;
    // Empty stands for a terminal with no entry, which is not the same as an entry of defaults:
    // "dumb" is then refused by its name, while an empty name is still shown the screen.
    std::optional<TerminfoFacts> terminfo;
    ColourMode mode;
    bool shows = true;
  };
  const std::vector<Case> cases = {
      {"", "xterm", kEightColours, ColourMode::Palette256},  // the entry says 8, xterm takes 256
      {"", "xterm-256color", kXterm256, ColourMode::Palette256},
      {"", "xterm-kitty", kDirect256, ColourMode::TrueColour},
      {"", "xterm-kitty", std::nullopt, ColourMode::TrueColour},  // no entry here: the name
      {"", "foot", kDirect256, ColourMode::TrueColour},
      {"", "foot", std::nullopt, ColourMode::TrueColour},
      {"", "screen", kEightColours, ColourMode::Palette16},
      {"", "tmux-256color", kXterm256, ColourMode::Palette256},
      {"", "tmux-256color", std::nullopt, ColourMode::Palette256},
      {"", "linux", kEightColours, ColourMode::Palette16},
      {"", "vt100", kMonochrome, ColourMode::Palette16},
      {"", "some-direct", TerminfoFacts{.direct_colour = true}, ColourMode::TrueColour},
      // each depth's edge, in entries whose names say nothing
      {"", "mlterm", kXterm256, ColourMode::Palette256},
      {"", "rxvt-88", TerminfoFacts{.colours = 88}, ColourMode::Palette16},
      {"", "putty", TerminfoFacts{.colours = 255}, ColourMode::Palette16},
      {"", "dumb", kNoCursor, ColourMode::Palette16, false},
      {"", "dumb", std::nullopt, ColourMode::Palette16, false},
      {"", "printer", kNoCursor, ColourMode::Palette16, false},
      {"", "", std::nullopt, ColourMode::Palette16},
      {"truecolor", "screen", kEightColours, ColourMode::TrueColour},
      {"24bit", "xterm", kEightColours, ColourMode::TrueColour},
      {"yes", "vt100", kMonochrome, ColourMode::Palette16},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.colorterm) + " " + c.term + (c.terminfo ? "" : " (no entry)");
    EXPECT_EQ(ColourModeFor(c.colorterm, c.term, c.terminfo), c.mode) << name;
    EXPECT_EQ(CanShowScreen(c.term, c.terminfo), c.shows) << name;
  }
}

// Reads the entries installed on the machine, so the result depends on the terminfo database as
// well as on ReadTerminfo. It ties the constants above to real entries; if the two drifted apart,
// the table of colour forms would be checked against facts these terminals do not report.
TEST(TerminalKind, EntriesReadFromTheTerminfoDatabase) {
  struct Case {
    const char* term;
    TerminfoFacts facts;
  };
  for (const Case& c : std::vector<Case>{{"xterm", kEightColours},
                                         {"xterm-256color", kXterm256},
                                         {"xterm-kitty", kDirect256},
                                         {"xterm-direct", {.direct_colour = true, .colours = 1 << 24}},  // RGB, not Tc
                                         {"foot", kDirect256},
                                         {"vt100", kMonochrome},
                                         {"dumb", kNoCursor}}) {
    const auto facts = ReadTerminfo(c.term);
    // This has to come before the dereference below: an absent entry leaves the optional empty,
    // and reading through it would be undefined. It also ends the test there, so later names go
    // unchecked.
    ASSERT_TRUE(facts) << c.term << ": no entry (scripts/setup.sh installs them)";
    EXPECT_EQ(*facts, c.facts) << c.term;
  }
  EXPECT_FALSE(ReadTerminfo("no-such-terminal-here"));
  EXPECT_FALSE(ReadTerminfo(""));
}

// The rows rank the inputs: tmux forces Text even over an explicit Kitty or Sixel, Off gives Text
// whatever was answered, a named form is taken without any answer from the terminal, and Auto goes
// by the answers, kitty's first.
TEST(TerminalKind, PicturesWhereTheTerminalTakesThemAndNotUnderTmux) {
  struct Case {
    PixelChoice choice;
    bool kitty_answered;
    bool sixel_listed;
    bool under_tmux;
    PictureForm form;
  };
  using enum PictureForm;
  for (const Case& c : std::vector<Case>{{PixelChoice::Auto, true, false, false, Kitty},
                                         {PixelChoice::Auto, true, true, false, Kitty},  // kitty's before sixel
                                         {PixelChoice::Auto, false, true, false, Sixel},
                                         {PixelChoice::Auto, false, false, false, Text},  // silence, or an error
                                         {PixelChoice::Auto, true, true, true, Text},
                                         {PixelChoice::Kitty, false, false, false, Kitty},
                                         {PixelChoice::Sixel, true, false, false, Sixel},
                                         {PixelChoice::Kitty, true, true, true, Text},
                                         {PixelChoice::Sixel, false, true, true, Text},
                                         {PixelChoice::Off, true, true, false, Text}}) {
    EXPECT_EQ(PictureFormFor(c.choice, c.kitty_answered, c.sixel_listed, c.under_tmux), c.form)
        << static_cast<int>(c.choice) << " kitty " << c.kitty_answered << " sixel " << c.sixel_listed << " tmux "
        << c.under_tmux;
  }
}

// Where the terminal's own title can be pushed and popped back; elsewhere the
// title is left empty at the end.
TEST(TerminalKind, KeepsAStackOfTitlesWhereTheTerminalDoes) {
  struct Case {
    std::string_view term;
    bool under_tmux;
    bool stack;
  };
  // The two "screen-256color" rows differ in under_tmux alone and get opposite answers, so that
  // name cannot be judged by itself.
  for (const Case& c : std::vector<Case>{{"xterm-256color", false, true},
                                         {"xterm-kitty", false, true},
                                         {"foot", false, true},
                                         {"tmux-256color", false, true},
                                         {"screen-256color", true, true},  // tmux's older name
                                         {"screen-256color", false, false},
                                         {"vt220", false, false},
                                         {"linux", false, false}}) {
    EXPECT_EQ(KeepsTitleStack(c.term, c.under_tmux), c.stack) << c.term << " tmux " << c.under_tmux;
  }
}

}  // namespace
}  // namespace vesk
